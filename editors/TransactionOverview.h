// TransactionOverview: the content of the "Transaction overview" tab: every
// entry of the transaction, with commands that roll single entries back
// (the selected ones, from the button above the list or the context menu)
// or all of them.
#pragma once

#include "editors/MorvekListEditor.h"
#include "editors/MorvekTransactionTable.h"

class TTransactionOverview : public TMorvekListEditor {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  // Rolls back the selected entries: a changed object is fetched from the
  // server again, a deleted one may come back with the next refresh. An
  // object created here has no server copy to go back to: its entry is
  // refused with a message saying so.
  void RollBackSelected();
  // The same for every entry, after asking.
  void RollBackAll();
  // The entries selected in the list, in the transaction's order.
  std::vector<TTransactionNode*> SelectedEntries() const;

  TMorvekTransactionTable* Table() const { return FTable; }
  QPushButton* RollBackButton() const { return FRollBack; }
  QPushButton* RollBackAllButton() const { return FRollBackAll; }
  QPushButton* UploadSelectedButton() const { return FUploadSelected; }

Q_SIGNALS:
  // The user asked to upload the selected entries (the window's command
  // does it).
  void UploadSelectedRequested();

protected:
  explicit TTransactionOverview(QWidget* owner);

private:
  void RollBack(std::vector<TTransactionNode*> entries);

  QPushButton* FRollBack;
  QPushButton* FRollBackAll;
  QPushButton* FUploadSelected;
  TMorvekTransactionTable* FTable;
};
