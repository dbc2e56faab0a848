// Ways in which unsent work used to be lost, duplicated or made unreadable,
// each as it happened: the session against the seeded sandbox.
#include "sandbox/SandboxServer.h"
#include "session/JournalKeeper.h"
#include "session/MorvekJournal.h"
#include "tests/SeededSandbox.h"
#include "tests/session/Renumbered.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using morvek::sandbox::Fault;
using morvek::sandbox::SandboxServer;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
  // A journal of either kind, as its text.
  return ReadJournalText(path);
}

// No held object is also deleted (by a mark or an entry).
void ExpectNothingHeldAndDeleted(TMorvekSession& s) {
  auto check = [&](const auto& container, const TLKClass* cls) {
    for (auto* o : container.Items()) {
      if (o->ID() <= 0) continue;
      EXPECT_FALSE(container.IsMarkedDeleted(o->ID())) << o->ToString() << " is marked deleted";
      EXPECT_EQ(s.Transaction().FindDeleteEntry(cls, o->ID()), nullptr) << o->ToString() << " has a deletion";
    }
  };
  check(s.Stations(), TStation::StaticClass());
  check(s.Broadcasts(), TBroadcast::StaticClass());
  check(s.Transmissions(), TTransmission::StaticClass());
}

class UnsentWorkFaults : public ::testing::Test {
protected:
  void SetUp() override { server = StartSeededSandboxServer(); }
  std::string Value(const std::string& sql) { return server->Query(sql, {}).at(0).at(0); }
  int32_t StationWithTransmissions() {
    return std::stoi(Value("SELECT b.station_id FROM broadcasts b JOIN transmissions t ON "
                           "t.broadcast_id = b.id LIMIT 1"));
  }
  // A journal of the work, read back and applied to a fresh session: the
  // editor's own reader must take what its writer wrote.
  void ExpectJournalRestores(TMorvekSession& s) {
    const std::string journal = WriteJournal(s, server->BaseURL(), "demo", 1);
    TUnsentWork work = TUnsentWork::FromJournal(journal); // throws on a refused journal
    auto fresh = LoggedInSession(*server);
    EXPECT_THAT(work.ApplyTo(*fresh), ::testing::IsEmpty());
    EXPECT_EQ(Renumbered(fresh->Transaction().WriteDocument()), Renumbered(s.Transaction().WriteDocument()));
  }

  std::unique_ptr<SandboxServer> server;
};

// Opening a transaction (or restoring a journal) that deletes a station the
// session holds does what the user's delete does: the station goes, with
// its broadcasts, and a later edit still makes a journal the reader takes.
TEST_F(UnsentWorkFaults, ApplyingADeletionOfAHeldStationDeletesIt) {
  const int32_t id = StationWithTransmissions();
  auto s = LoggedInSession(*server);
  TStation* doomed = s->GetStation(id);
  doomed->LoadBroadcasts();
  ASSERT_GT(doomed->BroadcastCount(), 0);
  TBroadcast* edited = doomed->GetBroadcast(0);
  edited->SetConfirmed(!edited->Confirmed()); // an entry that must go with it
  const std::string file = "<morvek-transaction><delete type=\"station\" id=\"" +
                           std::to_string(id) + "\"/></morvek-transaction>";
  EXPECT_THAT(TUnsentWork::FromTransactionDocument(file).ApplyTo(*s), ::testing::IsEmpty());

  EXPECT_EQ(s->GetStation(id), nullptr);
  EXPECT_NE(s->Transaction().FindDeleteEntry(TStation::StaticClass(), id), nullptr);
  ExpectNothingHeldAndDeleted(*s);
  for (TBroadcast* b : s->Broadcasts().Items())
    EXPECT_NE(b->Station() ? b->Station()->ID() : 0, id) << "a broadcast of the station stayed";
  s->Stations().First()->SetNickname("Edited afterwards");
  ExpectJournalRestores(*s);
  const std::string reply = s->Uploader().UploadTransaction();
  EXPECT_THAT(reply, HasSubstr("Import successful"));
  EXPECT_EQ(Value("SELECT count(*) FROM stations WHERE id = " + std::to_string(id)), "0");
}

// The roll-back of a deletion keeps no state of the object; a refresh then
// brings the object back. Undoing the roll-back must not put the deletion
// back beside the held object.
TEST_F(UnsentWorkFaults, UndoNeverPutsADeletionBesideTheObjectARefreshBroughtBack) {
  auto s = LoggedInSession(*server);
  const int32_t id = s->Stations().First()->ID();
  {
    TMorvekHistory::TScope step(s->History(), "");
    s->GetStation(id)->Delete();
  }
  s->Tracker().RollbackEntry(s->Transaction().FindDeleteEntry(TStation::StaticClass(), id));
  s->History().EndStep();
  s->Loader().RefreshBaseData(false);
  ASSERT_NE(s->GetStation(id), nullptr) << "the refresh brings it back";
  for (int i = 0; i < 3 && s->History().CanUndo(); ++i) {
    s->History().Undo();
    ExpectNothingHeldAndDeleted(*s);
  }
  ExpectJournalRestores(*s);
}

// A saved transaction whose only entry edits a server transmission names no
// station: the transmission's broadcast is fetched on its own.
TEST_F(UnsentWorkFaults, ATransactionOfOneServerTransmissionOpensAgain) {
  std::string document;
  int32_t txID = 0;
  {
    auto s = LoggedInSession(*server);
    TStation* st = s->GetStation(StationWithTransmissions());
    st->LoadBroadcasts();
    TTransmission* t = nullptr;
    for (int i = 0; i < st->BroadcastCount() && !t; ++i) {
      st->GetBroadcast(i)->LoadTransmissions();
      if (st->GetBroadcast(i)->TransmissionCount() > 0) t = st->GetBroadcast(i)->GetTransmission(0);
    }
    ASSERT_NE(t, nullptr);
    txID = t->ID();
    t->Callsign().SetSimpleValue("EDITED");
    t->NotifyChange();
    ASSERT_EQ(s->Transaction().size(), 1u);
    document = s->Transaction().WriteDocument();
  }
  auto fresh = LoggedInSession(*server);
  EXPECT_THAT(TUnsentWork::FromTransactionDocument(document).ApplyTo(*fresh), ::testing::IsEmpty());
  TTransmission* t = fresh->Transmissions().Find(txID);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Callsign().SimpleValue(), "EDITED");
  EXPECT_EQ(fresh->Transaction().WriteDocument(), document);
  // Once its station's broadcasts load, the broadcast is the station's.
  TBroadcast* b = t->Broadcast();
  fresh->GetStation(StationWithTransmissions())->LoadBroadcasts();
  ASSERT_NE(b->Station(), nullptr);
  EXPECT_EQ(b->Station()->ID(), StationWithTransmissions());
}

// A failed roll-back leaves the object exactly as it was: changed, with its
// entry and its values, so that no refresh replaces the edit.
TEST_F(UnsentWorkFaults, AFailedRollbackKeepsTheEdit) {
  auto s = LoggedInSession(*server);
  TStation* st = s->Stations().First();
  st->SetNickname("Kept after a failed roll-back");
  Fault unavailable;
  unavailable.status = 503;
  server->SetFault("station/" + std::to_string(st->ID()), unavailable);
  EXPECT_THROW(s->Tracker().RollbackObject(st), EAPICallFailed);
  EXPECT_THROW(s->Tracker().RollbackEntry(s->Transaction().FindUpdateEntry(st)), EAPICallFailed);
  EXPECT_TRUE(st->Changed());
  EXPECT_NE(s->Transaction().FindUpdateEntry(st), nullptr);
  s->Loader().RefreshBaseData(false);
  EXPECT_EQ(st->Nickname(), "Kept after a failed roll-back");

  server->ClearFaults();
  s->Tracker().RollbackObject(st);
  EXPECT_FALSE(st->Changed());
  EXPECT_EQ(s->Transaction().FindUpdateEntry(st), nullptr);
}

// One call at a time, enforced where calls start: a request asked for while
// another runs (an event handled as the first waits) is refused before it
// touches anything of the first, which completes.
TEST_F(UnsentWorkFaults, ACallNeverStartsInsideAnother) {
  auto s = LoggedInSession(*server);
  TStation* st = s->Stations().First();
  std::string nested;
  bool once = false;
  s->HTTPClient().SetRunner([&](const std::function<void()>& transfer, const THTTPExchange&) {
    if (!once) {
      once = true;
      try {
        st->LoadBroadcasts();
      } catch (const EAPICallFailed& e) {
        nested = e.what();
      }
    }
    transfer();
  });
  s->Loader().RefreshBaseData(false);
  EXPECT_THAT(nested, HasSubstr("another call to the server is under way"));
  EXPECT_EQ(s->Stations().Count(), static_cast<size_t>(std::stoi(Value("SELECT count(*) FROM stations"))));

  // Also while a reply is merged and events run between its objects.
  s->HTTPClient().SetRunner(nullptr);
  server->SeedSyntheticStations(600);
  nested.clear();
  s->Loader().SetYield([&] {
    if (!nested.empty()) return;
    try {
      s->Loader().RefreshBaseData(false);
      nested = "started";
    } catch (const EAPICallFailed& e) {
      nested = e.what();
    }
  });
  s->Loader().RefreshBaseData(false);
  EXPECT_THAT(nested, HasSubstr("another call to the server is under way"));
  s->Loader().SetYield(nullptr);
  s->Loader().RefreshBaseData(false); // and calls start again afterwards
}

// A reload reply that fails halfway (a malformed frequency) leaves the held
// broadcast as it was.
TEST_F(UnsentWorkFaults, AReloadThatFailsHalfwayChangesNothing) {
  auto s = LoggedInSession(*server);
  TStation* st = s->GetStation(StationWithTransmissions());
  st->LoadBroadcasts();
  TBroadcast* b = st->GetBroadcast(0);
  b->SetBroadcastStart(12345);
  const int frequencies = b->FrequencyCount();
  s->HTTPClient().SetTransfer([&](const THTTPExchange& what) {
    THTTPOutcome out;
    out.Completed = true;
    out.Status = 200;
    out.Body = what.URL.find("broadcast/") != std::string::npos
                   ? "<morvek><broadcast><ID>" + std::to_string(b->ID()) +
                         "</ID><Start unix=\"1\"/><frequency>12x</frequency></broadcast></morvek>"
                   : "<morvek/>";
    return out;
  });
  EXPECT_ANY_THROW(s->Tracker().RollbackObject(b));
  EXPECT_EQ(b->BroadcastStart(), 12345);
  EXPECT_EQ(b->FrequencyCount(), frequencies);
  EXPECT_TRUE(b->Changed());
  EXPECT_NE(s->Transaction().FindUpdateEntry(b), nullptr);
}

// An edit made while the upload's request waits is not part of the upload:
// it stays unsent, moved onto the objects as the server now holds them,
// and no second upload creates anything twice.
TEST_F(UnsentWorkFaults, AnEditMadeWhileUploadingStaysUnsent) {
  auto s = LoggedInSession(*server);
  TStation* server1 = s->Stations().First();
  const int32_t serverID = server1->ID();
  server1->SetNickname("Sent");
  TStation* made = s->NewStation();
  made->SetNickname("New and sent");
  s->HTTPClient().SetRunner([&](const std::function<void()>& transfer, const THTTPExchange& what) {
    transfer();
    if (what.Method == "POST") {
      // As if the focus had moved to a dialog while the request waited.
      server1->SetNickname("Typed during the upload");
      made->SetLocation("Also typed during the upload");
      s->NewStation()->SetNickname("Made during the upload");
    }
  });
  TUploadOutcome out = s->Uploader().UploadKeepingLaterWork();
  s->HTTPClient().SetRunner(nullptr);
  EXPECT_THAT(out.Reply, HasSubstr("Import successful"));
  EXPECT_EQ(out.Kept, 3u);
  EXPECT_EQ(out.Unmapped, 0u);
  EXPECT_TRUE(out.Unplaced.empty()) << out.UnplacedError;
  EXPECT_EQ(Value("SELECT nickname FROM stations WHERE id = " + std::to_string(serverID)), "Sent");
  const std::string createdID =
      Value("SELECT id FROM stations WHERE nickname = 'New and sent'");

  // The later work, on the server's objects.
  TStation* again = s->GetStation(serverID);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Nickname(), "Typed during the upload");
  EXPECT_NE(s->Transaction().FindUpdateEntry(again), nullptr);
  TStation* created = s->GetStation(std::stoi(createdID));
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->Location(), "Also typed during the upload");
  EXPECT_EQ(s->Transaction().size(), 3u);

  s->Uploader().UploadTransaction();
  EXPECT_EQ(Value("SELECT count(*) FROM stations WHERE nickname = 'New and sent'"), "1");
  EXPECT_EQ(Value("SELECT count(*) FROM stations WHERE nickname = 'Made during the upload'"), "1");
  EXPECT_EQ(Value("SELECT location FROM stations WHERE id = " + createdID),
            "Also typed during the upload");
}

// A reply cut short can seem to name an id it does not: "created station -5
// as 1" of "... as 11". An id is read only from a reply that arrived whole,
// so a change made while the request waited never lands on another object:
// the new station's later work stays on a new station.
TEST_F(UnsentWorkFaults, ACutReplyNeverMovesLaterWorkOntoAnotherObject) {
  for (const size_t short_ : {0u, 1u, 2u}) {
    SCOPED_TRACE(short_);
    SetUp();
    auto s = LoggedInSession(*server);
    // Stations up to 10: the next one made is 11, of which "1" is a prefix.
    while (std::stoi(Value("SELECT max(id) FROM stations")) < 10) {
      s->NewStation()->SetNickname("Filler");
      s->Uploader().UploadTransaction();
    }
    ASSERT_EQ(Value("SELECT max(id) FROM stations"), "10");
    const std::string buzzer = Value("SELECT nickname FROM stations WHERE id = 1");
    TStation* made = s->NewStation();
    made->SetNickname("MY NEW STATION");
    const std::string reply = "Import successful: 1 created, 0 updated, 0 deleted.\ncreated station " +
                              std::to_string(made->ID()) + " as 11\n";
    if (short_ > 0) {
      Fault f;
      f.cutAfter = reply.size() - short_;
      server->SetFault("call/import", f);
    }
    s->HTTPClient().SetRunner([&](const std::function<void()>& transfer, const THTTPExchange& what) {
      transfer();
      if (what.Method == "POST") made->SetLocation("Typed during the upload");
    });
    TUploadOutcome out = s->Uploader().UploadKeepingLaterWork();
    s->HTTPClient().SetRunner(nullptr);
    server->ClearFaults();
    ASSERT_EQ(Value("SELECT nickname FROM stations WHERE id = 11"), "MY NEW STATION");
    EXPECT_EQ(out.Kept, 1u);

    TStation* one = s->GetStation(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Nickname(), buzzer) << "station 1 received the new station's values";
    EXPECT_EQ(s->Transaction().FindUpdateEntry(one), nullptr);
    TStation* holder = nullptr;
    for (TStation* st : s->Stations().Items())
      if (st->Location() == "Typed during the upload") holder = st;
    ASSERT_NE(holder, nullptr) << "the later work was lost";
    EXPECT_EQ(holder->Nickname(), "MY NEW STATION");
    if (short_ == 0) {
      EXPECT_EQ(holder->ID(), 11) << "a whole reply places it on the station made";
      EXPECT_EQ(out.Created.size(), 1u);
    } else {
      EXPECT_LT(holder->ID(), 0) << "not placed for certain: it stays new";
      EXPECT_EQ(out.Unmapped, 1u);
      EXPECT_TRUE(out.Created.empty());
    }
  }
}

// ---------------------------------------------------------------------------
// The journal's file
// ---------------------------------------------------------------------------
// The journal's file

class JournalFileFaults : public UnsentWorkFaults {
protected:
  void SetUp() override {
    UnsentWorkFaults::SetUp();
    dir = fs::temp_directory_path() / ("morvek-journal-faults-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The files of the folder, but the locks of journals in use.
  std::vector<std::string> Files() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().extension() != ".lock") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path dir;
  std::string address = "http://one.example/api/", user = "demo";
};

// The journal belongs to the server and user the work began against: typing
// another address (or user) afterwards neither moves the work nor lets it
// overwrite a journal kept for that address.
TEST_F(JournalFileFaults, AKeptJournalIsNeverOverwrittenByOtherWork) {
  auto s = LoggedInSession(*server);
  const std::string other = "http://two.example/api/";
  const std::string keptPath = (dir / JournalFileName(other, user)).string();
  std::ofstream(keptPath) << WriteJournal(*s, other, user, 1); // an empty journal of "two"
  const std::string kept = ReadFile(keptPath);

  TJournalKeeper keeper(*s, dir.string(), [&] { return address; }, [&] { return user; },
                        std::chrono::milliseconds(0));
  s->Stations().First()->SetNickname("Work against one");
  keeper.Flush();
  const std::string mine = keeper.Path();
  EXPECT_NE(mine, keptPath);
  address = other; // the address field edited afterwards
  s->Stations().First()->SetDescription("More work");
  keeper.Flush();
  EXPECT_EQ(keeper.Path(), mine);
  EXPECT_EQ(keeper.Server(), "http://one.example/api/");
  EXPECT_EQ(ReadFile(keptPath), kept);
  EXPECT_THAT(ReadFile(mine), HasSubstr("More work"));
  EXPECT_THAT(ReadFile(mine), HasSubstr("<server>http://one.example/api/</server>"));

  // Two journals of one server and user: the second takes the next name.
  auto second = LoggedInSession(*server);
  TJournalKeeper keeper2(*second, dir.string(), [] { return std::string("http://one.example/api/"); },
                         [&] { return user; }, std::chrono::milliseconds(0));
  second->Stations().First()->SetNickname("Other work against one");
  keeper2.Flush();
  EXPECT_NE(keeper2.Path(), mine);
  EXPECT_THAT(ReadFile(mine), HasSubstr("More work"));
  // Neither finds its own; the other's is in use while the other runs.
  auto found = keeper.Find(std::make_pair(std::string("http://one.example/api/"), user));
  EXPECT_TRUE(found.Kept.empty());
  ASSERT_EQ(found.InUse.size(), 1u);
  EXPECT_EQ(found.InUse[0].Path, keeper2.Path());
  found = keeper.Find();
  ASSERT_EQ(found.Kept.size(), 1u) << "the one of two";
  EXPECT_EQ(found.Kept[0].Path, keptPath);
}

// Two editors of one server and user running on one data folder: neither
// offers, adopts or removes the other's live journal, so each one's work is
// in a file of its own; a journal is offered again once its editor is gone.
TEST_F(JournalFileFaults, ASecondEditorNeverTakesARunningEditorsJournal) {
  auto a = LoggedInSession(*server);
  auto b = LoggedInSession(*server);
  auto keeperA = std::make_unique<TJournalKeeper>(*a, dir.string(), [&] { return address; },
                                                  [&] { return user; }, std::chrono::milliseconds(0));
  a->Stations().First()->SetNickname("A's work");
  keeperA->Flush();
  const std::string live = keeperA->Path();
  ASSERT_TRUE(fs::exists(live));

  TJournalKeeper keeperB(*b, dir.string(), [&] { return address; }, [&] { return user; },
                         std::chrono::milliseconds(0));
  TJournalKeeper::TFound found = keeperB.Find();
  EXPECT_TRUE(found.Kept.empty()) << "B is offered A's live journal";
  ASSERT_EQ(found.InUse.size(), 1u);
  EXPECT_EQ(found.InUse[0].Path, live);
  ASSERT_TRUE(found.InUse[0].Summary.has_value());
  EXPECT_EQ(found.InUse[0].Summary->Changes, 1u);
  EXPECT_THROW(keeperB.Remove(live), EJournalInUse) << "Discard in B";
  EXPECT_THROW(keeperB.Adopt(live, address, user), EJournalInUse) << "Restore in B";
  EXPECT_TRUE(fs::exists(live));
  EXPECT_EQ(keeperB.Path(), "");

  // B's own work goes into a file of its own; A's next edit into A's.
  b->Stations().First()->SetDescription("B's work");
  keeperB.Flush();
  EXPECT_NE(keeperB.Path(), live);
  a->Stations().First()->SetLocation("A's later work");
  keeperA->Flush();
  EXPECT_THAT(ReadFile(live), HasSubstr("A's later work"));
  EXPECT_THAT(ReadFile(keeperB.Path()), ::testing::Not(HasSubstr("A's")));

  // A ends (a crash does the same: the kernel lets go of its lock): its
  // journal is offered.
  keeperA.reset();
  found = keeperB.Find();
  ASSERT_EQ(found.Kept.size(), 1u);
  EXPECT_EQ(found.Kept[0].Path, live);
  EXPECT_TRUE(found.InUse.empty());
  // While B holds it, a third editor does not get it.
  auto c = LoggedInSession(*server);
  TJournalKeeper keeperC(*c, dir.string(), [&] { return address; }, [&] { return user; },
                         std::chrono::milliseconds(0));
  EXPECT_TRUE(keeperC.Find().Kept.empty());
  keeperB.Release(live);
  EXPECT_EQ(keeperC.Find().Kept.size(), 1u) << "let go, it is offered elsewhere";
}

// The upload removes exactly the journal that held what it sent, also after
// the address field changed; a kept journal stays.
TEST_F(JournalFileFaults, AnUploadRemovesExactlyItsJournal) {
  address = server->BaseURL();
  auto s = LoggedInSession(*server);
  const std::string keptPath = (dir / "journal-0000000000000000.xml").string();
  std::ofstream(keptPath) << WriteJournal(*s, "http://elsewhere/", user, 1);
  TJournalKeeper keeper(*s, dir.string(), [&] { return address; }, [&] { return user; },
                        std::chrono::milliseconds(0));
  s->NewStation()->SetNickname("Sent once");
  keeper.Flush();
  const std::string mine = keeper.Path();
  ASSERT_TRUE(fs::exists(mine));
  address = "http://typed.afterwards/api/";
  s->Uploader().UploadKeepingLaterWork();
  keeper.Flush();
  EXPECT_FALSE(fs::exists(mine));
  EXPECT_TRUE(fs::exists(keptPath));
  EXPECT_EQ(keeper.Find().Kept.size(), 1u) << "only the kept one is offered again";
  EXPECT_EQ(Value("SELECT count(*) FROM stations WHERE nickname = 'Sent once'"), "1");
}

// A restored journal becomes the work's journal (a document becomes a
// database of the same name); restored into work that already has one, it
// moves into that and goes.
TEST_F(JournalFileFaults, AdoptingARestoredJournal) {
  auto s = LoggedInSession(*server);
  TJournalKeeper keeper(*s, dir.string(), [&] { return address; }, [&] { return user; },
                        std::chrono::milliseconds(0));
  const std::string kept = (dir / JournalFileName(address, user)).string();
  {
    auto earlier = LoggedInSession(*server);
    earlier->Stations().First()->SetNickname("Restored");
    std::ofstream(kept) << WriteJournal(*earlier, address, user, 1);
  }
  s->Stations().First()->SetNickname("Restored");
  keeper.Adopt(kept, address, user);
  const std::string adopted = kept.substr(0, kept.size() - 4) + ".db";
  EXPECT_EQ(keeper.Path(), adopted);
  EXPECT_EQ(Files(), std::vector<std::string>{fs::path(adopted).filename().string()});
  EXPECT_THAT(ReadFile(adopted), HasSubstr("Restored"));

  // Restored into work that has a journal of its own.
  const std::string second = (dir / "journal-0000000000000002.xml").string();
  {
    auto earlier = LoggedInSession(*server);
    earlier->Stations().Items().back()->SetNickname("Restored too");
    std::ofstream(second) << WriteJournal(*earlier, address, user, 1);
  }
  s->Stations().Items().back()->SetNickname("Restored too");
  keeper.Adopt(second, address, user);
  EXPECT_EQ(keeper.Path(), adopted);
  EXPECT_FALSE(fs::exists(second));
  EXPECT_THAT(ReadFile(adopted), HasSubstr("Restored too"));
}

} // namespace
