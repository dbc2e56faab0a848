// The main window headless: login bar, commands against the sandbox server,
// tabs. Message boxes go to a recorder instead of blocking.
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/MorvekConfig.h"
#include "editors/BroadcastEditor.h"
#include "editors/MorvekBroadcastTable.h"
#include "editors/StationList.h"
#include "editors/TransmissionClassList.h"
#include "editors/TransmissionEditor.h"
#include "framework/widgets/LKBoundControls.h"
#include "sandbox/SandboxServer.h"
#include "tests/app/SandboxForTests.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QWidgetAction>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using morvek::sandbox::Fault;
using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// These tests call the window's parts directly, namely login bar, commands, tabs and status text,
// instead of going through keys and clicks. A recorder replaces the message boxes and stores what
// each would have shown, so a test can tell an error from a piece of information and no box waits
// for an answer. Commands talk to a seeded local server, which can be told to refuse a named call.
// The usual order is login, refresh, a change or a fault, then the command under test; tab tests
// work on local objects and need no login.
struct TBox {
  TMessageKind Kind;
  std::string Title, Text;
};

class MainWindowTest : public ::testing::Test {
protected:
  // The recorder is installed before the window is built, so a box shown during construction is
  // caught as well. It captures this fixture and must be taken out again before the fixture ends.
  void SetUp() override {
    server = StartSeededSandbox();
    previous = SetMessageBox(
        [this](QWidget*, TMessageKind kind, const QString& title, const QString& text) {
          boxes.push_back({kind, title.toStdString(), text.toStdString()});
        });
    form = std::make_unique<TMainForm>();
  }
  // The window goes first, then the widgets waiting for deferred deletion, and the previous box
  // function comes back last, so anything reported while closing still reaches the recorder. The
  // server is a member and outlives all of this.
  void TearDown() override {
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMessageBox(previous);
  }
  TMorvekEditorTab* Tab(int index) {
    return form->Tabs().Tab(index);
  }
  std::vector<std::string> TabCaptions() {
    std::vector<std::string> out;
    for (int i = 0; i < form->Tabs().Count(); ++i)
      out.push_back(form->Tabs().Pages()->tabText(i).toStdString());
    return out;
  }
  // The login bar's widgets from left to right.
  std::vector<std::string> LoginBarOrder() {
    std::vector<std::string> out;
    // The bar's actions are listed in display order. An action for which the bar has no widget is
    // passed over.
    for (QAction* a : form->Login().Bar()->actions())
      if (QWidget* w = form->Login().Bar()->widgetForAction(a))
        out.push_back(w->objectName().toStdString());
    return out;
  }
  // Runs what was scheduled for later (tabs closed from inside a handler).
  static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // Declared before form, so that even without TearDown the window would be destroyed before the
  // server it talks to.
  std::unique_ptr<SandboxServer> server;
  std::unique_ptr<TMainForm> form;
  std::vector<TBox> boxes;
  // The function in use before the test, put back by TearDown, as the setting is shared by the
  // whole program.
  TMessageBoxFn previous;
};

TEST_F(MainWindowTest, WindowToolBarAndFixedTabs) {
  // As the desktop shows it: no file opened, no unsent changes.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form.get())->text(QAccessible::Name),
            "Morvek Editor");
  EXPECT_EQ(form->size(), QSize(990, 550));
  const struct {
    QAction* Action;
    const char* Name;
    const char* Category;
    const char* Caption;
    const char* Hint;
  } actions[] = {
      {form->Database().LoginConnect(), "LoginConnect", "Login", "Connect",
       "Log in to the database server with the user name and password given"},
      {form->Database().DatabaseRefresh(), "DatabaseRefresh", "Database", "Refresh",
       "Get the base data set from the database"},
      {form->Database().DatabaseUpload(), "DatabaseUpload", "Database", "Upload transaction",
       "Upload every unsent change to the database. Your account needs the right to upload "
       "transactions."},
  };
  QList<QAction*> bar = form->MainBar()->actions();
  for (size_t i = 0; i < std::size(actions); ++i) {
    const auto& a = actions[i];
    EXPECT_EQ(bar.value(static_cast<qsizetype>(i)), a.Action);
    EXPECT_EQ(a.Action->objectName().toStdString(), a.Name);
    EXPECT_EQ(a.Action->property("category").toString().toStdString(), a.Category);
    EXPECT_EQ(a.Action->text().toStdString(), a.Caption);
    EXPECT_EQ(a.Action->statusTip().toStdString(), a.Hint);
    EXPECT_FALSE(a.Action->icon().isNull()) << a.Name;
    // Only Connect works before a login.
    EXPECT_EQ(a.Action->isEnabled(), i == 0) << a.Name;
  }
  EXPECT_TRUE(bar.value(3)->isSeparator());
  EXPECT_EQ(TabCaptions(),
            (std::vector<std::string>{"Transaction overview", "Transmission classes", "Stations"}));
  EXPECT_EQ(form->Tabs().Pages()->currentIndex(), 0);
  EXPECT_EQ(form->Tabs().CurrentEditor(), Tab(0)->Editor());
  EXPECT_TRUE(Tab(0)->Editor()->EditorEnabled());
  EXPECT_FALSE(Tab(2)->Editor()->EditorEnabled());
}

TEST_F(MainWindowTest, LoginBarKeepsItsOrderAndShowsTheSettings) {
  const std::vector<std::string> order = {"LAPIServer", "EAPIServer", "LUserName",     "EUserName",
                                          "LPassword",  "EPassword",  "CStorePassword"};
  EXPECT_EQ(LoginBarOrder(), order);
  // Placing the controls again, twice over, must neither add duplicates nor change the order.
  form->Login().PlaceControls();
  form->Login().PlaceControls();
  EXPECT_EQ(LoginBarOrder(), order);
  EXPECT_EQ(form->Login().EAPIServer()->text().toStdString(), Config->APIURL());
  EXPECT_EQ(form->Login().EUserName()->text().toStdString(), "demo");
  EXPECT_EQ(form->Login().EPassword()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(form->Login().CStorePassword()->text(), "Store password");
}

TEST_F(MainWindowTest, AnAddressWithoutHttpLeavesTheSettingAsItWas) {
  // Config is shared between tests, so the value is kept here and set again at the end.
  const std::string before = Config->APIURL();
  form->Login().EAPIServer()->setText("ftp://example.org/api/");
  // setText changes the field alone; this call tries to pass it on. A refused address leaves the
  // setting as it was, and the field goes back to showing it.
  form->Login().EAPIServer()->SaveToProperty();
  EXPECT_EQ(Config->APIURL(), before);
  EXPECT_EQ(form->Login().EAPIServer()->text().toStdString(), before);
  form->Login().EAPIServer()->setText("https://api.example.org/v2");
  form->Login().EAPIServer()->SaveToProperty();
  // A missing final slash is added on saving, so an address ending in v2 is stored ending in v2/.
  EXPECT_EQ(Config->APIURL(), "https://api.example.org/v2/");
  Config->SetAPIURL(before);
}

TEST_F(MainWindowTest, LoginSucceedsOrShowsWhyAndTheStatusBarSaysWhich) {
  form->Status().SetText("before");
  form->Login().EPassword()->setText("wrong"); // typed, editing not yet finished
  form->Database().LoginConnectExecute();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Kind, TMessageKind::Error);
  EXPECT_EQ(boxes[0].Title, "Error");
  EXPECT_THAT(boxes[0].Text, StartsWith("Could not log in: the user name or the password is "
                                        "wrong. Check them and press Connect again."));
  EXPECT_THAT(boxes[0].Text, HasSubstr("\n\nDetails: Could not login: failed"));
  EXPECT_EQ(form->Status().Text(), "Not logged in: the login was refused.");
  EXPECT_TRUE(form->Session().SessionID().empty());

  EXPECT_EQ(Config->Password(), "wrong") << "what was typed is what was tried";

  form->Login().EPassword()->setText("demo");
  form->Database().LoginConnectExecute();
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(form->Session().SessionID().empty());
  EXPECT_THAT(form->Status().Text().toStdString(), HasSubstr("as demo"));
  EXPECT_THAT(form->Status().Text().toStdString(),
              ::testing::Not(HasSubstr(form->Session().SessionID())));
}

TEST_F(MainWindowTest, RefreshFillsTheListsAndAFailureIsShown) {
  form->Database().LoginConnectExecute();
  form->Database().DatabaseRefreshExecute();
  EXPECT_TRUE(boxes.empty());
  auto* list = qobject_cast<TStationList*>(Tab(2)->Editor());
  ASSERT_NE(list, nullptr);
  TLKRTTITable* stations = list->StationTable();
  EXPECT_EQ(stations->ListView()->Count(), static_cast<int>(form->Session().Stations().Count()));
  EXPECT_GT(stations->ListView()->Count(), 0);
  auto* classList = dynamic_cast<TTransmissionClassList*>(Tab(1)->Editor());
  ASSERT_NE(classList, nullptr);
  TLKRTTITable* classes = classList->ClassTable();
  EXPECT_GT(classes->ListView()->Count(), 0);

  form->Status().SetText("kept");
  Fault f;
  f.status = 503;
  server->SetFault("call/listStations", f);
  form->Database().DatabaseRefreshExecute();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Could not get the base data set. The server ran into an error of its "
                           "own. Try again later.\n\nDetails: API call call/listStations failed: "
                           "503 Service Unavailable (injected)");
  EXPECT_EQ(form->Status().Text(), "kept");
}

TEST_F(MainWindowTest, UploadReportsTheServersReplyOrTheFailure) {
  form->Database().LoginConnectExecute();
  form->Database().DatabaseRefreshExecute();
  form->Session().Stations().First()->SetNickname("Uploaded from the window");
  Fault refused;
  refused.status = 500;
  server->SetFault("call/import", refused);
  form->Database().DatabaseUploadExecute();
  EXPECT_EQ(form->Status().Text(), "Upload failed.");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0].Text, StartsWith("The upload did not go through; the transaction is kept "
                                        "as it was. The server ran into an error of its own."));
  EXPECT_THAT(boxes[0].Text, HasSubstr("\n\nDetails: API call call/import failed: 500 Internal "
                                       "Server Error (injected)"));
  EXPECT_EQ(form->Session().Transaction().size(), 1u);

  server->ClearFaults();
  boxes.clear();
  form->Database().DatabaseUploadExecute();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Kind, TMessageKind::Information);
  EXPECT_EQ(boxes[0].Title, "Upload successful");
  EXPECT_THAT(boxes[0].Text, StartsWith("Import successful"));
  EXPECT_EQ(form->Status().Text(), "Upload successful.");
  EXPECT_TRUE(form->Session().Transaction().empty());
}

TEST_F(MainWindowTest, AnAcceptedUploadWhoseRefreshFailsIsReportedAsBoth) {
  form->Database().LoginConnectExecute();
  form->Database().DatabaseRefreshExecute();
  form->Session().Stations().First()->SetNickname("Accepted");
  Fault busy;
  busy.status = 503;
  // The import itself isn't touched by this fault; the base data fetched after it is. Set before
  // the first refresh, it would already have stopped that one.
  server->SetFault("call/listTransmissionClasses", busy);
  form->Database().DatabaseUploadExecute();
  // The order matters: first the success with the server's reply, then the error, so the user
  // doesn't take the changes for lost and send them again.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Title, "Upload successful");
  EXPECT_THAT(boxes[0].Text, StartsWith("Import successful"));
  EXPECT_EQ(boxes[1].Kind, TMessageKind::Error);
  EXPECT_THAT(boxes[1].Text, HasSubstr("The upload succeeded, but fetching the base data set"));
  // The later failure doesn't overwrite the result of the upload.
  EXPECT_EQ(form->Status().Text(), "Upload successful.");
}

TEST_F(MainWindowTest, TabsOfBroadcastsAndTransmissionsNameTheirOwnersAndFollowARename) {
  form->Database().LoginConnectExecute();
  form->Database().DatabaseRefreshExecute();
  TMorvekSession& session = form->Session();
  TStation* station = session.NewStation();
  station->SetNickname("Povarovo");
  TBroadcast* broadcast = station->NewBroadcast();
  TTransmission* transmission = broadcast->NewTransmission();
  const std::string b = broadcast->ToString(), t = transmission->ToString();
  TMorvekEditorTab* broadcastTab = form->Tabs().OpenEditor(TBroadcastEditor::StaticEditorClass(), broadcast);
  TMorvekEditorTab* transmissionTab =
      form->Tabs().OpenEditor(TTransmissionEditor::StaticEditorClass(), transmission);
  auto caption = [&](TMorvekEditorTab* tab) {
    std::string text = form->Tabs().Pages()->tabText(form->Tabs().Pages()->indexOf(tab)).toStdString();
    return text.rfind("* ", 0) == 0 ? text.substr(2) : text;
  };
  const struct {
    const char* Nickname;
    std::string Broadcast, Transmission;
  } cases[] = {
      {"Povarovo", b + " \u2014 Povarovo", t + " \u2014 " + b + ", Povarovo"},
      {"Buzzer", b + " \u2014 Buzzer", t + " \u2014 " + b + ", Buzzer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nickname);
    station->SetNickname(c.Nickname);
    EXPECT_EQ(caption(broadcastTab), c.Broadcast);
    EXPECT_EQ(caption(transmissionTab), c.Transmission);
  }
  // Starts with the object's own caption, as before.
  EXPECT_EQ(caption(broadcastTab).rfind(b, 0), 0u);
}

TEST_F(MainWindowTest, TabsAreReusedRetitledAndClosedWithTheirObject) {
  TMorvekSession& session = form->Session();
  // Made locally without a login, which is enough for the tabs.
  TStation* station = session.NewStation();
  station->SetNickname("Swedish Rhapsody");
  // A table view stands in for an editor of the station here.
  TMorvekEditorTab* tab = form->Tabs().OpenEditor(TMorvekBroadcastTable::StaticEditorClass(), station);
  EXPECT_EQ(form->Tabs().Count(), 4);
  EXPECT_EQ(form->Tabs().Pages()->currentWidget(), tab);
  EXPECT_EQ(form->Tabs().CurrentEditor(), tab->Editor());
  EXPECT_EQ(form->Tabs().CurrentObject(), station);
  // The same editor class and the same object lead back to the tab already open, so the count
  // stays at four.
  EXPECT_EQ(form->Tabs().OpenEditor(TMorvekBroadcastTable::StaticEditorClass(), station), tab);
  EXPECT_EQ(form->Tabs().Count(), 4);

  EXPECT_EQ(form->Tabs().Pages()->tabText(3).toStdString(), "* Swedish Rhapsody");
  // Clearing the mark changes the caption at once, with no need to settle.
  station->SetChanged(false);
  EXPECT_EQ(form->Tabs().Pages()->tabText(3).toStdString(), "Swedish Rhapsody");
  tab->SetTabTitle("Broadcasts");
  // A title set on the tab follows the object's name after a colon and doesn't replace it.
  EXPECT_EQ(form->Tabs().Pages()->tabText(3).toStdString(), "Swedish Rhapsody: Broadcasts");
  // With one identifier set the brackets hold just that one, with no slash. The change also brings
  // back the star.
  station->SetEnigmaIdentifier("G2");
  EXPECT_EQ(form->Tabs().Pages()->tabText(3).toStdString(), "* Swedish Rhapsody (G2): Broadcasts");

  // Closing a tab that is not the visible one leaves no editor current.
  form->Tabs().Pages()->setCurrentIndex(0);
  EXPECT_EQ(form->Tabs().CurrentEditor(), Tab(0)->Editor());
  station->Delete();
  // The tab closes in response to the deletion and is removed later, so the count is right only
  // after this. Neither station nor tab may be used any more.
  Settle();
  EXPECT_EQ(form->Tabs().Count(), 3);
  EXPECT_EQ(form->Tabs().CurrentEditor(), nullptr);
  // The overview is still the page in front, yet its editor is no longer enabled, because no
  // editor is current.
  EXPECT_FALSE(Tab(0)->Editor()->EditorEnabled());
}

TEST_F(MainWindowTest, AnObjectWithoutEditorIsReportedAndOpensNoTab) {
  TMorvekSession& session = form->Session();
  // The local pointer keeps the group alive during the call; EditObject gets the bare address.
  auto group = LKMake<TTransmissionGroup>();
  session.EditObject(group.get());
  ASSERT_EQ(boxes.size(), 1u);
  // The message names the class of the object, which tells the user what couldn't be opened.
  EXPECT_EQ(boxes[0].Text, "No editor available to edit 'TTransmissionGroup'.");
  EXPECT_EQ(form->Tabs().Count(), 3);
}

TEST_F(MainWindowTest, AnExceptionLeavingACommandIsShownAndTheProgramGoesOn) {
  // What no command expects reaches the default handler through the event
  // dispatch, not the command's own error box. (Thrown straight from the
  // dispatched call: unwinding through QAction::activate, which Qt's GUI
  // library does not clean up after, leaks its guard.)
  QObject probe;
  // Queued, so the throw happens inside processEvents and not in this statement. probe has to live
  // until then, as Qt drops a queued call whose context object is gone.
  QMetaObject::invokeMethod(
      &probe, [] { throw std::logic_error("unexpected"); }, Qt::QueuedConnection);
  QCoreApplication::processEvents();
  // Reaching this line at all shows that the exception didn't escape from event processing; the
  // box carries its what() text unchanged.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "unexpected");
}

} // namespace
