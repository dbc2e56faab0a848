// ReviewDialog: what an upload will send, shown before it is sent: the
// entries grouped as new, changed and deleted objects (a changed object with
// each value that differs from the server's copy; values the upload does
// not carry apart, as not sent), and what the checks found. Errors keep the
// Upload button disabled; a double click on a finding or an object opens
// its editor instead of uploading. The changes are a model whose rows are
// made as they are shown (ReviewModel); shown, the dialog reads the
// transaction in short slices between events, so that a large upload's
// review opens at once and the program answers meanwhile.
#pragma once

#include "transaction/MorvekReview.h"
#include "transaction/MorvekValidation.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QModelIndex;
class QTreeView;
class QTreeWidget;
class QTimer;
class QTreeWidgetItem;
class TMorvekSession;
class TReviewModel;
class TUploadSelection;

class TReviewDialog : public QDialog {
  Q_OBJECT
public:
  // What the dialog ended with.
  enum TResult { Cancelled = 0, UploadChosen = 1, EditChosen = 2 };

  // merged: what was taken from other editors' changes before the upload,
  // shown as a group of its own. selection: the entries a partial upload
  // sends, with what they need (none: every entry).
  TReviewDialog(TMorvekSession& session, const std::vector<TFinding>& findings, QWidget* parent,
                const std::vector<std::string>& merged = {},
                const TUploadSelection* selection = nullptr);

  // The object to edit after EditChosen.
  TMorvekObject* ObjectToEdit() const { return FObjectToEdit; }
  // Chooses to edit the object of an item of either list (what a double
  // click does).
  void EditItem(QTreeWidgetItem* item);
  // The same for a row of the changes.
  void EditChange(const QModelIndex& index);

  // Whether the changes have all been read (Upload waits for it).
  bool Ready() const;

  QTreeView* Changes() const { return FChanges; }
  TReviewModel* ChangesModel() const { return FModel; }
  QTreeWidget* Findings() const { return FFindings; }
  QPushButton* UploadButton() const { return FUpload; }
  QLabel* Reason() const { return FReason; }
  QCheckBox* ShowEveryTime() const { return FShowEveryTime; }
  // Says that some changes are not sent (hidden when all are).
  QLabel* NotSentNote() const { return FNotSentNote; }

  // Shows the dialog and returns its result; tests put their own runner in
  // place (it gets the dialog, filled, and returns a result).
  using TRunner = std::function<int(TReviewDialog&)>;
  static TRunner SetRunner(TRunner runner);
  int Run();
  ~TReviewDialog() override;

private:
  // Reads one more slice of the changes; the rest of the dialog follows
  // what the last one found.
  void ReadSome();
  void ShowChanges();
  // The note under the changes about what is not sent.
  void AddNotSent();

  QTreeView* FChanges;
  TReviewModel* FModel;
  QTimer* FReading;
  QLabel* FSummary;
  bool FErrors = false;
  QLabel* FNotSentNote = nullptr;
  QTreeWidget* FFindings;
  QLabel* FReason;
  QCheckBox* FShowEveryTime;
  QPushButton* FUpload;
  TMorvekObject* FObjectToEdit = nullptr;
};
