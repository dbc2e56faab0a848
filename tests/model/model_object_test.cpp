// The database object base, the extended string and the property tables of
// every model class.
#include "tests/model/model_test_context.h"

#include <gtest/gtest.h>

namespace {

// Counts how often an object's OnChange event fires. A test subscribes an instance by its address,
// so the counter has to exist before the subscription is made and as long as it lasts.
struct TChangeCounter {
  int Count = 0;
  void OnChange(TLKBaseEditable*) { ++Count; }
};

std::string ExportOf(TMorvekObject& obj) {
  TxmlDocument doc;
  // The class record is asked first, because the object's own XMLNodeName() raises ELKError for a
  // class without an element name. Such an object is exported under a root called x.
  doc.Root()->SetName(obj.ClassType()->XMLNodeName.empty() ? "x" : obj.XMLNodeName());
  obj.ExportToXML(doc.Root());
  return doc.SaveToString();
}

// Loads a station from an element text with the test context.
void LoadStation(TStation& s, TModelTestContext& ctx, const std::string& xml) {
  // The document ends with this call, so the station must have taken over what it needs by the
  // time LoadFromXML returns.
  TxmlDocument doc;
  doc.LoadFromString(xml);
  s.LoadFromXML(doc.Root(), &ctx);
}

} // namespace

// A setter does two separate things: it raises the Changed flag and fires OnChange. The expected
// count goes to 1 with the new nickname, to 2 when the flag is cleared and to 3 with NotifyLoaded;
// the repeated calls in between add nothing.
TEST(ModelObject, ChangedFollowsSettersAndSetChanged) {
  TLKOwned<TStation> s(new TStation);
  TChangeCounter c;
  TLKSubscription sub32 = s->OnChange.Add(&c, &TChangeCounter::OnChange);
  EXPECT_FALSE(s->Changed());

  s->SetNickname("Buzzer");
  EXPECT_TRUE(s->Changed());
  EXPECT_EQ(c.Count, 1);
  s->SetNickname("Buzzer"); // the same value: nothing happens
  EXPECT_EQ(c.Count, 1);

  // Clearing the flag is a change of state too, so subscribers hear of it.
  s->SetChanged(false);
  EXPECT_FALSE(s->Changed());
  EXPECT_EQ(c.Count, 2);
  s->SetChanged(false); // no difference: no firing
  EXPECT_EQ(c.Count, 2);

  s->NotifyLoaded(); // fires, flag untouched
  EXPECT_EQ(c.Count, 3);
  EXPECT_FALSE(s->Changed());
  // The subscription refers to the local c, so it is ended while the station and the counter both
  // still exist.
  sub32.Reset();
}

// Stations, broadcasts and transmissions draw their local ids from one shared sequence that runs
// downwards. If first is -4, the objects get -4, -5 and -6, and the next id is -7.
TEST(ModelObject, LocalIDsCountDownAcrossClasses) {
  TLKOwned<TStation> a(new TStation);
  TLKOwned<TBroadcast> b(new TBroadcast);
  TLKOwned<TTransmission> c(new TTransmission);
  // Asking for the next id does not use it up, as a gets this same value below. The start is not
  // assumed to be -1, because earlier tests in the same process may have drawn ids already.
  const int32_t first = TMorvekObject::NextLocalID();
  EXPECT_LE(first, -1);
  a->AssignLocalID();
  b->AssignLocalID();
  c->AssignLocalID();
  EXPECT_EQ(a->ID(), first);
  EXPECT_EQ(b->ID(), first - 1);
  EXPECT_EQ(c->ID(), first - 2);
  EXPECT_EQ(TMorvekObject::NextLocalID(), first - 3);
}

// The context is checked before any element is read, so a refused load leaves the object as it
// was: id 5 and the nickname "kept" survive a document that carries 17 and "new".
TEST(ModelObject, LoadWithoutMorvekContextFailsBeforeReading) {
  TLKOwned<TStation> s(new TStation);
  s->SetID(5);
  s->SetNickname("kept");
  TxmlDocument doc;
  doc.LoadFromString("<station><ID>17</ID><Nickname>new</Nickname></station>");
  TBareLoaderContext bare;
  // There are two ways to lack the context: a loader context that is no IMorvekContext, and none
  // at all. Both passes use the same station, so the second also starts from the untouched values.
  for (ILKLoaderContext* ctx :
       {static_cast<ILKLoaderContext*>(&bare), (ILKLoaderContext*)nullptr}) {
    try {
      s->LoadFromXML(doc.Root(), ctx);
      FAIL() << "no error";
    } catch (const ELKContextError& e) {
      EXPECT_STREQ(e.what(), "TStation needs IMorvekContext to finalize.");
    }
    EXPECT_EQ(s->ID(), 5);
    EXPECT_EQ(s->Nickname(), "kept");
    EXPECT_EQ(s->Context(), nullptr);
  }
}

// A load replaces local edits with the document's values. The flag raised by the edit is dropped,
// and the context passed in stays with the object.
TEST(ModelObject, LoadKeepsContextAndClearsChanged) {
  TModelTestContext ctx;
  TLKOwned<TStation> s(new TStation);
  s->SetNickname("local edit");
  // If the flag were not set here, finding it clear after the load would prove nothing.
  ASSERT_TRUE(s->Changed());
  TChangeCounter c;
  TLKSubscription sub95 = s->OnChange.Add(&c, &TChangeCounter::OnChange);
  LoadStation(*s, ctx, "<station><ID>17</ID><Nickname>The Buzzer</Nickname></station>");
  EXPECT_EQ(s->Context(), static_cast<IMorvekContext*>(&ctx));
  EXPECT_FALSE(s->Changed());
  EXPECT_EQ(s->Nickname(), "The Buzzer");
  EXPECT_GE(c.Count, 1); // the setter told its subscribers during the load
  sub95.Reset();
}

// Integer text as the generic reader sees it: text that is no 32-bit integer
// leaves the id as it was.
TEST(ModelObject, IDTextCases) {
  struct TCase {
    const char* Text;
    int32_t Expected;
  };
  // The 32-bit limits are met from both sides: 2147483647 and -2147483648 are taken, while
  // 2147483648 is one too large. Blanks around the number and a leading plus are accepted;
  // trailing letters and an exponent are not.
  const TCase cases[] = {
      {"17", 17},
      {" 42 ", 42},
      {"-5", -5},
      {"+8", 8},
      {"abc", 99},
      {"", 99},
      {"12abc", 99},
      {"99999999999", 99},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", 99},
      {"1e3", 99},
      {"99999999999999999999999", 99},
  };
  TModelTestContext ctx;
  for (const TCase& c : cases) {
    TLKOwned<TStation> s(new TStation);
    // The starting id is a value that no accepted text yields, so finding 99 after the load means
    // that the text was refused.
    s->SetID(99);
    LoadStation(*s, ctx, std::string("<station><ID>") + c.Text + "</ID></station>");
    EXPECT_EQ(s->ID(), c.Expected) << "text '" << c.Text << "'";
  }
}

TEST(ModelObject, BaseExportAndXMLNodeName) {
  TLKOwned<TTransmissionClass> cls(new TTransmissionClass);
  EXPECT_EQ(cls->XMLNodeName(), "transmission-class");
  TxmlDocument doc;
  doc.Root()->SetName("transmission-class");
  cls->ExportToXML(doc.Root());
  // The number of elements is asserted and not just expected, since the element is dereferenced
  // below.
  ASSERT_EQ(ChildElements(doc.Root(), "export-not-implemented").size(), 1u);
  EXPECT_EQ(doc.Root()->Children().size(), 1u);
  EXPECT_EQ(ChildElement(doc.Root(), "export-not-implemented")->GetContent(), "");

  // Classes never uploaded have no element name; asking is an error.
  TLKOwned<TTransmissionGroup> g(new TTransmissionGroup);
  TLKOwned<TTransmissionClassTable> t(new TTransmissionClassTable);
  EXPECT_THROW(g->XMLNodeName(), ELKError);
  EXPECT_THROW(t->XMLNodeName(), ELKError);
  // Read from the class record, the name needs no object and raises no error; the base class
  // simply gives an empty string.
  EXPECT_EQ(TStation::StaticClass()->XMLNodeName, "station");
  EXPECT_EQ(TBroadcast::StaticClass()->XMLNodeName, "broadcast");
  EXPECT_EQ(TTransmission::StaticClass()->XMLNodeName, "transmission");
  EXPECT_EQ(TMorvekObject::StaticClass()->XMLNodeName, "");
}

// Delete ends the life of the object, so f is a plain pointer and is not touched afterwards. The
// flag lives outside the object and can still be read.
TEST(ModelObject, DeleteOfBaseFreesAndAnnounces) {
  auto* f = new TTransmissionClassTableField;
  bool gone = false;
  // A local struct cannot use the local variables of the function around it, so the handler
  // reaches the flag through a pointer.
  struct TWatch {
    bool* Flag;
    void Gone(TLKBaseEditable*) { *Flag = true; }
  } w{&gone};
  TLKSubscription sub163 = f->OnDestruction.Add(&w, &TWatch::Gone);
  f->Delete();
  EXPECT_TRUE(gone);
}

TEST(ModelExtendedString, SettersNotifyOnlyOnChange) {
  TExtendedString s;
  int calls = 0;
  TExtendedString* sender = nullptr;
  // The string has one assignable callback and not a list of subscribers like the database
  // objects. The sender is recorded to check that the string passes itself.
  s.OnChange = [&](TExtendedString* x) {
    ++calls;
    sender = x;
  };
  s.SetSimpleValue("MDZHB");
  s.SetSimpleValue("MDZHB");
  s.SetForeignLang("ru");
  s.SetForeignLang("ru");
  s.SetForeignValue("МДЖБ");
  s.SetForeignValue("МДЖБ");
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(sender, &s);
  // Clear resets three texts but fires once for all of them, so the count goes from 3 to 4.
  s.Clear();
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(s.SimpleValue(), "");
  EXPECT_EQ(s.ForeignValue(), "");
  EXPECT_EQ(s.ForeignLang(), "");
  s.Clear(); // even when already empty: one call
  EXPECT_EQ(calls, 5);
}

// The element with the simple value is written even when the text is empty. A foreign rendering is
// a second element of the same name, told apart by its lang attribute.
TEST(ModelExtendedString, WriteToXML) {
  struct TCase {
    const char* Simple;
    const char* Foreign;
    const char* Lang;
    const char* Expected;
  };
  const TCase cases[] = {
      {"MDZHB", "", "", "<p><Callsign>MDZHB</Callsign></p>"},
      // A foreign value without a language is no foreign rendering.
      {"MDZHB", "МДЖБ", "", "<p><Callsign>MDZHB</Callsign></p>"},
      {"MDZHB", "МДЖБ", "ru",
       "<p><Callsign>MDZHB</Callsign><Callsign lang=\"ru\">МДЖБ</Callsign></p>"},
      {"", "", "", "<p><Callsign/></p>"},
      {"a<b&c", "", "", "<p><Callsign>a&lt;b&amp;c</Callsign></p>"},
  };
  for (const TCase& c : cases) {
    TExtendedString s;
    s.SetSimpleValue(c.Simple);
    s.SetForeignValue(c.Foreign);
    s.SetForeignLang(c.Lang);
    TxmlDocument doc;
    doc.Root()->SetName("p");
    s.WriteToXML(doc.Root(), "Callsign");
    const std::string out = FlatXML(doc);
    EXPECT_EQ(out, c.Expected);
  }
}

// The property tables: names, order, kinds and stored rules, which the
// generic reader and the table views depend on.
TEST(ModelObject, PropertyTables) {
  // What is expected of one property. Stored and Writable are plain yes or no; the loop at the end
  // derives them from the stored rule and from the presence of a setter.
  struct TProp {
    const char* Name;
    PropKind Kind;
    bool Stored;
    bool Writable;
  };
  const std::vector<TProp> base = {{"Template", PropKind::Class, false, true},
                                   {"Changed", PropKind::Boolean, false, true},
                                   {"ID", PropKind::Integer, true, true}};
  // Puts a class's own properties behind the inherited ones. For the transmission class this gives
  // four entries, with DisplayName at index 3. TFrequency has no ID or Changed, so its table is
  // written out in full.
  auto with = [&](std::vector<TProp> extra) {
    std::vector<TProp> all = base;
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
  };
  struct TTable {
    const TLKClass* Cls;
    std::vector<TProp> Props;
  };
  const std::vector<TTable> tables = {
      {TMorvekObject::StaticClass(), base},
      {TStation::StaticClass(), with({{"EnigmaIdentifier", PropKind::String, true, true},
                                      {"MorvekIdentifier", PropKind::String, true, true},
                                      {"Nickname", PropKind::String, true, true},
                                      {"Description", PropKind::String, true, true},
                                      {"Status", PropKind::String, true, true},
                                      {"Location", PropKind::String, true, true}})},
      {TBroadcast::StaticClass(), with({{"BroadcastType", PropKind::Enumeration, false, true},
                                        {"BroadcastStart", PropKind::Int64, false, true},
                                        {"BroadcastEnd", PropKind::Int64, false, true},
                                        {"BroadcastEndUndefined", PropKind::Boolean, false, true},
                                        {"Confirmed", PropKind::Boolean, false, true},
                                        {"Station", PropKind::Class, false, true}})},
      {TFrequency::StaticClass(),
       {{"Template", PropKind::Class, false, true},
        {"Frequency", PropKind::Integer, true, true},
        {"Modulation", PropKind::String, true, true}}},
      {TTransmissionClass::StaticClass(), with({{"DisplayName", PropKind::String, true, true}})},
      {TTransmissionClassTable::StaticClass(),
       with({{"TableName", PropKind::String, true, true},
             {"DisplayName", PropKind::String, true, true},
             {"XMLGroupClass", PropKind::String, true, true},
             {"InUse", PropKind::Boolean, true, false}})},
      {TTransmissionClassTableField::StaticClass(),
       with({{"Number", PropKind::Integer, true, true},
             {"Name", PropKind::String, true, true},
             {"Kind", PropKind::Enumeration, false, true},
             {"MaxLength", PropKind::Integer, true, true}})},
      {TTransmission::StaticClass(), with({{"Broadcast", PropKind::Class, false, true},
                                           {"TransmissionClass", PropKind::Class, false, true},
                                           {"ClassID", PropKind::Integer, true, true},
                                           {"Timestamp", PropKind::Int64, false, true},
                                           {"Callsign", PropKind::Class, false, false},
                                           {"SimpleCallsign", PropKind::String, false, false},
                                           {"ForeignCallsign", PropKind::String, false, false},
                                           {"RecordingURL", PropKind::String, true, true},
                                           {"Remarks", PropKind::String, true, true}})},
      {TTransmissionGroup::StaticClass(), with({{"ClassTableID", PropKind::Integer, true, true},
                                                {"ClassTable", PropKind::Class, true, true}})},
      {TTransmissionItem::StaticClass(), with({{"Value", PropKind::Class, false, false}})},
  };
  for (const TTable& t : tables) {
    // The checks below are shared by all the tables, so each failure message has to name the
    // class.
    SCOPED_TRACE(t.Cls->Name);
    // The sizes must agree before the loop runs, since it uses positions of the expected list to
    // index the class's own list.
    ASSERT_EQ(t.Cls->Props.size(), t.Props.size());
    for (size_t i = 0; i < t.Props.size(); ++i) {
      const PropInfo& p = t.Cls->Props[i];
      EXPECT_EQ(p.Name, t.Props[i].Name);
      EXPECT_EQ(p.Kind, t.Props[i].Kind) << p.Name;
      // A property counts as stored here when its rule is Always; any other rule gives false.
      EXPECT_EQ(p.Stored == TLKStoredRule::Always, t.Props[i].Stored) << p.Name;
      EXPECT_EQ(p.HasSetter(), t.Props[i].Writable) << p.Name;
      // Index counts the inherited properties as well, so EnigmaIdentifier of a station has 3.
      EXPECT_EQ(p.Index, static_cast<int>(i));
    }
  }
  // Whole lists are compared, so the order of the names and the spelling btContinous are fixed
  // too.
  EXPECT_EQ(TBroadcast::StaticClass()->FindProp("BroadcastType")->EnumNames,
            (std::vector<std::string>{"btContinous", "btData"}));
  EXPECT_EQ(TTransmissionClassTableField::StaticClass()->FindProp("Kind")->EnumNames,
            (std::vector<std::string>{"fkCodeword", "fkNumber", "fkText", "fkOther"}));
}

// The name shown to people is separate from the element name: "transmission class" has a blank
// where the element has a hyphen.
TEST(ModelObject, TypeDisplayNames) {
  TLKOwned<TStation> s(new TStation);
  TLKOwned<TBroadcast> b(new TBroadcast);
  TLKOwned<TTransmission> t(new TTransmission);
  TLKOwned<TTransmissionClass> c(new TTransmissionClass);
  EXPECT_EQ(s->TypeDisplayName(), "station");
  EXPECT_EQ(b->TypeDisplayName(), "broadcast");
  EXPECT_EQ(t->TypeDisplayName(), "transmission");
  EXPECT_EQ(c->TypeDisplayName(), "transmission class");
}

// The second call must add nothing: the count of one for TStation at the end would show a repeated
// registration.
TEST(ModelObject, InitRegistersClassesOnce) {
  InitMorvekModel();
  InitMorvekModel();
  for (const char* name :
       {"TStation", "TBroadcast", "TFrequency", "TTransmissionClass", "TTransmissionClassTable",
        "TTransmissionClassTableField", "TTransmission", "TTransmissionGroup", "TTransmissionItem"})
    EXPECT_NE(FindClass(name), nullptr) << name;
  // The factory hands out the base type, so the cast checks that the name really led to a station.
  TLKOwned<TLKBaseObject> s(TLKObjectFactory::CreateInstance("TStation"));
  EXPECT_NE(dynamic_cast<TStation*>(s.get()), nullptr);
  std::vector<const TLKClass*> subs;
  GetRegisteredSubclasses(TStation::StaticClass(), subs);
  EXPECT_EQ(subs.size(), 1u);
}

// A negative local id is exported like any other. The expected text is built from the object's id,
// because its value depends on how many local ids were drawn before.
TEST(ModelObject, GenericExportOfALocalStation) {
  TLKOwned<TStation> s(new TStation);
  s->AssignLocalID();
  s->SetEnigmaIdentifier("S28");
  const std::string xml = ExportOf(*s);
  EXPECT_NE(xml.find("<ID>" + std::to_string(s->ID()) + "</ID>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("class="), std::string::npos) << xml;
}
