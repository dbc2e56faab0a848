// The context menu of every list of the window, against the sandbox: the
// commands each list offers, Open as Return opens, Delete asking as the key
// does, Roll back of the selected objects' changes (enabled only when they
// have some), and Copy of the rows.
#include "editors/BroadcastEditor.h"
#include "editors/StationEditor.h"
#include "editors/StationList.h"
#include "editors/TransactionOverview.h"
#include "editors/TransmissionClassList.h"
#include "framework/widgets/LKDialogs.h"
#include "tests/editors/EditorHarness.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Opens each list against the sandbox, brings up its context menu, runs commands by their actions
// or by keys, and checks the result in the session, the clipboard and the recorded questions.
// MenuOnFirstRow leaves the menu open and the first row selected; triggering an action from code
// doesn't close the menu, so CloseMenu has to follow. Questions are answered with -1, Escape,
// until a test sets another answer, so nothing is deleted by default.
class ListContextMenuTest : public TEditorHarness, protected TRecordedQuestions {
protected:
  ListContextMenuTest() : TRecordedQuestions(-1) {}
  void SetUp() override {
    TEditorHarness::SetUp();
    session->Loader().RefreshBaseData(false);
  }

  TStation* StationWithTransmissions() {
    // The join gives one row for each transmission, so count(*) ranks the stations by
    // transmissions, not by broadcasts, and stations without any drop out.
    const int id = std::stoi(
        server
            ->Query("SELECT b.station_id FROM broadcasts b JOIN transmissions t ON "
                    "t.broadcast_id = b.id GROUP BY b.station_id ORDER BY count(*) DESC LIMIT 1",
                    {})
            .at(0)
            .at(0));
    TStation* s = session->GetStation(id);
    s->LoadBroadcasts();
    return s;
  }
  // Loads the broadcasts' transmissions one broadcast at a time, since the count is read after
  // loading, and stops at the first that has some. Returns null when none does, which the caller
  // has to check.
  TBroadcast* BroadcastWithTransmissions(TStation* s) {
    for (int i = 0; i < s->BroadcastCount(); ++i) {
      s->GetBroadcast(i)->LoadTransmissions();
      if (s->GetBroadcast(i)->TransmissionCount() > 0) return s->GetBroadcast(i);
    }
    return nullptr;
  }

  // The menu opened with the Menu key on the list's first row: the object
  // names of its items.
  std::vector<std::string> MenuOnFirstRow(TLKListView* view) {
    view->setFocus();
    // The first row as shown, whatever the sort order. The Menu key acts on the selection, so the
    // row is selected before the key is pressed.
    view->SetSelected(view->VisibleItem(0));
    QTest::keyClick(view, Qt::Key_Menu);
    std::vector<std::string> out;
    // EXPECT, not ASSERT: a function that returns a value can't use the ASSERT macros.
    EXPECT_TRUE(view->ContextMenu()->isVisible());
    for (QAction* a : view->ContextMenu()->actions())
      if (!a->isSeparator()) out.push_back(a->objectName().toStdString());
    return out;
  }
  void CloseMenu(TLKListView* view) {
    QTest::keyClick(view->ContextMenu(), Qt::Key_Escape);
    Settle();
  }

};

// Each list, as the window shows it.
struct TListCase {
  const char* Name;
  // A function, so that a list is opened only when its case has its turn, not while the table of
  // cases is built.
  std::function<TLKListView*()> Open;
  std::vector<std::string> Items;
};

TEST_F(ListContextMenuTest, EveryListOffersItsCommandsAndOpenDoesWhatReturnDoes) {
  const std::vector<std::string> objectList = {"OpenRowsAction", "DeleteRowsAction",
                                               "RollBackRowsAction", "CopyRowsAction"};
  TStation* station = StationWithTransmissions();
  TBroadcast* broadcast = BroadcastWithTransmissions(station);
  ASSERT_NE(broadcast, nullptr);
  const std::vector<TListCase> cases = {
      {"stations", [&] { return Open<TStationList>(nullptr)->StationTable()->ListView(); },
       objectList},
      {"transmission classes",
       [&] { return Open<TTransmissionClassList>(nullptr)->ClassTable()->ListView(); },
       {"OpenRowsAction", "CopyRowsAction"}},
      {"broadcasts of a station",
       [&] { return Open<TStationEditor>(station)->BroadcastTable()->ListView(); }, objectList},
      {"transmissions of a broadcast",
       [&] { return Open<TBroadcastEditor>(broadcast)->TransmissionTable()->ListView(); },
       objectList},
      {"transaction overview",
       [&] {
         // Runs when this last case has its turn, so the lists before it are checked without this
         // change.
         station->SetLocation("Somewhere else"); // one entry to show
         session->History().EndStep();
         Settle();
         return Open<TTransactionOverview>(nullptr)->Table()->ListView();
       },
       {"OpenRowsAction", "RollBackRowsAction", "CopyRowsAction"}},
  };
  for (const TListCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TLKListView* view = c.Open();
    // MenuOnFirstRow needs a first row to select.
    ASSERT_GT(view->Count(), 0);
    EXPECT_EQ(MenuOnFirstRow(view), c.Items);
    // Open edits what Return edits, the row's object.
    edited.clear();
    view->OpenAction()->trigger();
    CloseMenu(view);
    // The counts build on each other: one entry after the action, a second after Return, and both
    // must be the same object.
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0], view->Selected()->Data());
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(edited.size(), 2u);
    EXPECT_EQ(edited[1], edited[0]);
    // Copy puts the rows on the clipboard, as Ctrl+C does.
    QApplication::clipboard()->clear();
    MenuOnFirstRow(view);
    view->CopyAction()->trigger();
    CloseMenu(view);
    // The clipboard was emptied before, so any text comes from this Copy. Without this check two
    // empty strings would pass as equal below.
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), view->SelectionText());
  }
}

TEST_F(ListContextMenuTest, RollBackIsForChangedObjectsAndBringsTheDatabasesValuesBack) {
  TLKListView* view = Open<TStationList>(nullptr)->StationTable()->ListView();
  MenuOnFirstRow(view);
  auto* station = static_cast<TStation*>(view->Selected()->Data());
  EXPECT_FALSE(view->RollBackAction()->isEnabled());
  EXPECT_EQ(view->RollBackAction()->statusTip(),
            "The selected objects have no changes to roll back");
  CloseMenu(view);

  const std::string nickname = station->Nickname();
  station->SetNickname("Changed here");
  session->History().EndStep();
  // One changed station is one entry in the transaction; the menu is opened anew because the
  // action's state depends on it.
  ASSERT_EQ(session->Transaction().size(), 1u);
  MenuOnFirstRow(view);
  ASSERT_TRUE(view->RollBackAction()->isEnabled());
  EXPECT_EQ(view->RollBackAction()->statusTip(),
            "Roll back the changes of the selected rows' objects");
  // Chosen from the menu: Open, Delete, Roll back.
  for (int i = 0; i < 3; ++i)
    QTest::keyClick(view->ContextMenu(), Qt::Key_Down);
  // Three presses of Down go to Open, Delete and then Roll back; a command added above Roll back
  // would change the number. Return runs the command and closes the menu as well, so no CloseMenu
  // follows.
  QTest::keyClick(view->ContextMenu(), Qt::Key_Return);
  Settle();
  // The message after << is evaluated only when the check fails, that is, when messages has a
  // front.
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(station->Nickname(), nickname);
  EXPECT_TRUE(session->Transaction().empty());
  EXPECT_TRUE(questions.empty()) << "one's own roll back is asked for by no question";

  // An object made here has no copy to go back to.
  TStation* local = session->NewStation();
  local->SetNickname("Made here");
  session->History().EndStep();
  Settle();
  // Settle has let the list take in the new station, so FindData can find its row. The menu is
  // then opened by position, because MenuOnFirstRow would move the selection to the first row.
  view->SetSelected(view->FindData(local));
  view->PopupContextMenu(QPoint(5, 5));
  EXPECT_FALSE(view->RollBackAction()->isEnabled());
  EXPECT_TRUE(view->RollBackAction()->statusTip().contains("created here"))
      << view->RollBackAction()->statusTip().toStdString();
  CloseMenu(view);
}

TEST_F(ListContextMenuTest, RollBackInTheOverviewRollsTheSelectedEntriesBack) {
  auto it = session->Stations().Items().begin();
  TStation* a = *it++;
  TStation* b = *it;
  const std::string location = a->Location();
  // Two stations are changed and two entries result, so one can be rolled back while the other
  // shows that it was left alone.
  a->SetLocation("Rolled back");
  session->History().EndStep();
  b->SetLocation("Kept");
  session->History().EndStep();
  Settle();
  TTransactionOverview* overview = Open<TTransactionOverview>(nullptr);
  TLKListView* view = overview->Table()->ListView();
  ASSERT_EQ(view->Count(), 2);
  MenuOnFirstRow(view); // a's entry, the first made
  ASSERT_TRUE(view->RollBackAction()->isEnabled());
  view->RollBackAction()->trigger();
  CloseMenu(view);
  EXPECT_EQ(a->Location(), location);
  EXPECT_EQ(b->Location(), "Kept");
  ASSERT_EQ(session->Transaction().size(), 1u);
  EXPECT_EQ(view->Count(), 1);
}

TEST_F(ListContextMenuTest, DeleteFromTheMenuAsksAsTheKeyDoes) {
  TLKListView* view = Open<TStationList>(nullptr)->StationTable()->ListView();
  MenuOnFirstRow(view);
  auto* station = static_cast<TStation*>(view->Selected()->Data());
  // Kept as a number, because after the deletion the station is looked up by id and its pointer is
  // not used again.
  const int32_t id = station->ID();
  answer = -1; // Escape: nothing goes
  view->DeleteAction()->trigger();
  CloseMenu(view);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(session->Stations().Find(id), nullptr);
  answer = 0; // Delete
  // Nothing was deleted the first time, so the first row is still the same station.
  MenuOnFirstRow(view);
  view->DeleteAction()->trigger();
  CloseMenu(view);
  // The recorded questions add up over the test: one from the Escape, one from this deletion.
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(session->Stations().Find(id), nullptr);
}

} // namespace
