#include "model/Transmission.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// TTransmission

const TLKClass* TTransmission::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TTransmission>("TTransmission", TMorvekObject::StaticClass())
          .DisplayName("transmission")
          .XMLNodeName("transmission")
          .Object("Broadcast", &TBroadcast::StaticClass, &TTransmission::Broadcast,
                  &TTransmission::SetBroadcast)
          .Stored(false)
          .Object("TransmissionClass", &TTransmissionClass::StaticClass,
                  &TTransmission::TransmissionClass, &TTransmission::SetTransmissionClass)
          .Stored(false)
          .Integer("ClassID", &TTransmission::ClassID, LKInt32Setter(&TTransmission::SetClassID))
          .Int64("Timestamp", &TTransmission::Timestamp, &TTransmission::SetTimestamp)
          .Stored(false)
          // An owned object outside the library's object family: shown and
          // edited through Callsign(), never serialised generically.
          .Other("Callsign", PropKind::Class)
          .Stored(false)
          .String("SimpleCallsign", &TTransmission::SimpleCallsign)
          .Stored(false)
          .String("ForeignCallsign", &TTransmission::ForeignCallsign)
          .Stored(false)
          .String("RecordingURL", &TTransmission::RecordingURL, &TTransmission::SetRecordingURL)
          .String("Remarks", &TTransmission::Remarks, &TTransmission::SetRemarks)
          .Build();
  return cls;
}

TTransmission::~TTransmission() {
  // Being destroyed is no edit: nothing is announced while the contents go.
  FCallsign.OnChange = nullptr;
  FCallsign.Clear();
  FreeGroups();
  SetClassRef(nullptr);
}

void TTransmission::SetClassRef(TTransmissionClass* cls) {
  if (cls == FTransmissionClass) return;
  FClassGone.Reset();
  if (FTransmissionClass) --FTransmissionClass->FUsers;
  FTransmissionClass = cls;
  if (!cls) return;
  ++cls->FUsers;
  FClassGone = cls->OnDestruction.Add([this](TLKBaseEditable*) {
    FTransmissionClass = nullptr;
    for (TTransmissionGroup* g : FGroups.Items())
      g->ForgetTable();
  });
}

void TTransmission::SetTransmissionClass(TTransmissionClass* cls) {
  if (!cls || cls == FTransmissionClass) return;
  SetClassRef(cls);
  SetClassID(cls->ID());
}

void TTransmission::SetClassID(int32_t v) {
  SetAndNotify(FClassID, v);
}

void TTransmission::SetTimestamp(int64_t v) {
  SetAndNotify(FTimestamp, v);
}

void TTransmission::SetRecordingURL(const std::string& v) {
  SetAndNotify(FRecordingURL, v);
}

void TTransmission::SetRemarks(const std::string& v) {
  SetAndNotify(FRemarks, v);
}

std::string TTransmission::ToString() const {
  return LKFormat("TX #%d", ID());
}

TTransmission::TTransmission()
    : FGroups([this](TTransmissionGroup* g) {
        FGroupChanges.erase(g);
        NotifyChange();
      }) {
  FCallsign.OnChange = [this](TExtendedString*) { NotifyChange(); };
}

TTransmissionGroup* TTransmission::GetGroup(int index) const {
  return FGroups.Get(index);
}

TTransmissionGroup* TTransmission::AppendGroup(TLKOwned<TTransmissionGroup> g) {
  TTransmissionGroup* group = FGroups.Append(std::move(g));
  FGroupChanges[group] = group->OnChange.Add([this](TLKBaseEditable*) { NotifyChange(); });
  return group;
}

void TTransmission::FreeGroups() {
  // Unwatched first: freeing the groups is no edit.
  FGroupChanges.clear();
  FGroups.FreeAll();
}

TTransmissionGroup* TTransmission::AddGroup(TTransmissionClassTable* table) {
  if (!table || !FTransmissionClass || !FTransmissionClass->HasTable(table))
    throw ELKError(
        LKFormat("%s is not a valid table for transmission class %s.",
                 table ? table->ToString() : std::string("(none)"),
                 FTransmissionClass ? FTransmissionClass->ToString() : std::string("(none)")));
  auto g = LKMake<TTransmissionGroup>();
  g->SetClassTable(table);
  TTransmissionGroup* result = AppendGroup(std::move(g));
  NotifyChange();
  return result;
}

void TTransmission::MoveGroup(int fromIndex, int toIndex) {
  FGroups.Move(fromIndex, toIndex);
  NotifyChange();
}

void TTransmission::ClearContents() {
  FCallsign.Clear();
  FreeGroups();
}

void TTransmission::LoadFromXML(TxmlNode* node, ILKLoaderContext* context) {
  TMorvekObject::LoadFromXML(node, context);
  FLoadingContext = context;
  FTimestamp = ReadUnixTime(node, "Timestamp");
  SetClassRef(Context()->GetTransmissionClass(FClassID));
  ClearContents();
  for (TxmlNode* el : ChildElements(node, "Callsign")) {
    const std::string lang = el->GetAttribute("lang");
    if (lang.empty()) {
      FCallsign.SetSimpleValue(el->GetContent());
    } else {
      FCallsign.SetForeignLang(lang);
      FCallsign.SetForeignValue(el->GetContent());
    }
  }
  ResetChanged();
  NotifyLoaded();
  for (TxmlNode* el : ChildElements(ChildElement(node, "Contents"), "group")) {
    // A group that fails to load is freed unlisted and unwatched; the
    // groups read before it stay.
    auto g = LKMake<TTransmissionGroup>();
    g->LoadFromXML(el, this);
    AppendGroup(std::move(g));
  }
}

void TTransmission::ExportToXML(TxmlNode* node) {
  if (!FBroadcast)
    throw ELKError(LKFormat("%s cannot be exported without a broadcast.", ToString()));
  node->AddChild("ID")->SetContent(std::to_string(ID()));
  node->AddChild("BroadcastID")->SetContent(std::to_string(FBroadcast->ID()));
  // Without a loaded class the id as read is still the right one.
  node->AddChild("ClassID")->SetContent(
      std::to_string(FTransmissionClass ? FTransmissionClass->ID() : FClassID));
  FCallsign.WriteToXML(node, "Callsign");
  node->AddChild("Timestamp")->SetAttribute("unix", std::to_string(FTimestamp));
  TxmlNode* contents = node->AddChild("Contents");
  for (TTransmissionGroup* g : FGroups.Items()) {
    TxmlNode* group = contents->AddChild("group");
    group->SetAttribute("name", g->ClassTable() ? g->ClassTable()->TableName() : std::string());
    for (int i = 0; i < g->ItemCount(); ++i)
      g->GetItem(i)->ExportToXML(group);
  }
}

TTransmissionClassTable* TTransmission::FindTable(const std::string& name) {
  if (!FTransmissionClass) return nullptr;
  for (int i = 0; i < FTransmissionClass->TableCount(); ++i) {
    TTransmissionClassTable* t = FTransmissionClass->GetTable(i);
    if (t->TableName() == name) return t;
  }
  return nullptr;
}

IMorvekContext& TTransmission::RequireContext() const {
  if (!Context()) RaiseNeedsToLoad("IMorvekContext");
  return *Context();
}

ILKLoaderContext& TTransmission::RequireLoadingContext() const {
  if (!FLoadingContext) RaiseNeedsToLoad("ILKLoaderContext");
  return *FLoadingContext;
}

TStation* TTransmission::GetStation(int32_t id) {
  return Context() ? Context()->GetStation(id) : nullptr;
}

TTransmissionClass* TTransmission::GetTransmissionClass(int32_t id) {
  return Context() ? Context()->GetTransmissionClass(id) : nullptr;
}

void TTransmission::LoadBroadcasts(TStation* station, std::vector<TBroadcast*>& list) {
  RequireContext().LoadBroadcasts(station, list);
}

void TTransmission::LoadTransmissions(TBroadcast* broadcast, std::vector<TTransmission*>& list) {
  RequireContext().LoadTransmissions(broadcast, list);
}

TBroadcast* TTransmission::NewBroadcast(TStation* station) {
  return RequireContext().NewBroadcast(station);
}

TTransmission* TTransmission::NewTransmission(TBroadcast* broadcast) {
  return RequireContext().NewTransmission(broadcast);
}

void TTransmission::RegisterFinalizationHandler(std::function<void(TLKBaseEditable*)> handler) {
  RequireLoadingContext().RegisterFinalizationHandler(std::move(handler));
}

void TTransmission::RegisterFinalization(TLKBaseObject* object, const PropInfo* prop, uint64_t id) {
  RequireLoadingContext().RegisterFinalization(object, prop, id);
}

// ---------------------------------------------------------------------------
// TTransmissionGroup

const TLKClass* TTransmissionGroup::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TTransmissionGroup>("TTransmissionGroup", TMorvekObject::StaticClass())
          .Integer("ClassTableID", &TTransmissionGroup::ClassTableID,
                   LKInt32Setter(&TTransmissionGroup::SetClassTableID))
          .Object("ClassTable", &TTransmissionClassTable::StaticClass,
                  &TTransmissionGroup::ClassTable, &TTransmissionGroup::SetClassTable)
          .Build();
  return cls;
}

TTransmissionGroup::~TTransmissionGroup() {
  FClassTable = nullptr;
  FItems.FreeAll();
}

void TTransmissionGroup::ForgetTable() {
  FClassTable = nullptr;
  for (TTransmissionItem* item : FItems.Items())
    item->SetField(nullptr);
}

void TTransmissionGroup::SetClassTable(TTransmissionClassTable* table) {
  if (!table || table == FClassTable) return;
  FClassTable = table;
  FClassTableID = table->ID();
  RebuildItems();
}

void TTransmissionGroup::RebuildItems() {
  FItems.FreeAll();
  if (!FClassTable) return;
  for (int i = 0; i < FClassTable->FieldCount(); ++i) {
    auto item = LKMake<TTransmissionItem>();
    item->SetField(FClassTable->GetField(i));
    FItems.Append(std::move(item));
  }
}

TTransmissionItem* TTransmissionGroup::GetItem(int index) const {
  return FItems.Get(index);
}

void TTransmissionGroup::LoadFromXML(TxmlNode* node, ILKLoaderContext* context) {
  auto* tables = dynamic_cast<IMorvekTransmissionContext*>(context);
  if (!tables) RaiseNeedsToFinalize("IMorvekTransmissionContext");
  TMorvekObject::LoadFromXML(node, context);
  SetClassTable(tables->FindTable(node->GetAttribute("name")));
  RebuildItems();
  size_t fieldIndex = 0;
  TTransmissionItem* current = nullptr;
  for (TxmlNode* el : ChildElements(node, "item")) {
    const std::string lang = el->GetAttribute("lang");
    // A plain item, and the first item whatever its attributes, fills the
    // next field; an item with a language renders the current one.
    if (lang.empty() || !current) {
      if (fieldIndex >= static_cast<size_t>(FItems.Count()))
        LKListIndexError(static_cast<long long>(fieldIndex));
      current = FItems.Get(static_cast<int>(fieldIndex++));
      current->Value().SetSimpleValue(el->GetContent());
    } else {
      current->Value().SetForeignLang(lang);
      current->Value().SetForeignValue(el->GetContent());
    }
  }
}

// ---------------------------------------------------------------------------
// TTransmissionItem

const TLKClass* TTransmissionItem::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TTransmissionItem>("TTransmissionItem", TMorvekObject::StaticClass())
          .Other("Value", PropKind::Class)
          .Stored(false)
          .Build();
  return cls;
}

void TTransmissionItem::ExportToXML(TxmlNode* node) {
  FValue.WriteToXML(node, "item");
}
