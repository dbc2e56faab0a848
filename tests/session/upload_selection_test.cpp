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

} // namespace
