// Stations, broadcasts and frequencies: readers, upload forms, display
// names, dependent lists and cascading deletion.
#include "tests/model/model_test_context.h"
#include "framework/LKValues.h"

#include <gtest/gtest.h>

namespace {

// Counts the firings of OnChange. Some tests set Count back to 0 to measure a single step on its
// own.
struct TChangeCounter {
  int Count = 0;
  void OnChange(TLKBaseEditable*) { ++Count; }
};

// Exports an object under its own element name and returns the whole document as one string, so a
// missing, extra or misplaced element shows up in a plain comparison.
std::string Export(TMorvekObject& obj) {
  TxmlDocument doc;
  doc.Root()->SetName(obj.XMLNodeName());
  obj.ExportToXML(doc.Root());
  return FlatXML(doc);
}

// A context serving the fixtures of station 17 and broadcast 512.
struct TStationFixture : ::testing::Test {
  TModelTestContext Ctx;
  // Points to a station held by Ctx and does not own it. After S17->Delete() the pointer dangles,
  // so a test then has to ask Ctx.GetStation(17) instead.
  TStation* S17 = nullptr;
  // The station is looked up last, since GetStation can find it only after the station list is
  // loaded. None of these steps adds to Ctx.Requests, and later tests rely on finding it empty.
  void SetUp() override {
    Ctx.LoadClassList(ReadModelFixture("transmission_classes.xml"));
    Ctx.LoadStationList(ReadModelFixture("station_list.xml"));
    // Replies are found by the full request path, with the part after the question mark included.
    Ctx.Replies["station/17?flags=broadcasts"] = ReadModelFixture("station_17_broadcasts.xml");
    Ctx.Replies["broadcast/512?flags=broadcast-transmissions"] =
        ReadModelFixture("broadcast_512_transmissions.xml");
    // Broadcasts 513 and 514 have no transmissions. They still need a reply, because deleting the
    // station asks for the transmissions of each of its broadcasts.
    Ctx.Replies["broadcast/513?flags=broadcast-transmissions"] = "<morvek><broadcast/></morvek>";
    Ctx.Replies["broadcast/514?flags=broadcast-transmissions"] = "<morvek><broadcast/></morvek>";
    S17 = Ctx.GetStation(17);
  }
  TBroadcast* Broadcast(int32_t id) {
    for (TBroadcast* b : Ctx.Broadcasts)
      if (b->ID() == id) return b;
    return nullptr;
  }
};

// Reads one broadcast element with a fresh object owned by the test.
TLKOwned<TBroadcast> ReadBroadcast(TModelTestContext& ctx, const std::string& xml) {
  // The broadcast is made here and not by the context, so it is in none of the context's lists and
  // the caller's owner frees it. If the load throws, b frees it on the way out.
  TLKOwned<TBroadcast> b(new TBroadcast);
  TxmlDocument doc;
  doc.LoadFromString(xml);
  b->LoadFromXML(doc.Root(), &ctx);
  return b;
}

} // namespace

using ModelStation = TStationFixture;

TEST_F(ModelStation, ListFixtureLoads) {
  ASSERT_EQ(Ctx.Stations.size(), 3u);
  ASSERT_NE(S17, nullptr);
  EXPECT_EQ(S17->EnigmaIdentifier(), "S28");
  EXPECT_EQ(S17->MorvekIdentifier(), "MV-17");
  EXPECT_EQ(S17->Nickname(), "The Buzzer");
  EXPECT_EQ(S17->Description(), "Continuous buzz tone, interrupted by voice messages.");
  EXPECT_EQ(S17->Status(), "active");
  EXPECT_EQ(S17->Location(), "Western Russia");
  // Loading fills the stations with new values, yet none of them may look locally edited
  // afterwards.
  for (TStation* s : Ctx.Stations)
    EXPECT_FALSE(s->Changed()) << s->ToString();
  EXPECT_EQ(Ctx.GetStation(23)->ToString(), "Oblique (E11)");
  EXPECT_EQ(Ctx.GetStation(42)->ToString(), "Stat #42");
}

// The exported text is loaded into a second station and exported again. Equal texts show that the
// reader and the writer agree on every field.
TEST_F(ModelStation, ExportRoundTrip) {
  const std::string xml = Export(*S17);
  // The elements come in the order of the property table, with the base's ID first. Template and
  // Changed are not stored properties and do not appear.
  EXPECT_EQ(xml, "<station><ID>17</ID><EnigmaIdentifier>S28</EnigmaIdentifier>"
                 "<MorvekIdentifier>MV-17</MorvekIdentifier><Nickname>The Buzzer</Nickname>"
                 "<Description>Continuous buzz tone, interrupted by voice messages.</Description>"
                 "<Status>active</Status><Location>Western Russia</Location></station>");
  TLKOwned<TStation> copy(new TStation);
  TxmlDocument doc;
  doc.LoadFromString(xml);
  copy->LoadFromXML(doc.Root(), &Ctx);
  EXPECT_EQ(Export(*copy), xml);
  // Empty strings are written as empty elements.
  EXPECT_EQ(Export(*Ctx.GetStation(42)),
            "<station><ID>42</ID><EnigmaIdentifier/><MorvekIdentifier/><Nickname/>"
            "<Description/><Status/><Location/></station>");
}

// The nickname leads and the identifiers follow in brackets, joined by a slash if there are two.
// Without a nickname they stand alone, and with no text at all the id is shown.
TEST(ModelStationNames, ToStringTable) {
  struct TCase {
    const char* Nick;
    const char* Enigma;
    const char* Morvek;
    const char* Expected;
  };
  const TCase cases[] = {
      {"Buzzer", "S28", "MV-17", "Buzzer (S28 / MV-17)"},
      {"Buzzer", "S28", "", "Buzzer (S28)"},
      {"Buzzer", "", "MV-17", "Buzzer (MV-17)"},
      {"Buzzer", "", "", "Buzzer"},
      {"", "S28", "MV-17", "S28 / MV-17"},
      {"", "S28", "", "S28"},
      {"", "", "MV-17", "MV-17"},
      {"", "", "", "Stat #42"},
      {"100%s", "", "", "100%s"}, // the nickname is no format
  };
  for (const TCase& c : cases) {
    TLKOwned<TStation> s(new TStation);
    s->SetID(42);
    s->SetNickname(c.Nick);
    s->SetEnigmaIdentifier(c.Enigma);
    s->SetMorvekIdentifier(c.Morvek);
    EXPECT_EQ(s->ToString(), c.Expected);
  }
}

TEST(ModelStationSetters, EachSetterComparesAndNotifies) {
  using TSetter = void (TStation::*)(const std::string&);
  // Pointers to members let one loop put all six text setters through the same checks. A further
  // text setter is covered once it is added here.
  const TSetter setters[] = {&TStation::SetEnigmaIdentifier, &TStation::SetMorvekIdentifier,
                             &TStation::SetNickname,         &TStation::SetDescription,
                             &TStation::SetStatus,           &TStation::SetLocation};
  for (TSetter set : setters) {
    TLKOwned<TStation> s(new TStation);
    TChangeCounter c;
    TLKSubscription sub122 = s->OnChange.Add(&c, &TChangeCounter::OnChange);
    (s.get()->*set)("");
    // The texts of a new station are empty, so setting an empty text is no change.
    EXPECT_EQ(c.Count, 0);
    (s.get()->*set)("x");
    (s.get()->*set)("x");
    // Two calls with the same text fire once, because the second finds the value already there.
    EXPECT_EQ(c.Count, 1);
    EXPECT_TRUE(s->Changed());
    sub122.Reset();
  }
}

TEST_F(ModelStation, LoadBroadcastsFromFixture) {
  S17->LoadBroadcasts();
  EXPECT_EQ(Ctx.RequestCount("station/17?flags=broadcasts"), 1);
  // Asserted because the indexes 0 to 2 are used below, and GetBroadcast raises EListError for an
  // index past the end.
  ASSERT_EQ(S17->BroadcastCount(), 3);
  TBroadcast* b = S17->GetBroadcast(0);
  EXPECT_EQ(b->ID(), 512);
  EXPECT_EQ(b->Station(), S17);
  EXPECT_EQ(b->BroadcastStart(), 1262304000);
  EXPECT_EQ(b->BroadcastEnd(), 1293839999);
  EXPECT_FALSE(b->BroadcastEndUndefined());
  EXPECT_EQ(b->BroadcastType(), btData);
  EXPECT_TRUE(b->Confirmed());
  ASSERT_EQ(b->FrequencyCount(), 2);
  EXPECT_EQ(b->GetFrequency(0)->Frequency(), 4625000);
  EXPECT_EQ(b->GetFrequency(0)->Modulation(), "USB");
  EXPECT_EQ(b->GetFrequency(1)->Modulation(), "AM");
  EXPECT_FALSE(b->Changed());
  EXPECT_EQ(b->ToString(), "BCast #512");

  TBroadcast* open = S17->GetBroadcast(1);
  EXPECT_TRUE(open->BroadcastEndUndefined());
  // The end reads 0 when the document gives none. Only the flag tells this apart from a real end
  // at second 0.
  EXPECT_EQ(open->BroadcastEnd(), 0);
  EXPECT_EQ(open->BroadcastType(), btContinous);
  EXPECT_FALSE(open->Confirmed());

  // Times past January 2038 keep their value.
  TBroadcast* late = S17->GetBroadcast(2);
  // This value is one above the largest signed 32-bit integer, so it shows that the time is kept
  // in 64 bits.
  EXPECT_EQ(late->BroadcastStart(), int64_t(2147483648));
  EXPECT_EQ(late->BroadcastEnd(), int64_t(4102444800));

  EXPECT_THROW(S17->GetBroadcast(3), EListError);
  // A second load reuses the objects and does not duplicate the list.
  S17->LoadBroadcasts();
  // The two lists are counted separately: the station's would show an entry listed twice, the
  // context's an object made a second time.
  EXPECT_EQ(S17->BroadcastCount(), 3);
  EXPECT_EQ(Ctx.Broadcasts.size(), 3u);
}

TEST_F(ModelStation, BroadcastExportRoundTrip) {
  S17->LoadBroadcasts();
  TBroadcast* b = S17->GetBroadcast(0);
  const std::string xml = Export(*b);
  // The times go into unix attributes and the type is a lower-case word. Confirmed is an empty
  // element whose presence alone means true.
  EXPECT_EQ(xml, "<broadcast><ID>512</ID><StationID>17</StationID><Start unix=\"1262304000\"/>"
                 "<End unix=\"1293839999\"/><Type>data</Type><Confirmed/>"
                 "<frequency modulation=\"USB\">4625000</frequency>"
                 "<frequency modulation=\"AM\">3756000</frequency></broadcast>");
  // The upload form reads back into the same broadcast.
  TLKOwned<TBroadcast> copy = ReadBroadcast(Ctx, xml);
  // A broadcast without a station cannot be exported, so the copy is tied to S17 before it is
  // written.
  copy->SetStation(S17);
  EXPECT_EQ(Export(*copy), xml);

  // An undefined end and a false Confirmed are expressed by leaving their elements out, as 513
  // shows for both.
  EXPECT_EQ(Export(*S17->GetBroadcast(1)),
            "<broadcast><ID>513</ID><StationID>17</StationID><Start unix=\"1293840000\"/>"
            "<Type>continous</Type><frequency modulation=\"AM\">4625000</frequency></broadcast>");
  // People read the type spelt right; the document keeps the server's word.
  const TBroadcast& continuous = *S17->GetBroadcast(1);
  // Records that the loop met an entry called Type; without it the test would pass even if there
  // were none to compare.
  bool described = false;
  for (auto& [caption, text] : LKDescribeValues(continuous, LKCaptureValues(continuous)))
    if (caption == "Type") {
      EXPECT_EQ(text, "Continuous");
      described = true;
    }
  EXPECT_TRUE(described);
  EXPECT_EQ(Export(*S17->GetBroadcast(2)),
            "<broadcast><ID>514</ID><StationID>17</StationID><Start unix=\"2147483648\"/>"
            "<End unix=\"4102444800\"/><Type>continous</Type></broadcast>");
}

// The message names the broadcast by its display name, which for a new object with id 0 is "BCast
// #0".
TEST(ModelBroadcast, ExportWithoutStationIsRefused) {
  TLKOwned<TBroadcast> b(new TBroadcast);
  TxmlDocument doc;
  try {
    b->ExportToXML(doc.Root());
    FAIL();
  } catch (const ELKError& e) {
    EXPECT_STREQ(e.what(), "BCast #0 cannot be exported without a station.");
  }
}

// The type's text must be exactly "data". Another case or a leading blank gives btContinous, as
// does a missing element. Confirmed and End count by being present: a content of 0 still means
// confirmed, and an end without a time still counts as defined.
TEST(ModelBroadcast, TypeAndConfirmedAndEnd) {
  TModelTestContext ctx;
  struct TCase {
    const char* Body;
    TBroadcastType Type;
    bool Confirmed;
    bool EndUndefined;
  };
  // Element names, unlike the type's text, match in any case: the row with type, confirmed and end
  // in lower case is read like the usual spelling.
  const TCase cases[] = {
      {"<Type>data</Type>", btData, false, true},
      {"<Type>Data</Type>", btContinous, false, true},
      {"<Type>DATA</Type><Confirmed>0</Confirmed>", btContinous, true, true},
      {"<Type> data</Type>", btContinous, false, true},
      {"<Type>continous</Type><End unix=\"5\"/>", btContinous, false, false},
      {"<type>data</type><confirmed/><end/>", btData, true, false},
      {"", btContinous, false, true},
  };
  for (const TCase& c : cases) {
    TLKOwned<TBroadcast> b =
        ReadBroadcast(ctx, std::string("<broadcast>") + c.Body + "</broadcast>");
    EXPECT_EQ(b->BroadcastType(), c.Type) << c.Body;
    EXPECT_EQ(b->Confirmed(), c.Confirmed) << c.Body;
    EXPECT_EQ(b->BroadcastEndUndefined(), c.EndUndefined) << c.Body;
  }
}

// Unix times read as signed 64-bit seconds; anything else gives 0.
TEST(ModelBroadcast, UnixTimeCases) {
  TModelTestContext ctx;
  struct TCase {
    const char* Start;
    int64_t Expected;
  };
  // The largest 64-bit value is kept and one more gives 0. Negative seconds are valid. Only the
  // attribute is read, so 1262304000 as the content of Start has no effect.
  const TCase cases[] = {
      {"<Start unix=\"0\"/>", 0},
      {"<Start unix=\"2147483647\"/>", 2147483647},
      {"<Start unix=\"2147483648\"/>", int64_t(2147483648)},
      {"<Start unix=\"4102444800\"/>", int64_t(4102444800)},
      {"<Start unix=\"-86400\"/>", -86400},
      {"<Start unix=\"9223372036854775807\"/>", INT64_MAX},
      {"<Start unix=\"9223372036854775808\"/>", 0},
      {"<Start unix=\"99999999999999999999999\"/>", 0},
      {"<Start unix=\"abc\"/>", 0},
      {"<Start unix=\"12.5\"/>", 0},
      {"<Start unix=\"\"/>", 0},
      {"<Start/>", 0},
      {"<Start>1262304000</Start>", 0},
      {"", 0},
  };
  for (const TCase& c : cases) {
    TLKOwned<TBroadcast> b =
        ReadBroadcast(ctx, std::string("<broadcast>") + c.Start + "</broadcast>");
    EXPECT_EQ(b->BroadcastStart(), c.Expected) << c.Start;
  }
}

TEST(ModelBroadcast, Year2100RoundTrips) {
  TModelTestContext ctx;
  TLKOwned<TStation> s(new TStation);
  s->SetID(1);
  TLKOwned<TBroadcast> b = ReadBroadcast(
      ctx,
      "<broadcast><ID>7</ID><Start unix=\"4102444800\"/><End unix=\"4102531200\"/></broadcast>");
  // The broadcast refers to the station without owning it. As s is declared before b, it is
  // destroyed after b.
  b->SetStation(s.get());
  TxmlDocument doc;
  // The root is named by hand because this test calls ExportToXML directly. It needs the nodes
  // themselves, to check their attributes and to load them again.
  doc.Root()->SetName("broadcast");
  b->ExportToXML(doc.Root());
  EXPECT_EQ(ChildElement(doc.Root(), "Start")->GetAttribute("unix"), "4102444800");
  EXPECT_EQ(ChildElement(doc.Root(), "End")->GetAttribute("unix"), "4102531200");
  TLKOwned<TBroadcast> again(new TBroadcast);
  again->LoadFromXML(doc.Root(), &ctx);
  EXPECT_EQ(again->BroadcastStart(), int64_t(4102444800));
  EXPECT_EQ(again->BroadcastEnd(), int64_t(4102531200));
}

// A reload replaces and does not merge: frequencies 1 and 2 give way to 3 alone, and the end
// becomes defined because the second document has an End element. A missing modulation attribute
// reads as an empty text.
TEST(ModelBroadcast, ReloadReplacesFrequenciesAndEnd) {
  TModelTestContext ctx;
  TLKOwned<TBroadcast> b =
      ReadBroadcast(ctx, "<broadcast><ID>1</ID><frequency modulation=\"AM\">1</frequency>"
                         "<frequency modulation=\"AM\">2</frequency></broadcast>");
  ASSERT_EQ(b->FrequencyCount(), 2);
  EXPECT_TRUE(b->BroadcastEndUndefined());
  TChangeCounter c;
  // Subscribed after the first load, so the count covers the reload alone.
  TLKSubscription sub285 = b->OnChange.Add(&c, &TChangeCounter::OnChange);
  TxmlDocument doc;
  doc.LoadFromString("<broadcast><ID>1</ID><End unix=\"9\"/>"
                     "<frequency>3</frequency></broadcast>");
  b->LoadFromXML(doc.Root(), &ctx);
  ASSERT_EQ(b->FrequencyCount(), 1);
  EXPECT_EQ(b->GetFrequency(0)->Frequency(), 3);
  EXPECT_EQ(b->GetFrequency(0)->Modulation(), "");
  EXPECT_FALSE(b->BroadcastEndUndefined());
  EXPECT_EQ(b->BroadcastEnd(), 9);
  EXPECT_FALSE(b->Changed()); // although a frequency was added
  EXPECT_GE(c.Count, 1);      // the load ends with a notification for views
  sub285.Reset();
}

// A bad frequency is an error, unlike a bad id or time, which is passed over or read as 0. Each
// text is put into the second of three frequencies: 5810 was complete before the error and stays,
// and the third is not reached, so one is left.
TEST(ModelBroadcast, InvalidFrequencyFailsTheLoad) {
  TModelTestContext ctx;
  for (const char* text : {"abc", "", "12.5", "99999999999", "4625000 Hz"}) {
    TLKOwned<TBroadcast> b(new TBroadcast);
    TxmlDocument doc;
    doc.LoadFromString(std::string("<broadcast><ID>3</ID><Confirmed/>"
                                   "<frequency modulation=\"AM\">5810</frequency>"
                                   "<frequency modulation=\"USB\">") +
                       text + "</frequency><frequency>1</frequency></broadcast>");
    try {
      b->LoadFromXML(doc.Root(), &ctx);
      FAIL() << text;
    } catch (const EConvertError& e) {
      // The message quotes the text as it was given, so an empty one appears as two quotation
      // marks side by side.
      EXPECT_EQ(std::string(e.what()), std::string("\"") + text + "\" is an invalid integer");
    }
    // What was read before stays; nothing half-made is listed; the server's
    // data does not count as a local change.
    EXPECT_EQ(b->ID(), 3);
    EXPECT_TRUE(b->Confirmed());
    ASSERT_EQ(b->FrequencyCount(), 1);
    EXPECT_EQ(b->GetFrequency(0)->Frequency(), 5810);
    EXPECT_FALSE(b->Changed());
  }
}

TEST(ModelBroadcast, FrequencyListWatching) {
  TLKOwned<TBroadcast> b(new TBroadcast);
  TChangeCounter c;
  TLKSubscription sub328 = b->OnChange.Add(&c, &TChangeCounter::OnChange);
  // NewFrequency lists the new object at once and fires once for each call. The broadcast keeps
  // the ownership, so the test need not free f2.
  TFrequency* f1 = b->NewFrequency();
  TFrequency* f2 = b->NewFrequency();
  EXPECT_EQ(c.Count, 2);
  // The flag is cleared before the count, because SetChanged(false) fires as well and would
  // otherwise be counted in the next step.
  b->SetChanged(false);
  c.Count = 0;
  f1->Free(); // someone frees a frequency: it leaves the list, the broadcast is changed
  ASSERT_EQ(b->FrequencyCount(), 1);
  EXPECT_EQ(b->GetFrequency(0), f2);
  EXPECT_TRUE(b->Changed());
  EXPECT_EQ(c.Count, 1);
  b->SetChanged(false);
  c.Count = 0;
  b->FreeFrequencies(); // freeing them all is no edit
  EXPECT_EQ(b->FrequencyCount(), 0);
  EXPECT_FALSE(b->Changed());
  EXPECT_EQ(c.Count, 0);
  b->NewFrequency(); // freed with the broadcast
  sub328.Reset();
}

// The first five calls repeat what a new broadcast already holds and fire nothing. The next five
// each bring a different value and fire once each.
TEST(ModelBroadcast, SettersCompareAndNotify) {
  TLKOwned<TBroadcast> b(new TBroadcast);
  TChangeCounter c;
  TLKSubscription sub352 = b->OnChange.Add(&c, &TChangeCounter::OnChange);
  b->SetBroadcastType(btContinous);
  b->SetBroadcastStart(0);
  b->SetBroadcastEnd(0);
  // A new broadcast has a defined end at 0, while one read without an End element has an undefined
  // end. A false here is therefore no change.
  b->SetBroadcastEndUndefined(false);
  b->SetConfirmed(false);
  EXPECT_EQ(c.Count, 0);
  b->SetBroadcastType(btData);
  b->SetBroadcastStart(10);
  b->SetBroadcastEnd(20);
  b->SetBroadcastEndUndefined(true);
  b->SetConfirmed(true);
  EXPECT_EQ(c.Count, 5);
  b->SetBroadcastType(static_cast<TBroadcastType>(7)); // not a value: refused
  EXPECT_EQ(b->BroadcastType(), btData);
  TLKOwned<TStation> s(new TStation);
  b->SetStation(s.get()); // the reference only
  EXPECT_EQ(c.Count, 5);
  EXPECT_EQ(b->Station(), s.get());
  sub352.Reset();
}

// A broadcast made by the station is complete at once: it has a negative local id, its station and
// its context, and it is listed. Adding it marks the station as changed.
TEST_F(ModelStation, NewBroadcastIsWatchedWithNotification) {
  TBroadcast* b = S17->NewBroadcast();
  ASSERT_NE(b, nullptr);
  EXPECT_LT(b->ID(), 0);
  EXPECT_EQ(b->Station(), S17);
  EXPECT_EQ(b->Context(), static_cast<IMorvekContext*>(&Ctx));
  EXPECT_EQ(S17->BroadcastCount(), 1);
  EXPECT_TRUE(S17->Changed());
  EXPECT_TRUE(Ctx.Requests.empty());
  // Cleared so that the flag found after the deletion can only come from the loss of the
  // broadcast.
  S17->SetChanged(false);
  b->Delete(); // local: no request for its transmissions' sake is answered by the server
  EXPECT_EQ(S17->BroadcastCount(), 0);
  EXPECT_TRUE(S17->Changed()); // the station made it, so it changes with its loss
  EXPECT_TRUE(Ctx.Requests.empty());
}

// The counterpart of the test above: a broadcast that came from the server leaves the list without
// marking the station as edited. The entries behind it move up, so 514 goes from index 2 to 1.
TEST_F(ModelStation, LoadedBroadcastLeavesListWithoutNotification) {
  S17->LoadBroadcasts();
  ASSERT_EQ(S17->BroadcastCount(), 3);
  TBroadcast* b = S17->GetBroadcast(1);
  b->Free();
  ASSERT_EQ(S17->BroadcastCount(), 2);
  EXPECT_EQ(S17->GetBroadcast(0)->ID(), 512);
  EXPECT_EQ(S17->GetBroadcast(1)->ID(), 514);
  EXPECT_FALSE(S17->Changed());
}

// Clearing empties the list but frees no broadcast. The station also has to withdraw its
// destruction handlers, or the later end of a broadcast would still call a station that no longer
// lists it.
TEST_F(ModelStation, ClearBroadcastsStopsWatching) {
  S17->LoadBroadcasts();
  TBroadcast* b = S17->GetBroadcast(0);
  S17->ClearBroadcasts();
  EXPECT_EQ(S17->BroadcastCount(), 0);
  EXPECT_EQ(Ctx.Broadcasts.size(), 3u);    // alive
  EXPECT_EQ(b->OnDestruction.Count(), 1u); // only the context still watches
  // Loading the station from XML empties its list as well.
  S17->LoadBroadcasts();
  // The list must be full again at this point, or finding it empty after the load would prove
  // nothing.
  ASSERT_EQ(S17->BroadcastCount(), 3);
  TxmlDocument doc;
  doc.LoadFromString("<station><ID>17</ID></station>");
  S17->LoadFromXML(doc.Root(), &Ctx);
  EXPECT_EQ(S17->BroadcastCount(), 0);
}

// The server does not know a station with a local id, so LoadBroadcasts sends no request for it.
// It also keeps the two local broadcasts, which could not be fetched again.
TEST_F(ModelStation, LocalStationMakesNoRequest) {
  TStation* local = Ctx.Adopt(new TStation, Ctx.Stations);
  local->AssignLocalID();
  // This station was not loaded from XML, which is what otherwise stores the context, so the
  // context is set by hand.
  local->SetContext(&Ctx);
  local->NewBroadcast();
  local->NewBroadcast();
  local->LoadBroadcasts();
  EXPECT_TRUE(Ctx.Requests.empty());
  EXPECT_EQ(local->BroadcastCount(), 2);
}

// Transmissions follow the same rule as a station's broadcasts: losing a loaded one leaves the
// broadcast unmarked, and losing one made by NewTransmission sets Changed.
TEST_F(ModelStation, BroadcastTransmissionsWatching) {
  S17->LoadBroadcasts();
  TBroadcast* b = S17->GetBroadcast(0);
  b->LoadTransmissions();
  ASSERT_EQ(b->TransmissionCount(), 2);
  EXPECT_EQ(b->GetTransmission(0)->ID(), 9001);
  EXPECT_EQ(b->GetTransmission(1)->Broadcast(), b);
  EXPECT_FALSE(b->Changed());
  b->GetTransmission(0)->Delete();
  EXPECT_EQ(b->TransmissionCount(), 1);
  EXPECT_FALSE(b->Changed());

  TTransmission* t = b->NewTransmission();
  ASSERT_NE(t, nullptr);
  // A new transmission starts with the first class of the context's list, so that list has to be
  // loaded beforehand, as SetUp does.
  EXPECT_EQ(t->TransmissionClass(), Ctx.Classes.front());
  EXPECT_EQ(b->TransmissionCount(), 2);
  EXPECT_TRUE(b->Changed());
  b->SetChanged(false);
  t->Delete();
  EXPECT_EQ(b->TransmissionCount(), 1);
  EXPECT_TRUE(b->Changed());

  b->ClearTransmissions();
  EXPECT_EQ(b->TransmissionCount(), 0);
  // Two transmissions were loaded and one of them deleted, then t was added and deleted, which
  // leaves one. Clearing the list has not freed it.
  EXPECT_EQ(Ctx.Transmissions.size(), 1u);
}

// Delete first fetches the dependents on both levels and then frees from the bottom up, so that no
// child outlives its parent.
TEST_F(ModelStation, DeleteCascadesChildrenFirst) {
  S17->Delete();
  // One request for the station, one per broadcast.
  EXPECT_EQ(Ctx.Requests,
            (std::vector<std::string>{"station/17?flags=broadcasts",
                                      "broadcast/512?flags=broadcast-transmissions",
                                      "broadcast/513?flags=broadcast-transmissions",
                                      "broadcast/514?flags=broadcast-transmissions"}));
  // The names stand in the order of destruction. Only 512 has transmissions, so 9001 and 9002 go
  // before it, then 513 and 514, and the station last.
  EXPECT_EQ(Ctx.Destroyed,
            (std::vector<std::string>{"TX #9001", "TX #9002", "BCast #512", "BCast #513",
                                      "BCast #514", "The Buzzer (S28 / MV-17)"}));
  EXPECT_EQ(Ctx.GetStation(17), nullptr);
  EXPECT_TRUE(Ctx.Broadcasts.empty());
  EXPECT_TRUE(Ctx.Transmissions.empty());
  EXPECT_EQ(Ctx.Stations.size(), 2u);
}

// Deleting one broadcast takes its two transmissions with it and shortens the station's list from
// 3 to 2. The broadcast came from the server, so the station is not marked as changed.
TEST_F(ModelStation, DeleteOfBroadcastLeavesStationList) {
  S17->LoadBroadcasts();
  S17->GetBroadcast(0)->Delete();
  EXPECT_EQ(S17->BroadcastCount(), 2);
  EXPECT_EQ(Ctx.Destroyed, (std::vector<std::string>{"TX #9001", "TX #9002", "BCast #512"}));
  EXPECT_FALSE(S17->Changed());
}

// A failing request stops a deletion before anything is freed, wherever in
// the cascade it happens.
TEST_F(ModelStation, FailingRequestStopsDeletionBeforeAnyFree) {
  // The paths fail at the first request, in the middle and at the last one. In the last pass all
  // the other dependents are already loaded and must still be left alone.
  for (const char* path :
       {"station/17?flags=broadcasts", "broadcast/513?flags=broadcast-transmissions",
        "broadcast/514?flags=broadcast-transmissions"}) {
    Ctx.FailPath = path;
    EXPECT_THROW(S17->Delete(), ETestRequestFailed) << path;
    EXPECT_TRUE(Ctx.Destroyed.empty()) << path;
    // The station is still alive and listed, so the next pass can try the deletion again on the
    // same object.
    EXPECT_EQ(Ctx.GetStation(17), S17);
  }
  // With no failing path the deletion runs through. It destroys six objects: two transmissions,
  // three broadcasts and the station. A higher count would mean that the failed attempts had left
  // duplicates behind.
  Ctx.FailPath.clear();
  S17->Delete();
  EXPECT_EQ(Ctx.Destroyed.size(), 6u);
}

// Deleting a broadcast needs the context as much as loading or adding dependents does, because its
// transmissions are looked up first. The error comes before anything is freed, so b remains valid
// and its owner frees it as usual.
TEST(ModelStation2, DependentsNeedAContext) {
  TLKOwned<TStation> s(new TStation);
  try {
    s->LoadBroadcasts();
    FAIL();
  } catch (const ELKContextError& e) {
    // The ending tells the two context errors apart: "to load" stands for fetching dependents, "to
    // finalize" for reading an element.
    EXPECT_STREQ(e.what(), "TStation needs IMorvekContext to load.");
  }
  TLKOwned<TBroadcast> b(new TBroadcast);
  EXPECT_THROW(b->NewTransmission(), ELKContextError);
  EXPECT_THROW(b->Delete(), ELKContextError); // and it is still there
  EXPECT_EQ(b->ID(), 0);
}

TEST(ModelStation2, HostileStationElement) {
  TModelTestContext ctx;
  TLKOwned<TStation> s(new TStation);
  TxmlDocument doc;
  // Unknown children, nested markup, comments, a noprop element, a read-only
  // child and an Object child of a never-stored property.
  doc.LoadFromString("<station><!-- c --><ID>12</ID><Unknown><ID>5</ID></Unknown>"
                     "<Nickname>a<b>nested</b>c</Nickname><Status noprop=\"noprop\">x</Status>"
                     "<Changed>True</Changed><Template class=\"TStation\"/></station>");
  s->LoadFromXML(doc.Root(), &ctx);
  // The id is 12 and not 5, because the ID inside Unknown belongs to that element and is not
  // searched for.
  EXPECT_EQ(s->ID(), 12);
  // The content is the text of the element and of the markup nested in it, joined in order: a,
  // nested, c.
  EXPECT_EQ(s->Nickname(), "anestedc");
  // The noprop attribute takes the element out of the reading, so its x does not arrive and the
  // status stays empty.
  EXPECT_EQ(s->Status(), "");
  EXPECT_FALSE(s->Changed());
  EXPECT_EQ(s->Template(), nullptr);
}

TEST(ModelStation2, HostileBroadcastElement) {
  TModelTestContext ctx;
  // Object-valued and never-stored properties in the element are ignored; the
  // station is never created by the reader.
  TLKOwned<TBroadcast> b = ReadBroadcast(
      ctx, "<broadcast><ID>1</ID><Station class=\"TStation\"><ID>9</ID></Station>"
           "<BroadcastStart>77</BroadcastStart><Confirmed/><frequency modulation=\"AM\">"
           "-2147483648</frequency><frequency>2147483647</frequency></broadcast>");
  EXPECT_EQ(b->Station(), nullptr);
  // The start comes from the unix attribute of a Start element, so 77 in an element named after
  // the property changes nothing.
  EXPECT_EQ(b->BroadcastStart(), 0);
  ASSERT_EQ(b->FrequencyCount(), 2);
  // A frequency may be any signed 32-bit integer, negative ones included, so both ends of the
  // range are read unchanged.
  EXPECT_EQ(b->GetFrequency(0)->Frequency(), INT32_MIN);
  EXPECT_EQ(b->GetFrequency(1)->Frequency(), INT32_MAX);
}
