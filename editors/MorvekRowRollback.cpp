/*
 * Rolls the selected objects back to the database's copy through their entries in the session's
 * transaction. The list gets two callbacks: one does the rollback, the other gives the reason it
 * can't be done, or an empty text when it can. Both start from the same reading of the selection
 * and accept an object only if it has an update entry and an ID of 0 or more.
 */
#include "editors/MorvekRowRollback.h"

#include "editors/MorvekEditor.h"
#include "editors/MorvekRTTITable.h"
#include "transaction/TransactionUpdate.h"

namespace {
// The objects of the selected rows and the session that holds them (none
// without a session).
struct TSelection {
  TMorvekSession* Session = nullptr;
  std::vector<TMorvekObject*> Objects;
};

TSelection SelectedObjects(const TMorvekRTTITable* table) {
  TSelection out;
  out.Session = dynamic_cast<TMorvekSession*>(table->Session());
  // Objects stays empty here, so the callers' loops never reach the null session.
  if (!out.Session) return out;
  for (TLKListItem* row : table->ListView()->SelectedItems())
    if (auto* o = dynamic_cast<TMorvekObject*>(row->Data())) out.Objects.push_back(o);
  return out;
}
} // namespace

void TMorvekRowRollback::Offer(TMorvekRTTITable* table) {
  table->ListView()->SetRollBackHandler(
      [table] { MorvekGuarded(table, [table] { RollBackSelected(table); }); },
      [table] { return Unavailable(table); });
}

std::vector<TTransactionNode*> TMorvekRowRollback::SelectedEntries(const TMorvekRTTITable* table) {
  const TSelection selection = SelectedObjects(table);
  std::vector<TTransactionNode*> entries;
  for (TMorvekObject* o : selection.Objects)
    if (o->ID() >= 0)
      if (TTransactionUpdate* entry = selection.Session->Transaction().FindUpdateEntry(o))
        entries.push_back(entry);
  return entries;
}

QString TMorvekRowRollback::Unavailable(const TMorvekRTTITable* table) {
  const TSelection selection = SelectedObjects(table);
  bool local = false;
  for (TMorvekObject* o : selection.Objects) {
    if (!selection.Session->Transaction().FindUpdateEntry(o)) continue;
    // One such object is enough: with changed objects of IDs -1 and 7 the command is available,
    // and SelectedEntries then takes just the entry of 7.
    if (o->ID() >= 0) return QString();
    local = true;
  }
  return local ? tr("The selected objects were created here and have no copy in the database to "
                    "go back to; delete them instead")
               : tr("The selected objects have no changes to roll back");
}

bool TMorvekRowRollback::RollBackSelected(TMorvekRTTITable* table) {
  const std::vector<TTransactionNode*> entries = SelectedEntries(table);
  if (entries.empty()) return false;
  // Entries are found only through a session, so this doesn't throw here.
  TMorvekSession* session = table->RequireMorvekSession();
  // All at once, as one step; nothing changes unless every fetch went
  // through.
  session->Tracker().RollbackEntries(entries, session->Loader().RequestProgress());
  return true;
}
