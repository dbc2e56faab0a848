// API calls off the GUI thread: the window keeps handling events, a dialog
// tells what is being done, Cancel ends the call, and outcomes stay those of
// a call on the GUI thread. Against the sandbox's delay and cut faults.
#include "app/CallProgress.h"
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/MorvekConfig.h"
#include "sandbox/SandboxServer.h"
#include "tests/app/SandboxForTests.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using morvek::sandbox::Fault;
using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;
using ::testing::HasSubstr;

namespace {

// A fault that sets nothing but the delay, in milliseconds.
Fault Delay(int ms) {
  Fault f;
  f.delay = std::chrono::milliseconds(ms);
  return f;
}

// Each test gets its own server and a window already logged in and refreshed, so the faults a test
// sets meet only the calls it makes itself.
class CallProgressTest : public ::testing::Test {
protected:
  void SetUp() override {
    server = StartSeededSandbox();
    // Only the text of a box is kept, without its title, and the tests compare against that alone.
    previous = SetMessageBox([this](QWidget*, TMessageKind, const QString&, const QString& text) {
      boxes.push_back(text.toStdString());
    });
    form = std::make_unique<TMainForm>();
    form->Database().LoginConnectExecute();
    form->Database().DatabaseRefreshExecute();
    // A message left over from the set-up would be counted among those of the test.
    ASSERT_TRUE(boxes.empty());
  }
  void TearDown() override {
    // The window goes while the recorder is still installed, since the recorder writes to this
    // fixture. Deletions it put off are then carried out by hand, as no event loop runs here to do
    // it.
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMessageBox(previous);
  }
  // Presses Cancel once the dialog is up.
  void CancelWhenShown(QElapsedTimer& pressed) {
    // The test's own thread is inside the command until the call ends, so the press has to come
    // from a timer that fires during the wait. Call this before the command, and keep pressed
    // alive until the command has returned.
    auto* poll = new QTimer(form.get());
    QObject::connect(poll, &QTimer::timeout, [this, poll, &pressed] {
      if (QProgressDialog* d = form->Commands().Progress()->Dialog()) {
        // Read before the click, because the dialog goes away with the call.
        dialogText = d->labelText().toStdString();
        // Started ahead of the click, so that the time measured includes handling it.
        pressed.start();
        // The button is found by its English label, which holds because the test program chooses
        // English at its start.
        for (QPushButton* b : d->findChildren<QPushButton*>())
          if (b->text() == "Cancel") b->click();
        // The timer is inside its own timeout here, so it can only be deleted once the handler has
        // returned.
        poll->deleteLater();
      }
    });
    poll->start(20);
  }

  std::unique_ptr<SandboxServer> server;
  std::unique_ptr<TMainForm> form;
  std::vector<std::string> boxes;
  std::string dialogText;
  TMessageBoxFn previous;
};

// The refresh is held up for 5 seconds while a 100 ms timer counts. Some 50 ticks would fit in;
// asking for 20 leaves room for a slow machine but still fails if events wait for the reply.
TEST_F(CallProgressTest, TheEventLoopRunsWhileTheServerIsSlow) {
  server->SetFault("call/listStations", Delay(5000));
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(100);
  // A command asked for meanwhile does not start.
  bool uploadTried = false;
  // One second in, the refresh is still waiting for its reply, so this command arrives in the
  // middle of another one.
  QTimer::singleShot(1000, form.get(), [&] {
    uploadTried = true;
    form->Database().DatabaseUploadExecute();
  });
  QElapsedTimer took;
  took.start();
  form->Database().DatabaseRefreshExecute();
  // Shows that the delay took effect; without it the ticks would prove nothing.
  EXPECT_GE(took.elapsed(), 5000);
  EXPECT_GE(ticks, 20) << "timers fire while the reply is awaited";
  // Had the shot never fired, the request count below would be zero anyway.
  EXPECT_TRUE(uploadTried);
  EXPECT_EQ(server->RequestCount("call/import"), 0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(form->Commands().Progress()->Dialog(), nullptr) << "the dialog goes with the call";
}

// An edit is pending before the refresh is cancelled, so the test can tell whether a broken-off
// call disturbs local work as well as the loaded stations.
TEST_F(CallProgressTest, CancelEndsTheCallAndChangesNothing) {
  TStation* edited = form->Session().Stations().First();
  edited->SetNickname("Pending edit");
  const size_t stations = form->Session().Stations().Count();
  // Comparing the whole document also catches entries added, lost or altered elsewhere in the
  // transaction.
  const std::string document = form->Session().Transaction().WriteDocument();
  server->SetFault("call/listStations", Delay(10000));
  // Brings the dialog up early in the 10 second delay, leaving plenty of time to press Cancel
  // before a reply.
  form->Commands().Progress()->SetDialogDelayMs(100);
  QElapsedTimer pressed, took;
  CancelWhenShown(pressed);
  took.start();
  form->Database().DatabaseRefreshExecute();
  const qint64 afterCancel = pressed.elapsed();
  // Waiting for the reply would take at least 10000 ms, so staying under 5000 means Cancel itself
  // ended the call.
  EXPECT_LT(took.elapsed(), 5000) << "the call ended long before the server answered";
  // The time from press to return is only recorded with the test's results; no limit is asserted
  // on it.
  RecordProperty("cancel_to_return_ms", static_cast<int>(afterCancel));
  EXPECT_EQ(dialogText, "Fetching stations\u2026");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Could not get the base data set. The call to the server was cancelled."
                      "\n\nDetails: API call call/listStations failed: cancelled by the user.");
  EXPECT_EQ(form->Session().Stations().Count(), stations);
  EXPECT_EQ(form->Session().Transaction().WriteDocument(), document);
  EXPECT_EQ(edited->Nickname(), "Pending edit");

  // The next call goes through as usual.
  server->ClearFaults();
  // The message about the cancelled call is still recorded and would fail the check below.
  boxes.clear();
  form->Database().DatabaseRefreshExecute();
  EXPECT_TRUE(boxes.empty());
}

// Unlike a cancelled refresh, a cancelled upload leaves open whether the server acted on it. The
// message has to say so, and the change has to stay in the transaction.
TEST_F(CallProgressTest, ACancelledUploadSaysTheServerMayHaveIt) {
  form->Session().Stations().First()->SetNickname("Maybe uploaded");
  server->SetFault("call/import", Delay(10000));
  form->Commands().Progress()->SetDialogDelayMs(100);
  QElapsedTimer pressed;
  CancelWhenShown(pressed);
  form->Database().DatabaseUploadExecute();
  EXPECT_EQ(dialogText, "Uploading 1 change\u2026");
  ASSERT_EQ(boxes.size(), 1u);
  // Only the end of the message is fixed here; the wording before the details is left open.
  EXPECT_THAT(boxes[0], ::testing::EndsWith(
                            "\n\nDetails: API call call/import failed: cancelled by the user. "
                            "The server may have applied the upload: uploading again may create "
                            "new objects twice."));
  EXPECT_EQ(form->Status().Text(), "Upload failed.");
  EXPECT_EQ(form->Session().Transaction().size(), 1u);
}

// The reply breaks off after 10 bytes, and the details must give that count. The full size depends
// on the sample data, so the pattern accepts any number there.
TEST_F(CallProgressTest, ACutReplyIsReportedAsBefore) {
  Fault cut;
  cut.cutAfter = 10;
  server->SetFault("call/listStations", cut);
  form->Database().DatabaseRefreshExecute();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], ::testing::MatchesRegex(
                            "Could not get the base data set\\. The server could not be reached\\. "
                            ".*\n\nDetails: API call call/listStations failed \\(connectivity "
                            "problems\\)\\. 10 of [0-9]+ bytes received\\."));
}

// Needs neither server nor window: each row pairs a request's URL with the text the user reads.
// The pending count shows only for the import, with the singular for 1 and the plural for 0 and
// 42. The flags matter too: station/12 alone is the station, with flags=broadcasts it is the
// station's broadcasts. An address that fits no other text gets the general one.
TEST(CallDescriptions, NameWhatIsBeingDone) {
  const struct {
    const char* URL;
    size_t Pending;
    const char* Text;
  } cases[] = {
      {"http://h/api/call/getSession?user=a&pass=b", 0, "Logging in\u2026"},
      {"http://h/api/call/listStations", 0, "Fetching stations\u2026"},
      {"http://h/api/call/listTransmissionClasses", 0, "Fetching transmission classes\u2026"},
      {"http://h/api/call/import", 42, "Uploading 42 changes\u2026"},
      {"http://h/api/call/import", 1, "Uploading 1 change\u2026"},
      {"http://h/api/call/import", 0, "Uploading 0 changes\u2026"},
      {"http://h/api/station/12?flags=broadcasts", 0,
       "Fetching the broadcasts of station 12\u2026"},
      {"http://h/api/broadcast/7?flags=broadcast-transmissions", 0,
       "Fetching the transmissions of broadcast 7\u2026"},
      {"http://h/api/transmissionClass/3", 0, "Fetching transmission class 3\u2026"},
      {"http://h/api/station/12", 0, "Fetching station 12\u2026"},
      {"http://h/api/broadcast/7", 0, "Fetching broadcast 7\u2026"},
      {"http://h/api/transmission/5", 0, "Fetching transmission 5\u2026"},
      {"http://h/api/call/listModulations", 0, "Fetching modulations\u2026"},
      {"http://h/api/other", 0, "Waiting for the server\u2026"},
  };
  for (const auto& c : cases) {
    THTTPExchange what;
    what.URL = c.URL;
    // The URL is added to a failure so that it names the row at fault.
    EXPECT_EQ(DescribeExchange(what, c.Pending).toStdString(), c.Text) << c.URL;
  }
}

} // namespace
