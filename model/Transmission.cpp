/*
 * Keeps one received message: its class, time, call sign and groups of items laid out by the
 * tables of that class. Each part can also be read and written as one flat value; the groups
 * travel as a string of separated records, which GroupsValue writes and ReadGroups takes apart
 * again. XML comes in by two paths, a full load and the upload form, and both settle the class
 * before the groups because a group's table is looked up in the class. Edits to the call sign or
 * to a listed group reach NotifyChange through callbacks, which the destructor and FreeGroups
 * disconnect before they tear anything down. While its groups load, the transmission acts as their
 * loader context and forwards what they register.
 */
#include "model/Transmission.h"

#include "framework/LKTranslate.h"

#include <algorithm>

// The table is built on the first call and shared afterwards. Properties marked Stored(false) that
// still belong in XML, such as the timestamp and the call sign, are read by hand in LoadFromXML.
// The Value entries with their own getter and setter go through the flat forms, so class, call
// sign and groups can each be handled as a single value.
const TLKClass* TTransmission::StaticClass() {
  static const TLKClass* cls =
      // untranslated: a class name
      TLKClassBuilder<TTransmission>("TTransmission", TMorvekObject::StaticClass())
          .DisplayName("transmission")
          .XMLNodeName("transmission")
          // untranslated: a property or element name
          .Object("Broadcast", &TBroadcast::StaticClass, &TTransmission::Broadcast,
                  &TTransmission::SetBroadcast)
          .Stored(false)
          .Object("TransmissionClass", &TTransmissionClass::StaticClass,
                  &TTransmission::TransmissionClass, &TTransmission::SetTransmissionClass)
          .Stored(false)
          .Integer("ClassID", &TTransmission::ClassID, LKInt32Setter(&TTransmission::SetClassID))
          // untranslated: a property or element name
          .Int64("Timestamp", &TTransmission::Timestamp, &TTransmission::SetTimestamp)
          .Stored(false)
          // An owned object outside the library's object family: shown and
          // edited through Callsign(), never serialised generically.
          .Other("Callsign", PropKind::Class)  // untranslated: a property or element name
          .Stored(false)
          .String("SimpleCallsign", &TTransmission::SimpleCallsign)
          .Stored(false)
          .String("ForeignCallsign", &TTransmission::ForeignCallsign)
          .Stored(false)
          .String("RecordingURL", &TTransmission::RecordingURL, &TTransmission::SetRecordingURL)
          // untranslated: a property or element name
          .String("Remarks", &TTransmission::Remarks, &TTransmission::SetRemarks)
          .Value(LK_TRANSLATE_NOOP("TProperty", "Transmission class"), "TransmissionClass", &TTransmission::ClassValue,
                 [](TTransmission& t, const TLKVariant& v) { t.SetClassValue(std::get<int64_t>(v)); })
          .Describe([](const TTransmission& t, const TLKVariant& v) {
            const int64_t id = std::get<int64_t>(v);
            // The id arrives as 64 bits while the context takes 32, so the range is checked before
            // the cast; otherwise a large id could wrap round to that of another class. An id
            // without a class is shown as its bare number.
            TTransmissionClass* cls =
                t.Context() && id >= INT32_MIN && id <= INT32_MAX
                    ? t.Context()->GetTransmissionClass(static_cast<int32_t>(id))
                    : nullptr;
            return TLKValueInfo::TPairs{
                {LK_TRANSLATE_NOOP("TProperty", "Transmission class"), cls ? cls->ToString() : std::to_string(id)}};
          })
          .OtherValue([](const TTransmission& t, const TLKVariant& v) {
            // Another class the context knows, when there is one.
            const int64_t id = std::get<int64_t>(v);
            // Tries ids 1 to 999 in order and takes the first that differs and resolves. Without a
            // context the loop ends at once and the value comes back unchanged.
            for (int32_t other = 1; other < 1000 && t.Context(); ++other)
              if (other != id && t.Context()->GetTransmissionClass(other)) return int64_t(other);
            return id;
          })
          // untranslated: a property or element name
          .Value(LK_TRANSLATE_NOOP("TProperty", "Timestamp"), "Timestamp")
          .DescribeAs(
              // untranslated: a unit symbol
              [](const TLKVariant& v) { return MorvekFormatUnixTime(std::get<int64_t>(v)) + " UTC"; })
          // untranslated: a property or element name
          .Value(LK_TRANSLATE_NOOP("TProperty", "Callsign"), "Callsign", &TTransmission::CallsignValue,
                 [](TTransmission& t, const TLKVariant& v) {
                   t.SetCallsignValue(std::get<std::string>(v));
                 })
          .DescribeAs([](const TLKVariant& v) { return MorvekExtendedText(std::get<std::string>(v)); })
          .OtherValue([](const TTransmission&, const TLKVariant& v) {
            // The literal is split before the 7 because a hex escape takes in every hex digit that
            // follows it; joined up, the 7 would become part of the escape.
            const std::string k7 = MorvekJoin({"K7", "\xD0\x9A" "7", "ru"}, MorvekUnitSep);
            // The result has to differ from the value given, so a value that already equals the
            // first sample gets the second one.
            return std::get<std::string>(v) == k7 ? MorvekJoin({"K8", "", ""}, MorvekUnitSep) : k7;
          })
          .Value(LK_TRANSLATE_NOOP("TProperty", "Recording url"), "RecordingURL")
          .NotUploaded()
          // untranslated: a property or element name
          .Value(LK_TRANSLATE_NOOP("TProperty", "Remarks"), "Remarks")
          .NotUploaded()
          // untranslated: a property or element name
          .Value(LK_TRANSLATE_NOOP("TProperty", "Groups"), "Groups", &TTransmission::GroupsValue,
                 [](TTransmission& t, const TLKVariant& v) {
                   t.SetGroupsValue(std::get<std::string>(v));
                 })
          .Describe([](const TTransmission& t, const TLKVariant& v) {
            return t.DescribeGroups(std::get<std::string>(v));
          })
          .OtherValue([](const TTransmission& t, const TLKVariant& v) {
            // One more group, of the class's first table.
            const std::string groups = std::get<std::string>(v);
            if (!t.TransmissionClass() || t.TransmissionClass()->TableCount() == 0) return groups;
            // The leading "0" is the table index, followed by three units per field: simple,
            // foreign, language. A table with two fields gives 0, 10, "", "", 11, "", "".
            std::vector<std::string> units{"0"};
            for (int i = 0; i < t.TransmissionClass()->GetTable(0)->FieldCount(); ++i)
              units.insert(units.end(), {std::to_string(10 + i), "", ""});
            // The record separator goes between records only, so an empty value gets none in front
            // of its first group.
            return groups + (groups.empty() ? "" : std::string(1, MorvekRecordSep)) +
                   MorvekJoin(units, MorvekUnitSep);
          })
          .Build();
  return cls;
}

TTransmission::~TTransmission() {
  // Being destroyed is no edit: nothing is announced while the contents go.
  FCallsign.OnChange = nullptr;
  FCallsign.Clear();
  FreeGroups();
  // Gives back this transmission's place in the class's user count and ends the subscription,
  // whose callback captures this object.
  SetClassRef(nullptr);
}

// The one place where the class pointer changes hands, so that FUsers goes up once for each holder
// and down once when it lets go. The same class again returns early and leaves the count alone.
// Nothing is announced and FClassID is not touched; callers see to both.
void TTransmission::SetClassRef(TTransmissionClass* cls) {
  if (cls == FTransmissionClass) return;
  // The old subscription ends first, so the former class can no longer reach this object once it
  // has been let go.
  FClassGone.Reset();
  if (FTransmissionClass) --FTransmissionClass->FUsers;
  FTransmissionClass = cls;
  if (!cls) return;
  ++cls->FUsers;
  FClassGone = cls->OnDestruction.Add([this](TLKBaseEditable*) {
    // The count is not lowered here, since the class that holds it is itself going away. FClassID
    // stays, so ClassValue and ExportToXML can still give the id.
    FTransmissionClass = nullptr;
    for (TTransmissionGroup* g : FGroups.Items())
      g->ForgetTable();
  });
}

// Null is ignored, so this setter cannot take the class away. The reference is switched before
// SetClassID announces the change, so a listener that asks for the class already gets the new one.
void TTransmission::SetTransmissionClass(TTransmissionClass* cls) {
  if (!cls || cls == FTransmissionClass) return;
  SetClassRef(cls);
  SetClassID(cls->ID());
}

// Stores the number only. Finding the class that belongs to it is done in LoadFromXML and
// SetClassValue.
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
  //: how a transmission without a name of its own is called
  return LKArgs(LKTranslate("TTransmission", "TX #%1"), {std::to_string(ID())});
}

TTransmission::TTransmission()
    : FGroups([this](TTransmissionGroup* g) {
        // The map is keyed by the group's address, so the entry must go along with the group; a
        // later group could be allocated at the same address.
        FGroupChanges.erase(g);
        NotifyChange();
      }) {
  FCallsign.OnChange = [this](TExtendedString*) { NotifyChange(); };
}

TTransmissionGroup* TTransmission::GetGroup(int index) const {
  return FGroups.Get(index);
}

// Lists and watches a group but announces nothing itself. LoadFromXML relies on that to add groups
// without marking an edit, while AddGroup announces on its own.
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
  // HasTable ties the table to the current class, since GroupsValue later finds a group's table by
  // its position in that class. A null table or a missing class ends in the same error, with
  // "(none)" in the text.
  if (!table || !FTransmissionClass || !FTransmissionClass->HasTable(table))
    throw ELKError(
        // untranslated: a programming fault, never read in normal use
        LKFormat("%s is not a valid table for transmission class %s.",
                 // untranslated: a name for diagnostics and keys
                 table ? table->ToString() : std::string("(none)"),
                 // untranslated: a name for diagnostics and keys
                 FTransmissionClass ? FTransmissionClass->ToString() : std::string("(none)")));
  auto g = LKMake<TTransmissionGroup>();
  // The table is set before the group is listed and watched, so this step does not reach
  // NotifyChange through the group; the caller's edit is announced once, below.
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
  // Must be set before the groups are read: they get this transmission as their loader context,
  // and whatever they register is passed on through this pointer.
  FLoadingContext = context;
  // Written straight to the field rather than through SetTimestamp, as loading is not an edit.
  FTimestamp = ReadUnixTime(node, "Timestamp");  // untranslated: a property or element name
  // Needs the ClassID just read and must come before the groups, whose tables belong to the class.
  // SetClassRef is used instead of SetTransmissionClass because it also accepts null: an unknown
  // id drops the class held before and keeps the number as read.
  SetClassRef(Context()->GetTransmissionClass(FClassID));
  ClearContents();
  // untranslated: a property or element name
  for (TxmlNode* el : ChildElements(node, "Callsign")) {
    const std::string lang = el->GetAttribute("lang");
    // An element without a language is the simple form, one with a language is the foreign form.
    // If either kind occurs more than once, the last one stands.
    if (lang.empty()) {
      FCallsign.SetSimpleValue(el->GetContent());
    } else {
      FCallsign.SetForeignLang(lang);
      FCallsign.SetForeignValue(el->GetContent());
    }
  }
  // Setting the call sign above runs its OnChange, so the changed mark is cleared only after that.
  // The groups that follow are added by AppendGroup, which does not set it again.
  ResetChanged();
  NotifyLoaded();
  // untranslated: a property or element name
  for (TxmlNode* el : ChildElements(ChildElement(node, "Contents"), "group")) {
    // A group that fails to load is freed unlisted and unwatched; the
    // groups read before it stay.
    auto g = LKMake<TTransmissionGroup>();
    g->LoadFromXML(el, this);
    AppendGroup(std::move(g));
  }
}

void TTransmission::ExportToXML(TxmlNode* node) {
  // Checked before the first child is added, so a refused export leaves the node untouched.
  if (!FBroadcast)
    // untranslated: a programming fault, never read in normal use
    throw ELKError(LKFormat("%s cannot be exported without a broadcast.", ToString()));
  node->AddChild("ID")->SetContent(std::to_string(ID()));
  node->AddChild("BroadcastID")->SetContent(std::to_string(FBroadcast->ID()));
  // Without a loaded class the id as read is still the right one.
  node->AddChild("ClassID")->SetContent(
      std::to_string(FTransmissionClass ? FTransmissionClass->ID() : FClassID));
  FCallsign.WriteToXML(node, "Callsign");  // untranslated: a property or element name
  // untranslated: a property or element name
  node->AddChild("Timestamp")->SetAttribute("unix", std::to_string(FTimestamp));
  TxmlNode* contents = node->AddChild("Contents");  // untranslated: a property or element name
  for (TTransmissionGroup* g : FGroups.Items()) {
    TxmlNode* group = contents->AddChild("group");
    // The table is written by name, which is what ImportUploadForm looks up again. A group whose
    // table is gone gets an empty name.
    group->SetAttribute("name", g->ClassTable() ? g->ClassTable()->TableName() : std::string());
    for (int i = 0; i < g->ItemCount(); ++i)
      g->GetItem(i)->ExportToXML(group);
  }
}

int64_t TTransmission::ClassValue() const {
  return FTransmissionClass ? FTransmissionClass->ID() : FClassID;
}

// Ids outside 32 bits are refused before the cast; 3000000000, for example, raises the error
// instead of turning negative. An id the context cannot resolve, or any id when there is no
// context, is stored as a number only.
void TTransmission::SetClassValue(int64_t id) {
  if (id < INT32_MIN || id > INT32_MAX)
    throw EConvertError(
        LKArgs(LKTranslate("EConvertError", "\"%1\" is an invalid class id"), {std::to_string(id)}));
  TTransmissionClass* cls = Context() ? Context()->GetTransmissionClass(static_cast<int32_t>(id))
                                      : nullptr;
  if (cls)
    SetTransmissionClass(cls);
  else
    SetClassID(static_cast<int32_t>(id));
}

namespace {

// A group as one record: the index of its table in the class (-1: none),
// then simple, foreign and language of each item.
struct TGroupRecord {
  int Table = -1;
  std::vector<std::string> Items; // each an extended-string value
};

// Takes apart what GroupsValue writes. The first unit of a record must be a number, the table
// index; the rest are read in threes. The units 0, AB, CD, ru, EF give table 0 with the items (AB,
// CD, ru) and (EF, "", "").
std::vector<TGroupRecord> ReadGroups(const std::string& value) {
  std::vector<TGroupRecord> out;
  for (const std::string& record : MorvekSplit(value, MorvekRecordSep)) {
    const std::vector<std::string> units = MorvekSplit(record, MorvekUnitSep);
    TGroupRecord g;
    int64_t table = -1;
    if (units.empty() || !LKTryParseInt64(units[0], table))
      // untranslated: a programming fault, never read in normal use
      throw EConvertError(LKFormat("\"%s\" is not a group", record));
    g.Table = static_cast<int>(table);
    for (size_t i = 1; i < units.size(); i += 3) {
      std::vector<std::string> item(units.begin() + static_cast<std::ptrdiff_t>(i),
                                    units.begin() + static_cast<std::ptrdiff_t>(
                                                        std::min(i + 3, units.size())));
      // The last item may have fewer than three units; padding it with empty ones gives every item
      // the same shape.
      item.resize(3);
      g.Items.push_back(MorvekJoin(item, MorvekUnitSep));
    }
    out.push_back(std::move(g));
  }
  return out;
}

} // namespace

// Writes one record per group: table index, then simple, foreign and language of each item. A
// group of the class's second table with the single item "A" becomes 1, A, "", "". The index is -1
// when there is no class or the class does not have the group's table.
std::string TTransmission::GroupsValue() const {
  std::vector<std::string> records;
  for (TTransmissionGroup* g : FGroups.Items()) {
    int table = -1;
    if (FTransmissionClass)
      for (int i = 0; i < FTransmissionClass->TableCount(); ++i)
        if (FTransmissionClass->GetTable(i) == g->ClassTable()) table = i;
    std::vector<std::string> units{std::to_string(table)};
    for (int i = 0; i < g->ItemCount(); ++i) {
      const TExtendedString& v = g->GetItem(i)->Value();
      units.insert(units.end(), {v.SimpleValue(), v.ForeignValue(), v.ForeignLang()});
    }
    records.push_back(MorvekJoin(units, MorvekUnitSep));
  }
  return MorvekJoin(records, MorvekRecordSep);
}

void TTransmission::SetGroupsValue(const std::string& value) {
  // Parsed in full before anything is touched, so a malformed value raises its error while the
  // present groups are still intact.
  const std::vector<TGroupRecord> wanted = ReadGroups(value);
  auto tableOf = [this](int index) -> TTransmissionClassTable* {
    return FTransmissionClass && index >= 0 && index < FTransmissionClass->TableCount()
               ? FTransmissionClass->GetTable(index)
               : nullptr;
  };
  // Groups that stay keep their objects (and their rows in an editor): only
  // when the tables differ are the groups made anew. A table the class does
  // not have (the class was changed back) cannot hold a group.
  bool sameTables = GroupCount() == static_cast<int>(wanted.size());
  // Runs only while everything has matched, and only when the counts are equal, so GetGroup is not
  // asked for an index beyond the list.
  for (size_t g = 0; sameTables && g < wanted.size(); ++g)
    sameTables = GetGroup(static_cast<int>(g))->ClassTable() == tableOf(wanted[g].Table) &&
                 GetGroup(static_cast<int>(g))->ItemCount() ==
                     static_cast<int>(wanted[g].Items.size());
  // Entry g is the record that fills group g. Records without a table are left out, so positions
  // can shift: with two tables in the class, records for tables 0, 5 and 1 give two groups, filled
  // from the first and third record. The pointers refer into wanted, which must not change from
  // here on.
  std::vector<const TGroupRecord*> placed;
  if (!sameTables) {
    // The loop ends because a freed group leaves the list. Unlike FreeGroups, this keeps the
    // groups watched, so their removal counts as an edit.
    while (GroupCount() > 0)
      GetGroup(GroupCount() - 1)->Free();
    for (const TGroupRecord& g : wanted)
      if (TTransmissionClassTable* table = tableOf(g.Table)) {
        AddGroup(table);
        placed.push_back(&g);
      }
  } else {
    for (const TGroupRecord& g : wanted)
      placed.push_back(&g);
  }
  for (int g = 0; g < GroupCount(); ++g) {
    TTransmissionGroup* group = GetGroup(g);
    const auto& items = placed[static_cast<size_t>(g)]->Items;
    // Stops at the shorter of the two: surplus items in the record are ignored, and fields the
    // record does not reach keep what they have.
    for (int i = 0; i < group->ItemCount() && i < static_cast<int>(items.size()); ++i)
      MorvekSetExtendedValue(group->GetItem(i)->Value(), items[static_cast<size_t>(i)]);
  }
}

// Reads the value against the current class without changing any group, so it can also describe a
// value that is not the present one. Groups are numbered from 1, and a table index the class does
// not have is shown as "?".
std::vector<std::pair<std::string, std::string>>
TTransmission::DescribeGroups(const std::string& value) const {
  std::vector<std::pair<std::string, std::string>> out;
  const std::vector<TGroupRecord> groups = ReadGroups(value);
  for (size_t g = 0; g < groups.size(); ++g) {
    TTransmissionClassTable* table =
        FTransmissionClass && groups[g].Table >= 0 &&
                groups[g].Table < FTransmissionClass->TableCount()
            ? FTransmissionClass->GetTable(groups[g].Table)
            : nullptr;
    std::string items;
    for (size_t i = 0; i < groups[g].Items.size(); ++i)
      items += (i ? " " : "") + MorvekExtendedText(groups[g].Items[i]);
    //: a caption: the group's number and its table
    out.emplace_back(LKArgs(LKTranslate("TTransmission", "Group %1 (%2)"),
                            {std::to_string(g + 1), table ? table->ToString() : std::string("?")}),
                     items);
  }
  return out;
}

// Replaces the contents with those of the form and returns one message for each loss that was
// skipped over. The class goes first, because the groups further down are matched against its
// tables. Recording URL and remarks are not read from the form.
std::vector<std::string> TTransmission::ImportUploadForm(TxmlNode* form) {
  std::vector<std::string> lost;
  // A form without a ClassID keeps the present class. A bad number raises an error here, before
  // anything has been changed.
  if (TxmlNode* c = form->FindChild("ClassID")) {
    int64_t id = 0;
    const std::string text = LKTrimControls(c->GetContent());
    if (!LKTryParseInt64(text, id) || id < INT32_MIN || id > INT32_MAX)
      throw EConvertError(LKArgs(LKTranslate("EConvertError", "\"%1\" is an invalid integer"), {text}));
    SetClassValue(id);
  }
  // The parts are collected first and set together, as they may come in separate elements. Without
  // any Callsign element all three stay empty, and that is what gets set.
  std::string plain, foreign, lang;
  // untranslated: a property or element name
  for (TxmlNode* el : ChildElements(form, "Callsign")) {
    if (el->GetAttribute("lang").empty()) {
      plain = el->GetContent();
    } else {
      lang = el->GetAttribute("lang");
      foreign = el->GetContent();
    }
  }
  SetCallsignValue(MorvekJoin({plain, foreign, lang}, MorvekUnitSep));
  SetTimestamp(ReadUnixTime(form, "Timestamp"));  // untranslated: a property or element name

  while (GroupCount() > 0)
    GetGroup(GroupCount() - 1)->Free();
  // untranslated: a property or element name
  for (TxmlNode* g : ChildElements(ChildElement(form, "Contents"), "group")) {
    const std::string name = g->GetAttribute("name");
    TTransmissionClassTable* table = FindTable(name);
    // The group is reported and skipped and the import goes on, so one unknown table does not cost
    // the remaining groups.
    if (!table) {
      lost.push_back(LKArgs(LKTranslate("TTransmission",
                                        "%1: a group of the table \"%2\", which its class does not have"),
                            {ToString(), name}));
      continue;
    }
    TTransmissionGroup* group = AddGroup(table);
    int field = 0;
    TTransmissionItem* current = nullptr;
    for (TxmlNode* item : g->FindChildren("item")) {
      const std::string itemLang = item->GetAttribute("lang");
      // An item without a language starts the next field; one with a language adds the foreign
      // form to the field before it. The items A, B (ru), C fill field 0 with A and B and field 1
      // with C. The test on current keeps a leading item with a language from reaching the branch
      // that needs a field already chosen.
      if (itemLang.empty() || !current) {
        if (field >= group->ItemCount()) {
          lost.push_back(LKArgs(
              LKTranslate("TTransmission", "%1: items beyond the fields of table \"%2\""),
              {ToString(), name}));
          // Leaves this group only, so the message appears once per group however many items are
          // left over. The fields filled so far stay.
          break;
        }
        current = group->GetItem(field++);
        current->Value().SetSimpleValue(item->GetContent());
      } else {
        current->Value().SetForeignLang(itemLang);
        current->Value().SetForeignValue(item->GetContent());
      }
    }
  }
  return lost;
}

// Returns the first table of that exact name, or null when there is no class or no match;
// ImportUploadForm counts on the null to report the group.
TTransmissionClassTable* TTransmission::FindTable(const std::string& name) {
  if (!FTransmissionClass) return nullptr;
  for (int i = 0; i < FTransmissionClass->TableCount(); ++i) {
    TTransmissionClassTable* t = FTransmissionClass->GetTable(i);
    if (t->TableName() == name) return t;
  }
  return nullptr;
}

// Used by the calls that load or create and so cannot do without a context. The two lookups by id
// answer null instead. The dereference relies on RaiseNeedsToLoad not returning.
IMorvekContext& TTransmission::RequireContext() const {
  if (!Context()) RaiseNeedsToLoad("IMorvekContext");
  return *Context();
}

// The pointer is set by LoadFromXML, so registering anything before a first load ends in the
// error.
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
