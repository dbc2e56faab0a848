// The main window's parts on their own: each in a bare window, with a
// session that talks to no server.
#include "app/CommandRunner.h"
#include "app/EditorTab.h"
#include "app/EditorTabs.h"
#include "app/LoginBar.h"
#include "app/MorvekConfig.h"
#include "app/StatusLine.h"
#include "editors/StationList.h"
#include "framework/widgets/LKBoundControls.h"
#include "session/MorvekSession.h"
#include "tests/app/SandboxForTests.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class WindowPartsTest : public ::testing::Test {
protected:
  // Runs once the parts made in the test's body are gone but before the session and the window
  // are, so deletions still waiting in the queue happen while both exist.
  void TearDown() override { SettleEvents(); }
  // The window goes after the session: the parts made in a test go first.
  QMainWindow window;
  TMorvekSession session{nullptr, [] { return std::string("http://parts.invalid/api/"); }};
};

std::string Str(const QString& s) {
  return s.toStdString();
}

} // namespace

TEST_F(WindowPartsTest, TheStatusLineCountsTheTransactionOnceTheEventsAreDone) {
  TStatusLine status(window.statusBar(), session);
  EXPECT_EQ(Str(status.ConnectionState()->text()), "Not connected");
  EXPECT_EQ(Str(status.PendingChanges()->text()), "No pending changes");

  // Creating and naming a station is one entry, so the label has to use the singular. The
  // transaction is checked at once, the label only after the events, because it is brought up to
  // date through them.
  session.NewStation()->SetNickname("One");
  ASSERT_EQ(session.Transaction().size(), 1u);
  SettleEvents();
  EXPECT_EQ(Str(status.PendingChanges()->text()), "1 pending change");
  session.NewStation()->SetNickname("Two");
  SettleEvents();
  EXPECT_EQ(Str(status.PendingChanges()->text()),
            std::to_string(session.Transaction().size()) + " pending changes");

  // A temporary message on a QStatusBar covers its ordinary text, so SetText has to clear it for
  // the new text to be seen.
  window.statusBar()->showMessage("a passing tip");
  status.SetText("Done.");
  EXPECT_EQ(Str(status.Text()), "Done.");
  EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty()) << "the text replaces the tip";
}

TEST_F(WindowPartsTest, TheLoginBarKeepsItsOrderAndStoresAllItHolds) {
  const std::string userBefore = Config->UserName();
  {
    // The inner block ends the bar before the user name is put back in the shared Config.
    TLoginBar login(&window);
    auto order = [&] {
      std::vector<std::string> names;
      // Reads the order from the toolbar itself, so a control added twice or moved would show up
      // in the list.
      for (QAction* a : login.Bar()->actions())
        if (QWidget* w = login.Bar()->widgetForAction(a)) names.push_back(Str(w->objectName()));
      return names;
    };
    const std::vector<std::string> expected = {"LAPIServer",    "EAPIServer", "LUserName",
                                               "EUserName",     "LPassword",  "EPassword",
                                               "CStorePassword"};
    EXPECT_EQ(order(), expected);
    // Placing the controls again must leave the list as it was, with nothing doubled.
    login.PlaceControls();
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(Str(login.EUserName()->text()), userBefore);

    // Shown, not yet stored: the Connect command stores the whole bar.
    login.EUserName()->setText("typed-user");
    EXPECT_EQ(Config->UserName(), userBefore);
    // Setting the text left Config alone. This call carries the bar's contents over.
    login.StoreInput();
    EXPECT_EQ(Config->UserName(), "typed-user");
  }
  Config->SetUserName(userBefore);
}

TEST_F(WindowPartsTest, ACommandStartsOnlyAfterTheFocusedFieldIsStored) {
  TCommandRunner commands(&window, session);
  TStation* station = session.NewStation();
  station->SetNickname("Before");
  // The window takes ownership of the field as its central widget, so the test does not delete it.
  auto* edit = new TLKBoundEdit("Nickname", &window);
  window.setCentralWidget(edit);
  edit->SetLinkedObject(station);
  window.show();
  window.activateWindow();
  // A field gets the keyboard focus only in an active window, and the runner looks for the focused
  // control.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  ASSERT_EQ(commands.FocusedControl(), edit);

  edit->selectAll();
  // No Return is sent, so the typed text stays in the field and the station keeps its old name.
  QTest::keyClicks(edit, "Typed");
  EXPECT_EQ(station->Nickname(), "Before") << "editing has not ended";
  EXPECT_FALSE(commands.CallUnderWay());
  // Asking for permission to start is what ends the editing: the call stores the focused field and
  // then answers, so a command works with what the user sees.
  EXPECT_TRUE(commands.MayStart());
  EXPECT_EQ(station->Nickname(), "Typed");
}

TEST_F(WindowPartsTest, TheFixedTabsStayAndTheTabsStepRoundTheEnd) {
  QToolBar* bar = window.addToolBar("MainBar");
  TCommandRunner commands(&window, session);
  TEditorTabs tabs(&window, session, commands, bar);
  tabs.OpenFixedTabs();
  ASSERT_EQ(tabs.Count(), 3);
  EXPECT_EQ(Str(tabs.Pages()->tabText(0)), "Transaction overview");
  EXPECT_EQ(Str(tabs.Pages()->tabText(1)), "Transmission classes");
  EXPECT_EQ(Str(tabs.Pages()->tabText(2)), "Stations");
  EXPECT_EQ(tabs.Pages()->currentIndex(), 0);
  EXPECT_EQ(tabs.CurrentEditor(), tabs.Tab(0)->Editor());

  // Stepping wraps at both ends. With three tabs, one step back from 0 leads to 2, and one step on
  // from 2 leads to 0.
  tabs.StepTab(-1);
  EXPECT_EQ(tabs.Pages()->currentIndex(), 2);
  EXPECT_EQ(tabs.CurrentEditor(), tabs.Tab(2)->Editor());
  tabs.StepTab(1);
  EXPECT_EQ(tabs.Pages()->currentIndex(), 0);

  // The list of stations is open already: it is shown, not opened again.
  TMorvekEditorTab* stations = tabs.OpenEditor(TStationList::StaticEditorClass(), nullptr);
  EXPECT_EQ(stations, tabs.Tab(2));
  EXPECT_EQ(tabs.CurrentTab(), stations);
  EXPECT_EQ(tabs.Count(), 3);

  tabs.CloseTabRequested(1);
  // Waiting for the events makes sure that a close put off until later would have happened before
  // the count.
  SettleEvents();
  EXPECT_EQ(tabs.Count(), 3) << "a fixed tab stays";
  EXPECT_TRUE(tabs.Tab(1)->Fixed());

  // Unlike a request to close a single tab, this takes the fixed ones too. With no tab left there
  // is no current editor, and callers get null.
  tabs.CloseAll();
  EXPECT_EQ(tabs.Count(), 0);
  EXPECT_EQ(tabs.CurrentEditor(), nullptr);
}
