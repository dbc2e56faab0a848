// The API session against the sandbox server over loopback.
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxTls.h"
#include "model/libMorvek.h"
#include "session/MorvekSession.h"
#include "tests/session/transport/SilentPeer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using morvek::sandbox::Fault;
using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// The status goes out with its usual reason and an "(injected)" mark, as the expected messages
// below show: WithStatus(503) makes the client report "503 Service Unavailable (injected)".
Fault WithStatus(int status) {
  Fault f;
  f.status = status;
  return f;
}
// The cut falls in the body, after the status line has gone out. A GET that gets 10 bytes of a
// longer body fails as a connectivity problem, while the import cut after 3 bytes still shows
// status 200 and the text "Imp".
Fault CutAfter(size_t bytes) {
  Fault f;
  f.cutAfter = bytes;
  return f;
}
// Unlike WithStatus, this fault lets the transfer itself succeed. The call then fails while its
// reply is parsed, so the message names the invalid XML instead of a status.
Fault NotXml() {
  Fault f;
  f.notXml = true;
  return f;
}

// Returned by value, so a test can put its own user, password or TLS files into its copy without
// changing what the other tests get.
SandboxOptions FastOptions() {
  SandboxOptions o;
  // The tests look for stations, broadcasts and transmissions that are already there. Without
  // seeded rows the lookups through Value and First() would have nothing to return.
  o.seed = true;
  o.passwordIterations = 1000; // login speed, not security, matters here
  return o;
}

// GoogleTest builds a new fixture for each test, so faults, edits and uploads in one test do not
// reach the next. Tests compare two views of the same data: what the session holds, and what Count
// and Value read from the server's database by SQL, past the session.
class SessionTest : public ::testing::Test {
protected:
  // The session gets a function for the address, not a string. It reads the server member through
  // this, so the server has to exist for as long as the session may call it.
  void SetUp() override {
    server = std::make_unique<SandboxServer>(FastOptions());
    server->Start();
    session = std::make_unique<TMorvekSession>(nullptr, [this] { return server->BaseURL(); });
  }
  // The login has to come first: without a session id the server answers the list calls with 403,
  // as the first login test shows.
  void LoginAndRefresh() {
    session->Login("demo", "demo");
    session->Loader().RefreshBaseData(false);
  }
  // Reads the first column of the first row, which suits count(*) because that yields a row even
  // when nothing matches. Text that is not a number makes std::stoll throw, which fails the test.
  int64_t Count(const std::string& sql, const std::vector<std::string>& params = {}) {
    return std::stoll(server->Query(sql, params).at(0).at(0));
  }
  // A query without a match has no first row, so at(0) throws and the test fails there instead of
  // comparing against an empty string.
  std::string Value(const std::string& sql, const std::vector<std::string>& params = {}) {
    return server->Query(sql, params).at(0).at(0);
  }
  // The first station (by id) that has broadcasts with transmissions.
  TStation* StationWithTransmissions() {
    // The inner join leaves out broadcasts that have no transmissions, and the ordering makes the
    // choice the same on each run. The session must have loaded its stations before this, because
    // GetStation returns null for an id it does not hold.
    std::string id = Value("SELECT b.station_id FROM broadcasts b JOIN transmissions t ON "
                           "t.broadcast_id = b.id ORDER BY b.station_id LIMIT 1");
    return session->GetStation(std::stoi(id));
  }
  // Loads the station's broadcasts but leaves their transmissions unloaded. That is why it asks
  // the database, not the broadcast, how many there are, and why callers run LoadTransmissions
  // themselves. Returns null when no broadcast qualifies; the station itself must not be null.
  TBroadcast* BroadcastWithTransmissions(TStation* station) {
    station->LoadBroadcasts();
    for (int i = 0; i < station->BroadcastCount(); ++i) {
      TBroadcast* b = station->GetBroadcast(i);
      if (Count("SELECT count(*) FROM transmissions WHERE broadcast_id = ?",
                {std::to_string(b->ID())}) > 0)
        return b;
    }
    return nullptr;
  }
  // Turns a thrown error into text that matchers can check. When nothing is thrown, the fixed text
  // "(no error)" makes an expected message fail to match, so a missing exception cannot go
  // unnoticed.
  std::string ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "(no error)";
  }

  // Members are destroyed in reverse order, so the session goes before the server whose address
  // its function reads. Swapping these two lines would reverse that.
  std::unique_ptr<SandboxServer> server;
  std::unique_ptr<TMorvekSession> session;
};

// ---------------------------------------------------------------------------
// Login

TEST_F(SessionTest, LoginKeepsTheTrimmedIdAndSendsItOnlyAfterwards) {
  // The call without a login still reaches the server and is refused there with 403. The check
  // after it shows that the request carried no session header at all, not an empty one.
  EXPECT_THAT(ErrorOf([&] { session->APIGet("call/listStations"); }),
              StartsWith("API call call/listStations failed: 403"));
  EXPECT_FALSE(server->LastRequestHeader("call/listStations", "X-API-Session").has_value());

  session->Login("demo", "demo");
  ASSERT_FALSE(session->SessionID().empty());
  // MatchesRegex has to match the whole string, so a single blank or line end anywhere in the id,
  // including at its end, fails the test. The id is later sent as a header value.
  EXPECT_THAT(session->SessionID(), MatchesRegex("[^ \t\r\n]+"));
  session->APIGet("call/listStations");
  EXPECT_EQ(server->LastRequestHeader("call/listStations", "X-API-Session"), session->SessionID());
}

TEST_F(SessionTest, RefusedLoginClearsTheIdAndNeverShowsThePassword) {
  // This first login must succeed so that there is an id to clear. Otherwise the empty id expected
  // at the end would prove nothing.
  session->Login("demo", "demo");
  std::string message = ErrorOf([&] { session->Login("demo", "Wr0ngPassw0rd"); });
  EXPECT_THAT(message, StartsWith("Could not login: failed"));
  EXPECT_THAT(message, EndsWith("."));
  EXPECT_THAT(message, Not(HasSubstr("Wr0ngPassw0rd")));
  EXPECT_TRUE(session->SessionID().empty());
}

TEST(SessionLogin, NamesAndPasswordsAreUrlEncoded) {
  SandboxOptions o = FastOptions();
  // These characters have a meaning of their own in URL parameters. Sent raw, "&user=x" would
  // start a second parameter, "+" and "%20" would be read as blanks, and "#" would end the query.
  // The accented letters add bytes outside ASCII.
  o.demoUser = "dé mo&user=x";
  o.demoPassword = "p ä%20+&pass=y#";
  SandboxServer server(o);
  server.Start();
  TMorvekSession session(nullptr, [&] { return server.BaseURL(); });
  session.Login(o.demoUser, o.demoPassword);
  EXPECT_FALSE(session.SessionID().empty());
  // A shortened password, here the first three characters of the real one, must be refused. This
  // shows that the login above succeeded because the password arrived whole.
  EXPECT_THROW(session.Login(o.demoUser, "p ä"), ELoginFailed);
}

// ---------------------------------------------------------------------------
// Refresh

TEST_F(SessionTest, RefreshLoadsTheBaseDataSetOnce) {
  // The handler is in place before the first load so that it counts the additions of that load
  // too. The number is compared after the second refresh, where a station added twice would push
  // it above the number of rows.
  int added = 0;
  TLKSubscription addedWatch = session->OnNodeAdded.Add(
      [&](TLKBaseEditable*, TLKBaseObject*) { ++added; }, TStation::StaticClass());
  LoginAndRefresh();
  const auto stations = Count("SELECT count(*) FROM stations");
  EXPECT_EQ(static_cast<int64_t>(session->Stations().Count()), stations);
  EXPECT_EQ(static_cast<int64_t>(session->TransmissionClasses().Count()),
            Count("SELECT count(*) FROM transmission_classes"));
  std::vector<std::string> modulations;
  for (auto& row : server->Query("SELECT name FROM modulations ORDER BY position"))
    modulations.push_back(row[0]);
  // Comparing whole vectors checks the order as well as the names. The session has to keep the
  // server's order by position.
  EXPECT_EQ(session->Modulations(), modulations);
  TTransmissionClass* cls = session->TransmissionClasses().First();
  ASSERT_NE(cls, nullptr);
  const int tables = cls->TableCount();
  EXPECT_GT(tables, 0);

  // The second refresh has to merge into the objects already held. The class pointer from before
  // is used again on the next line and must still be valid, with its table count unchanged.
  session->Loader().RefreshBaseData(false);
  EXPECT_EQ(cls->TableCount(), tables) << "a refresh does not list a class's tables twice";
  EXPECT_EQ(static_cast<int64_t>(session->Stations().Count()), stations);
  EXPECT_EQ(added, stations);
  // Loads are not edits: nothing to upload.
  EXPECT_TRUE(session->Transaction().empty());
  for (TStation* s : session->Stations().Items())
    EXPECT_FALSE(s->Changed());
}

TEST_F(SessionTest, LocalChangesWinAndServerChangesArriveOnRefresh) {
  LoginAndRefresh();
  // Two different stations are needed, so that one refresh shows both outcomes: the one with a
  // local edit keeps it, and the one without takes the server's value.
  auto it = session->Stations().Items().begin();
  TStation* edited = *it++;
  TStation* untouched = *it;
  edited->SetNickname("Local name");

  // Another editor changes both stations on the server.
  TMorvekSession other(nullptr, [this] { return server->BaseURL(); });
  // The second session logs in by itself and uploads, so its changes reach the database without
  // passing through the session under test. Station A then differs in three places: here, on the
  // server, and in what was first loaded.
  other.Login("demo", "demo");
  other.Loader().RefreshBaseData(false);
  other.GetStation(edited->ID())->SetNickname("Server name A");
  other.GetStation(untouched->ID())->SetNickname("Server name B");
  other.Uploader().UploadTransaction();

  // The subscription names no class, so the handler picks out the one station itself. It is set up
  // after the local edit, which means that what it counts comes from the refresh below.
  int changes = 0;
  TLKSubscription changesWatch = session->OnNodeChanged.Add(
      [&](TLKBaseEditable*, TLKBaseObject* o) { changes += o == untouched; }, nullptr);
  session->Loader().RefreshBaseData(false);
  EXPECT_EQ(edited->Nickname(), "Local name");
  EXPECT_TRUE(edited->Changed());
  EXPECT_EQ(untouched->Nickname(), "Server name B");
  EXPECT_FALSE(untouched->Changed());
  EXPECT_GT(changes, 0) << "views see the change of a loaded object";
  // The one entry left belongs to the locally edited station. Values merged from the server must
  // not be recorded as edits, or the next upload would send them back.
  ASSERT_EQ(session->Transaction().size(), 1u);
  EXPECT_EQ(session->Transaction().FindUpdateEntry(untouched), nullptr);
}

TEST_F(SessionTest, LoadDropsAnUpdateEntryOfAnUnchangedObject) {
  LoginAndRefresh();
  TStation* station = session->Stations().First();
  std::string original = station->Nickname();
  station->SetNickname("Edited");
  // This leaves an update entry for an object whose changed flag is off. The load decides by that
  // flag: it takes the server's values because the flag is clear, and must then drop the leftover
  // entry.
  station->SetChanged(false); // an editor's roll-back clears the flag first
  ASSERT_NE(session->Transaction().FindUpdateEntry(station), nullptr);
  session->Loader().RefreshBaseData(false);
  EXPECT_EQ(station->Nickname(), original);
  EXPECT_EQ(session->Transaction().FindUpdateEntry(station), nullptr);
  EXPECT_TRUE(session->Transaction().empty());
}

// ---------------------------------------------------------------------------
// Broadcasts, transmissions, deleted marks, reload

TEST_F(SessionTest, LoadsBroadcastsAndTransmissionsOnce) {
  LoginAndRefresh();
  TStation* station = StationWithTransmissions();
  ASSERT_NE(station, nullptr);
  TBroadcast* broadcast = BroadcastWithTransmissions(station);
  ASSERT_NE(broadcast, nullptr);
  EXPECT_EQ(station->BroadcastCount(), Count("SELECT count(*) FROM broadcasts WHERE station_id = ?",
                                             {std::to_string(station->ID())}));
  EXPECT_EQ(broadcast->Station(), station);
  EXPECT_EQ(broadcast->FrequencyCount(),
            Count("SELECT count(*) FROM frequencies WHERE broadcast_id = ?",
                  {std::to_string(broadcast->ID())}));

  broadcast->LoadTransmissions();
  const int64_t expected = Count("SELECT count(*) FROM transmissions WHERE broadcast_id = ?",
                                 {std::to_string(broadcast->ID())});
  EXPECT_EQ(broadcast->TransmissionCount(), expected);
  TTransmission* tx = broadcast->GetTransmission(0);
  EXPECT_EQ(tx->Broadcast(), broadcast);
  ASSERT_NE(tx->TransmissionClass(), nullptr);
  EXPECT_EQ(tx->GroupCount(), Count("SELECT count(*) FROM tx_groups WHERE transmission_id = ?",
                                    {std::to_string(tx->ID())}));

  // The totals cover the whole session, not just this station, so a duplicate created by the
  // second load would show even if the station's or broadcast's own list did not contain it.
  const size_t broadcasts = session->Broadcasts().Count(),
               transmissions = session->Transmissions().Count();
  station->LoadBroadcasts();
  broadcast->LoadTransmissions();
  EXPECT_EQ(session->Broadcasts().Count(), broadcasts);
  EXPECT_EQ(session->Transmissions().Count(), transmissions);
  EXPECT_TRUE(session->Transaction().empty());
}

TEST_F(SessionTest, ChangedBroadcastIsNotOverwrittenByALoad) {
  LoginAndRefresh();
  TStation* station = StationWithTransmissions();
  station->LoadBroadcasts();
  TBroadcast* b = station->GetBroadcast(0);
  // Flipping the flag guarantees a value that differs from the server's. A load that overwrote the
  // object would turn it back and so be noticed, whichever value the seed data holds.
  b->SetConfirmed(!b->Confirmed());
  const bool local = b->Confirmed();
  station->LoadBroadcasts();
  EXPECT_EQ(b->Confirmed(), local);
  EXPECT_TRUE(b->Changed());
  EXPECT_NE(session->Transaction().FindUpdateEntry(b), nullptr);
}

TEST_F(SessionTest, DeletedTransmissionStaysAwayUntilItsEntryIsRolledBack) {
  LoginAndRefresh();
  TBroadcast* broadcast = BroadcastWithTransmissions(StationWithTransmissions());
  broadcast->LoadTransmissions();
  const int before = broadcast->TransmissionCount();
  TTransmission* tx = broadcast->GetTransmission(0);
  const int32_t id = tx->ID();
  tx->Delete();
  EXPECT_EQ(broadcast->TransmissionCount(), before - 1);
  // The entry is looked up by class and id, since the object itself has left the session. The id
  // therefore has to be read before Delete.
  TTransactionDelete* entry = session->Transaction().FindDeleteEntry(TTransmission::StaticClass(), id);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Description(), "Delete transmission object with id " + std::to_string(id));

  // The server still has this transmission, as nothing has been uploaded, and would deliver it
  // again. While the deletion is pending the load must leave it out.
  broadcast->LoadTransmissions();
  EXPECT_EQ(broadcast->TransmissionCount(), before - 1);
  EXPECT_EQ(session->Transmissions().Find(id), nullptr);

  session->Tracker().RollbackEntry(entry);
  EXPECT_TRUE(session->Transaction().empty());
  // With the entry rolled back nothing holds the transmission off any more, so the next load
  // brings it in and the count returns to what it was before the deletion.
  broadcast->LoadTransmissions();
  EXPECT_EQ(broadcast->TransmissionCount(), before);
}

TEST_F(SessionTest, DeletedStationDoesNotReturnWithARefreshWhileItsDeletionIsPending) {
  LoginAndRefresh();
  TStation* station = session->Stations().First();
  // The id is saved before the deletion. From there on the test reaches the station, its entry and
  // its return through this number alone, not through the pointer.
  const int32_t id = station->ID();
  station->Delete();
  session->Loader().RefreshBaseData(false);
  EXPECT_EQ(session->GetStation(id), nullptr);
  session->Tracker().RollbackEntry(
      session->Transaction().FindDeleteEntry(TStation::StaticClass(), id));
  session->Loader().RefreshBaseData(false);
  EXPECT_NE(session->GetStation(id), nullptr);
}

// Rolling back the deletion of what went with a station (a broadcast, a
// transmission) rolls back what the server's deletion would take it along
// with, and so the whole deletion of the station, as one step; what was
// deleted on its own before stays deleted.
TEST_F(SessionTest, RollingBackWhatWentWithAStationRollsBackTheStationsDeletion) {
  LoginAndRefresh();
  TStation* station = StationWithTransmissions();
  const int32_t id = station->ID();
  TBroadcast* b = BroadcastWithTransmissions(station);
  ASSERT_NE(b, nullptr);
  b->LoadTransmissions();
  ASSERT_GT(station->BroadcastCount(), 1);
  // Picks a broadcast other than b. It is deleted on its own first, so that the rollback below has
  // something it must leave alone. This needs at least two broadcasts, which the line above
  // asserts.
  TBroadcast* alone = station->GetBroadcast(0) == b ? station->GetBroadcast(1) : station->GetBroadcast(0);
  const int32_t aloneID = alone->ID(), bid = b->ID(), tid = b->GetTransmission(0)->ID();
  {
    // Each scope makes one history step. With the two deletions in separate steps, the broadcast's
    // own deletion stays apart from the station's.
    TMorvekHistory::TScope step(session->History(), "");
    alone->Delete();
  }
  {
    TMorvekHistory::TScope step(session->History(), "");
    station->Delete();
  }
  // The transaction written as text is the reference for the undo: after it, the document must
  // equal this one exactly, including the order of the entries.
  const std::string deleted = session->Transaction().WriteDocument();
  // The rollback starts from the transmission and works outwards. Parents lists what had to come
  // back with it, nearest first: index 0 is the broadcast and index 1 the station.
  const TChangeTracker::TRolledBack back =
      session->Tracker().RollbackDeletion(TTransmission::StaticClass(), tid);
  // Closes the step the rollback was recorded in, so that the Undo below takes back the rollback
  // alone and leaves both deletions in place.
  session->History().EndStep();
  ASSERT_EQ(back.Parents.size(), 2u) << "its broadcast, and the station";
  EXPECT_EQ(back.Parents[1].ID, id);
  EXPECT_EQ(session->Transaction().size(), 1u) << "only the broadcast deleted on its own";
  EXPECT_NE(session->Transaction().FindDeleteEntry(TBroadcast::StaticClass(), aloneID), nullptr);
  session->History().Undo();
  EXPECT_EQ(session->Transaction().WriteDocument(), deleted);
  session->History().Redo();
  // The redo changes the transaction again, and the refresh and load then fetch the objects. The
  // broadcast deleted on its own stays away because its entry is still pending.
  session->Loader().RefreshBaseData(false);
  ASSERT_NE(session->GetStation(id), nullptr);
  session->GetStation(id)->LoadBroadcasts();
  EXPECT_EQ(session->Broadcasts().Find(aloneID), nullptr);
  EXPECT_NE(session->Broadcasts().Find(bid), nullptr);
}

TEST_F(SessionTest, ReloadRestoresTheServersCopyAndDropsTheEntry) {
  LoginAndRefresh();
  TStation* station = session->Stations().First();
  const std::string original = station->Nickname();
  station->SetNickname("Throw me away");
  TTransactionUpdate* entry = session->Transaction().FindUpdateEntry(station);
  ASSERT_NE(entry, nullptr);
  // Counts transaction nodes leaving, not model objects. Rolling back one entry must announce
  // exactly one removal, so that views listing the entries stay in step.
  int removed = 0;
  TLKSubscription removedWatch = session->OnNodeRemoved.Add(
      [&](TLKBaseEditable*, TLKBaseObject*) { ++removed; }, TTransactionNode::StaticClass());
  session->Tracker().RollbackEntry(entry);
  EXPECT_EQ(station->Nickname(), original);
  EXPECT_FALSE(station->Changed());
  EXPECT_TRUE(session->Transaction().empty());
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(session->GetStation(station->ID()), station) << "same identity after a reload";
}

TEST_F(SessionTest, ReloadBringsBackTheServersCopyOfEveryKind) {
  LoginAndRefresh();
  TBroadcast* broadcast = BroadcastWithTransmissions(StationWithTransmissions());
  broadcast->LoadTransmissions();
  TTransmission* tx = broadcast->GetTransmission(0);
  TTransmissionClass* cls = session->TransmissionClasses().First();

  const bool confirmed = broadcast->Confirmed();
  const int frequencies = broadcast->FrequencyCount();
  broadcast->SetConfirmed(!confirmed);
  // Adding a frequency changes the broadcast's list of children, not just a plain value. The
  // reload has to rebuild that list, and merging into it would leave one frequency too many.
  broadcast->NewFrequency();
  const std::string remarks = tx->Remarks();
  const int groups = tx->GroupCount();
  tx->SetRemarks("local remark");
  // Moves the first group to the last place; with three groups, index 0 goes to index 2. With a
  // single group the move has no effect, but the new remark still marks the transmission as
  // changed.
  tx->MoveGroup(0, groups - 1);
  const std::string name = cls->DisplayName();
  const int tables = cls->TableCount();
  cls->SetDisplayName("local name");

  // The class comes last, after the transmission that may refer to it. The transmission's pointer
  // is checked further down, so reloading the class must refill the same object and not replace
  // it.
  for (TMorvekObject* o : std::initializer_list<TMorvekObject*>{broadcast, tx, cls}) {
    session->Loader().ReloadObject(o);
    EXPECT_FALSE(o->Changed()) << o->ToString();
    EXPECT_EQ(session->Transaction().FindUpdateEntry(o), nullptr) << o->ToString();
  }
  EXPECT_EQ(broadcast->Confirmed(), confirmed);
  EXPECT_EQ(broadcast->FrequencyCount(), frequencies);
  EXPECT_EQ(tx->Remarks(), remarks);
  EXPECT_EQ(tx->GroupCount(), groups);
  EXPECT_EQ(tx->TransmissionClass(), session->GetTransmissionClass(tx->ClassID()));
  EXPECT_EQ(cls->DisplayName(), name);
  EXPECT_EQ(cls->TableCount(), tables) << "tables are read again in place";
  EXPECT_TRUE(session->Transaction().empty());
  // Same identities, same places.
  EXPECT_EQ(session->Transmissions().Find(tx->ID()), tx);
  EXPECT_EQ(session->Broadcasts().Find(broadcast->ID()), broadcast);
}

TEST_F(SessionTest, RollingBackTheEntryOfALocalObjectKeepsIt) {
  LoginAndRefresh();
  TStation* local = session->NewStation();
  local->SetNickname("Only here");
  TTransactionUpdate* entry = session->Transaction().FindUpdateEntry(local);
  ASSERT_NE(entry, nullptr);
  // An update is rolled back by reading the server's copy, and a local station has none. The
  // refusal must come before anything is altered, so the entry, the nickname and the changed flag
  // are checked afterwards.
  EXPECT_THROW(session->Tracker().RollbackEntry(entry), ELocalReloadAttempted);
  EXPECT_EQ(session->Transaction().FindUpdateEntry(local), entry);
  EXPECT_EQ(session->Transaction().size(), 1u);
  EXPECT_EQ(local->Nickname(), "Only here");
  EXPECT_TRUE(local->Changed());
}

TEST_F(SessionTest, ReloadOfALocalObjectIsRefusedBeforeAnyRequest) {
  LoginAndRefresh();
  TStation* local = session->NewStation();
  // Clearing the log means that the count at the end covers just the two reload attempts. Zero
  // requests shows that the refusal is decided locally.
  server->ResetRequestLog();
  EXPECT_THAT(ErrorOf([&] { session->Loader().ReloadObject(local); }),
              "Cannot reload object from database which was created locally.");
  EXPECT_THROW(session->Loader().ReloadObject(local), ELocalReloadAttempted);
  EXPECT_EQ(server->RequestCount("station/" + std::to_string(local->ID())), 0);
}

// ---------------------------------------------------------------------------
// Upload

TEST_F(SessionTest, AnEditReachesTheServersDatabase) {
  LoginAndRefresh();
  TStation* station = session->Stations().First();
  // The id is kept as text because the upload replaces the session's objects. After it, the
  // station pointer must not be used, and the station is fetched again by this id.
  const std::string id = std::to_string(station->ID());
  station->SetNickname("Uploaded nickname");
  station->SetLocation("Somewhere");
  // Two properties were set on one station, yet there is one entry: edits of the same object share
  // it.
  ASSERT_EQ(session->Transaction().size(), 1u);
  std::string reply = session->Uploader().UploadTransaction();
  EXPECT_THAT(reply, HasSubstr("1 updated"));
  EXPECT_EQ(Value("SELECT nickname FROM stations WHERE id = ?", {id}), "Uploaded nickname");
  EXPECT_EQ(Value("SELECT location FROM stations WHERE id = ?", {id}), "Somewhere");
  EXPECT_TRUE(session->Transaction().empty());
  // The session starts afresh from the server's data.
  TStation* again = session->GetStation(std::stoi(id));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Nickname(), "Uploaded nickname");
  EXPECT_FALSE(again->Changed());
}

TEST_F(SessionTest, NewObjectsArriveWithServerIdsAfterTheRefresh) {
  LoginAndRefresh();
  const int64_t stationsBefore = Count("SELECT count(*) FROM stations");
  TStation* station = session->NewStation();
  // Objects made locally carry negative ids until the server assigns its own, which are positive,
  // as the check on the arrived station shows.
  ASSERT_LT(station->ID(), 0);
  station->SetNickname("Brand new station");
  station->SetEnigmaIdentifier("X99");
  TBroadcast* broadcast = station->NewBroadcast();
  broadcast->SetBroadcastStart(4102444800); // 2100-01-01: beyond 32-bit seconds
  broadcast->SetConfirmed(true);
  broadcast->NewFrequency()->SetFrequency(5810);
  TTransmission* tx = broadcast->NewTransmission();
  tx->Callsign().SetSimpleValue("N3W");
  tx->SetTimestamp(4102444860);
  // A new transmission must already have a class at this point, since the group is built on that
  // class's first table.
  tx->AddGroup(tx->TransmissionClass()->GetTable(0));

  session->Uploader().UploadTransaction();
  EXPECT_EQ(Count("SELECT count(*) FROM stations"), stationsBefore + 1);
  // The server chose the id, so the nickname is the way to find the new row. It has to be a name
  // that the seed data does not use.
  std::string newId = Value("SELECT id FROM stations WHERE nickname = 'Brand new station'");
  // 4102444800 is above 2147483647, the largest signed 32-bit number. A start time squeezed
  // through such a type on its way to the database would come out different here.
  EXPECT_EQ(Value("SELECT start_time FROM broadcasts WHERE station_id = ?", {newId}), "4102444800");
  EXPECT_EQ(Count("SELECT count(*) FROM frequencies f JOIN broadcasts b ON b.id = f.broadcast_id "
                  "WHERE b.station_id = ? AND f.hz = 5810",
                  {newId}),
            1);
  EXPECT_EQ(
      Value("SELECT t.timestamp FROM transmissions t JOIN broadcasts b ON b.id = t.broadcast_id "
            "WHERE b.station_id = ?",
            {newId}),
      "4102444860");

  TStation* arrived = session->GetStation(std::stoi(newId));
  ASSERT_NE(arrived, nullptr);
  EXPECT_GT(arrived->ID(), 0);
  EXPECT_EQ(arrived->Nickname(), "Brand new station");
  arrived->LoadBroadcasts();
  ASSERT_EQ(arrived->BroadcastCount(), 1);
  EXPECT_EQ(arrived->GetBroadcast(0)->BroadcastStart(), 4102444800);
}

TEST_F(SessionTest, DeletingAServerStationDeletesItWithItsDependents) {
  LoginAndRefresh();
  TStation* station = StationWithTransmissions();
  const std::string id = std::to_string(station->ID());
  // The expected numbers come from the database because the station's dependents are not loaded
  // yet. Delete has to fetch them itself to write an entry for each.
  const int64_t broadcasts = Count("SELECT count(*) FROM broadcasts WHERE station_id = ?", {id});
  const int64_t transmissions = Count("SELECT count(*) FROM transmissions t JOIN broadcasts b ON "
                                      "b.id = t.broadcast_id WHERE b.station_id = ?",
                                      {id});
  station->SetNickname("edited first");
  station->Delete();
  // One delete entry per object the server knows; the update entry is gone.
  EXPECT_EQ(static_cast<int64_t>(session->Transaction().size()), 1 + broadcasts + transmissions);
  // The station's entry stands last, behind those of what it contains.
  EXPECT_EQ(session->Transaction().back()->Description(), "Delete station object with id " + id);
  for (TTransactionNode* e : session->Transaction())
    EXPECT_EQ(e->Kind(), "delete");
  session->Uploader().UploadTransaction();
  EXPECT_EQ(Count("SELECT count(*) FROM stations WHERE id = ?", {id}), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM broadcasts WHERE station_id = ?", {id}), 0);
  EXPECT_EQ(session->GetStation(std::stoi(id)), nullptr);
}

TEST_F(SessionTest, ADeletionWhoseRequestFailsHalfwayFreesNothing) {
  LoginAndRefresh();
  TStation* station = StationWithTransmissions();
  station->LoadBroadcasts();
  ASSERT_GT(station->BroadcastCount(), 0);
  // The pointers are copied before the attempt so that they can be compared afterwards with what
  // the session holds. Equal pointers show that the objects were kept, not removed and loaded
  // again.
  const std::vector<TBroadcast*> broadcasts = [&] {
    std::vector<TBroadcast*> v;
    for (int i = 0; i < station->BroadcastCount(); ++i)
      v.push_back(station->GetBroadcast(i));
    return v;
  }();
  // The station's own request succeeds; fetching the last broadcast's
  // transmissions fails.
  server->SetFault("broadcast/" + std::to_string(broadcasts.back()->ID()), WithStatus(503));
  const size_t held = session->Broadcasts().Count();
  EXPECT_THROW(station->Delete(), EAPICallFailed);
  EXPECT_EQ(session->GetStation(station->ID()), station);
  EXPECT_EQ(session->Broadcasts().Count(), held);
  for (TBroadcast* b : broadcasts)
    EXPECT_EQ(session->Broadcasts().Find(b->ID()), b);
  EXPECT_TRUE(session->Transaction().empty());
  EXPECT_FALSE(session->Tracker().DeletedMarksOf(TStation::StaticClass()).Get(station->ID()));

  // Once the server answers, the same deletion goes through.
  server->ClearFaults();
  const std::string id = std::to_string(station->ID());
  station->Delete();
  EXPECT_EQ(session->Transaction().back()->Description(), "Delete station object with id " + id);
  // Exactly the station's own broadcasts are gone. Together with the unchanged count after the
  // failed attempt, this shows that the failure left nothing behind to hinder a second one.
  EXPECT_EQ(session->Broadcasts().Count(), held - broadcasts.size());
}

TEST_F(SessionTest, AnUploadClearsTheDeletedMarks) {
  LoginAndRefresh();
  TBroadcast* broadcast = BroadcastWithTransmissions(StationWithTransmissions());
  broadcast->LoadTransmissions();
  const int32_t id = broadcast->GetTransmission(0)->ID();
  broadcast->GetTransmission(0)->Delete();
  // The mark is set as soon as the transmission is deleted locally. Once the upload has gone
  // through there is no pending deletion for it to stand for, so it must be gone.
  EXPECT_TRUE(session->Tracker().DeletedMarksOf(TTransmission::StaticClass()).Get(id));
  session->Uploader().UploadTransaction();
  EXPECT_FALSE(session->Tracker().DeletedMarksOf(TTransmission::StaticClass()).Get(id));
}

TEST_F(SessionTest, AClassInUseCannotBeDeletedAndIsHarmlessWhenFreedAnyway) {
  LoginAndRefresh();
  TBroadcast* broadcast = BroadcastWithTransmissions(StationWithTransmissions());
  broadcast->LoadTransmissions();
  TTransmission* tx = broadcast->GetTransmission(0);
  TTransmissionClass* cls = tx->TransmissionClass();
  ASSERT_NE(cls, nullptr);
  ASSERT_GT(tx->GroupCount(), 0);
  // The number is read from the class and built into the expected message, so the test does not
  // depend on how many seeded transmissions use it.
  const int users = cls->UserCount();
  EXPECT_GE(users, 1);
  EXPECT_EQ(ErrorOf([&] { cls->Delete(); }),
            "The transmission class " + cls->ToString() + " cannot be deleted while " +
                std::to_string(users) + " loaded transmissions use it.");
  EXPECT_EQ(session->GetTransmissionClass(cls->ID()), cls);
  EXPECT_TRUE(session->Transaction().empty());

  // Freed all the same (not through Delete): no transmission keeps a
  // reference into it, and the transaction can still be written.
  tx->SetRemarks("edited");
  // The id is read while the class still exists. The transmission keeps this number after losing
  // its pointer, and that is what lets the document name the class at the end.
  const int32_t classID = tx->ClassID();
  cls->Free();
  EXPECT_EQ(tx->TransmissionClass(), nullptr);
  EXPECT_EQ(tx->GetGroup(0)->ClassTable(), nullptr);
  for (int i = 0; i < tx->GetGroup(0)->ItemCount(); ++i)
    EXPECT_EQ(tx->GetGroup(0)->GetItem(i)->Field(), nullptr);
  TxmlDocument doc;
  doc.LoadFromString(session->Transaction().WriteDocument());
  TxmlNode* written = doc.Root()->FindChild("transmission");
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->GetChildInt("ClassID"), classID);
}

TEST_F(SessionTest, FailedPostLeavesTheTransactionForASecondAttempt) {
  LoginAndRefresh();
  TStation* station = session->Stations().First();
  const std::string id = std::to_string(station->ID());
  station->SetNickname("Second attempt");
  const std::string document = session->Transaction().WriteDocument();

  server->SetFault("call/import", WithStatus(500));
  EXPECT_EQ(ErrorOf([&] { session->Uploader().UploadTransaction(); }),
            "API call call/import failed: 500 Internal Server Error (injected)");
  EXPECT_EQ(session->Transaction().size(), 1u);
  // Comparing the written documents shows more than the entry count does: a second attempt would
  // send exactly what the first one sent.
  EXPECT_EQ(session->Transaction().WriteDocument(), document);
  EXPECT_EQ(session->GetStation(station->ID()), station);

  server->ClearFaults();
  session->Uploader().UploadTransaction(); // the objects are fetched anew: station is gone
  EXPECT_EQ(Value("SELECT nickname FROM stations WHERE id = ?", {id}), "Second attempt");
}

TEST_F(SessionTest, ARefusedImportShowsTheServersReason) {
  LoginAndRefresh();
  TBroadcast* b = session->NewStation()->NewBroadcast();
  // The session accepts the negative frequency without complaint. It is the server's import that
  // refuses it, with status 422 and a reason the message must carry.
  b->NewFrequency()->SetFrequency(-5);
  EXPECT_THAT(ErrorOf([&] { session->Uploader().UploadTransaction(); }),
              MatchesRegex("API call call/import failed: 422 Unprocessable Entity \\(Import "
                           "refused: .*frequency.*\\)"));
  EXPECT_FALSE(session->Transaction().empty());
}

TEST_F(SessionTest, AnAcceptedUploadWhoseReplyIsCutOffCountsAsDone) {
  LoginAndRefresh();
  TStation* created = session->NewStation();
  created->SetNickname("Made once");
  TStation* edited = session->Stations().First();
  edited->SetNickname("Edited once");
  // Counted after NewStation but before the upload, so the new station is not in it yet: it exists
  // in the session alone. The accepted import then adds exactly one row.
  const auto before = Count("SELECT count(*) FROM stations");

  server->SetFault("call/import", CutAfter(3)); // the status line said 200
  std::string reply = session->Uploader().UploadTransaction();
  EXPECT_THAT(reply, HasSubstr("The server accepted the upload, but its reply was cut off."));
  EXPECT_THAT(reply, HasSubstr("Imp")) << "what did arrive is shown";
  EXPECT_TRUE(session->Transaction().empty());
  EXPECT_EQ(Count("SELECT count(*) FROM stations"), before + 1);
  EXPECT_EQ(Count("SELECT count(*) FROM stations WHERE nickname = 'Made once'"), 1);

  // Nothing is left to send twice.
  server->ClearFaults();
  // The transaction is empty now, so this upload must neither fail nor create the station again.
  // Had the cut reply been taken for a failure, the kept entries would be sent here a second time.
  session->Uploader().UploadTransaction();
  EXPECT_EQ(Count("SELECT count(*) FROM stations WHERE nickname = 'Made once'"), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM stations"), before + 1);
}

TEST(SessionUpload, AnUploadWithoutAReplySaysItMayHaveBeenApplied) {
  TSilentPeer peer;
  // No login or refresh comes first, as this peer would not answer them. Creating and editing a
  // station needs no server, which is enough to fill the transaction.
  TMorvekSession session(nullptr, [&] { return peer.BaseURL(); });
  TStation* station = session.NewStation();
  station->SetNickname("Maybe sent");
  try {
    session.Uploader().UploadTransaction();
    // FAIL records the failure and returns from the test, so reaching this line cannot be mistaken
    // for the expected exception.
    FAIL() << "no reply cannot be a success";
  } catch (const EAPICallFailed& e) {
    EXPECT_EQ(std::string(e.what()),
              "API call call/import failed (connectivity problems). The server may have applied "
              "the upload: uploading again may create new objects twice.");
  }
  // The outcome is unknown: the work is kept.
  EXPECT_EQ(session.Transaction().size(), 1u);
  // Unlike the reply that was cut off after status 200, here not even a status arrived. The entry
  // and the station both stay, and the message leaves the decision to upload again to the user.
  EXPECT_EQ(session.Stations().Count(), 1u);
}

TEST_F(SessionTest, RefreshFailureAfterAnAcceptedUploadIsReportedApart) {
  LoginAndRefresh();
  TStation* station = session->Stations().First();
  const std::string id = std::to_string(station->ID());
  station->SetNickname("Accepted");
  // This call belongs to the refresh that follows an upload, not to the import. The import
  // therefore goes through, and the error arises after the data is already in the database.
  server->SetFault("call/listTransmissionClasses", WithStatus(503));
  try {
    session->Uploader().UploadTransaction();
    FAIL() << "the refresh failure must be reported";
  } catch (const EUploadRefreshFailed& e) {
    // The exception carries both halves: the server's reply to the import, and in its message the
    // call that failed afterwards. The empty transaction below confirms that the work counts as
    // uploaded.
    EXPECT_THAT(e.Reply(), StartsWith("Import successful"));
    EXPECT_THAT(e.what(), HasSubstr("The upload succeeded"));
    EXPECT_THAT(e.what(), HasSubstr("API call call/listTransmissionClasses failed: 503"));
  }
  EXPECT_EQ(Value("SELECT nickname FROM stations WHERE id = ?", {id}), "Accepted");
  EXPECT_TRUE(session->Transaction().empty());
}

// ---------------------------------------------------------------------------
// Failures of the transport as the sandbox produces them

TEST_F(SessionTest, EveryFailureOfAGetNamesTheCall) {
  // The login comes before the faults, and there is no refresh yet. The session therefore starts
  // without stations, and the zero checked in each round shows that a failed reply merged nothing.
  session->Login("demo", "demo");
  // The patterns must match the entire message, hence the escaped brackets and dots. The total
  // after "10 of" is left open because the size of the list depends on the seeded data.
  struct Case {
    Fault fault;
    std::string pattern;
  } cases[] = {
      {WithStatus(404), "API call call/listStations failed: 404 Not Found \\(injected\\)"},
      {WithStatus(503),
       "API call call/listStations failed: 503 Service Unavailable \\(injected\\)"},
      {CutAfter(10), "API call call/listStations failed \\(connectivity problems\\)\\. 10 of "
                     "[0-9]+ bytes received\\."},
      {NotXml(), "API call call/listStations failed: the reply is not a valid XML document.*"},
  };
  for (const Case& c : cases) {
    // Each round replaces the fault set for the same call in the round before, so the cases run
    // one after another without clearing.
    server->SetFault("call/listStations", c.fault);
    EXPECT_THAT(ErrorOf([&] { session->Loader().RefreshBaseData(false); }),
                MatchesRegex(c.pattern));
    EXPECT_EQ(session->Stations().Count(), 0u);
  }
}

TEST_F(SessionTest, AStoppedServerIsAConnectivityProblemWithoutThePassword) {
  server->Stop();
  std::string message = ErrorOf([&] { session->Login("demo", "S3cretPassw0rd"); });
  EXPECT_THAT(message, StartsWith("API call call/getSession failed (connectivity problems). "));
  EXPECT_THAT(message, Not(HasSubstr("S3cretPassw0rd")));
  // Looking for the parameter's name as well as its value catches a message that quotes the
  // request, even if the password appeared in it in encoded form.
  EXPECT_THAT(message, Not(HasSubstr("pass=")));
}

TEST_F(SessionTest, AFailedRefreshKeepsWhatWasMergedBefore) {
  session->Login("demo", "demo");
  // The stations and classes are fetched before the modulations, so they are merged by the time
  // this fault strikes. The checks below depend on that order: a failed refresh stops where it is
  // and does not undo its earlier parts.
  server->SetFault("call/listModulations", WithStatus(500));
  EXPECT_THROW(session->Loader().RefreshBaseData(false), EAPICallFailed);
  EXPECT_GT(session->Stations().Count(), 0u);
  EXPECT_GT(session->TransmissionClasses().Count(), 0u);
  EXPECT_TRUE(session->Modulations().empty());
}

// With the transfers on a worker thread (as the window runs them), each
// reply is parsed there while the call still holds the client: a call asked
// for meanwhile is refused, the merge runs on the calling thread, the reply's
// text is let go once parsed, and a reply that is no XML still fails the
// call without touching the session.
TEST_F(SessionTest, RepliesReadOnTheTransfersThreadKeepOneCallAtATime) {
  session->Login("demo", "demo");
  std::string nested;
  // Stands in for a window that stays responsive: the transfer runs on a worker while this lambda,
  // on the calling thread, tries a second call. Once nested holds a text, later transfers skip the
  // attempt.
  session->HTTPClient().SetRunner([&](const std::function<void()>& transfer, const THTTPExchange&) {
    std::thread worker(transfer);
    // As an event handled on the calling thread while the worker fetches
    // and parses.
    if (nested.empty()) {
      try {
        session->APIGet("call/listModulations");
        nested = "started";
      } catch (const EAPICallFailed& e) {
        nested = e.what();
      }
    }
    // The worker must have ended before the runner returns, because the caller goes on with the
    // parsed reply. Destroying a thread that was not joined would also end the program.
    worker.join();
  });
  // Collects one thread id per added station, so the length can be compared with the number of
  // stations. Without that check, the loop over an empty list would pass unnoticed.
  std::vector<std::thread::id> mergedOn;
  TLKSubscription added = session->OnNodeAdded.Add(
      [&](TLKBaseEditable*, TLKBaseObject*) { mergedOn.push_back(std::this_thread::get_id()); },
      TStation::StaticClass());
  session->Loader().RefreshBaseData(false);
  EXPECT_THAT(nested, HasSubstr("another call to the server is under way"));
  ASSERT_EQ(session->Stations().Count(), static_cast<size_t>(Count("SELECT count(*) FROM stations")));
  ASSERT_EQ(mergedOn.size(), session->Stations().Count());
  for (std::thread::id id : mergedOn)
    EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_FALSE(session->Modulations().empty());
  EXPECT_TRUE(session->HTTPClient().Document().empty()) << "the parsed reply's text is freed";

  // A broken reply fails as before, parsed on the worker or not.
  session->ClearAll();
  // ClearAll emptied the session just before, so the zero stations below show that the broken
  // reply merged nothing. The login survives it, as the last refresh succeeds without a new one.
  server->SetFault("call/listStations", NotXml());
  EXPECT_THAT(ErrorOf([&] { session->Loader().RefreshBaseData(false); }),
              MatchesRegex("API call call/listStations failed: the reply is not a valid XML "
                           "document.*"));
  EXPECT_EQ(session->Stations().Count(), 0u);
  server->ClearFaults();
  session->Loader().RefreshBaseData(false); // calls start again afterwards
  EXPECT_GT(session->Stations().Count(), 0u);
  // The runner refers to nested, a local variable that ends with this test body, while the session
  // lives on until the fixture is destroyed. Removing the runner keeps it from being called with a
  // dead reference.
  session->HTTPClient().SetRunner(nullptr);
}

// The property changes of every held object are re-fired to whoever
// subscribes, also for objects held before the first subscription (the
// objects are watched for it only from then on) and after the last.
TEST(ManagedContainer, PropertyChangesOfEveryHeldObjectReachSubscribersWhenEverTheyCome) {
  InitMorvekModel(); // the property tables name what changed
  TManagedContainer<TStation> container;
  TStation* before = new TStation();
  before->SetID(1);
  container.Add(before);
  EXPECT_EQ(before->OnPropUpdate.Count(), 0u) << "nobody asked: nothing is watched";
  std::vector<std::pair<TLKBaseEditable*, std::string>> fired;
  // Subscribing is what starts the watching of the station already in the container. The one added
  // afterwards must be watched from its arrival, and the test tells a change on each.
  TLKSubscription sub = container.PropChanges.Add(
      [&](TLKBaseEditable* s, const std::string& name, const PropInfo*, const TLKVariant&,
          const TLKVariant&) { fired.emplace_back(s, name); });
  TStation* after = new TStation();
  after->SetID(2);
  container.Add(after);
  // As an object that tells each property's change does.
  auto tell = [](TStation* s, const char* name) {
    s->OnPropUpdate.Fire(s, name, TStation::StaticClass()->FindProp(name),
                         TLKVariant(std::string("old")), TLKVariant(std::string("new")));
  };
  tell(before, "Nickname");
  tell(after, "Description");
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0], (std::pair<TLKBaseEditable*, std::string>{before, "Nickname"}));
  EXPECT_EQ(fired[1], (std::pair<TLKBaseEditable*, std::string>{after, "Description"}));
  // Remove gives the object up without freeing it. The test still fires its event on the next line
  // to show that nothing is forwarded, and then has to free it itself.
  container.Remove(before); // let go: no longer re-fired
  tell(before, "Nickname");
  EXPECT_EQ(fired.size(), 2u);
  before->Free();
}

// ---------------------------------------------------------------------------
// TLS

TEST(SessionTls, SelfSignedCertificateIsRefusedUnlessItsCaIsTrusted) {
  // The process id in the name keeps test runs that go on at the same time from sharing, or
  // removing, each other's certificate files.
  auto dir = std::filesystem::temp_directory_path() / ("morvek-tls-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto files = morvek::sandbox::GenerateSelfSignedCertificate(dir.string());
  SandboxOptions o = FastOptions();
  o.tlsCertFile = files.certFile;
  o.tlsKeyFile = files.keyFile;
  SandboxServer server(o);
  server.Start();
  ASSERT_THAT(server.BaseURL(), StartsWith("https://"));

  ::unsetenv("CURL_CA_BUNDLE");
  // The variable was cleared just before, so a bundle set in the environment of whoever runs the
  // tests cannot change what this session trusts.
  TMorvekSession untrusting(nullptr, [&] { return server.BaseURL(); });
  EXPECT_THROW(untrusting.Login("demo", "demo"), EAPICallFailed);
  // The connection fails while the certificate is checked, before a request is sent. The server's
  // log therefore has no login, and the name and password did not leave the client.
  EXPECT_EQ(server.RequestCount("call/getSession"), 0) << "no request passes an unverified peer";

  TMorvekSession trusting(nullptr, [&] { return server.BaseURL(); });
  // A self-signed certificate is its own issuer, so the same file serves the server as its
  // certificate and this client as its CA file.
  trusting.HTTPClient().Trust().SetCAFile(files.certFile);
  trusting.Login("demo", "demo");
  trusting.Loader().RefreshBaseData(false);
  EXPECT_GT(trusting.Stations().Count(), 0u);

  ::setenv("CURL_CA_BUNDLE", files.certFile.c_str(), 1);
  // The variable is set just while the session is constructed and removed before the login. The
  // login succeeds all the same, so the session must have taken the value in when it was created.
  TMorvekSession fromEnvironment(nullptr, [&] { return server.BaseURL(); });
  ::unsetenv("CURL_CA_BUNDLE");
  fromEnvironment.Login("demo", "demo");
  EXPECT_FALSE(fromEnvironment.SessionID().empty());
  // The server is stopped before its certificate and key files are removed with the directory.
  server.Stop();
  std::filesystem::remove_all(dir);
}

} // namespace
