// The history of local edits against the sandbox server: its bound, what
// clears it, and loads that bring newer server values while steps could
// still put older ones back.
#include "sandbox/SandboxServer.h"
#include "tests/SeededSandbox.h"
#include "session/MorvekJournal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;

namespace {

class HistoryTest : public TLoggedInSessionTest {
protected:
  void SetUp() override {
    TLoggedInSessionTest::SetUp();
    empty = session->Transaction().WriteDocument();
  }
  TMorvekHistory& History() { return session->History(); }
  // One edit as one step.
  void Edit(const std::function<void()>& f) {
    f();
    History().EndStep();
  }
  TStation* Station(int index) {
    auto it = session->Stations().Items().begin();
    std::advance(it, index);
    return *it;
  }
  // Another user renames station id on the server.
  void RenameOnServer(int32_t id, const std::string& name) {
    auto other = LoggedInSession(*server);
    other->GetStation(id)->SetNickname(name);
    other->Uploader().UploadTransaction();
  }

  std::string empty;
};

TEST_F(HistoryTest, KeepsTheLastThousandStepsAndForgetsOlderOnes) {
  ASSERT_EQ(TMorvekHistory::Limit, 1000u);
  TStation* station = Station(0);
  const int edits = static_cast<int>(TMorvekHistory::Limit) + 5;
  for (int i = 1; i <= edits; ++i)
    Edit([&] { station->SetNickname("edit " + std::to_string(i)); });
  EXPECT_EQ(History().UndoCount(), TMorvekHistory::Limit);
  while (History().CanUndo())
    History().Undo();
  EXPECT_EQ(station->Nickname(), "edit 5") << "the five oldest steps are gone";
  EXPECT_EQ(History().RedoCount(), TMorvekHistory::Limit);
  // A new step ends what could be redone.
  Edit([&] { station->SetLocation("elsewhere"); });
  EXPECT_FALSE(History().CanRedo());
  EXPECT_EQ(History().UndoCount(), 1u);
}

TEST_F(HistoryTest, UndoAfterARefreshStillTakesEveryEditBack) {
  TStation* edited = Station(0);
  const std::string nickname = edited->Nickname();
  edited->LoadBroadcasts();
  ASSERT_GT(edited->BroadcastCount(), 0);
  const int32_t broadcastID = edited->GetBroadcast(0)->ID();
  Edit([&] { edited->SetNickname("Edited before the refresh"); });
  Edit([&] { session->NewStation()->SetNickname("New before the refresh"); });
  Edit([&] { edited->GetBroadcast(0)->Delete(); });
  const std::string document = session->Transaction().WriteDocument();

  session->Loader().RefreshBaseData(false);
  ASSERT_EQ(History().UndoCount(), 3u) << "a refresh that changed nothing keeps every step";
  while (History().CanUndo())
    History().Undo();
  EXPECT_EQ(session->Transaction().WriteDocument(), empty);
  EXPECT_EQ(edited->Nickname(), nickname);
  EXPECT_FALSE(edited->Changed());
  EXPECT_NE(session->Broadcasts().Find(broadcastID), nullptr);
  // A refresh now (nothing pending) brings nothing new and drops nothing.
  session->Loader().RefreshBaseData(false);
  ASSERT_EQ(History().RedoCount(), 3u);
  while (History().CanRedo())
    History().Redo();
  EXPECT_EQ(session->Transaction().WriteDocument(), document);
}

// A load gives an object newer server values: no step may put the older
// ones back. The steps up to the newest one that touches the object go (and
// every redo step from the first one that touches it on); steps of other
// objects after them stay.
TEST_F(HistoryTest, NewerServerValuesEndTheStepsThatWouldBringOlderOnesBack) {
  TStation* a = Station(0);
  TStation* b = Station(1);
  const int32_t aID = a->ID();
  const std::string bNickname = b->Nickname();

  // Undone edits of a, then the server renames it: they cannot be redone.
  Edit([&] { a->SetNickname("Mine"); });
  Edit([&] { b->SetNickname("Mine too"); });
  History().Undo();
  History().Undo();
  ASSERT_EQ(History().RedoCount(), 2u);
  RenameOnServer(aID, "Theirs");
  session->Loader().RefreshBaseData(false);
  EXPECT_EQ(a->Nickname(), "Theirs");
  EXPECT_FALSE(History().CanRedo());

  // An edit of a, a step of b, then a roll-back of a after the server
  // renamed it again: neither the roll-back nor the edit can be undone (both
  // would bring the old name back); b's step can.
  Edit([&] { a->SetLocation("Local"); });
  Edit([&] { b->SetNickname("Kept"); });
  RenameOnServer(aID, "Theirs again");
  session->Tracker().RollbackEntry(session->Transaction().FindUpdateEntry(a));
  EXPECT_EQ(a->Nickname(), "Theirs again");
  ASSERT_EQ(History().UndoCount(), 1u);
  EXPECT_EQ(History().UndoLabel(), "change of Nickname of station " + std::to_string(b->ID()));
  History().Undo();
  EXPECT_EQ(b->Nickname(), bNickname);
  EXPECT_FALSE(History().CanUndo());
  EXPECT_EQ(a->Nickname(), "Theirs again");
  EXPECT_FALSE(a->Changed());
  EXPECT_EQ(session->Transaction().WriteDocument(), empty);

  // The same values loaded again keep the steps.
  Edit([&] { a->SetStatus("checked"); });
  session->Tracker().RollbackEntry(session->Transaction().FindUpdateEntry(a));
  session->Loader().RefreshBaseData(false);
  ASSERT_EQ(History().UndoCount(), 2u);
  EXPECT_EQ(History().UndoLabel(), "roll-back of station " + std::to_string(aID));
  History().Undo();
  EXPECT_EQ(a->Status(), "checked");
  EXPECT_TRUE(a->Changed());
  History().Undo();
  EXPECT_FALSE(a->Changed());
  EXPECT_EQ(session->Transaction().WriteDocument(), empty);
}

TEST_F(HistoryTest, UploadClearFirstRefreshAndRestoreStartTheHistoryAfresh) {
  struct Case {
    std::string Name;
    std::function<void()> Do;
  };
  const std::vector<Case> cases = {
      {"upload", [&] { session->Uploader().UploadTransaction(); }},
      {"clear-first refresh", [&] { session->Loader().RefreshBaseData(true); }},
      {"restore", [&] {
         const std::string journal = WriteJournal(*session, "url", "demo", 0);
         session = LoggedInSession(*server);
         TUnsentWork::FromJournal(journal).ApplyTo(*session);
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Edit([&] { Station(2)->SetDescription("before " + c.Name); });
    Edit([&] { session->NewStation()->SetNickname("New before " + c.Name); });
    ASSERT_TRUE(History().CanUndo());
    c.Do();
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(History().CanRedo());
    // What comes after is undone to where the action left things.
    const std::string document = session->Transaction().WriteDocument();
    Edit([&] { Station(2)->SetNickname("after " + c.Name); });
    History().Undo();
    EXPECT_EQ(session->Transaction().WriteDocument(), document);
    session = LoggedInSession(*server); // the next case starts clean
  }
}

} // namespace
