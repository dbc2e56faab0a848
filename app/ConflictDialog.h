// ConflictDialog: the changes of other editors that collide with the user's,
// for the user to decide. Each conflicting value is a row with the value as
// loaded, as another editor left it on the server, and as the user made it;
// per row the user keeps theirs or takes the server's, or does so for all.
// An object another editor deleted can be made again as a new object or
// let go; deleting an object another editor changed is asked for. Cancel
// decides nothing and changes nothing.
#pragma once

#include "session/ConcurrentChanges.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class TConflictDialog : public QDialog {
  Q_OBJECT
public:
  // purpose: "Upload" or "Apply", the caption of the button that goes on.
  TConflictDialog(const std::vector<TConcurrentChange>& changes, const QString& purpose,
                  QWidget* parent);

  // A value as a row shows it: "(empty)" rather than nothing.
  static QString ValueText(const std::string& value);

  // The choices as the rows show them.
  std::vector<TConcurrentChoice> Choices() const;
  // Every row to the user's values (true) or to the server's (false).
  void ChooseAll(bool mine);

  QTreeWidget* Rows() const { return FRows; }
  // The choice box of row i (in the order shown).
  QComboBox* Choice(int row) const;
  QPushButton* KeepAllMine() const { return FKeepAllMine; }
  QPushButton* TakeAllTheirs() const { return FTakeAllTheirs; }
  QPushButton* GoOn() const { return FGoOn; }

  // Shows the dialog; tests put their own runner in place, which gets the
  // dialog, filled, and returns Accepted or Rejected.
  using TRunner = std::function<int(TConflictDialog&)>;
  static TRunner SetRunner(TRunner runner);
  int Run();

private:
  struct TRow {
    size_t Change;
    int Conflict; // index of the conflict; -1 for a whole object
    QComboBox* Box;
  };
  const std::vector<TConcurrentChange>& FChanges;
  std::vector<TRow> FRowList;
  QTreeWidget* FRows;
  QPushButton* FKeepAllMine;
  QPushButton* FTakeAllTheirs;
  QPushButton* FGoOn;
};
