#include "editors/MorvekRTTITable.h"

#include "editors/MorvekUnixTime.h"
#include "framework/widgets/LKObjectSelection.h"
#include "framework/widgets/LKQtText.h"

#include <QCoreApplication>

#include <algorithm>

LK_IMPLEMENT_EDITOR(TMorvekRTTITable, TLKRTTITable)

TMorvekRTTITable::TMorvekRTTITable(QWidget* owner, const TLKClass* objectClass)
    : TLKRTTITable(owner, objectClass) {
  // The session announces every change and destruction of what the views
  // list: rows read their objects when shown and follow them there, with one
  // subscription per view instead of copies and subscriptions per row.
  SetLiveRows(true);
  // Times sort as times (their text misorders years before 1000 or BC).
  ListView()->SortValue = [](int, const std::string& text, long double& value) {
    int64_t seconds = 0;
    if (!MorvekParseUnixTime(text, seconds)) return false;
    value = static_cast<long double>(seconds);
    return true;
  };
}

TMorvekSession* TMorvekRTTITable::RequireMorvekSession() const {
  auto* session = dynamic_cast<TMorvekSession*>(Session());
  if (!session)
    throw ELKEditorNeedsSession(
        // untranslated: a programming fault, never shown in normal use
        LKFormat("%s needs a session assigned to perform this action.", ClassName()));
  return session;
}

void TMorvekRTTITable::SetSession(TLKSession* session) {
  if (!dynamic_cast<TMorvekSession*>(session))
    // untranslated: a programming fault, never shown in normal use
    throw ELKEditorNeedsSession(LKFormat("%s needs at least a TMorvekSession.", ClassName()));
  TLKRTTITable::SetSession(session);
}

void TMorvekRTTITable::RequestEdit(TLKBaseEditable* obj) {
  RequireMorvekSession()->EditObject(obj, nullptr);
}

void TMorvekRTTITable::RequestInspect(TLKBaseObject* obj) {
  RequireMorvekSession()->InspectObject(obj, nullptr);
}

void TMorvekRTTITable::RequestSelect(TLKBaseObject* obj) {
  RequireMorvekSession()->SelectObject(obj, nullptr);
}

void TMorvekRTTITable::SessionObjectAdded(TLKBaseEditable*, TLKBaseObject* node) {
  if (RequireMorvekSession()->Loader().Merging()) OpenBatch();
  AddObject(node);
}

void TMorvekRTTITable::SessionObjectChanged(TLKBaseEditable*, TLKBaseObject* node) {
  TLKListItem* row = ListView()->FindData(node);
  if (!row) return;
  if (RequireMorvekSession()->Loader().Merging()) OpenBatch();
  for (TLKListItem* r = row; r; r = r->NextSameData())
    FillRow(r, node);
  ObjectChanged(row, node);
}

void TMorvekRTTITable::SessionObjectRemoved(TLKBaseEditable*, TLKBaseObject* node) {
  // Rows that go while the session merges or applies a step leave the view
  // together: one at a time, each shifts every row after it.
  if (ListView()->FindData(node) && RequireMorvekSession()->Loader().Merging()) OpenBatch();
  RemoveRowsOf(node);
}

void TMorvekRTTITable::OpenBatch() {
  if (FBatchOpen) return;
  FBatchOpen = true;
  FBatchClock.start();
  ListView()->BeginUpdate();
}

void TMorvekRTTITable::MergePaused() {
  // Each batch is one insertion and one repaint: showing rows more often
  // than a few times a second costs more than the merge itself.
  if (!FBatchOpen) return;
  if (RequireMorvekSession()->Loader().Merging() && FBatchClock.elapsed() < BatchMs) return;
  CloseBatch();
}

void TMorvekRTTITable::CloseBatch() {
  if (!FBatchOpen) return;
  FBatchOpen = false;
  ListView()->EndUpdate();
}

void TMorvekRTTITable::AttachObject(TLKBaseEditable*) {
  const TLKClass* cls = GetObjectClass();
  if (!cls || !cls->InheritsFrom(TLKBaseObject::StaticClass())) return;
  TLKSession* session = RequireSession();
  FNodeAdded = session->OnNodeAdded.Add(this, &TMorvekRTTITable::SessionObjectAdded, cls);
}

void TMorvekRTTITable::CheckObject(TLKBaseEditable*) {}

void TMorvekRTTITable::AddInListOrder(TLKBaseEditable* obj,
                                      const std::vector<TLKBaseEditable*>& listed) {
  auto it = std::find(listed.begin(), listed.end(), obj);
  if (it != listed.end())
    for (++it; it != listed.end(); ++it)
      if (TLKListItem* row = ListView()->FindData(*it)) {
        InsertObject(ListView()->IndexOf(row), obj);
        return;
      }
  AddObject(obj);
}

void TMorvekRTTITable::BeginEdit(TLKBaseEditable* obj) {
  CheckObject(obj);
  RequireSession();
  TLKRTTITable::BeginEdit(obj);
  AttachObject(obj);
  // Every listed object is followed here, whatever the view lists: one
  // subscription per view for the changes and destructions of all rows.
  const TLKClass* cls = GetObjectClass();
  if (cls && cls->InheritsFrom(TLKBaseObject::StaticClass())) {
    TMorvekSession* session = RequireMorvekSession();
    FNodeChanged = session->OnNodeChanged.Add(this, &TMorvekRTTITable::SessionObjectChanged, cls);
    FNodeRemoved = session->OnNodeRemoved.Add(this, &TMorvekRTTITable::SessionObjectRemoved, cls);
    FMergePause = session->Loader().OnMergePause.Add([this](TLKBaseEditable*) { MergePaused(); });
    FClearing = session->OnClearing.Add([this](TLKBaseEditable*) { ClearRows(); });
  }
  RefreshEditor();
}

void TMorvekRTTITable::EndEdit() {
  TLKRTTITable::EndEdit();
  CloseBatch();
  ClearRows();
  // The handles unsubscribe, also when the session has gone before the view
  // (they are harmless then): ending an edit never needs the session.
  FNodeAdded.Reset();
  FNodeChanged.Reset();
  FNodeRemoved.Reset();
  FMergePause.Reset();
  FClearing.Reset();
}

void TMorvekRTTITable::RefreshEditor() {
  TLKRTTITable::RefreshEditor();
  Populate();
}

void TMorvekRTTITable::ItemActivated(TLKListItem* row) {
  // Several rows selected: all their objects are edited as one.
  if (const std::vector<TLKListItem*> rows = ListView()->SelectedItems(); rows.size() > 1) {
    std::vector<TLKBaseObject*> objects;
    for (TLKListItem* r : rows)
      if (auto* o = dynamic_cast<TMorvekObject*>(r->Data())) objects.push_back(o);
    TLKObjectSelection selection(objects);
    if (selection.Count() > 1) {
      RequestEdit(&selection);
      return;
    }
  }
  TLKBaseEditable* obj = row ? row->Data() : nullptr;
  if (obj && obj->InheritsFrom(TLKBaseObject::StaticClass())) RequestEdit(obj);
}

void TMorvekRTTITable::SetColumns(
    const char* context, std::initializer_list<std::pair<const char*, const char*>> columns) {
  ClearColumns();
  for (auto& [caption, prop] : columns)
    AddColumn(LKFromQString(QCoreApplication::translate(context, caption)), IndexOfProperty(prop),
              false);
}
