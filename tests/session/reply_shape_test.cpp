// Replies that parse but lack what a loader expects, from a small test
// double that answers every path with a fixed document.
#include "session/MorvekSession.h"
#include "tests/session/ReplyDouble.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

// Loads malformed or contradictory replies into a live session and checks that a refused reply
// leaves no trace in it. The fixture first fills the session with one station, 12, from good
// documents. The tests then give the double another document for a path, trigger the load that
// requests it, and compare the text of the EAPICallFailed with the expected one. After a refusal
// they look at the same session again: nickname, id, counts and lookups must be as before. A reply
// has to be set before the call that loads it, and it stays in force until the same path is set
// again.
const char* kStations =
    "<morvek><station><ID>12</ID><Nickname>Buzzer</Nickname></station></morvek>";
const char* kClasses =
    "<morvek><transmission-class><ID>1</ID><DisplayName>Five figures</DisplayName>"
    "</transmission-class></morvek>";

// Each test gets a fresh fixture, so replies and merged objects never carry over from one test to
// the next. Within a test they do, which the loops below rely on.
class ReplyShapeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The three lists have to be in place before the refresh, which turns them into the session's
    // base data. Station 12 is looked up only afterwards, as it doesn't exist until the merge.
    peer.Reply("call/listStations", kStations);
    peer.Reply("call/listTransmissionClasses", kClasses);
    peer.Reply("call/listModulations", "<morvek><m>AM</m><m>USB</m><m>AM</m></morvek>");
    session.Loader().RefreshBaseData(false);
    station = session.GetStation(12);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use station
    // without checking it for null.
    ASSERT_NE(station, nullptr);
  }
  // Turns the outcome of a load into text to compare. Only EAPICallFailed is caught, so any other
  // exception escapes and fails the test. A load that succeeds gives the fixed text at the end,
  // which matches none of the expected messages.
  std::string ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const EAPICallFailed& e) {
      return e.what();
    }
    return "(no EAPICallFailed)";
  }

  // The order of these members matters: peer is built before session and destroyed after it, so
  // the address callback never reaches a double that is gone.
  ReplyDouble peer;
  TMorvekSession session{nullptr, [this] { return peer.BaseURL(); }};
  // Points at an object the session holds. It is good only until that station is deleted.
  TStation* station = nullptr;
};

TEST_F(ReplyShapeTest, ModulationsKeepOrderAndDuplicates) {
  EXPECT_EQ(session.Modulations(), (std::vector<std::string>{"AM", "USB", "AM"}));
}

// No reply is set for station/12 here, so the double's answer parses but has no station in it.
// That must count as a failed call, not as a station without values.
TEST_F(ReplyShapeTest, MissingElementNamesTheCallAndChangesNothing) {
  station->SetNickname("Local");
  // Clears the mark left by the edit, so that the station is reloaded as an unchanged one. The
  // entries are counted after this, so the later comparison covers the reload alone.
  station->SetChanged(false);
  const size_t entries = session.Transaction().size();
  EXPECT_EQ(ErrorOf([&] { session.Loader().ReloadObject(station); }),
            "API call station/12 failed: the reply holds no \"station\" element.");
  EXPECT_EQ(station->Nickname(), "Local");
  EXPECT_EQ(session.Transaction().size(), entries);

  EXPECT_EQ(ErrorOf([&] { station->LoadBroadcasts(); }),
            "API call station/12 failed: the reply holds no \"station\" element.");
  EXPECT_EQ(session.Broadcasts().Count(), 0u);
}

TEST_F(ReplyShapeTest, BrokenReplyIsAFailedCallNotAHalfLoad) {
  // The document breaks off inside the nickname, after a complete ID. A loader that applied values
  // while still reading could leave "Half" behind.
  peer.Reply("station/12", "<morvek><station><ID>12</ID><Nickname>Half");
  std::string message = ErrorOf([&] { session.Loader().ReloadObject(station); });
  EXPECT_THAT(message,
              HasSubstr("API call station/12 failed: the reply is not a valid XML document"));
  EXPECT_EQ(station->Nickname(), "Buzzer");
}

// A list is read an element at a time: a fault near its end must still
// fail the call before any element of it is merged.
TEST_F(ReplyShapeTest, ListBrokenNearItsEndMergesNoneOfIt) {
  // Both elements would show if merged: the first renames the held station 12, the second adds a
  // station 13.
  const std::string good =
      "<morvek><station><ID>12</ID><Nickname>Changed</Nickname></station>"
      "<station><ID>13</ID><Nickname>New</Nickname></station>";
  // Three faults that come after good elements: a document cut short, a processing instruction,
  // and a second root after a complete document. The last is found only by reading on past the
  // closing tag of the first root.
  for (const std::string& tail :
       {std::string("<station><ID>14</ID><Nickname>Half"),
        std::string("<station><ID>14</ID><?pi x?></station></morvek>"),
        std::string("<station><ID>14</ID></station></morvek><morvek/>")}) {
    peer.Reply("call/listStations", good + tail);
    EXPECT_THAT(ErrorOf([&] { session.Loader().RefreshBaseData(false); }),
                HasSubstr("API call call/listStations failed: the reply is not a valid XML "
                          "document"))
        << tail;
    EXPECT_EQ(station->Nickname(), "Buzzer") << tail;
    EXPECT_EQ(session.GetStation(13), nullptr) << tail;
    EXPECT_EQ(session.Stations().Count(), 1u) << tail;
  }
}

// A missing broadcast list means an empty one and the load succeeds, unlike a missing station
// element, which fails the call.
TEST_F(ReplyShapeTest, StationWithoutBroadcastListHasNoBroadcasts) {
  peer.Reply("station/12", "<morvek><station><ID>12</ID></station></morvek>");
  station->LoadBroadcasts();
  EXPECT_EQ(station->BroadcastCount(), 0);
}

// A list is taken whole or not at all: an element that names no server id,
// or one already named, refuses the list before any element is merged,
// wherever it stands; so does it in a station's broadcasts.
TEST_F(ReplyShapeTest, AListWithABadIdMergesNoneOfIt) {
  // The ids are picked to catch lenient parsing. 4294967308 is 2^32 + 12, so cut to 32 bits it
  // would pass for station 12, and "12a" would too if reading stopped at the first letter. In the
  // last case "id" and "ID" count as the same name, which makes two.
  const struct {
    const char* Last; // the last element's ID children
    const char* Error;
  } cases[] = {
      {"", "element 3 of the list has no \"ID\"."},
      {"<ID>-4</ID>", "element 3 of the list has the id \"-4\", which is no server id."},
      {"<ID>0</ID>", "element 3 of the list has the id \"0\", which is no server id."},
      {"<ID>4294967308</ID>",
       "element 3 of the list has the id \"4294967308\", which is no server id."},
      {"<ID>12a</ID>", "element 3 of the list has the id \"12a\", which is no server id."},
      {"<ID>13</ID>", "the list holds the id 13 twice."},
      {"<id>14</id><ID>15</ID>", "a reply element holds 2 \"ID\" elements."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Last);
    const std::string good = "<station><ID>12</ID><Nickname>Changed</Nickname></station>"
                             "<station><ID>13</ID><Nickname>New</Nickname></station>";
    // The bad element comes third, after two that could be merged, hence "element 3" in the
    // messages.
    const std::string bad = std::string("<station>") + c.Last + "<Nickname>Bad</Nickname></station>";
    peer.Reply("call/listStations", "<morvek>" + good + bad + "</morvek>");
    EXPECT_EQ(ErrorOf([&] { session.Loader().RefreshBaseData(false); }),
              std::string("API call call/listStations failed: ") + c.Error);
    EXPECT_EQ(station->Nickname(), "Buzzer");
    EXPECT_EQ(session.GetStation(13), nullptr);
    EXPECT_EQ(session.Stations().Count(), 1u);

    peer.Reply("station/12", "<morvek><station><ID>12</ID><broadcasts>"
                             "<broadcast><ID>40</ID></broadcast><broadcast>" +
                                 std::string(c.Last) + "</broadcast></broadcasts></station></morvek>");
    // Among the broadcasts 13 would be a new and valid id, since the other one is 40. To have a
    // duplicate here as well, the reply names 40 twice.
    if (std::string(c.Last) == "<ID>13</ID>") // twice here too
      peer.Reply("station/12", "<morvek><station><ID>12</ID><broadcasts><broadcast><ID>40</ID>"
                               "</broadcast><broadcast><ID>40</ID></broadcast></broadcasts>"
                               "</station></morvek>");
    // Only the start of the message is compared, because the bad element is second in this list
    // and third in the other.
    EXPECT_THAT(ErrorOf([&] { station->LoadBroadcasts(); }), HasSubstr("API call station/12 failed: "));
    EXPECT_EQ(session.Broadcasts().Count(), 0u);
    EXPECT_EQ(station->BroadcastCount(), 0);
  }
  // A station's broadcasts hold broadcasts only: one of another kind would
  // leave the broadcast it stands for as it was.
  peer.Reply("station/12", "<morvek><station><ID>12</ID><broadcasts><broadcast><ID>40</ID>"
                           "</broadcast><station><ID>41</ID></station></broadcasts></station>"
                           "</morvek>");
  EXPECT_EQ(ErrorOf([&] { station->LoadBroadcasts(); }),
            "API call station/12 failed: the list of broadcast elements holds a \"station\".");
  EXPECT_EQ(session.Broadcasts().Count(), 0u);

  // A good list after all of them merges as ever.
  peer.Reply("call/listStations", "<morvek><station><ID>12</ID><Nickname>Changed</Nickname>"
                                  "</station><station><ID>13</ID></station></morvek>");
  session.Loader().RefreshBaseData(false);
  // The pointer taken in SetUp shows the new nickname, so a merge updates the held object in
  // place.
  EXPECT_EQ(station->Nickname(), "Changed");
  EXPECT_NE(session.GetStation(13), nullptr);
}

} // namespace

namespace {

// ---------------------------------------------------------------------------
// Ids: an object is always filed under the id it holds.

TEST_F(ReplyShapeTest, AListElementWithTwoIdsIsRefusedAndFilesNothing) {
  peer.Reply("call/listStations",
             "<morvek><station><ID>12</ID><Nickname>Buzzer</Nickname></station>"
             "<station><ID>5</ID><ID>7</ID><Nickname>Twin</Nickname></station>"
             "</morvek>");
  EXPECT_EQ(ErrorOf([&] { session.Loader().RefreshBaseData(false); }),
            "API call call/listStations failed: a reply element holds 2 \"ID\" elements.");
  // Both ids are looked up, since an object filed under 5 but holding 7 could be reached by one
  // and removed by the other.
  EXPECT_EQ(session.Stations().Find(5), nullptr);
  EXPECT_EQ(session.Stations().Find(7), nullptr);
  EXPECT_EQ(session.Stations().Count(), 1u);

  // What used to read freed memory: delete, then refresh again.
  peer.Reply("station/12", "<morvek><station><ID>12</ID></station></morvek>");
  // From here on station is not used again; the checks go through the session's list. One station
  // remains at the end: 12 is deleted and 5 is new.
  station->Delete();
  peer.Reply("call/listStations", "<morvek><station><ID>5</ID></station></morvek>");
  session.Loader().RefreshBaseData(false);
  EXPECT_EQ(session.Stations().Count(), 1u);
  EXPECT_EQ(session.Stations().Find(5)->ID(), 5);
  EXPECT_EQ(session.Stations().Find(12), nullptr);
}

TEST_F(ReplyShapeTest, AReloadAnsweringForAnotherObjectIsRefused) {
  peer.Reply("station/12",
             "<morvek><station><ID>6</ID><Nickname>Impostor</Nickname></station></morvek>");
  EXPECT_EQ(ErrorOf([&] { session.Loader().ReloadObject(station); }),
            "API call station/12 failed: the reply answers with station 6 instead of 12.");
  EXPECT_EQ(station->ID(), 12);
  EXPECT_EQ(station->Nickname(), "Buzzer");
  // The same pointer must still be filed under 12. Had the id been taken over, the object would
  // hold 6 while its entry said 12.
  EXPECT_EQ(session.GetStation(12), station);
  EXPECT_EQ(session.GetStation(6), nullptr);

  // An id marked noprop is not read, so it cannot disagree.
  peer.Reply("station/12", "<morvek><station><ID noprop=\"noprop\">6</ID><Nickname>Real</Nickname>"
                           "</station></morvek>");
  // The mark covers the ID element alone: the nickname beside it is still read.
  session.Loader().ReloadObject(station);
  EXPECT_EQ(station->ID(), 12);
  EXPECT_EQ(station->Nickname(), "Real");
}

// The station's own id is fine here; the doubled one sits a level down, in a broadcast, and still
// fails the whole call.
TEST_F(ReplyShapeTest, ADependentWithTwoIdsIsRefused) {
  peer.Reply("station/12", "<morvek><station><ID>12</ID><broadcasts>"
                           "<broadcast><ID>40</ID><id>41</id></broadcast>"
                           "</broadcasts></station></morvek>");
  EXPECT_EQ(ErrorOf([&] { station->LoadBroadcasts(); }),
            "API call station/12 failed: a reply element holds 2 \"ID\" elements.");
  EXPECT_EQ(session.Broadcasts().Count(), 0u);
  EXPECT_EQ(station->BroadcastCount(), 0);
}

TEST_F(ReplyShapeTest, TransmissionsAreReadBareOrWrapped) {
  peer.Reply("station/12", "<morvek><station><ID>12</ID><broadcasts>"
                           "<broadcast><ID>40</ID></broadcast><broadcast><ID>41</ID></broadcast>"
                           "</broadcasts></station></morvek>");
  station->LoadBroadcasts();
  ASSERT_EQ(station->BroadcastCount(), 2);
  // As children of the broadcast, or wrapped like a station's broadcasts.
  peer.Reply("broadcast/40", "<morvek><broadcast><ID>40</ID><transmission><ID>100</ID>"
                             "</transmission></broadcast></morvek>");
  peer.Reply("broadcast/41", "<morvek><broadcast><ID>41</ID><transmissions>"
                             "<transmission><ID>101</ID></transmission>"
                             "<transmission><ID>102</ID></transmission>"
                             "</transmissions></broadcast></morvek>");
  // Indexed by the broadcast's position in the station, which follows the reply: 0 is broadcast 40
  // with its bare transmission, 1 is broadcast 41 with the wrapped two.
  const std::vector<std::vector<int32_t>> expected = {{100}, {101, 102}};
  for (int i = 0; i < 2; ++i) {
    TBroadcast* broadcast = station->GetBroadcast(i);
    broadcast->LoadTransmissions();
    std::vector<int32_t> ids;
    for (int t = 0; t < broadcast->TransmissionCount(); ++t)
      ids.push_back(broadcast->GetTransmission(t)->ID());
    EXPECT_EQ(ids, expected[static_cast<size_t>(i)]) << broadcast->ToString();
  }
  // Bare among the broadcast's values, an element with an id of another
  // kind stands where a transmission should: the list is refused whole,
  // and the transmission it held stays as it was.
  TBroadcast* broadcast = station->GetBroadcast(0);
  // Type has no id and passes as a plain value, while the station has one and is refused. Its id,
  // 100, is that of the transmission already held, and the new 103 stands before it, so a partial
  // merge would show in the checks below.
  peer.Reply("broadcast/40", "<morvek><broadcast><ID>40</ID><Type>data</Type><transmission>"
                             "<ID>103</ID></transmission><station><ID>100</ID></station>"
                             "</broadcast></morvek>");
  // This broadcast's transmissions were loaded above, yet loading them again asks the server
  // again, which is how the new reply is reached.
  EXPECT_EQ(ErrorOf([&] { broadcast->LoadTransmissions(); }),
            "API call broadcast/40 failed: the \"broadcast\" element holds a \"station\" with "
            "an id among its transmission elements.");
  ASSERT_EQ(broadcast->TransmissionCount(), 1);
  EXPECT_EQ(broadcast->GetTransmission(0)->ID(), 100);
  EXPECT_EQ(session.Transmissions().Find(103), nullptr);
}

} // namespace
