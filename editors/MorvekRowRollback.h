// MorvekRowRollback: TMorvekRowRollback, Roll back in a table of stations,
// broadcasts or transmissions: the changes of the selected rows' objects go
// back to the database's copies, as one step of the history, as the
// transaction overview rolls their entries back.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <vector>

class TMorvekRTTITable;
class TTransactionNode;

class TMorvekRowRollback {
  Q_DECLARE_TR_FUNCTIONS(TMorvekRowRollback)
public:
  // Gives the table's list the context menu's Roll back command.
  static void Offer(TMorvekRTTITable* table);
  // The entries of the selected rows' objects that can be rolled back: the
  // changes of objects that came from the database (one created here has
  // no copy to go back to).
  static std::vector<TTransactionNode*> SelectedEntries(const TMorvekRTTITable* table);
  // Why the selected rows have nothing to roll back; empty when they have.
  static QString Unavailable(const TMorvekRTTITable* table);
  // Rolls the selected rows' entries back; false when there were none.
  static bool RollBackSelected(TMorvekRTTITable* table);
};
