// The Database menu, the commands that wait for a login, and the messages
// of failed calls, in a window against the seeded sandbox.
#include "app/CommandRunner.h"
#include "app/DatabaseCommands.h"
#include "app/EditorTabs.h"
#include "app/LoginBar.h"
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/StatusLine.h"
#include "editors/MorvekEditor.h"
#include "editors/TransactionOverview.h"
#include "framework/widgets/LKBoundControls.h"
#include "framework/widgets/LKListView.h"
#include "framework/widgets/LKLoginGate.h"
#include "session/APIErrors.h"
#include "tests/app/SandboxForTests.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using morvek::sandbox::Fault;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

std::string Str(const QString& s) {
  return s.toStdString();
}

class LoginCommandsTest : public TSandboxWindowTest {
protected:
  void Connect() {
    TSandboxWindowTest::Connect();
    ASSERT_TRUE(form->Session().LoggedIn());
  }
  // The one message box shown since the last look.
  std::string TakeBox() {
    EXPECT_EQ(boxes.size(), 1u);
    std::string box = boxes.empty() ? std::string() : boxes.back();
    boxes.clear();
    statusAtBox.clear();
    return box;
  }
  TTransactionOverview* Overview() { return form->findChild<TTransactionOverview*>(); }
  // Every control of the window whose command calls the server, by name.
  std::map<std::string, QObject*> ServerControls() {
    std::map<std::string, QObject*> out = {
        {"Refresh", form->Database().DatabaseRefresh()},
        {"Upload", form->Database().DatabaseUpload()},
        {"UploadSelected", form->Database().DatabaseUploadSelected()},
    };
    for (const char* name : {"RollBackButton", "RollBackAllButton", "UploadSelectedButton"})
      out[name] = Overview()->findChild<QPushButton*>(name);
    out["RollBackRowsAction"] = Overview()->findChild<QAction*>("RollBackRowsAction");
    return out;
  }
  static bool Enabled(QObject* o) {
    if (auto* a = qobject_cast<QAction*>(o)) return a->isEnabled();
    return qobject_cast<QWidget*>(o)->isEnabled();
  }
  static std::string ToolTip(QObject* o) {
    if (auto* a = qobject_cast<QAction*>(o)) return Str(a->toolTip());
    return Str(qobject_cast<QWidget*>(o)->toolTip());
  }
  void ExpectWaitingForLogin(const std::map<std::string, QObject*>& controls, bool waiting) {
    // The list's menu sets its items by the rows too when it opens: the
    // login still counts then.
    if (auto* list = Overview()->findChild<TLKListView*>(); list && waiting) {
      list->selectAll();
      list->PopupContextMenu(QPoint(1, 1));
      list->ContextMenu()->close();
    }
    for (const auto& [name, control] : controls) {
      ASSERT_NE(control, nullptr) << name;
      EXPECT_EQ(Enabled(control), !waiting) << name;
      if (waiting)
        EXPECT_THAT(ToolTip(control), StartsWith("Connect first to ")) << name;
      else
        EXPECT_THAT(ToolTip(control), Not(HasSubstr("Connect first"))) << name;
    }
  }
  void ExpectNotSayingLoggedIn() {
    EXPECT_FALSE(form->Session().LoggedIn());
    EXPECT_THAT(Str(form->Status().Text()), Not(HasSubstr("Logged in")));
    EXPECT_EQ(Str(form->Status().ConnectionState()->text()), "Not connected");
  }
};

TEST_F(LoginCommandsTest, TheDatabaseMenuListsTheCommandsWithTheirShortcutsInOrder) {
  std::vector<std::string> menus;
  for (QAction* a : form->menuBar()->actions())
    if (a->menu()) menus.push_back(Str(a->text()));
  EXPECT_EQ(menus,
            (std::vector<std::string>{"&File", "&Edit", "&Database", "&Window", "&Help"}));

  auto* menu = form->menuBar()->findChild<QMenu*>("DatabaseMenu");
  ASSERT_NE(menu, nullptr);
  std::vector<std::pair<std::string, std::string>> items;
  std::vector<QAction*> listed;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) {
      items.push_back({Str(a->text()), Str(a->shortcut().toString())});
      listed.push_back(a);
    }
  EXPECT_EQ(items, (std::vector<std::pair<std::string, std::string>>{
                       {"Connect", "Ctrl+L"},
                       {"Refresh", "F5"},
                       {"Upload transaction", "Ctrl+U"},
                       {"Upload selected", ""}}));
  // The same actions as on the bar, which keeps its order.
  TDatabaseCommands& db = form->Database();
  EXPECT_EQ(listed, (std::vector<QAction*>{db.LoginConnect(), db.DatabaseRefresh(),
                                           db.DatabaseUpload(), db.DatabaseUploadSelected()}));
  const QList<QAction*> bar = form->MainBar()->actions();
  ASSERT_GE(bar.size(), 5);
  EXPECT_EQ(bar[0], db.LoginConnect());
  EXPECT_EQ(bar[1], db.DatabaseRefresh());
  EXPECT_EQ(bar[2], db.DatabaseUpload());
  EXPECT_TRUE(bar[3]->isSeparator());
  EXPECT_EQ(bar[4], db.DatabaseUploadSelected());
  EXPECT_EQ(Str(db.LoginConnect()->toolTip()), "Log in to the database server with the user name and password given (Ctrl+L)");

  // No key of the window does two things.
  std::map<std::string, std::string> owner;
  for (QAction* a : form->findChildren<QAction*>())
    for (const QKeySequence& key : a->shortcuts()) {
      const auto [it, fresh] = owner.emplace(Str(key.toString()), Str(a->objectName()));
      EXPECT_TRUE(fresh || it->second == Str(a->objectName()))
          << Str(key.toString()) << ": " << it->second << " and " << Str(a->objectName());
    }
}

TEST_F(LoginCommandsTest, ServerCommandsWaitForALoginAndFollowItAsItComesAndGoes) {
  // A station made here, open in its editor before any login.
  TStation* station = form->Session().NewStation();
  form->Session().EditObject(station);
  SettleEvents();
  auto* editor = qobject_cast<TMorvekEditor*>(form->Tabs().CurrentEditor());
  ASSERT_NE(editor, nullptr);
  std::map<std::string, QObject*> controls = ServerControls();
  controls["StationRollback"] = editor->RollbackButton();
  ExpectWaitingForLogin(controls, true);
  EXPECT_EQ(ToolTip(form->Database().DatabaseRefresh()), "Connect first to get the base data set.");
  EXPECT_TRUE(form->Database().LoginConnect()->isEnabled());

  Connect();
  ExpectWaitingForLogin(controls, false);
  EXPECT_EQ(ToolTip(form->Database().DatabaseRefresh()),
            "Get the base data set from the database (F5)");
  EXPECT_THAT(Str(form->Status().Text()), HasSubstr("Logged in"));

  // A refused login leaves none: the commands wait again and the bar does
  // not say logged in.
  form->Login().EPassword()->setText("wrong");
  form->Database().LoginConnectExecute();
  TakeBox();
  ExpectWaitingForLogin(controls, true);
  ExpectNotSayingLoggedIn();

  // A login the server no longer knows (403) is let go as well.
  form->Login().EPassword()->setText("demo");
  form->Database().LoginConnectExecute();
  ExpectWaitingForLogin(controls, false);
  Fault expired;
  expired.status = 403;
  server->SetFault("call/listStations", expired);
  form->Database().DatabaseRefreshExecute();
  EXPECT_THAT(TakeBox(), HasSubstr("not logged in"));
  ExpectWaitingForLogin(controls, true);
  ExpectNotSayingLoggedIn();
}

TEST_F(LoginCommandsTest, AWrongPasswordIsSaidInTheUsersWordsWithTheServersAfterIt) {
  Connect();
  form->Login().EPassword()->setText("wrong");
  form->Database().LoginConnectExecute();
  const std::string box = TakeBox();
  EXPECT_THAT(box, StartsWith("Error: Could not log in: the user name or the password is wrong. "
                              "Check them and press Connect again."));
  EXPECT_THAT(box, HasSubstr("Details: Could not login: failed"));
  ExpectNotSayingLoggedIn();
}

// The message of a failed call says what happened and what to do, then the
// technical detail.
TEST_F(LoginCommandsTest, AFailedCallIsSaidInTheUsersWordsAndKeepsTheDetail) {
  Connect();
  struct TCase {
    const char* Name;
    std::function<void()> Arrange;
    const char* Said;
    const char* Detail;
  } cases[] = {
      {"refused",
       [&] {
         Fault f;
         f.status = 404;
         server->SetFault("call/listStations", f);
       },
       "The server refused the request.", "API call call/listStations failed: 404 Not Found"},
      {"server error",
       [&] {
         Fault f;
         f.status = 500;
         server->SetFault("call/listStations", f);
       },
       "The server ran into an error of its own.",
       "API call call/listStations failed: 500 Internal Server Error"},
      {"timed out",
       [&] {
         THTTPLimits limits = form->Session().HTTPClient().Limits();
         limits.InactivitySeconds = 1;
         form->Session().HTTPClient().SetLimits(limits);
         Fault f;
         f.delay = std::chrono::milliseconds(2500);
         server->SetFault("call/listStations", f);
       },
       "The server did not answer in time.",
       "API call call/listStations failed: the server sent nothing for 1 second."},
      {"server down", [&] { server->Stop(); }, "The server could not be reached.",
       "API call call/listStations failed (connectivity problems)."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    server->ClearFaults();
    c.Arrange();
    form->Database().DatabaseRefreshExecute();
    const std::string box = TakeBox();
    EXPECT_THAT(box, StartsWith(std::string("Error: Could not get the base data set. ") + c.Said));
    EXPECT_THAT(box, HasSubstr(std::string("\n\nDetails: ") + c.Detail));
  }
}

TEST_F(LoginCommandsTest, EveryKindOfFailureHasItsOwnWordsAndTheDetail) {
  const struct {
    TAPIFailureKind Kind;
    const char* Said;
  } cases[] = {
      {TAPIFailureKind::NoConnection, "The server could not be reached."},
      {TAPIFailureKind::TimedOut, "The server did not answer in time."},
      {TAPIFailureKind::Refused, "The server refused the request."},
      {TAPIFailureKind::NotLoggedIn, "You are not logged in"},
      {TAPIFailureKind::ServerError, "The server ran into an error of its own."},
      {TAPIFailureKind::BadReply, "The server's reply could not be understood."},
      {TAPIFailureKind::Cancelled, "The call to the server was cancelled."},
  };
  for (const auto& c : cases) {
    const std::string text = Str(CallFailureText(EAPICallFailed("API call x failed: raw", c.Kind)));
    EXPECT_THAT(text, StartsWith(c.Said));
    EXPECT_THAT(text, HasSubstr("\n\nDetails: API call x failed: raw"));
  }
}

TEST_F(LoginCommandsTest, TheUploadsStatusTextEndsWhenTheUploadEnds) {
  Connect();
  form->Session().Stations().First()->SetNickname("Sent from the window");
  Fault slow;
  slow.delay = std::chrono::milliseconds(600);
  server->SetFault("call/import", slow);
  std::string during;
  QTimer look;
  look.setSingleShot(true);
  QObject::connect(&look, &QTimer::timeout, [&] { during = Str(form->Status().Text()); });
  look.start(200);
  form->Database().DatabaseUploadExecute();
  EXPECT_THAT(during, StartsWith("Uploading"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], StartsWith("Upload successful: "));
  EXPECT_EQ(statusAtBox[0], "Upload successful.") << "behind the box";
  EXPECT_EQ(Str(form->Status().Text()), "Upload successful.");

  // A failed upload ends its text too.
  boxes.clear();
  statusAtBox.clear();
  form->Session().Stations().First()->SetNickname("Sent again");
  Fault refused;
  refused.status = 500;
  server->SetFault("call/import", refused);
  form->Database().DatabaseUploadExecute();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], HasSubstr("The upload did not go through"));
  EXPECT_EQ(statusAtBox[0], "Upload failed.");
}

} // namespace
