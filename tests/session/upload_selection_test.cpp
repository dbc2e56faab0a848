// Uploading some entries of the transaction: what a choice takes along, and
// what the upload leaves pending.
#include "sandbox/SandboxServer.h"
#include "session/UploadSelection.h"
#include "tests/SeededSandbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using morvek::sandbox::Fault;
using morvek::sandbox::SandboxServer;

namespace {

class UploadSelectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    server = StartSeededSandboxServer();
    s = LoggedInSession(*server);
  }
  std::string Value(const std::string& sql) { return server->Query(sql, {}).at(0).at(0); }
  // How people name an entry here: "station -1", "delete broadcast 40".
  static std::string Name(TTransactionNode* e) {
    if (auto* u = dynamic_cast<TTransactionUpdate*>(e))
      return u->Instance()->ClassType()->XMLNodeName + " " + (u->Instance()->ID() < 0 ? "new" : "old");
    auto* d = static_cast<TTransactionDelete*>(e);
    return "delete " + d->TargetClass()->XMLNodeName;
  }
  std::unique_ptr<SandboxServer> server;
  std::unique_ptr<TMorvekSession> s;
};

// Each case builds some work, names the entries chosen, and lists what the
// selection sends (in the transaction's order) and how many were added.
TEST_F(UploadSelectionTest, AChoiceTakesAlongWhatTheServerNeeds) {
  struct TCase {
    const char* What;
    // Builds the work; returns the entries to choose.
    std::function<std::vector<TTransactionNode*>(TMorvekSession&)> Build;
    std::vector<std::string> Sent;
    size_t Added;
  };
  auto entry = [](TMorvekSession& s, TMorvekObject* o) -> TTransactionNode* {
    return s.Transaction().FindUpdateEntry(o);
  };
  const std::vector<TCase> cases = {
      {"a new transmission takes its new broadcast and new station",
       [&](TMorvekSession& s) {
         TStation* st = s.NewStation();
         st->SetNickname("New");
         TBroadcast* b = st->NewBroadcast();
         b->SetBroadcastStart(1100000000);
         TTransmission* t = b->NewTransmission();
         t->SetTimestamp(1100000060);
         s.Stations().First()->SetNickname("Unrelated");
         return std::vector<TTransactionNode*>{entry(s, t)};
       },
       {"station new", "broadcast new", "transmission new"}, 2},
      {"a new broadcast under a server station takes nothing",
       [&](TMorvekSession& s) {
         TStation* st = s.Stations().First();
         TBroadcast* b = st->NewBroadcast();
         b->SetBroadcastStart(1100000000);
         s.NewStation()->SetNickname("Unrelated");
         return std::vector<TTransactionNode*>{entry(s, b)};
       },
       {"broadcast new"}, 0},
      {"a new station alone leaves what hangs on it",
       [&](TMorvekSession& s) {
         TStation* st = s.NewStation();
         st->SetNickname("New");
         st->NewBroadcast()->SetBroadcastStart(1100000000);
         return std::vector<TTransactionNode*>{entry(s, st)};
       },
       {"station new"}, 0},
      {"an update of a server transmission under a new broadcast takes the new broadcast",
       [&](TMorvekSession& s) {
         // A server broadcast's transmission moved is not offered: a new
         // broadcast's first transmission stands for a child of a new parent.
         TStation* st = s.Stations().First();
         TBroadcast* b = st->NewBroadcast();
         b->SetBroadcastStart(1100000000);
         TTransmission* t = b->NewTransmission();
         t->SetTimestamp(1100000060);
         return std::vector<TTransactionNode*>{entry(s, t)};
       },
       {"broadcast new", "transmission new"}, 1},
      {"a deleted station takes the deletions of its broadcasts and transmissions",
       [&](TMorvekSession& s) {
         TStation* st = s.GetStation(std::stoi(Value(
             "SELECT station_id FROM broadcasts b JOIN transmissions t ON t.broadcast_id = b.id "
             "LIMIT 1")));
         st->LoadBroadcasts();
         for (int i = 0; i < st->BroadcastCount(); ++i)
           st->GetBroadcast(i)->LoadTransmissions();
         const int32_t id = st->ID();
         s.NewStation()->SetNickname("Unrelated");
         st->Delete();
         return std::vector<TTransactionNode*>{
             s.Transaction().FindDeleteEntry(TStation::StaticClass(), id)};
       },
       {"delete broadcast", "delete station", "delete transmission"}, 0},
      {"a deleted broadcast alone leaves its station",
       [&](TMorvekSession& s) {
         TStation* st = s.Stations().First();
         st->LoadBroadcasts();
         TBroadcast* b = st->GetBroadcast(0);
         const int32_t id = b->ID();
         st->SetNickname("Changed as well");
         b->Delete();
         return std::vector<TTransactionNode*>{
             s.Transaction().FindDeleteEntry(TBroadcast::StaticClass(), id)};
       },
       {"delete broadcast"}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    SetUp();
    const std::vector<TTransactionNode*> chosen = c.Build(*s);
    ASSERT_FALSE(chosen.empty());
    ASSERT_NE(chosen[0], nullptr);
    const TUploadSelection sel = TUploadSelection::Of(s->Transaction(), chosen);
    std::vector<std::string> sent;
    for (TTransactionNode* e : sel.Entries())
      sent.push_back(Name(e));
    // Deletions (the dependents' come first): each kind once names them.
    if (c.What[2] == 'd') {
      std::sort(sent.begin(), sent.end());
      sent.erase(std::unique(sent.begin(), sent.end()), sent.end());
    }
    EXPECT_EQ(sent, c.Sent);
    if (c.What[2] != 'd') {
      EXPECT_EQ(sel.Added().size(), c.Added);
    } else {
      EXPECT_EQ(sel.Added().size() + 1, sel.size()) << "every deletion but the chosen one was added";
    }
    EXPECT_FALSE(sel.Whole());
    for (const TUploadSelection::TNeed& n : sel.Added()) {
      EXPECT_TRUE(sel.Contains(n.NeededBy));
      EXPECT_TRUE(sel.Contains(n.Entry));
    }
  }
}

// The chosen entries reach the server; the rest stays pending on the objects
// as the server now holds them, with the server's values it was made against,
// and goes up with a later upload.
TEST_F(UploadSelectionTest, APartialUploadKeepsTheRestPending) {
  TStation* first = s->Stations().First();
  const int32_t firstID = first->ID();
  const std::string firstNick = first->Nickname();
  TStation* second = *std::next(s->Stations().Items().begin());
  const int32_t secondID = second->ID();
  first->SetNickname("Held back");
  second->SetNickname("Chosen");
  TStation* made = s->NewStation();
  made->SetNickname("New and chosen");
  TBroadcast* b = made->NewBroadcast();
  b->SetBroadcastStart(1100000000);
  TStation* kept = s->NewStation();
  kept->SetNickname("New and held back");
  const size_t stations = std::stoul(Value("SELECT count(*) FROM stations"));

  const TUploadSelection sel = TUploadSelection::Of(
      s->Transaction(), {s->Transaction().FindUpdateEntry(second), s->Transaction().FindUpdateEntry(b)});
  ASSERT_EQ(sel.size(), 3u) << "the new broadcast takes its new station";
  const TUploadOutcome out = s->Uploader().UploadSelected(sel);
  EXPECT_EQ(out.Kept, 0u);
  EXPECT_EQ(out.HeldBack, 2u);
  EXPECT_TRUE(out.Unplaced.empty()) << out.UnplacedError;

  EXPECT_EQ(Value("SELECT nickname FROM stations WHERE id = " + std::to_string(secondID)), "Chosen");
  EXPECT_EQ(Value("SELECT nickname FROM stations WHERE id = " + std::to_string(firstID)), firstNick);
  EXPECT_EQ(std::stoul(Value("SELECT count(*) FROM stations")), stations + 1);
  EXPECT_EQ(Value("SELECT count(*) FROM stations WHERE nickname = 'New and held back'"), "0");

  // The rest: two entries, the server station changed against its values,
  // the new station still new.
  ASSERT_EQ(s->Transaction().size(), 2u);
  TStation* heldBack = s->GetStation(firstID);
  ASSERT_NE(heldBack, nullptr);
  EXPECT_EQ(heldBack->Nickname(), "Held back");
  EXPECT_NE(s->Transaction().FindUpdateEntry(heldBack), nullptr);
  ASSERT_NE(s->Transaction().Base(heldBack), nullptr);
  EXPECT_EQ(LKValueText((*s->Transaction().Base(heldBack))[size_t(
                LKFindValue(TStation::StaticClass(), "Nickname") - &TStation::StaticClass()->Values[0])]),
            firstNick);
  int news = 0;
  for (TTransactionNode* e : s->Transaction())
    if (auto* u = dynamic_cast<TTransactionUpdate*>(e); u && u->Instance()->ID() < 0) {
      ++news;
      EXPECT_EQ(static_cast<TStation*>(u->Instance())->Nickname(), "New and held back");
    }
  EXPECT_EQ(news, 1);
  // The uploaded new station is the server's now, under its id.
  const int32_t madeID =
      std::stoi(Value("SELECT id FROM stations WHERE nickname = 'New and chosen'"));
  ASSERT_NE(s->GetStation(madeID), nullptr);
  EXPECT_EQ(s->Transaction().FindUpdateEntry(s->GetStation(madeID)), nullptr);

  // The rest goes up later, once.
  s->Uploader().UploadTransaction();
  EXPECT_EQ(Value("SELECT nickname FROM stations WHERE id = " + std::to_string(firstID)), "Held back");
  EXPECT_EQ(Value("SELECT count(*) FROM stations WHERE nickname = 'New and held back'"), "1");
  EXPECT_EQ(Value("SELECT count(*) FROM stations WHERE nickname = 'New and chosen'"), "1");
}

// A refused upload of some entries changes nothing: the same document can be
// sent again.
TEST_F(UploadSelectionTest, ARefusedPartialUploadChangesNothing) {
  TStation* first = s->Stations().First();
  first->SetNickname("Chosen");
  s->NewStation()->SetNickname("Held back");
  const std::string before = s->Transaction().WriteDocument();
  const size_t undo = s->History().UndoCount();
  const TUploadSelection sel =
      TUploadSelection::Of(s->Transaction(), {s->Transaction().FindUpdateEntry(first)});
  const std::string sent = sel.WriteDocument();
  Fault f;
  f.status = 503;
  server->SetFault("call/import", f);
  EXPECT_THROW(s->Uploader().UploadSelected(sel), EAPICallFailed);
  EXPECT_EQ(s->Transaction().WriteDocument(), before);
  EXPECT_EQ(s->History().UndoCount(), undo);
  EXPECT_NE(Value("SELECT nickname FROM stations WHERE id = " + std::to_string(first->ID())), "Chosen");
  server->ClearFaults();
  EXPECT_EQ(TUploadSelection::Of(s->Transaction(), {s->Transaction().FindUpdateEntry(first)})
                .WriteDocument(),
            sent);
}

// After an upload of some entries the steps of what stayed can still be
// undone and redone, also those made before the steps of what went; a step
// that touched anything that went is gone, with the steps sharing an object
// with it. Each case builds its steps and names the entries to upload; the
// stations it names must be back at their server values once every kept
// step is undone, and redo brings the rest back as the upload left it.
TEST_F(UploadSelectionTest, TheStepsOfWhatStaysAreKept) {
  struct TCase {
    const char* What;
    // Builds the steps; returns the entries to upload.
    std::function<std::vector<TTransactionNode*>(TMorvekSession&)> Build;
    size_t KeptSteps;
    // Stations (by index) that undoing every kept step brings back to the
    // server's values, and those it leaves changed.
    std::vector<int> Undone, StillChanged;
  };
  auto station = [](TMorvekSession& s, int i) { return *std::next(s.Stations().Items().begin(), i); };
  auto edit = [](TMorvekSession& s, const std::function<void()>& f) {
    f();
    s.History().EndStep();
  };
  const std::vector<TCase> cases = {
      {"a held-back edit made before the chosen one",
       [&](TMorvekSession& s) {
         edit(s, [&] { station(s, 0)->SetNickname("Held back"); });
         edit(s, [&] { station(s, 1)->SetNickname("Chosen"); });
         return std::vector<TTransactionNode*>{s.Transaction().FindUpdateEntry(station(s, 1))};
       },
       1, {0}, {}},
      {"held-back edits around the chosen one",
       [&](TMorvekSession& s) {
         edit(s, [&] { station(s, 0)->SetNickname("Held back"); });
         edit(s, [&] { station(s, 1)->SetNickname("Chosen"); });
         edit(s, [&] { station(s, 2)->SetNickname("Held back too"); });
         return std::vector<TTransactionNode*>{s.Transaction().FindUpdateEntry(station(s, 1))};
       },
       2, {0, 2}, {}},
      {"a step of a chosen and a held-back station goes, and the held-back one's earlier step",
       [&](TMorvekSession& s) {
         edit(s, [&] { station(s, 0)->SetNickname("Held back"); });
         edit(s, [&] {
           s.Tracker().SetObjectsValue({station(s, 0), station(s, 1)}, "Location",
                                       TLKVariant(std::string("Both")));
         });
         edit(s, [&] { station(s, 2)->SetNickname("Apart"); });
         return std::vector<TTransactionNode*>{s.Transaction().FindUpdateEntry(station(s, 1))};
       },
       1, {2}, {0}},
      {"a chosen deletion's step goes, a held-back edit's stays",
       [&](TMorvekSession& s) {
         TStation* st = station(s, 1);
         st->LoadBroadcasts();
         EXPECT_GT(st->BroadcastCount(), 0);
         const int32_t id = st->GetBroadcast(0)->ID();
         edit(s, [&] { st->GetBroadcast(0)->Delete(); });
         edit(s, [&] { station(s, 0)->SetNickname("Held back"); });
         return std::vector<TTransactionNode*>{
             s.Transaction().FindDeleteEntry(TBroadcast::StaticClass(), id)};
       },
       1, {0}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    SetUp();
    std::vector<std::string> nicks;
    for (int i = 0; i < 3; ++i)
      nicks.push_back(station(*s, i)->Nickname());
    const std::vector<TTransactionNode*> chosen = c.Build(*s);
    ASSERT_FALSE(chosen.empty());
    ASSERT_NE(chosen[0], nullptr);
    const TUploadSelection sel = TUploadSelection::Of(s->Transaction(), chosen);
    const TUploadOutcome out = s->Uploader().UploadSelected(sel);
    ASSERT_TRUE(out.Unplaced.empty()) << out.UnplacedError;
    EXPECT_EQ(s->History().UndoCount(), c.KeptSteps);
    const std::string after = s->Transaction().WriteDocument();
    const std::string chosenNick = station(*s, 1)->Nickname();

    while (s->History().CanUndo())
      s->History().Undo();
    for (int i : c.Undone) {
      EXPECT_EQ(station(*s, i)->Nickname(), nicks[size_t(i)]) << "station " << i;
      EXPECT_EQ(s->Transaction().FindUpdateEntry(station(*s, i)), nullptr) << "station " << i;
    }
    for (int i : c.StillChanged)
      EXPECT_NE(s->Transaction().FindUpdateEntry(station(*s, i)), nullptr) << "station " << i;
    // What went stays as the server has it.
    EXPECT_EQ(station(*s, 1)->Nickname(), chosenNick);
    EXPECT_EQ(s->Transaction().FindUpdateEntry(station(*s, 1)), nullptr);
    EXPECT_EQ(s->Transaction().size(), c.StillChanged.size());

    while (s->History().CanRedo())
      s->History().Redo();
    EXPECT_EQ(s->Transaction().WriteDocument(), after);
  }
}

// A held-back new broadcast under an uploaded new station: the station is
// the server's under its new id, and undo and redo of the broadcast's step
// take it away and bring it back under that station; it then goes up there.
TEST_F(UploadSelectionTest, AHeldBackChildOfAnUploadedNewObjectCanBeUndoneAndRedone) {
  TStation* made = s->NewStation();
  made->SetNickname("New and chosen");
  s->History().EndStep();
  TBroadcast* b = made->NewBroadcast();
  b->SetBroadcastStart(1100000000);
  s->History().EndStep();
  const int32_t local = b->ID();
  ASSERT_LT(local, 0);

  const TUploadSelection sel =
      TUploadSelection::Of(s->Transaction(), {s->Transaction().FindUpdateEntry(made)});
  ASSERT_EQ(sel.size(), 1u);
  const TUploadOutcome out = s->Uploader().UploadSelected(sel);
  ASSERT_TRUE(out.Unplaced.empty()) << out.UnplacedError;
  const int32_t madeID = std::stoi(Value("SELECT id FROM stations WHERE nickname = 'New and chosen'"));
  TStation* st = s->GetStation(madeID);
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(s->Transaction().FindUpdateEntry(st), nullptr);
  ASSERT_EQ(s->History().UndoCount(), 1u) << "the station's step went up with it";

  const TObjectKey key{TObjectKind::Broadcast, local};
  s->History().Undo();
  EXPECT_EQ(s->Tracker().FindObject(key), nullptr);
  EXPECT_TRUE(s->Transaction().empty());
  EXPECT_EQ(st->BroadcastCount(), 0);
  EXPECT_EQ(s->GetStation(madeID), st) << "undo leaves the uploaded station alone";
  EXPECT_FALSE(s->History().CanUndo());

  s->History().Redo();
  auto* back = dynamic_cast<TBroadcast*>(s->Tracker().FindObject(key));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Station(), st);
  EXPECT_EQ(back->BroadcastStart(), 1100000000);
  ASSERT_EQ(s->Transaction().size(), 1u);
  EXPECT_NE(s->Transaction().FindUpdateEntry(back), nullptr);

  s->Uploader().UploadTransaction();
  EXPECT_EQ(Value("SELECT count(*) FROM broadcasts WHERE station_id = " + std::to_string(madeID)), "1");
}

} // namespace
