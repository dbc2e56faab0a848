// Rolling back many entries at once, and the check for other editors'
// changes: how many requests of which call by how many objects changed,
// and that a failed or cancelled roll-back changes nothing.
#include "sandbox/SandboxServer.h"
#include "session/ConcurrentChanges.h"
#include "session/RequestProgress.h"
#include "session/ServerCopies.h"
#include "tests/SeededSandbox.h"

#include <gtest/gtest.h>

using morvek::sandbox::Fault;

namespace {

class RollbackManyTest : public TLoggedInSessionTest {
protected:
  std::string Value(const std::string& sql) { return server->Query(sql, {}).at(0).at(0); }
  // A station with at least two broadcasts, one of which has at least two
  // transmissions.
  TStation* StationWithDependents() {
    const int32_t id = std::stoi(
        Value("SELECT b.station_id FROM broadcasts b JOIN transmissions t ON t.broadcast_id = b.id "
              "GROUP BY b.id HAVING count(*) > 1 AND (SELECT count(*) FROM broadcasts c WHERE "
              "c.station_id = b.station_id) > 1 LIMIT 1"));
    TStation* st = session->GetStation(id);
    st->LoadBroadcasts();
    for (int i = 0; i < st->BroadcastCount(); ++i)
      st->GetBroadcast(i)->LoadTransmissions();
    return st;
  }
  TBroadcast* WithTransmissions(TStation* st) {
    for (int i = 0; i < st->BroadcastCount(); ++i)
      if (st->GetBroadcast(i)->TransmissionCount() > 1) return st->GetBroadcast(i);
    return nullptr;
  }
  std::vector<TTransactionNode*> Entries() {
    return {session->Transaction().begin(), session->Transaction().end()};
  }
};

// The values of every held server object, as text: equal texts, equal state.
std::string Snapshot(TMorvekSession& s) {
  std::string out;
  s.Tracker().ForEachObject([&](TMorvekObject* o) {
    out += o->ToString() + (o->Changed() ? "*" : "") + ":";
    for (const TLKVariant& v : LKCaptureValues(*o))
      out += LKValueText(v) + "|";
    out += "\n";
  });
  return out + s.Transaction().WriteDocument();
}

TEST_F(RollbackManyTest, RequestsGoByHowManyChanged) {
  TStation* st = StationWithDependents();
  TBroadcast* b = WithTransmissions(st);
  ASSERT_NE(b, nullptr);
  const std::string sid = std::to_string(st->ID()), bid = std::to_string(b->ID());
  const size_t stations = session->Stations().Count();
  ASSERT_GT((stations - 1) * RequestCostInElements, stations) << "many stations go by the list";
  struct Case {
    std::string Name;
    std::function<void()> Change;
    // Requests per path (the query aside), and for the check.
    std::map<std::string, int> Rollback, Check;
  };
  auto everyStation = [&] {
    for (TStation* s : session->Stations().Items())
      s->SetLocation(s->Location() + " moved");
  };
  auto oneStation = [&] { st->SetLocation("Elsewhere"); };
  auto broadcasts = [&](int n) {
    return [&, n] {
      for (int i = 0; i < n; ++i)
        st->GetBroadcast(i)->SetConfirmed(!st->GetBroadcast(i)->Confirmed());
    };
  };
  auto transmissions = [&](int n) {
    return [&, n] {
      for (int i = 0; i < n; ++i)
        b->GetTransmission(i)->SetTimestamp(b->GetTransmission(i)->Timestamp() + 60);
    };
  };
  const std::string b0 = std::to_string(st->GetBroadcast(0)->ID());
  const std::string t0 = std::to_string(b->GetTransmission(0)->ID());
  const std::vector<Case> cases = {
      {"one station", oneStation, {{"station/" + sid, 1}, {"call/listStations", 0}},
       {{"station/" + sid, 1}, {"call/listStations", 0}}},
      {"every station", everyStation, {{"call/listStations", 1}, {"station/" + sid, 0}},
       {{"call/listStations", 1}, {"station/" + sid, 0}}},
      {"one broadcast", broadcasts(1), {{"broadcast/" + b0, 1}, {"station/" + sid, 0}},
       {{"station/" + sid, 1}}},
      {"two broadcasts of a station", broadcasts(2), {{"station/" + sid, 1}, {"broadcast/" + b0, 0}},
       {{"station/" + sid, 1}}},
      {"one transmission", transmissions(1), {{"transmission/" + t0, 1}, {"broadcast/" + bid, 0}},
       {{"broadcast/" + bid, 1}}},
      {"two transmissions of a broadcast", transmissions(2),
       {{"broadcast/" + bid, 1}, {"transmission/" + t0, 0}}, {{"broadcast/" + bid, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A station's values loaded again leave its lists to be loaded anew.
    st->LoadBroadcasts();
    b->LoadTransmissions();
    c.Change();
    session->History().EndStep();
    server->ResetRequestLog();
    TConcurrentCheckStats stats;
    FindConcurrentChanges(*session, &stats);
    int total = 0;
    for (const auto& [path, n] : c.Check) {
      EXPECT_EQ(server->RequestCount(path), n) << "check: " << path;
      total += n;
    }
    EXPECT_EQ(stats.Requests, total) << "the check makes only these";

    const std::string before = Snapshot(*session);
    server->ResetRequestLog();
    const int made = session->Tracker().RollbackEntries(Entries());
    total = 0;
    for (const auto& [path, n] : c.Rollback) {
      EXPECT_EQ(server->RequestCount(path), n) << "roll-back: " << path;
      total += n;
    }
    EXPECT_EQ(made, total) << "the roll-back makes only these";
    EXPECT_TRUE(session->Transaction().empty());
    session->History().Undo();
    EXPECT_EQ(Snapshot(*session), before) << "undone as one step";
    session->History().Redo();
    EXPECT_TRUE(session->Transaction().empty());
  }
}

// Every kind of entry at once ends as rolling each back alone ends.
TEST_F(RollbackManyTest, AllAtOnceEndsAsOneAtATime) {
  auto other = LoggedInSession(*server);
  for (TMorvekSession* s : {session.get(), other.get()}) {
    auto it = s->Stations().Items().begin();
    (*it++)->SetNickname("Renamed");
    (*it++)->SetLocation("Moved");
    (*it)->Delete();
    s->History().EndStep();
  }
  // The same dependents changed in both sessions.
  TStation* mine = StationWithDependents();
  TStation* theirs = other->GetStation(mine->ID());
  theirs->LoadBroadcasts();
  for (int i = 0; i < theirs->BroadcastCount(); ++i)
    theirs->GetBroadcast(i)->LoadTransmissions();
  for (TStation* st : {mine, theirs}) {
    for (int i = 0; i < st->BroadcastCount(); ++i) {
      TBroadcast* b = st->GetBroadcast(i);
      b->SetConfirmed(!b->Confirmed());
      if (b->TransmissionCount() > 0) b->GetTransmission(0)->Delete();
      for (int k = 0; k < b->TransmissionCount(); ++k)
        b->GetTransmission(k)->SetTimestamp(b->GetTransmission(k)->Timestamp() + 1);
    }
  }
  session->History().EndStep();
  other->History().EndStep();
  ASSERT_EQ(Snapshot(*session), Snapshot(*other));
  session->Tracker().RollbackEntries(Entries());
  for (TTransactionNode* e :
       std::vector<TTransactionNode*>(other->Transaction().begin(), other->Transaction().end()))
    other->Tracker().RollbackEntry(e);
  EXPECT_TRUE(session->Transaction().empty());
  EXPECT_EQ(Snapshot(*session), Snapshot(*other));
}

// Counts the requests and stops the command before the one it is told to.
class TStopAt : public IRequestProgress {
public:
  explicit TStopAt(size_t at) : At(at) {}
  void Begin(size_t total) override { Total = total; }
  bool Step(size_t done, size_t) override { return done < At; }
  void End() override { Ended = true; }
  size_t At, Total = 0;
  bool Ended = false;
};

// A Cancel, or a failed request, after some of the requests went through:
// nothing is rolled back, nothing is lost, and the same roll-back then
// goes through.
TEST_F(RollbackManyTest, ACancelOrAFailureChangesNothing) {
  TStation* st = StationWithDependents();
  TBroadcast* b = WithTransmissions(st);
  ASSERT_NE(b, nullptr);
  for (int i = 0; i < st->BroadcastCount(); ++i)
    st->GetBroadcast(i)->SetConfirmed(!st->GetBroadcast(i)->Confirmed());
  for (int k = 0; k < b->TransmissionCount(); ++k)
    b->GetTransmission(k)->SetTimestamp(b->GetTransmission(k)->Timestamp() + 5);
  st->SetLocation("Somewhere else");
  session->History().EndStep();
  const std::string before = Snapshot(*session);
  const size_t steps = session->History().UndoCount();
  struct Case {
    std::string Name;
    size_t StopAt;         // the request the progress stops before
    std::string FailPath;  // or the path that fails
  };
  const std::vector<Case> cases = {
      {"cancelled before the first request", 0, ""},
      {"cancelled after the first request", 1, ""},
      {"cancelled before the last request", 2, ""},
      {"the station fails", 99, "station/" + std::to_string(st->ID())},
      {"the transmissions fail", 99, "broadcast/" + std::to_string(b->ID())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    if (!c.FailPath.empty()) server->SetFault(c.FailPath, Fault{.status = 503});
    TStopAt progress(c.StopAt);
    EXPECT_THROW(session->Tracker().RollbackEntries(Entries(), &progress), EAPICallFailed);
    server->ClearFaults();
    EXPECT_TRUE(progress.Ended);
    EXPECT_EQ(progress.Total, 3u) << "the station, its broadcasts, the broadcast's transmissions";
    EXPECT_EQ(Snapshot(*session), before);
    EXPECT_EQ(session->History().UndoCount(), steps);
  }
  TStopAt never(99);
  EXPECT_EQ(session->Tracker().RollbackEntries(Entries(), &never), 3);
  EXPECT_TRUE(session->Transaction().empty());
  EXPECT_EQ(session->History().UndoCount(), steps + 1);
}

// An object the server no longer lists is asked for on its own: gone
// there, the roll-back fails as that object's alone would, changing
// nothing.
TEST_F(RollbackManyTest, WhatTheServerNoLongerHasFailsAsAlone) {
  auto theirs = LoggedInSession(*server);
  for (TStation* s : session->Stations().Items())
    s->SetLocation("Mine");
  session->History().EndStep();
  TStation* gone = *std::next(session->Stations().Items().begin(), 3);
  theirs->GetStation(gone->ID())->Delete();
  theirs->Uploader().UploadTransaction();
  const std::string before = Snapshot(*session);
  server->ResetRequestLog();
  EXPECT_THROW(session->Tracker().RollbackEntries(Entries()), EAPICallFailed);
  EXPECT_EQ(server->RequestCount("call/listStations"), 1);
  EXPECT_EQ(server->RequestCount("station/" + std::to_string(gone->ID())), 1);
  EXPECT_EQ(Snapshot(*session), before);
}

} // namespace
