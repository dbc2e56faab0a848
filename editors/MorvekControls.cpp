#include "editors/MorvekControls.h"

#include <cinttypes>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The cell text of a time property; text that is no number stays as it is.
std::string TimeCell(std::string text, bool zeroUndefined) {
  int64_t seconds = 0;
  if (!LKTryParseInt64(text, seconds)) return text;
  if (zeroUndefined && seconds == 0) return "undefined";
  return MorvekFormatUnixTime(seconds);
}

} // namespace

// ---------------------------------------------------------------------------
// TMorvekRTTITable

LK_IMPLEMENT_EDITOR(TMorvekRTTITable, TLKRTTITable)

TMorvekRTTITable::TMorvekRTTITable(QWidget* owner, const TLKClass* objectClass)
    : TLKRTTITable(owner, objectClass) {}

TMorvekSession* TMorvekRTTITable::RequireMorvekSession() const {
  auto* session = dynamic_cast<TMorvekSession*>(Session());
  if (!session)
    throw ELKEditorNeedsSession(
        LKFormat("%s needs a session assigned to perform this action.", ClassName()));
  return session;
}

void TMorvekRTTITable::SetSession(TLKSession* session) {
  if (!dynamic_cast<TMorvekSession*>(session))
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
  AddObject(node);
}

void TMorvekRTTITable::SessionObjectChanged(TLKBaseEditable*, TLKBaseObject* node) {
  if (TLKListItem* row = ListView()->FindData(node)) FillRow(row, node);
}

void TMorvekRTTITable::AttachObject(TLKBaseEditable*) {
  const TLKClass* cls = GetObjectClass();
  if (!cls || !cls->InheritsFrom(TLKBaseObject::StaticClass())) return;
  TLKSession* session = RequireSession();
  FNodeAdded = session->OnNodeAdded.Add(this, &TMorvekRTTITable::SessionObjectAdded, cls);
  FNodeChanged = session->OnNodeChanged.Add(this, &TMorvekRTTITable::SessionObjectChanged, cls);
}

void TMorvekRTTITable::CheckObject(TLKBaseEditable*) {}

void TMorvekRTTITable::BeginEdit(TLKBaseEditable* obj) {
  CheckObject(obj);
  RequireSession();
  TLKRTTITable::BeginEdit(obj);
  AttachObject(obj);
  RefreshEditor();
}

void TMorvekRTTITable::EndEdit() {
  TLKRTTITable::EndEdit();
  ClearRows();
  // The handles unsubscribe, also when the session has gone before the view
  // (they are harmless then): ending an edit never needs the session.
  FNodeAdded.Reset();
  FNodeChanged.Reset();
}

void TMorvekRTTITable::RefreshEditor() {
  TLKRTTITable::RefreshEditor();
  Populate();
}

void TMorvekRTTITable::ItemActivated(TLKListItem* row) {
  TLKBaseEditable* obj = row ? row->Data() : nullptr;
  if (obj && obj->InheritsFrom(TLKBaseObject::StaticClass())) RequestEdit(obj);
}

// ---------------------------------------------------------------------------
// The views

namespace {
// The columns of a view, in display order: caption and property name.
using TColumnList = std::vector<std::pair<const char*, const char*>>;
} // namespace

#define MORVEK_COLUMNS(View, ...)                                                                  \
  void View::CreateColumns() {                                                                     \
    ClearColumns();                                                                                \
    static const TColumnList columns = {__VA_ARGS__};                                              \
    for (auto& [caption, prop] : columns)                                                          \
      AddColumn(caption, IndexOfProperty(prop), false);                                            \
  }

LK_IMPLEMENT_EDITOR(TMorvekTransactionTable, TMorvekRTTITable)
TMorvekTransactionTable::TMorvekTransactionTable(QWidget* owner)
    : TMorvekRTTITable(owner, TTransactionNode::StaticClass()) {}
const TLKClass* TMorvekTransactionTable::GetObjectClass() const {
  return TTransactionNode::StaticClass();
}
MORVEK_COLUMNS(TMorvekTransactionTable, {"Kind", "Kind"}, {"Target class", "TargetClassName"},
               {"Target ID", "TargetID"}, {"Description", "Description"})
void TMorvekTransactionTable::Populate() {
  AddObjects(RequireMorvekSession()->Transaction());
}

LK_IMPLEMENT_EDITOR(TMorvekStationTable, TMorvekRTTITable)
TMorvekStationTable::TMorvekStationTable(QWidget* owner)
    : TMorvekRTTITable(owner, TStation::StaticClass()) {}
const TLKClass* TMorvekStationTable::GetObjectClass() const {
  return TStation::StaticClass();
}
MORVEK_COLUMNS(TMorvekStationTable, {"ID", "ID"}, {"EnigmaID", "EnigmaIdentifier"},
               {"MorvekID", "MorvekIdentifier"}, {"Nickname", "Nickname"},
               {"Description", "Description"})
void TMorvekStationTable::Populate() {
  AddObjects(RequireMorvekSession()->Stations().Items());
}

LK_IMPLEMENT_EDITOR(TMorvekTransmissionClassTable, TMorvekRTTITable)
TMorvekTransmissionClassTable::TMorvekTransmissionClassTable(QWidget* owner)
    : TMorvekRTTITable(owner, TTransmissionClass::StaticClass()) {}
const TLKClass* TMorvekTransmissionClassTable::GetObjectClass() const {
  return TTransmissionClass::StaticClass();
}
MORVEK_COLUMNS(TMorvekTransmissionClassTable, {"ID", "ID"}, {"Display Name", "DisplayName"})
void TMorvekTransmissionClassTable::Populate() {
  AddObjects(RequireMorvekSession()->TransmissionClasses().Items());
}

LK_IMPLEMENT_EDITOR(TMorvekBroadcastTable, TMorvekRTTITable)
TMorvekBroadcastTable::TMorvekBroadcastTable(QWidget* owner)
    : TMorvekRTTITable(owner, TBroadcast::StaticClass()) {}
const TLKClass* TMorvekBroadcastTable::GetObjectClass() const {
  return TBroadcast::StaticClass();
}
MORVEK_COLUMNS(TMorvekBroadcastTable, {"ID", "ID"}, {"Type", "BroadcastType"},
               {"Start", "BroadcastStart"}, {"End", "BroadcastEnd"})

void TMorvekBroadcastTable::CheckObject(TLKBaseEditable* obj) {
  // None shows an empty list.
  if (obj && !obj->InheritsFrom(TStation::StaticClass())) RaiseCannotEdit(obj->ClassType());
}

void TMorvekBroadcastTable::AttachObject(TLKBaseEditable* obj) {
  FStation = static_cast<TStation*>(obj);
}

void TMorvekBroadcastTable::Populate() {
  TStation* station = FStation;
  if (!station) return;
  station->LoadBroadcasts(); // before the first row: a failed load leaves no rows
  std::vector<TBroadcast*> broadcasts;
  broadcasts.reserve(static_cast<size_t>(station->BroadcastCount()));
  for (int i = 0; i < station->BroadcastCount(); ++i)
    broadcasts.push_back(station->GetBroadcast(i));
  AddObjects(broadcasts);
}

std::string TMorvekBroadcastTable::FormatCellText(int32_t column, std::string text) {
  switch (column) {
  case 1:
    return text.size() > 2 ? text.substr(2) : std::string();
  case 2:
    return TimeCell(std::move(text), false);
  case 3:
    return TimeCell(std::move(text), true);
  default:
    return text;
  }
}

LK_IMPLEMENT_EDITOR(TMorvekTransmissionTable, TMorvekRTTITable)
TMorvekTransmissionTable::TMorvekTransmissionTable(QWidget* owner)
    : TMorvekRTTITable(owner, TTransmission::StaticClass()) {}
const TLKClass* TMorvekTransmissionTable::GetObjectClass() const {
  return TTransmission::StaticClass();
}
MORVEK_COLUMNS(TMorvekTransmissionTable, {"ID", "ID"}, {"ClassID", "ClassID"},
               {"Callsign", "SimpleCallsign"}, {"F.Callsign", "ForeignCallsign"},
               {"Timestamp", "Timestamp"}, {"RecordingURL", "RecordingURL"}, {"Remarks", "Remarks"})

void TMorvekTransmissionTable::CheckObject(TLKBaseEditable* obj) {
  if (obj && !obj->InheritsFrom(TBroadcast::StaticClass())) RaiseCannotEdit(obj->ClassType());
}

void TMorvekTransmissionTable::AttachObject(TLKBaseEditable* obj) {
  FBroadcast = static_cast<TBroadcast*>(obj);
}

void TMorvekTransmissionTable::Populate() {
  TBroadcast* broadcast = FBroadcast;
  if (!broadcast) return;
  broadcast->LoadTransmissions();
  std::vector<TTransmission*> transmissions;
  transmissions.reserve(static_cast<size_t>(broadcast->TransmissionCount()));
  for (int i = 0; i < broadcast->TransmissionCount(); ++i)
    transmissions.push_back(broadcast->GetTransmission(i));
  AddObjects(transmissions);
}

std::string TMorvekTransmissionTable::FormatCellText(int32_t column, std::string text) {
  return column == 4 ? TimeCell(std::move(text), false) : text;
}
