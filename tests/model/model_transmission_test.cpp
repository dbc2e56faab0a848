// Transmissions, their groups and items: reader, upload form, group list
// operations and the contexts a transmission offers its groups.
#include "tests/model/model_test_context.h"

#include <gtest/gtest.h>

namespace {

// Counts change notifications of one object. Tests declare the counter before its subscription, so
// that it is destroyed after it and the handler cannot run on a dead counter.
struct TChangeCounter {
  int Count = 0;
  void OnChange(TLKBaseEditable*) { ++Count; }
};

// ExportToXML fills an element it is given and does not name it, so the root gets the
// transmission's node name first. The flattened text can then be compared as a whole string.
std::string Export(TTransmission& t) {
  TxmlDocument doc;
  doc.Root()->SetName(t.XMLNodeName());
  t.ExportToXML(doc.Root());
  return FlatXML(doc);
}

// Every test gets its own context with two classes and one broadcast. The three pointers are
// borrowed: Ctx owns the objects, and after Ctx.Clear() none of them may be used.
struct ModelTransmission : ::testing::Test {
  TModelTestContext Ctx;
  TBroadcast* B512 = nullptr;
  TTransmissionClass* C3 = nullptr;
  TTransmissionClass* C4 = nullptr;

  void SetUp() override {
    // The classes have to be in the context before the lookups below, which would otherwise return
    // null, and before a transmission is read, because its groups find their tables through the
    // class.
    Ctx.LoadClassList(ReadModelFixture("transmission_classes.xml"));
    C3 = Ctx.GetTransmissionClass(3);
    C4 = Ctx.GetTransmissionClass(4);
    B512 = Ctx.Adopt(new TBroadcast, Ctx.Broadcasts);
    // The id must not be negative: the context sends a request only for ids from 0 up and takes a
    // negative one for a local object. The id also forms the request path, which must equal the
    // reply key below to the letter.
    B512->SetID(512);
    B512->SetContext(&Ctx);
    Ctx.Replies["broadcast/512?flags=broadcast-transmissions"] =
        ReadModelFixture("broadcast_512_transmissions.xml");
  }

  // A transmission read from an element, owned by the context.
  TTransmission* Read(const std::string& xml) {
    // The object is adopted before it is loaded, so the context still frees it if the load throws.
    // It is always a new object: reading an id twice gives two transmissions, unlike the context's
    // own list loading.
    auto* t = Ctx.Adopt(new TTransmission, Ctx.Transmissions);
    // The broadcast is set by hand because the XML does not supply it, and an export without one
    // is refused.
    t->SetBroadcast(B512);
    TxmlDocument doc;
    doc.LoadFromString(xml);
    t->LoadFromXML(doc.Root(), &Ctx);
    return t;
  }
};

} // namespace

TEST_F(ModelTransmission, FixtureLoads) {
  // Goes through the broadcast's context, so the canned reply is requested, parsed and turned into
  // transmissions attached to B512.
  B512->LoadTransmissions();
  ASSERT_EQ(B512->TransmissionCount(), 2);
  TTransmission* t = B512->GetTransmission(0);
  EXPECT_EQ(t->ID(), 9001);
  EXPECT_EQ(t->ToString(), "TX #9001");
  EXPECT_EQ(t->ClassID(), 3);
  EXPECT_EQ(t->TransmissionClass(), C3);
  EXPECT_EQ(t->Broadcast(), B512);
  EXPECT_EQ(t->SimpleCallsign(), "MDZHB");
  EXPECT_EQ(t->ForeignCallsign(), "МДЖБ");
  EXPECT_EQ(t->Callsign().ForeignLang(), "ru");
  EXPECT_EQ(t->Timestamp(), 1262310000);
  EXPECT_EQ(t->RecordingURL(), "https://recordings.example.org/s28/9001.ogg");
  EXPECT_EQ(t->Remarks(), "Clear reception.");
  ASSERT_EQ(t->GroupCount(), 3);
  TTransmissionGroup* header = t->GetGroup(0);
  // The group element carries only the table's name; the table object and its id 31 come from the
  // transmission's class.
  EXPECT_EQ(header->ClassTable(), C3->GetTable(0));
  EXPECT_EQ(header->ClassTableID(), 31);
  ASSERT_EQ(header->ItemCount(), 3);
  EXPECT_EQ(header->GetItem(0)->Value().SimpleValue(), "143");
  EXPECT_EQ(header->GetItem(1)->Value().SimpleValue(), "NABAT");
  EXPECT_EQ(header->GetItem(1)->Value().ForeignValue(), "НАБАТ");
  EXPECT_EQ(header->GetItem(1)->Value().ForeignLang(), "ru");
  // Item values are text even in a number field, so leading zeros survive; as numbers, 0112 and 06
  // would come back as 112 and 6.
  EXPECT_EQ(header->GetItem(2)->Value().SimpleValue(), "0112");
  EXPECT_EQ(header->GetItem(2)->Field(), C3->GetTable(0)->GetField(2));
  EXPECT_EQ(t->GetGroup(2)->GetItem(1)->Value().SimpleValue(), "06");
  // Loading must leave both the transmission and its groups unchanged, otherwise a group built
  // during the load would mark its transmission as edited.
  EXPECT_FALSE(t->Changed());
  for (int i = 0; i < t->GroupCount(); ++i)
    EXPECT_FALSE(t->GetGroup(i)->Changed());
  // After January 2038.
  EXPECT_EQ(B512->GetTransmission(1)->Timestamp(), int64_t(4102444800));
  EXPECT_EQ(B512->GetTransmission(1)->ForeignCallsign(), "");
}

TEST_F(ModelTransmission, ExportRoundTrip) {
  B512->LoadTransmissions();
  TTransmission* t = B512->GetTransmission(0);
  const std::string xml = Export(*t);
  // The form names the broadcast and the class by id and each group by its table's name. A foreign
  // rendering follows its plain element as a second one with a lang attribute, both for the call
  // sign and for items.
  EXPECT_EQ(xml, "<transmission><ID>9001</ID><BroadcastID>512</BroadcastID><ClassID>3</ClassID>"
                 "<Callsign>MDZHB</Callsign><Callsign lang=\"ru\">МДЖБ</Callsign>"
                 "<Timestamp unix=\"1262310000\"/><Contents>"
                 "<group name=\"header\"><item>143</item><item>NABAT</item>"
                 "<item lang=\"ru\">НАБАТ</item><item>0112</item></group>"
                 "<group name=\"numbers\"><item>48</item><item>37</item></group>"
                 "<group name=\"numbers\"><item>51</item><item>06</item></group>"
                 "</Contents></transmission>");
  // Reading the exported text into a separate object and exporting that one again shows that the
  // reader understands everything the writer produces. The second transmission has the same id
  // 9001 but leaves the first untouched.
  TTransmission* again = Read(xml);
  EXPECT_EQ(Export(*again), xml);
  EXPECT_EQ(again->RecordingURL(), ""); // not part of the upload form

  TTransmission* late = B512->GetTransmission(1);
  const std::string lateXml = Export(*late);
  EXPECT_NE(lateXml.find("<Timestamp unix=\"4102444800\"/>"), std::string::npos);
  // 4102444800 is the start of 2100 in UTC and lies above 2147483647, the largest signed 32-bit
  // value, so both directions must keep 64 bits.
  EXPECT_EQ(Read(lateXml)->Timestamp(), int64_t(4102444800));
}

TEST_F(ModelTransmission, ExportLeavesOutRecordingAndRemarks) {
  TTransmission* t = Read("<transmission><ID>1</ID><ClassID>3</ClassID></transmission>");
  // Both values are set to something that would show up in the text, so their absence is not just
  // the result of empty fields.
  t->SetRecordingURL("http://x");
  t->SetRemarks("note");
  const std::string xml = Export(*t);
  EXPECT_EQ(xml.find("RecordingURL"), std::string::npos);
  EXPECT_EQ(xml.find("Remarks"), std::string::npos);
  // Empty parts are still written: a call sign without text, time 0 and contents without groups
  // each keep their element.
  EXPECT_EQ(xml, "<transmission><ID>1</ID><BroadcastID>512</BroadcastID><ClassID>3</ClassID>"
                 "<Callsign/><Timestamp unix=\"0\"/><Contents/></transmission>");
}

TEST_F(ModelTransmission, ClassIDFollowsTheClass) {
  TTransmission* t = Read("<transmission><ID>1</ID><ClassID>3</ClassID></transmission>");
  TChangeCounter c;
  TLKSubscription sub121 = t->OnChange.Add(&c, &TChangeCounter::OnChange);
  t->SetTransmissionClass(C3);      // the same: nothing
  t->SetTransmissionClass(nullptr); // none: ignored
  EXPECT_EQ(c.Count, 0);
  EXPECT_EQ(t->TransmissionClass(), C3);
  t->SetTransmissionClass(C4);
  // The id is taken over from the class, so the two cannot disagree after a change of class; the
  // export below names 4 as well.
  EXPECT_EQ(t->ClassID(), 4);
  EXPECT_EQ(c.Count, 1);
  EXPECT_TRUE(t->Changed());
  TxmlDocument doc;
  doc.LoadFromString(Export(*t));
  EXPECT_EQ(ChildElement(doc.Root(), "ClassID")->GetContent(), "4");
  // The transmission belongs to Ctx and outlives the local counter, so the subscription is ended
  // here while the counter still exists.
  sub121.Reset();
}

TEST_F(ModelTransmission, SettersCompareAndNotify) {
  TLKOwned<TTransmission> t(new TTransmission);
  TChangeCounter c;
  TLKSubscription sub139 = t->OnChange.Add(&c, &TChangeCounter::OnChange);
  // These four calls pass the values a new transmission already has, so each setter must return
  // without a notification.
  t->SetClassID(0);
  t->SetTimestamp(0);
  t->SetRecordingURL("");
  t->SetRemarks("");
  EXPECT_EQ(c.Count, 0);
  t->SetClassID(2);
  // The value needs 41 bits, which a 32-bit field would cut to 0. The cast comes before the shift
  // because shifting a 32-bit int by 40 is undefined.
  t->SetTimestamp(int64_t(1) << 40);
  t->SetRecordingURL("u");
  t->SetRemarks("r");
  // One notification for each of the four setters, none doubled.
  EXPECT_EQ(c.Count, 4);
  // The flag is cleared so that only the call-sign edit that follows can set it again; the call
  // sign is a separate object whose changes have to reach the transmission.
  t->SetChanged(false);
  t->Callsign().SetSimpleValue("ABC"); // any call-sign edit changes the transmission
  EXPECT_TRUE(t->Changed());
  EXPECT_EQ(t->SimpleCallsign(), "ABC");
  TLKOwned<TBroadcast> b(new TBroadcast);
  const int before = c.Count;
  t->SetBroadcast(b.get()); // the reference only
  EXPECT_EQ(c.Count, before);
  sub139.Reset();
}

TEST_F(ModelTransmission, UnknownClassGivesNoTablesAndNoItems) {
  // The groups have no item elements on purpose: without a table a group has no items, and a
  // single element would fail the load with index 0.
  TTransmission* t = Read("<transmission><ID>2</ID><ClassID>77</ClassID><Contents>"
                          "<group name=\"header\"/><group name=\"numbers\"/></Contents>"
                          "</transmission>");
  EXPECT_EQ(t->TransmissionClass(), nullptr);
  // The id read stays although no class was found for it, so saving the transmission does not lose
  // or zero its class.
  EXPECT_EQ(t->ClassID(), 77);
  EXPECT_EQ(t->FindTable("header"), nullptr);
  ASSERT_EQ(t->GroupCount(), 2);
  EXPECT_EQ(t->GetGroup(0)->ClassTable(), nullptr);
  EXPECT_EQ(t->GetGroup(0)->ItemCount(), 0);
  // The id as read is what an upload names.
  TxmlDocument doc;
  doc.LoadFromString(Export(*t));
  EXPECT_EQ(ChildElement(doc.Root(), "ClassID")->GetContent(), "77");
}

TEST_F(ModelTransmission, ItemElementsFillFieldsInOrder) {
  struct TCase {
    const char* Items;
    std::vector<std::string> Simple;
    std::vector<std::string> Foreign;
  };
  // The table used has three fields. A plain element moves on to the next item, while one with a
  // non-empty lang stays on the current item and sets its foreign value. In the first row "a" goes
  // to item 0, "A" to its foreign side, "b" to item 1 and "c" to item 2.
  const TCase cases[] = {
      // plain, foreign, plain, plain: the foreign one belongs to the first item
      {"<item>a</item><item lang=\"ru\">A</item><item>b</item><item>c</item>",
       {"a", "b", "c"},
       {"A", "", ""}},
      // the first element is plain whatever its attributes
      {"<item lang=\"ru\">x</item><item>y</item>", {"x", "y", ""}, {"", "", ""}},
      // an empty lang is no foreign rendering
      {"<item>a</item><item lang=\"\">b</item>", {"a", "b", ""}, {"", "", ""}},
      // fewer items than fields leave the rest empty
      {"", {"", "", ""}, {"", "", ""}},
      // a second foreign rendering replaces the first
      {"<item>a</item><item lang=\"ru\">A</item><item lang=\"uk\">Б</item>",
       {"a", "", ""},
       {"Б", "", ""}},
  };
  for (const TCase& c : cases) {
    TTransmission* t = Read(std::string("<transmission><ClassID>3</ClassID><Contents>"
                                        "<group name=\"header\">") +
                            c.Items + "</group></Contents></transmission>");
    ASSERT_EQ(t->GroupCount(), 1);
    TTransmissionGroup* g = t->GetGroup(0);
    // The number of items comes from the table's fields and not from the elements, so even the row
    // without any elements has three.
    ASSERT_EQ(g->ItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(g->GetItem(i)->Value().SimpleValue(), c.Simple[i]) << c.Items << " #" << i;
      EXPECT_EQ(g->GetItem(i)->Value().ForeignValue(), c.Foreign[i]) << c.Items << " #" << i;
    }
  }
}

// More plain items than fields, or items for a group without a table, fail
// the load; the half-read group is freed and the transmission keeps the
// groups read before it, unchanged by the load.
TEST_F(ModelTransmission, TooManyItemsFailTheLoad) {
  struct TCase {
    const char* Group;
    const char* Message;
  };
  // The numbers table has two fields, so the third plain element asks for index 2. In the second
  // row the foreign element does not move on: 1 and 2 fill items 0 and 1, and 3 fails. A group
  // without a table has no items, so its first element fails at index 0, even with a lang, since a
  // first element counts as plain.
  const TCase cases[] = {
      {"<group name=\"numbers\"><item>1</item><item>2</item><item>3</item></group>",
       "List index (2) out of bounds"},
      {"<group name=\"numbers\"><item>1</item><item lang=\"x\">1</item><item>2</item>"
       "<item>3</item><item>4</item></group>",
       "List index (2) out of bounds"},
      {"<group name=\"nosuch\"><item>1</item></group>", "List index (0) out of bounds"},
      {"<group><item lang=\"ru\">1</item></group>", "List index (0) out of bounds"},
  };
  for (const TCase& c : cases) {
    // Read is not used here because it would lose the pointer when the load throws, and the state
    // left behind is what the test looks at.
    auto* t = Ctx.Adopt(new TTransmission, Ctx.Transmissions);
    TxmlDocument doc;
    // The faulty group stands between two good ones, so a count of 1 afterwards shows that the
    // earlier group stayed and the later one was not read.
    doc.LoadFromString(std::string("<transmission><ID>5</ID><ClassID>3</ClassID>"
                                   "<Callsign>X</Callsign><Contents>"
                                   "<group name=\"numbers\"><item>7</item></group>") +
                       c.Group + "<group name=\"numbers\"/></Contents></transmission>");
    try {
      t->LoadFromXML(doc.Root(), &Ctx);
      FAIL() << c.Group;
    } catch (const EListError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
    ASSERT_EQ(t->GroupCount(), 1) << c.Group;
    EXPECT_EQ(t->GetGroup(0)->GetItem(0)->Value().SimpleValue(), "7");
    EXPECT_EQ(t->SimpleCallsign(), "X");
    // A failed load is no edit either, even though a call sign and one group have been taken over
    // by then.
    EXPECT_FALSE(t->Changed());
    // The kept group is watched, the lost one left no handler behind.
    t->GetGroup(0)->NotifyChange();
    EXPECT_TRUE(t->Changed());
    // Freeing the group takes it out of the transmission's list through its destruction event, so
    // no dangling pointer is left there.
    t->GetGroup(0)->Free();
    EXPECT_EQ(t->GroupCount(), 0);
  }
}

// A group finds its table through the transmission context that its transmission provides. Ctx
// offers the general model context but not that one, so a group loaded directly with it must fail.
TEST_F(ModelTransmission, GroupNeedsATransmissionContext) {
  TLKOwned<TTransmissionGroup> g(new TTransmissionGroup);
  TxmlDocument doc;
  doc.LoadFromString("<group name=\"header\"><ID>4</ID><item>1</item></group>");
  try {
    g->LoadFromXML(doc.Root(), &Ctx);
    FAIL();
  } catch (const ELKContextError& e) {
    EXPECT_STREQ(e.what(), "TTransmissionGroup needs IMorvekTransmissionContext to finalize.");
  }
  // The element has the ID 4, yet the id is still 0: the context is checked before any of the
  // element is read.
  EXPECT_EQ(g->ID(), 0);
}

TEST_F(ModelTransmission, GroupTableIDAndCaseSensitiveNames) {
  // The first group names an existing table but carries a wrong table id, 999; the second differs
  // from the table name only in case and carries 12.
  TTransmission* t = Read("<transmission><ClassID>3</ClassID><Contents>"
                          "<group name=\"header\"><ID>44</ID><ClassTableID>999</ClassTableID>"
                          "</group><group name=\"Header\"><ClassTableID>12</ClassTableID>"
                          "</group></Contents></transmission>");
  ASSERT_EQ(t->GroupCount(), 2);
  TTransmissionGroup* g = t->GetGroup(0);
  EXPECT_EQ(g->ID(), 44);
  EXPECT_EQ(g->ClassTableID(), 31); // the table found sets its id
  // The group's context is its transmission and not Ctx; the transmission answers for the group
  // and passes requests on.
  EXPECT_EQ(g->Context(), static_cast<IMorvekContext*>(t));
  // Table names are matched exactly: no table, the id as read.
  EXPECT_EQ(t->GetGroup(1)->ClassTable(), nullptr);
  EXPECT_EQ(t->GetGroup(1)->ClassTableID(), 12);
  EXPECT_EQ(t->FindTable("numbers"), C3->GetTable(1));
  EXPECT_EQ(t->FindTable("Numbers"), nullptr);
}

// A group element asking the generic reader for a table object is refused:
// tables belong to their class and none may be made for a group.
TEST_F(ModelTransmission, GroupCannotCreateTables) {
  // One name is a real class of the declared type, the other is unknown. Both make the load throw,
  // so a mistyped class name is not silently passed over.
  for (const char* cls : {"TTransmissionClassTable", "TNoSuchClass"}) {
    auto* t = Ctx.Adopt(new TTransmission, Ctx.Transmissions);
    TxmlDocument doc;
    doc.LoadFromString(std::string("<transmission><ClassID>3</ClassID><Contents>"
                                   "<group name=\"header\"><ClassTable class=\"") +
                       cls +
                       "\"><TableName>x</TableName></ClassTable></group>"
                       "</Contents></transmission>");
    EXPECT_THROW(t->LoadFromXML(doc.Root(), &Ctx), ELKError) << cls;
    // The group was being read when the load failed, so it must not appear in the list.
    EXPECT_EQ(t->GroupCount(), 0);
  }
  // A class outside the declared one is skipped.
  TTransmission* t = Read("<transmission><ClassID>3</ClassID><Contents>"
                          "<group name=\"header\"><ClassTable class=\"TStation\"/></group>"
                          "</Contents></transmission>");
  // The group is kept, and the table found by its name is not disturbed by the skipped element.
  ASSERT_EQ(t->GroupCount(), 1);
  EXPECT_EQ(t->GetGroup(0)->ClassTable(), C3->GetTable(0));
}

TEST_F(ModelTransmission, ForwardsContextsToItsGroups) {
  TTransmission* t = Read("<transmission><ID>3</ID><ClassID>3</ClassID><Contents>"
                          "<group name=\"header\" template=\"77\"/></Contents></transmission>");
  // The group's template reference travels through the transmission to Ctx, which records the
  // group itself as the object to finish, with the id 77.
  ASSERT_EQ(Ctx.Finalizations.size(), 1u);
  EXPECT_EQ(std::get<0>(Ctx.Finalizations[0]), t->GetGroup(0));
  EXPECT_EQ(std::get<2>(Ctx.Finalizations[0]), 77u);
  // IMorvekContext is answered by the transmission's own context.
  Ctx.LoadStationList(ReadModelFixture("station_list.xml"));
  EXPECT_EQ(t->GetStation(17), Ctx.GetStation(17));
  EXPECT_EQ(t->GetTransmissionClass(4), C4);
  std::vector<TTransmission*> list;
  t->LoadTransmissions(B512, list);
  // Set-up only prepares the reply and sends nothing, so the single request comes from the call
  // made through the transmission.
  EXPECT_EQ(Ctx.RequestCount("broadcast/512?flags=broadcast-transmissions"), 1);

  // A transmission never loaded has nothing to forward to.
  TLKOwned<TTransmission> fresh(new TTransmission);
  // Without a context a lookup can answer "not found" with null, while calls that would have to
  // record or create something throw.
  EXPECT_EQ(fresh->GetStation(17), nullptr);
  EXPECT_THROW(fresh->RegisterFinalization(nullptr, nullptr, 1), ELKContextError);
  EXPECT_THROW(fresh->NewBroadcast(nullptr), ELKContextError);
}

TEST_F(ModelTransmission, AddGroup) {
  TTransmission* t = Read("<transmission><ID>1</ID><ClassID>3</ClassID></transmission>");
  TChangeCounter c;
  TLKSubscription sub331 = t->OnChange.Add(&c, &TChangeCounter::OnChange);
  TTransmissionGroup* g = t->AddGroup(C3->GetTable(0));
  ASSERT_EQ(t->GroupCount(), 1);
  EXPECT_EQ(t->GetGroup(0), g);
  EXPECT_EQ(g->ClassTableID(), 31);
  // The items are made at once from the table's three fields, empty and in field order, so the
  // caller can fill them without loading anything.
  ASSERT_EQ(g->ItemCount(), 3);
  EXPECT_EQ(g->GetItem(0)->Field(), C3->GetTable(0)->GetField(0));
  EXPECT_EQ(g->GetItem(0)->Value().SimpleValue(), "");
  EXPECT_TRUE(t->Changed());
  // Adding a group gives one notification in total; building its three items adds none.
  EXPECT_EQ(c.Count, 1);
  // Editing an item tells no one.
  g->GetItem(0)->Value().SetSimpleValue("9");
  EXPECT_EQ(c.Count, 1);

  try {
    // The table exists but belongs to class 4, and the transmission is of class 3. The message
    // uses the display names of the table and the class, and the refused call leaves the list as
    // it was.
    t->AddGroup(C4->GetTable(0));
    FAIL();
  } catch (const ELKError& e) {
    EXPECT_STREQ(e.what(), "Five-figure group is not a valid table for transmission class "
                           "Voice message with header.");
  }
  EXPECT_EQ(t->GroupCount(), 1);
  EXPECT_THROW(t->AddGroup(nullptr), ELKError);
  // A transmission without a class accepts no table at all, so the class has to be set before the
  // first group is added.
  TLKOwned<TTransmission> noClass(new TTransmission);
  EXPECT_THROW(noClass->AddGroup(C3->GetTable(0)), ELKError);
  sub331.Reset();
}

TEST_F(ModelTransmission, MoveGroup) {
  struct TCase {
    int From, To;
    std::vector<int> Order; // original positions, in the new order
  };
  // The target is the index the group has after the move. From 0 to 2: taking out group 0 leaves
  // 1, 2, and putting it back at index 2 gives 1, 2, 0. From 0 to 1 gives 1, 0, 2 in the same way.
  const TCase cases[] = {
      {0, 2, {1, 2, 0}},
      {2, 0, {2, 0, 1}},
      {1, 1, {0, 1, 2}},
      {0, 1, {1, 0, 2}},
  };
  for (const TCase& c : cases) {
    TLKOwned<TTransmission> t(new TTransmission);
    t->SetTransmissionClass(C3);
    // Braced initialisers run from left to right, so g holds the groups in the order they were
    // added. Two of them share a table, which is why the order is checked by pointer and not by
    // table.
    TTransmissionGroup* g[3] = {t->AddGroup(C3->GetTable(0)), t->AddGroup(C3->GetTable(1)),
                                t->AddGroup(C3->GetTable(1))};
    t->SetChanged(false);
    t->MoveGroup(c.From, c.To);
    // This also holds for the row that moves 1 to 1: a move onto its own place still marks the
    // transmission as changed.
    EXPECT_TRUE(t->Changed());
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(t->GetGroup(i), g[c.Order[i]]) << c.From << c.To;
  }
  TLKOwned<TTransmission> t(new TTransmission);
  t->SetTransmissionClass(C3);
  t->AddGroup(C3->GetTable(0));
  t->AddGroup(C3->GetTable(1));
  t->SetChanged(false);
  // With two groups the valid indexes are 0 and 1 on both sides; a target equal to the count is
  // refused and does not mean "append". The third number is the index the message must name.
  for (auto [from, to, bad] :
       {std::tuple{0, 2, 2}, std::tuple{-1, 0, -1}, std::tuple{2, 0, 2}, std::tuple{0, -1, -1}}) {
    try {
      t->MoveGroup(from, to);
      FAIL();
    } catch (const EListError& e) {
      EXPECT_EQ(std::string(e.what()), LKFormat("List index (%d) out of bounds", bad));
    }
  }
  // Both indexes are checked before the list is touched, so a refused move changes neither the
  // order nor the flag.
  EXPECT_FALSE(t->Changed());
  EXPECT_EQ(t->GetGroup(0)->ClassTable(), C3->GetTable(0));
}

TEST_F(ModelTransmission, GroupWatchingAndClearContents) {
  TLKOwned<TTransmission> t(new TTransmission);
  t->SetTransmissionClass(C3);
  TTransmissionGroup* a = t->AddGroup(C3->GetTable(0));
  t->AddGroup(C3->GetTable(1));
  t->SetChanged(false);
  a->NotifyChange(); // a group's change is the transmission's
  EXPECT_TRUE(t->Changed());
  t->SetChanged(false);
  // The pointer a is dead after this call; one of the two groups remains for ClearContents below.
  a->Delete(); // a freed group leaves the list
  EXPECT_EQ(t->GroupCount(), 1);
  EXPECT_TRUE(t->Changed());

  t->Callsign().SetSimpleValue("A");
  t->Callsign().SetForeignLang("ru");
  t->SetChanged(false);
  TChangeCounter c;
  // Subscribed only after the call sign has been filled and the flag reset, so the count covers
  // ClearContents alone.
  TLKSubscription sub416 = t->OnChange.Add(&c, &TChangeCounter::OnChange);
  t->ClearContents();
  EXPECT_EQ(t->GroupCount(), 0);
  EXPECT_EQ(t->SimpleCallsign(), "");
  EXPECT_EQ(t->Callsign().ForeignLang(), "");
  EXPECT_EQ(c.Count, 1); // once, for the call sign
  sub416.Reset();
}

TEST_F(ModelTransmission, DestructionIsNoEdit) {
  // A plain pointer is used because the test itself decides when the object dies, with the
  // subscription still active. Clearing the group and call sign during destruction would be
  // counted if it were reported.
  auto* t = new TTransmission;
  t->SetTransmissionClass(C3);
  t->AddGroup(C3->GetTable(0));
  t->Callsign().SetSimpleValue("A");
  TChangeCounter c;
  TLKSubscription sub431 = t->OnChange.Add(&c, &TChangeCounter::OnChange);
  t->Free();
  EXPECT_EQ(c.Count, 0);
}

TEST_F(ModelTransmission, SetClassTableRebuildsItems) {
  TLKOwned<TTransmissionGroup> g(new TTransmissionGroup);
  TChangeCounter c;
  TLKSubscription sub439 = g->OnChange.Add(&c, &TChangeCounter::OnChange);
  g->SetClassTable(C3->GetTable(0));
  ASSERT_EQ(g->ItemCount(), 3);
  g->GetItem(0)->Value().SetSimpleValue("x");
  // Setting the table already in use must not rebuild the items, since that would throw away the
  // values entered.
  g->SetClassTable(C3->GetTable(0)); // the same: items kept
  EXPECT_EQ(g->GetItem(0)->Value().SimpleValue(), "x");
  g->SetClassTable(nullptr); // none: ignored
  EXPECT_EQ(g->ClassTable(), C3->GetTable(0));
  g->SetClassTable(C3->GetTable(1));
  EXPECT_EQ(g->ItemCount(), 2);
  EXPECT_EQ(g->ClassTableID(), 32);
  // A different table brings a new set of items, one for each of its two fields, so the earlier
  // "x" is gone.
  EXPECT_EQ(g->GetItem(0)->Value().SimpleValue(), "");
  // Changing the table is silent and leaves the group's own flag alone, unlike a change of class
  // on a transmission, which notifies.
  EXPECT_EQ(c.Count, 0);
  EXPECT_FALSE(g->Changed());
  sub439.Reset();
}

TEST_F(ModelTransmission, ExportWithoutBroadcastIsRefused) {
  TLKOwned<TTransmission> t(new TTransmission);
  // The negative id only serves to show up in the message; the missing broadcast is the reason for
  // the refusal.
  t->SetID(-3);
  TxmlDocument doc;
  try {
    t->ExportToXML(doc.Root());
    FAIL();
  } catch (const ELKError& e) {
    EXPECT_STREQ(e.what(), "TX #-3 cannot be exported without a broadcast.");
  }
}

TEST_F(ModelTransmission, HostileTimestampsAndCallsigns) {
  // The time has twenty digits and exceeds the 64-bit maximum of 9223372036854775807, so it is
  // read as 0. The foreign call sign comes before the plain ones, and the only group sits one
  // level too deep.
  TTransmission* t = Read("<transmission><ID>1</ID><Timestamp unix=\"99999999999999999999\"/>"
                          "<Callsign lang=\"ru\">Ф</Callsign><Callsign>A</Callsign>"
                          "<Callsign>B</Callsign><Contents><Contents><group name=\"header\"/>"
                          "</Contents></Contents></transmission>");
  EXPECT_EQ(t->Timestamp(), 0);
  // A later plain call sign replaces an earlier one.
  EXPECT_EQ(t->SimpleCallsign(), "B");
  // The lang attribute alone decides here, so a foreign call sign may come first; for items a
  // first element always counts as plain.
  EXPECT_EQ(t->ForeignCallsign(), "Ф");
  EXPECT_EQ(t->GroupCount(), 0); // only groups directly under Contents count
  EXPECT_FALSE(t->Changed());
}

TEST_F(ModelTransmission, NewTransmissionNeedsAClass) {
  // Frees every object of the context, including those behind C3, C4 and B512, so the test must
  // not touch these pointers from here on. With no classes left, the context refuses to make a
  // transmission with an index error.
  Ctx.Clear();
  // This broadcast is not adopted by the context, so the test has to free it at the end.
  auto* b = new TBroadcast;
  b->SetContext(&Ctx);
  EXPECT_THROW(b->NewTransmission(), EListError);
  // The context throws before it creates anything, so the broadcast neither lists a half-made
  // transmission nor counts as edited.
  EXPECT_EQ(b->TransmissionCount(), 0);
  EXPECT_FALSE(b->Changed());
  b->Free();
}
