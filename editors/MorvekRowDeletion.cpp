/*
 * Deletes the objects behind a table's selected rows once the user agrees. The list's delete
 * handler starts DeleteSelected, which collects the objects, counts what goes with them, words the
 * question and, on consent, hands them all to one batch deletion. The count is taken before
 * asking, so the question and the deletion rest on the same list of objects.
 */
#include "editors/MorvekRowDeletion.h"

#include "editors/MorvekEditor.h"
#include "editors/MorvekRTTITable.h"
#include "editors/ObjectNames.h"
#include "framework/widgets/LKDialogs.h"
#include "framework/widgets/LKQtText.h"

void TMorvekRowDeletion::Offer(TMorvekRTTITable* table) {
  table->ListView()->SetDeleteHandler([table] {
    MorvekGuarded(table, [table] { DeleteSelected(table); });
  });
}

QString TMorvekRowDeletion::Question(const TLKClass* cls, const TObjectBatch::TDeletionCount& count,
                                     const TMorvekObject* only) {
  const bool one = count.Objects == 1;
  const QString kind = LKToQString(TObjectBatch::KindName(cls, count.Objects));
  QString text = one && only ? tr("Delete %1 %2?").arg(kind, LKToQString(only->ToString()))
                             : tr("Delete %1?").arg(CountedObjects(cls, int(count.Objects)));
  QStringList along;
  if (count.Broadcasts > 0)
    along << tr("%Ln broadcast(s)", nullptr, int(count.Broadcasts));
  if (count.Transmissions > 0)
    along << tr("%Ln transmission(s)", nullptr, int(count.Transmissions));
  if (!along.isEmpty()) {
    const QString what = along.join(tr(" and "));
    // The sum picks the verb: 1 broadcast and 0 transmissions take the singular, 1 of each makes 2
    // and takes the plural.
    const bool single = count.Broadcasts + count.Transmissions == 1;
    if (one)
      text += QLatin1Char(' ') + (single ? tr("Its %1 that is loaded goes with it.")
                                         : tr("Its %1 that are loaded go with it."))
                                     .arg(what);
    else
      text += QLatin1Char(' ') + (single ? tr("Their %1 that is loaded goes with them.")
                                         : tr("Their %1 that are loaded go with them."))
                                     .arg(what);
  }
  return text;
}

bool TMorvekRowDeletion::DeleteSelected(TMorvekRTTITable* table) {
  TLKListView* list = table->ListView();
  std::vector<TMorvekObject*> objects;
  for (TLKListItem* row : list->SelectedItems())
    if (auto* o = dynamic_cast<TMorvekObject*>(row->Data())) objects.push_back(o);
  // Rows without a TMorvekObject are skipped, so a selection can come out empty; front() below
  // needs at least one object.
  if (objects.empty()) return false;
  TMorvekSession* session = table->RequireMorvekSession();
  const TObjectBatch::TDeletionCount count = TObjectBatch::CountDeletion(objects);
  const TLKClass* cls = objects.front()->ClassType();
  // Deleting loses work: never what Return or Escape does.
  const int answer = AskQuestion(
      table, {tr("Delete"), Question(cls, count, count.Objects == 1 ? objects.front() : nullptr),
              {tr("Delete"), tr("Cancel")}, 1, 1, {0}});
  // 0 is the place of Delete in the button list; any other answer leaves everything as it was.
  if (answer != 0) return false;
  // The rows go in one change of the view.
  list->BeginUpdate();
  // Ends the update on every way out, also when the deletion throws.
  struct TClose {
    TLKListView* List;
    ~TClose() { List->EndUpdate(); }
  } close{list};
  // The history names the step ("deletion of 240 stations").
  TObjectBatch::Delete(*session, objects, std::string());
  return true;
}
