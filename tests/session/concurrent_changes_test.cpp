// Two editors against one sandbox: what the second changed after the first
// loaded is never silently reverted by the first's upload. Changes of
// different values merge; the same value changed differently is a conflict,
// and each choice ends with the server holding exactly the chosen values.
#include "sandbox/SandboxServer.h"
#include "session/ConcurrentChanges.h"
#include "session/MorvekJournal.h"
#include "tests/SeededSandbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

class ConcurrentChangesTest : public ::testing::Test {
protected:
  void SetUp() override {
    server = StartSeededSandboxServer();
    mine = LoggedInSession(*server);
    theirs = LoggedInSession(*server);
  }
  std::string Value(const std::string& sql) { return server->Query(sql, {}).at(0).at(0); }
  std::string Station(int32_t id, const std::string& column) {
    return Value("SELECT " + column + " FROM stations WHERE id = " + std::to_string(id));
  }
  // The other editor changes station id and uploads.
  void TheyChange(int32_t id, const std::function<void(TStation*)>& edit) {
    edit(theirs->GetStation(id));
    theirs->Uploader().UploadTransaction();
  }
  std::vector<TConcurrentChange> Check() {
    TConcurrentCheckStats stats;
    auto changes = FindConcurrentChanges(*mine, &stats);
    requests = stats.Requests;
    return changes;
  }
  // My new broadcast under the first station, which the other editor then
  // deletes; I answer "Create it again".
  TBroadcast* NewBroadcastUnderAStationMadeAgain() {
    TStation* st = mine->Stations().First();
    TBroadcast* made = st->NewBroadcast();
    made->SetBroadcastStart(1234567890);
    mine->History().EndStep();
    theirs->GetStation(st->ID())->Delete();
    theirs->Uploader().UploadTransaction();
    auto changes = Check();
    ApplyConcurrentChanges(*mine, changes, KeepMine(changes));
    mine->History().EndStep();
    return made;
  }
  int32_t StationWithTransmissions() {
    return std::stoi(Value("SELECT b.station_id FROM broadcasts b JOIN transmissions t ON "
                           "t.broadcast_id = b.id LIMIT 1"));
  }

  std::unique_ptr<morvek::sandbox::SandboxServer> server;
  // Declared after server, so both sessions are destroyed before it.
  std::unique_ptr<TMorvekSession> mine, theirs;
  int requests = 0;
};

TEST_F(ConcurrentChangesTest, ChangesOfDifferentValuesMergeAndBothSurvive) {
  const int32_t id = mine->Stations().First()->ID();
  TheyChange(id, [](TStation* s) { s->SetDescription("Their description"); });
  mine->GetStation(id)->SetNickname("My nickname");

  auto changes = Check();
  EXPECT_EQ(requests, 1) << "one list of stations";
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].Kind, TConcurrentChange::Merged);
  EXPECT_THAT(DescribeMerged(changes),
              ::testing::ElementsAre(HasSubstr("Description \u2192 Their description")));
  ApplyConcurrentChanges(*mine, changes, KeepMine(changes));
  EXPECT_EQ(mine->GetStation(id)->Description(), "Their description") << "theirs taken";
  EXPECT_THAT(Check(), IsEmpty()) << "asked once";
  mine->Uploader().UploadTransaction();
  EXPECT_EQ(Station(id, "nickname"), "My nickname");
  EXPECT_EQ(Station(id, "description"), "Their description");
}

// An equal edit on both sides is still reported as a change, but without conflicts. Once it is
// applied, my nickname equals the new base and the transaction becomes empty.
TEST_F(ConcurrentChangesTest, TheSameNewValueIsNoConflict) {
  const int32_t id = mine->Stations().First()->ID();
  TheyChange(id, [](TStation* s) { s->SetNickname("Agreed"); });
  mine->GetStation(id)->SetNickname("Agreed");
  auto changes = Check();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_THAT(changes[0].Merge.Conflicts, IsEmpty());
  ApplyConcurrentChanges(*mine, changes, KeepMine(changes));
  EXPECT_TRUE(mine->Transaction().empty()) << "nothing of mine is left to upload";
}

// Both changed the nickname: each choice ends with the server holding
// exactly the chosen value.
TEST_F(ConcurrentChangesTest, AConflictEndsAsChosen) {
  for (bool takeTheirs : {false, true}) {
    SCOPED_TRACE(takeTheirs);
    SetUp();
    const int32_t id = mine->Stations().First()->ID();
    TheyChange(id, [](TStation* s) {
      s->SetNickname("Their nickname");
      s->SetLocation("Their location");
    });
    mine->GetStation(id)->SetNickname("My nickname");
    auto changes = Check();
    ASSERT_EQ(changes.size(), 1u);
    ASSERT_EQ(changes[0].Kind, TConcurrentChange::Conflicting);
    ASSERT_EQ(changes[0].Merge.Conflicts.size(), 1u);
    const TValueConflict& c = changes[0].Merge.Conflicts[0];
    EXPECT_EQ(changes[0].Caption(c.Index), "Nickname");
    EXPECT_EQ(std::get<std::string>(c.Theirs), "Their nickname");
    EXPECT_EQ(std::get<std::string>(c.Mine), "My nickname");
    ApplyConcurrentChanges(*mine, changes, takeTheirs ? TakeTheirs(changes) : KeepMine(changes));
    EXPECT_THAT(Check(), IsEmpty()) << "the base is theirs now: not asked twice";
    mine->Uploader().UploadTransaction();
    EXPECT_EQ(Station(id, "nickname"), takeTheirs ? "Their nickname" : "My nickname");
    EXPECT_EQ(Station(id, "location"), "Their location") << "their other change survives";
  }
}

TEST_F(ConcurrentChangesTest, AnObjectTheyDeletedIsMadeAgainOrDropped) {
  for (bool recreate : {true, false}) {
    SCOPED_TRACE(recreate);
    SetUp();
    const int32_t id = mine->Stations().First()->ID();
    theirs->GetStation(id)->Delete();
    theirs->Uploader().UploadTransaction();
    mine->GetStation(id)->SetNickname("Mine, deleted by them");
    auto changes = Check();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Kind, TConcurrentChange::DeletedByThem);
    auto choices = KeepMine(changes);
    choices[0].Recreate = recreate;
    ApplyConcurrentChanges(*mine, changes, choices);
    const std::string count = "SELECT count(*) FROM stations WHERE nickname = 'Mine, deleted by them'";
    mine->Uploader().UploadTransaction(); // accepted: no update of a missing object
    EXPECT_EQ(Value(count), recreate ? "1" : "0");
  }
}

// Every answer of the conflict dialog is one step that undo takes back and
// redo brings again: "Drop your changes" for an object they deleted too.
// No order of undo and redo leaves an object changed without its entry.
TEST_F(ConcurrentChangesTest, DroppingMyChangesOfWhatTheyDeletedIsOneUndoableStep) {
  TStation* x = mine->GetStation(StationWithTransmissions());
  TStation* y = mine->Stations().Items().back();
  ASSERT_NE(x, y);
  const int32_t xid = x->ID(), yid = y->ID();
  x->LoadBroadcasts(); // what hangs on it goes and comes back with it
  const int broadcasts = x->BroadcastCount();
  ASSERT_GT(broadcasts, 0);
  x->SetNickname("MY EDIT");
  mine->History().EndStep();
  y->SetNickname("MY OTHER EDIT");
  mine->History().EndStep();
  theirs->GetStation(xid)->Delete();
  theirs->Uploader().UploadTransaction();
  auto changes = Check();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_EQ(changes[0].Kind, TConcurrentChange::DeletedByThem);
  auto choices = KeepMine(changes);
  choices[0].Recreate = false; // drop my changes
  ApplyConcurrentChanges(*mine, changes, choices);
  mine->History().EndStep();
  EXPECT_EQ(mine->GetStation(xid), nullptr);

  auto holdsTogether = [&](const std::string& when) {
    SCOPED_TRACE(when);
    for (TStation* st : mine->Stations().Items())
      EXPECT_EQ(st->Changed(), mine->Transaction().FindUpdateEntry(st) != nullptr)
          << st->Nickname() << " changed without its entry, or the other way round";
  };
  holdsTogether("after the drop");
  mine->History().Undo(); // the drop
  holdsTogether("drop undone");
  ASSERT_NE(mine->GetStation(xid), nullptr) << "undo brings my changes back";
  EXPECT_EQ(mine->GetStation(xid)->Nickname(), "MY EDIT");
  EXPECT_EQ(mine->GetStation(xid)->BroadcastCount(), broadcasts);
  EXPECT_NE(mine->Transaction().FindUpdateEntry(mine->GetStation(xid)), nullptr);
  mine->History().Undo(); // my edit of y
  holdsTogether("second undo");
  EXPECT_NE(mine->GetStation(yid)->Nickname(), "MY OTHER EDIT");
  mine->History().Undo(); // my edit of x
  holdsTogether("third undo");
  for (int i = 0; i < 3; ++i) {
    mine->History().Redo();
    holdsTogether("redo " + std::to_string(i + 1));
  }
  EXPECT_EQ(mine->GetStation(xid), nullptr) << "redo drops it again";
  EXPECT_EQ(mine->GetStation(yid)->Nickname(), "MY OTHER EDIT");
  EXPECT_EQ(mine->Transaction().size(), 1u);
  mine->Uploader().UploadTransaction();
  EXPECT_EQ(Station(yid, "nickname"), "MY OTHER EDIT");
}

// Letting go of a station takes every held broadcast of it along, also
// those its list no longer names (a refresh empties a station's list).
TEST_F(ConcurrentChangesTest, DroppingAStationTakesAlongWhatItsListNoLongerNames) {
  const int32_t sid = StationWithTransmissions();
  mine->GetStation(sid)->LoadBroadcasts();
  TBroadcast* b = mine->GetStation(sid)->GetBroadcast(0);
  const int32_t bid = b->ID();
  mine->Loader().RefreshBaseData(false);
  ASSERT_EQ(mine->GetStation(sid)->BroadcastCount(), 0) << "the refresh emptied its list";
  b->SetConfirmed(!b->Confirmed());
  theirs->GetStation(sid)->Delete();
  theirs->Uploader().UploadTransaction();
  auto changes = Check();
  auto choices = KeepMine(changes);
  for (size_t i = 0; i < changes.size(); ++i)
    choices[i].Recreate = changes[i].Class != TStation::StaticClass(); // drop the station
  ApplyConcurrentChanges(*mine, changes, choices);
  EXPECT_EQ(mine->GetStation(sid), nullptr);
  EXPECT_EQ(mine->Broadcasts().Find(bid), nullptr) << "its broadcast stayed, without a station";
  for (TBroadcast* held : mine->Broadcasts().Items())
    EXPECT_NE(held->Station(), nullptr);
  EXPECT_NO_THROW(mine->Transaction().WriteDocument());
}

// "Create it again" and its undo keep what hangs on the object: the same
// station takes its server id back and gives it up again, with my new
// broadcast under it all the while.
TEST_F(ConcurrentChangesTest, MakingAgainIsUndoneWithWhatHangsOnIt) {
  TStation* st = mine->Stations().First();
  const int32_t sid = st->ID();
  TBroadcast* made = NewBroadcastUnderAStationMadeAgain();
  ASSERT_LT(st->ID(), 0);
  const int32_t local = st->ID();
  const std::string resolved = mine->Transaction().WriteDocument();
  for (int round = 0; round < 2; ++round) {
    mine->History().Undo();
    ASSERT_EQ(mine->GetStation(sid), st) << "the same station, its server id back";
    EXPECT_EQ(made->Station(), st);
    EXPECT_NO_THROW(mine->Transaction().WriteDocument());
    mine->History().Redo();
    EXPECT_EQ(st->ID(), local);
    EXPECT_EQ(made->Station(), st);
    EXPECT_EQ(mine->Transaction().WriteDocument(), resolved);
  }
  mine->Uploader().UploadTransaction();
  EXPECT_EQ(Value("SELECT count(*) FROM broadcasts WHERE start_time = 1234567890"), "1");
}

// What hangs on an object made again is undone and redone under the id its
// owner has then: deleting my new broadcast after "Create it again" (or
// after undoing that) and undoing the deletion brings the broadcast back
// under its station, not under the id the station had.
TEST_F(ConcurrentChangesTest, WhatHangsOnAnObjectMadeAgainComesBackUnderItsOwnersID) {
  for (bool madeAgainUndone : {false, true}) {
    SCOPED_TRACE(madeAgainUndone);
    SetUp();
    TStation* st = mine->Stations().First();
    const int32_t sid = st->ID();
    TBroadcast* made = NewBroadcastUnderAStationMadeAgain();
    ASSERT_LT(st->ID(), 0);
    if (madeAgainUndone) {
      mine->History().Undo();
      ASSERT_EQ(st->ID(), sid);
    }
    const std::string before = mine->Transaction().WriteDocument();
    made->Delete();
    mine->History().EndStep();
    ASSERT_EQ(st->BroadcastCount(), 0);
    mine->History().Undo();
    ASSERT_EQ(st->BroadcastCount(), 1) << "undo brings my new broadcast back";
    EXPECT_EQ(st->GetBroadcast(0)->BroadcastStart(), 1234567890);
    EXPECT_EQ(mine->Transaction().WriteDocument(), before);
  }
}

TEST_F(ConcurrentChangesTest, ADeletionOfTheirNewerWorkIsAskedFor) {
  for (bool deleteAnyway : {true, false}) {
    SCOPED_TRACE(deleteAnyway);
    SetUp();
    const int32_t id = mine->Stations().First()->ID();
    TheyChange(id, [](TStation* s) { s->SetDescription("Their newer work"); });
    mine->GetStation(id)->Delete();
    auto changes = Check();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Kind, TConcurrentChange::ChangedByThem);
    auto choices = KeepMine(changes);
    choices[0].DeleteAnyway = deleteAnyway;
    ApplyConcurrentChanges(*mine, changes, choices);
    EXPECT_THAT(Check(), IsEmpty()) << "decided: not asked again";
    // The choice is a step: taken back, it is asked again; redone, not.
    mine->History().Undo();
    EXPECT_EQ(Check().size(), 1u);
    mine->History().Redo();
    EXPECT_THAT(Check(), IsEmpty());
    mine->Uploader().UploadTransaction();
    EXPECT_EQ(Value("SELECT count(*) FROM stations WHERE id = " + std::to_string(id)),
              deleteAnyway ? "0" : "1");
  }
}

// "Keep their newer version" of an object I deleted keeps it on the server:
// with its station (whose deletion would take it along) and with what went
// only because it went, but not what I deleted on its own. One step.
TEST_F(ConcurrentChangesTest, KeepingTheirNewerVersionKeepsWhatItNeedsAndWhatWentWithIt) {
  const struct {
    const char* Name;
    bool TheyChangeTheBroadcast; // else the station
    bool DeleteABroadcastFirst;  // on its own, before the station
    bool Keep;
  } cases[] = {
      {"they change the station", false, false, true},
      {"they change a broadcast", true, false, true},
      {"a broadcast deleted on its own stays deleted", false, true, true},
      {"deleted all the same", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    const int32_t sid = StationWithTransmissions();
    auto count = [&](const std::string& table, const std::string& where) {
      return std::stoi(Value("SELECT count(*) FROM " + table + " WHERE " + where));
    };
    const std::string ofStation = "station_id = " + std::to_string(sid);
    const std::string ofItsBroadcasts =
        "broadcast_id IN (SELECT id FROM broadcasts WHERE " + ofStation + ")";
    const int broadcasts = count("broadcasts", ofStation);
    const int transmissions = count("transmissions", ofItsBroadcasts);
    ASSERT_GT(broadcasts, 1);
    ASSERT_GT(transmissions, 0);

    TStation* st = mine->GetStation(sid);
    st->LoadBroadcasts();
    // The broadcast with transmissions is the one they change, another one
    // the one deleted on its own.
    TBroadcast* theirsToChange = nullptr;
    TBroadcast* alone = nullptr;
    for (int i = 0; i < st->BroadcastCount(); ++i) {
      TBroadcast* b = st->GetBroadcast(i);
      b->LoadTransmissions();
      (b->TransmissionCount() > 0 && !theirsToChange ? theirsToChange : alone) = b;
    }
    ASSERT_NE(theirsToChange, nullptr);
    ASSERT_NE(alone, nullptr);
    const int32_t changedID = theirsToChange->ID(), aloneID = alone->ID();
    const int aloneTransmissions = alone->TransmissionCount();
    if (c.DeleteABroadcastFirst) {
      TMorvekHistory::TScope step(mine->History(), "");
      alone->Delete();
    }
    {
      TMorvekHistory::TScope step(mine->History(), "");
      mine->GetStation(sid)->Delete();
    }
    const std::string deleting = mine->Transaction().WriteDocument();

    theirs->GetStation(sid)->LoadBroadcasts();
    if (c.TheyChangeTheBroadcast) {
      TBroadcast* b = theirs->Broadcasts().Find(changedID);
      b->SetConfirmed(!b->Confirmed());
      theirs->Uploader().UploadTransaction();
    } else {
      TheyChange(sid, [](TStation* s) { s->SetDescription("Their newer description"); });
    }
    auto changes = Check();
    ASSERT_EQ(changes.size(), 1u);
    ASSERT_EQ(changes[0].Kind, TConcurrentChange::ChangedByThem);
    auto choices = KeepMine(changes);
    choices[0].DeleteAnyway = !c.Keep;
    const std::vector<std::string> said = ApplyConcurrentChanges(*mine, changes, choices);
    mine->History().EndStep();
    if (c.Keep) {
      ASSERT_EQ(said.size(), 1u);
      EXPECT_THAT(said[0], HasSubstr("kept as another editor left it"));
      EXPECT_THAT(said[0], HasSubstr(c.TheyChangeTheBroadcast ? "station" : "broadcast"));
    } else {
      EXPECT_THAT(said, IsEmpty());
    }
    // One step: undo puts every deletion back.
    const std::string resolved = mine->Transaction().WriteDocument();
    if (c.Keep) {
      EXPECT_EQ(mine->History().UndoLabel(), "merge of other editors' changes");
      mine->History().Undo();
      EXPECT_EQ(mine->Transaction().WriteDocument(), deleting);
      mine->History().Redo();
      EXPECT_EQ(mine->Transaction().WriteDocument(), resolved);
    }

    mine->Uploader().UploadTransaction();
    const int keptBroadcasts = broadcasts - (c.DeleteABroadcastFirst ? 1 : 0);
    const int keptTransmissions = transmissions - (c.DeleteABroadcastFirst ? aloneTransmissions : 0);
    EXPECT_EQ(count("stations", "id = " + std::to_string(sid)), c.Keep ? 1 : 0);
    EXPECT_EQ(count("broadcasts", ofStation), c.Keep ? keptBroadcasts : 0);
    EXPECT_EQ(count("transmissions", ofItsBroadcasts), c.Keep ? keptTransmissions : 0);
    EXPECT_EQ(count("broadcasts", "id = " + std::to_string(changedID)), c.Keep ? 1 : 0);
    if (c.DeleteABroadcastFirst) {
      EXPECT_EQ(count("broadcasts", "id = " + std::to_string(aloneID)), 0);
    }
  }
}

// Deleting what another editor deleted too asks nothing: the deletions go
// from the upload (the server refuses to delete what it does not have) and
// the review says so once, for the station.
TEST_F(ConcurrentChangesTest, ADeletionOfWhatTheyDeletedTooGoesQuietly) {
  const int32_t sid = StationWithTransmissions();
  const int32_t other = mine->Stations().Items().back()->ID();
  ASSERT_NE(sid, other);
  mine->GetStation(sid)->Delete();
  mine->GetStation(other)->SetNickname("Mine");
  const size_t deletions = mine->Transaction().size() - 1;
  ASSERT_GT(deletions, 2u) << "the station with its broadcasts and transmissions";
  theirs->GetStation(sid)->Delete();
  theirs->Uploader().UploadTransaction();
  auto changes = Check();
  EXPECT_EQ(changes.size(), deletions);
  EXPECT_FALSE(std::any_of(changes.begin(), changes.end(), AsksTheUser));
  const auto said = ApplyConcurrentChanges(*mine, changes, KeepMine(changes));
  EXPECT_THAT(said, ::testing::ElementsAre(HasSubstr("deleted by another editor too")));
  EXPECT_EQ(mine->Transaction().size(), 1u) << "only my edit is left";
  EXPECT_THAT(mine->Uploader().UploadTransaction(), HasSubstr("Import successful"));
  EXPECT_EQ(Station(other, "nickname"), "Mine");

  // They delete one broadcast of a station I delete: my deletion of the
  // station stays, only that of their broadcast goes.
  SetUp();
  TStation* st = mine->GetStation(sid);
  st->LoadBroadcasts();
  const int32_t theirDeletion = st->GetBroadcast(0)->ID();
  st->Delete();
  theirs->GetStation(sid)->LoadBroadcasts();
  theirs->Broadcasts().Find(theirDeletion)->Delete();
  theirs->Uploader().UploadTransaction();
  changes = Check();
  ApplyConcurrentChanges(*mine, changes, KeepMine(changes));
  EXPECT_NE(mine->Transaction().FindDeleteEntry(TStation::StaticClass(), sid), nullptr);
  EXPECT_EQ(mine->Transaction().FindDeleteEntry(TBroadcast::StaticClass(), theirDeletion), nullptr);
  EXPECT_THAT(mine->Uploader().UploadTransaction(), HasSubstr("Import successful"));
  EXPECT_EQ(Value("SELECT count(*) FROM stations WHERE id = " + std::to_string(sid)), "0");
}

// What another editor made under a station I delete would go with it on the
// server: it is asked for like a change of theirs, and "delete it all the
// same" lists its deletion in plain sight.
TEST_F(ConcurrentChangesTest, WhatTheyMadeUnderWhatIDeleteIsAskedFor) {
  for (const bool deleteAnyway : {false, true}) {
    SCOPED_TRACE(deleteAnyway);
    SetUp();
    const int32_t sid = StationWithTransmissions();
    mine->GetStation(sid)->Delete();
    theirs->GetStation(sid)->LoadBroadcasts();
    TBroadcast* made = theirs->GetStation(sid)->NewBroadcast();
    made->SetBroadcastStart(1234567890);
    theirs->Uploader().UploadTransaction();
    const std::string theirBroadcast =
        Value("SELECT id FROM broadcasts WHERE start_time = 1234567890");
    auto changes = Check();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Kind, TConcurrentChange::ChangedByThem);
    EXPECT_EQ(*changes[0].Theirs, *changes[0].Base) << "the station itself is as I loaded it";
    ASSERT_EQ(changes[0].TheirNew.size(), 1u);
    EXPECT_EQ(std::to_string(changes[0].TheirNew[0].ID), theirBroadcast);
    auto choices = KeepMine(changes);
    choices[0].DeleteAnyway = deleteAnyway;
    ApplyConcurrentChanges(*mine, changes, choices);
    EXPECT_EQ(mine->Transaction().FindDeleteEntry(TBroadcast::StaticClass(), std::stoi(theirBroadcast)) !=
                  nullptr,
              deleteAnyway);
    EXPECT_THAT(Check(), IsEmpty()) << "asked once";
    mine->Uploader().UploadTransaction();
    EXPECT_EQ(Value("SELECT count(*) FROM broadcasts WHERE id = " + theirBroadcast),
              deleteAnyway ? "0" : "1");
    EXPECT_EQ(Value("SELECT count(*) FROM stations WHERE id = " + std::to_string(sid)),
              deleteAnyway ? "0" : "1");
  }
}

// What I upload under a station another editor deleted (a changed or a new
// broadcast) needs the station: it is asked for as if I had changed it.
// Made again, it goes up as a new station with what hangs on it; let go,
// what hangs on it goes too.
TEST_F(ConcurrentChangesTest, WhatIUploadUnderWhatTheyDeletedAsksForItsParent) {
  for (const bool recreate : {true, false}) {
    for (const bool newBroadcast : {true, false}) {
      SCOPED_TRACE(std::string(recreate ? "recreate" : "drop") + (newBroadcast ? ", new" : ", changed"));
      SetUp();
      const int32_t sid = StationWithTransmissions();
      TStation* st = mine->GetStation(sid);
      st->LoadBroadcasts();
      if (newBroadcast) {
        st->NewBroadcast()->SetBroadcastStart(1234567890);
        st->SetChanged(false); // as after an upload: the flag first, which makes an entry
        mine->Transaction().RemoveEntry(mine->Transaction().FindUpdateEntry(st));
      } else {
        st->GetBroadcast(0)->SetBroadcastStart(1234567890);
      }
      theirs->GetStation(sid)->Delete();
      theirs->Uploader().UploadTransaction();
      auto changes = Check();
      const auto station = std::find_if(changes.begin(), changes.end(), [&](const TConcurrentChange& c) {
        return c.Class == TStation::StaticClass() && c.ID == sid;
      });
      ASSERT_NE(station, changes.end()) << "the station is not asked for";
      EXPECT_EQ(station->Kind, TConcurrentChange::DeletedByThem);
      EXPECT_TRUE(station->HoldsMine);
      auto choices = KeepMine(changes);
      for (auto& c : choices)
        c.Recreate = recreate;
      ApplyConcurrentChanges(*mine, changes, choices);
      EXPECT_THAT(mine->Uploader().UploadTransaction(), HasSubstr("Import successful"));
      EXPECT_EQ(Value("SELECT count(*) FROM broadcasts WHERE start_time = 1234567890"),
                recreate ? "1" : "0");
    }
  }
}

// A reply the check cannot trust (here a station's broadcasts with one that
// names no id) fails the check; it never passes for "deleted by them".
TEST_F(ConcurrentChangesTest, AReplyThatALoadWouldRefuseFailsTheCheck) {
  const int32_t sid = StationWithTransmissions();
  TStation* st = mine->GetStation(sid);
  st->LoadBroadcasts();
  for (int i = 0; i < st->BroadcastCount(); ++i)
    st->GetBroadcast(i)->SetConfirmed(!st->GetBroadcast(i)->Confirmed());
  morvek::sandbox::Fault f;
  f.badId = morvek::sandbox::BadId::Missing;
  server->SetFault("station/" + std::to_string(sid), f);
  EXPECT_THROW(Check(), EAPICallFailed);
}

// What went only with its station says so in the journal and in a saved
// transaction, so that keeping the station later keeps it too.
TEST_F(ConcurrentChangesTest, WhatWentWithItsParentIsKeptAcrossAJournal) {
  const int32_t sid = StationWithTransmissions();
  TStation* st = mine->GetStation(sid);
  st->LoadBroadcasts();
  ASSERT_GT(st->BroadcastCount(), 1);
  TBroadcast* alone = st->GetBroadcast(0);
  TBroadcast* with = st->GetBroadcast(1);
  const int32_t aloneID = alone->ID(), withID = with->ID();
  alone->Delete();
  st->Delete();
  for (const bool fromJournal : {true, false}) {
    SCOPED_TRACE(fromJournal);
    auto later = LoggedInSession(*server);
    TUnsentWork work = fromJournal
                           ? TUnsentWork::FromJournal(WriteJournal(*mine, server->BaseURL(), "demo", 1))
                           : TUnsentWork::FromTransactionDocument(WriteTransactionFile(mine->Transaction()));
    EXPECT_THAT(work.ApplyTo(*later), IsEmpty());
    const auto* a = later->Transaction().DeletedBase(TBroadcast::StaticClass(), aloneID);
    const auto* w = later->Transaction().DeletedBase(TBroadcast::StaticClass(), withID);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(a->WithParent) << "deleted on its own";
    EXPECT_TRUE(w->WithParent) << "went with its station";
    EXPECT_EQ(w->ParentID, sid);
  }
}

// A broadcast's frequencies and a transmission's groups are one value each:
// they merge or conflict as a whole list. One request per parent.
TEST_F(ConcurrentChangesTest, ListsAreOneValueAndFetchedPerParent) {
  const int32_t sid = StationWithTransmissions();
  for (TMorvekSession* s : {mine.get(), theirs.get()}) {
    s->GetStation(sid)->LoadBroadcasts();
    for (int i = 0; i < s->GetStation(sid)->BroadcastCount(); ++i)
      s->GetStation(sid)->GetBroadcast(i)->LoadTransmissions();
  }
  const int32_t bid = std::stoi(Value("SELECT b.id FROM broadcasts b JOIN transmissions t ON "
                                      "t.broadcast_id = b.id WHERE b.station_id = " +
                                      std::to_string(sid) + " LIMIT 1"));
  TBroadcast* theirB = theirs->Broadcasts().Find(bid);
  ASSERT_NE(theirB, nullptr);
  TFrequency* f = theirB->NewFrequency();
  f->SetFrequency(7777000);
  f->SetModulation("USB");
  theirB->NotifyChange();
  theirs->Uploader().UploadTransaction();

  TBroadcast* myB = mine->Broadcasts().Find(bid);
  myB->SetConfirmed(!myB->Confirmed());
  TTransmission* myT = nullptr;
  for (TTransmission* t : mine->Transmissions().Items())
    if (t->Broadcast() == myB) myT = t;
  ASSERT_NE(myT, nullptr);
  myT->SetTimestamp(myT->Timestamp() + 60);

  auto changes = Check();
  EXPECT_EQ(requests, 2) << "the station's broadcasts, the broadcast's transmissions";
  ASSERT_EQ(changes.size(), 1u) << "their transmission is unchanged";
  EXPECT_EQ(changes[0].Object, myB);
  ASSERT_EQ(changes[0].Merge.TakeTheirs.size(), 1u);
  EXPECT_EQ(changes[0].Caption(changes[0].Merge.TakeTheirs[0]), "Frequencies");
  ApplyConcurrentChanges(*mine, changes, KeepMine(changes));
  mine->Uploader().UploadTransaction();
  EXPECT_EQ(Value("SELECT count(*) FROM frequencies WHERE hz = 7777000"), "1");

  // Both change the frequencies differently: one conflict, not one per
  // frequency.
  SetUp();
  for (TMorvekSession* s : {mine.get(), theirs.get()}) s->GetStation(sid)->LoadBroadcasts();
  theirs->Broadcasts().Find(bid)->NewFrequency()->SetFrequency(1111000);
  theirs->Broadcasts().Find(bid)->NotifyChange();
  theirs->Uploader().UploadTransaction();
  mine->Broadcasts().Find(bid)->NewFrequency()->SetFrequency(2222000);
  mine->Broadcasts().Find(bid)->NotifyChange();
  changes = Check();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_EQ(changes[0].Merge.Conflicts.size(), 1u);
  EXPECT_EQ(changes[0].Caption(changes[0].Merge.Conflicts[0].Index), "Frequencies");
}

// A refresh meeting a changed object merges what only they changed and
// keeps the conflicts for the user, instead of skipping the object.
TEST_F(ConcurrentChangesTest, ARefreshMergesAndKeepsConflictsToAsk) {
  const int32_t id = mine->Stations().First()->ID();
  TheyChange(id, [](TStation* s) {
    s->SetDescription("Their description");
    s->SetNickname("Their nickname");
  });
  mine->GetStation(id)->SetNickname("My nickname");
  mine->Loader().RefreshBaseData(false);
  EXPECT_EQ(mine->GetStation(id)->Description(), "Their description");
  EXPECT_EQ(mine->GetStation(id)->Nickname(), "My nickname");
  auto met = MetConflicts(*mine);
  ASSERT_EQ(met.size(), 1u);
  EXPECT_EQ(met[0].Caption(met[0].Merge.Conflicts.at(0).Index), "Nickname");
  // Undecided, it is asked again before the upload.
  auto again = Check();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].Kind, TConcurrentChange::Conflicting);
  ApplyConcurrentChanges(*mine, again, KeepMine(again));
  mine->Uploader().UploadTransaction();
  EXPECT_EQ(Station(id, "nickname"), "My nickname");
  EXPECT_EQ(Station(id, "description"), "Their description");
}

// A journal keeps the base of each change: restored later, the work merges
// against what the server holds then.
TEST_F(ConcurrentChangesTest, ARestoredJournalMerges) {
  const int32_t id = mine->Stations().First()->ID();
  mine->GetStation(id)->SetNickname("Mine, from yesterday");
  const std::string journal = WriteJournal(*mine, server->BaseURL(), "demo", 1);
  const std::string file = WriteTransactionFile(mine->Transaction());
  TheyChange(id, [](TStation* s) { s->SetDescription("Theirs, from today"); });

  for (const bool fromJournal : {true, false}) {
    SCOPED_TRACE(fromJournal);
    auto later = LoggedInSession(*server);
    TUnsentWork work = fromJournal ? TUnsentWork::FromJournal(journal)
                                   : TUnsentWork::FromTransactionDocument(file);
    EXPECT_EQ(work.Summary().WithoutBase, 0u);
    EXPECT_THAT(work.ApplyTo(*later), IsEmpty());
    auto changes = FindConcurrentChanges(*later);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Kind, TConcurrentChange::Merged);
    ApplyConcurrentChanges(*later, changes, KeepMine(changes));
    EXPECT_EQ(later->GetStation(id)->Description(), "Theirs, from today");
  }
  // Asked to, the restore takes what only they changed at once, as a
  // refresh does: nothing is left for the upload's check.
  {
    auto later = LoggedInSession(*server);
    EXPECT_THAT(TUnsentWork::FromJournal(journal).ApplyTo(*later, {true, false}), IsEmpty());
    EXPECT_EQ(later->GetStation(id)->Description(), "Theirs, from today");
    EXPECT_EQ(later->GetStation(id)->Nickname(), "Mine, from yesterday");
    EXPECT_THAT(FindConcurrentChanges(*later), IsEmpty());
  }
  // What another editor deleted meanwhile is held with my work on it, for
  // the upload to ask about, never dropped.
  const int32_t gone = mine->Stations().Items().back()->ID();
  ASSERT_NE(gone, id);
  mine->GetStation(gone)->SetNickname("Mine, of a station they delete");
  const std::string both = WriteJournal(*mine, server->BaseURL(), "demo", 2);
  theirs->Loader().RefreshBaseData(false);
  theirs->GetStation(gone)->Delete();
  theirs->Uploader().UploadTransaction();
  auto later = LoggedInSession(*server);
  EXPECT_THAT(TUnsentWork::FromJournal(both).ApplyTo(*later), IsEmpty());
  ASSERT_NE(later->GetStation(gone), nullptr) << "my work on what they deleted was dropped";
  EXPECT_EQ(later->GetStation(gone)->Nickname(), "Mine, of a station they delete");
  auto changes = FindConcurrentChanges(*later);
  const auto asked = std::find_if(changes.begin(), changes.end(), [&](const TConcurrentChange& c) {
    return c.ID == gone;
  });
  ASSERT_NE(asked, changes.end());
  EXPECT_EQ(asked->Kind, TConcurrentChange::DeletedByThem);
  ApplyConcurrentChanges(*later, changes, KeepMine(changes)); // made again
  later->Uploader().UploadTransaction();
  EXPECT_EQ(Value("SELECT count(*) FROM stations WHERE nickname = 'Mine, of a station they delete'"),
            "1");

  // A journal of before bases were kept restores as before, and says so.
  std::string old = journal;
  for (size_t at; (at = old.find("<base>")) != std::string::npos;)
    old.erase(at, old.find("</base>", at) + 7 - at);
  EXPECT_EQ(TUnsentWork::FromJournal(old).Summary().WithoutBase, 1u);
}

} // namespace
