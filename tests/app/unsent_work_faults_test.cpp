// Unsent work in the window on the paths around the main ones: text still
// being typed when a command starts, a command reached while a call runs, a
// close from outside during a call, and a restore that fails at Connect.
#include "app/CallProgress.h"
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/ReviewDialog.h"
#include "app/UserState.h"
#include "editors/StationEditor.h"
#include "session/JournalKeeper.h"
#include "tests/app/ReviewLines.h"
#include "tests/app/SandboxForTests.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using morvek::sandbox::Fault;
using ::testing::Contains;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Fault Delay(int ms) {
  Fault f;
  f.delay = std::chrono::milliseconds(ms);
  return f;
}

class UnsentWorkFaultsWindow : public TSandboxWindowTest {
protected:
  void SetUp() override {
    TSandboxWindowTest::SetUp();
    question = SetQuestionBox([this](QWidget*, const TLKQuestion& q) {
      questions.push_back(q.Text.toStdString());
      const int i = static_cast<int>(q.Buttons.indexOf(QString::fromStdString(answer)));
      return i >= 0 ? i : q.Safe;
    });
    review = TReviewDialog::SetRunner([this](TReviewDialog& d) {
      for (auto& [depth, text] : ReviewRows(d.Changes()))
        if (depth == 1 || depth == 2) reviewed.push_back(text);
      return int(TReviewDialog::UploadChosen);
    });
  }
  void TearDown() override {
    if (form) form->UnsentWork().Journal()->Discard();
    TSandboxWindowTest::TearDown();
    SetQuestionBox(question);
    TReviewDialog::SetRunner(review);
  }
  // The station editor of the first station, with its nickname field
  // focused and text typed into it, editing not ended.
  TLKBoundEdit* TypeNickname(const QString& text) {
    TStation* st = form->Session().Stations().First();
    form->Session().EditObject(st);
    Settle();
    auto* tab = form->Tabs().CurrentTab();
    auto* editor = tab ? qobject_cast<TStationEditor*>(tab->Editor()) : nullptr;
    if (!editor) return nullptr;
    TLKBoundEdit* field = editor->Edit(2);
    QApplication::setActiveWindow(form.get());
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    return field;
  }
  std::string Nickname(int32_t id) {
    return server->Query("SELECT nickname FROM stations WHERE id = ?", {std::to_string(id)})[0][0];
  }
  // Runs pending events for a while (timers of the window included).
  void Wait(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  TQuestionFn question;
  std::function<int(TReviewDialog&)> review;
  std::vector<std::string> questions, reviewed;
  std::string answer = "Cancel";
};

// Upload by its tool button with the nickname still being typed: the text
// is stored before the review is built, and it is what reaches the server;
// also when the server is slow and a progress dialog takes the focus.
TEST_F(UnsentWorkFaultsWindow, TextBeingTypedIsPartOfTheUpload) {
  for (int delay : {0, 700}) {
    SCOPED_TRACE(delay);
    boxes.clear();
    Connect();
    if (delay) server->SetFault("call/import", Delay(delay));
    const int32_t id = form->Session().Stations().First()->ID();
    const QString typed = QString("Typed, then uploaded %1").arg(delay);
    TLKBoundEdit* field = TypeNickname(typed);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), field);
    ASSERT_TRUE(form->Session().Transaction().empty()) << "not stored yet";
    boxes.clear();
    reviewed.clear();
    form->Database().DatabaseUpload()->trigger();
    Settle();
    EXPECT_EQ(Nickname(id), typed.toStdString());
    EXPECT_THAT(reviewed, Contains(HasSubstr("Typed, then uploaded")));
    ASSERT_FALSE(boxes.empty());
    EXPECT_THAT(boxes[0], HasSubstr("Upload successful: Import successful: 0 created, 1 updated"));
    EXPECT_TRUE(form->Session().Transaction().empty());
    server->ClearFaults();
  }
}

// A reply cut short may seem to name another id ("as 1" of "as 11"): the
// tab of the new station is not opened again on station 1, nor on any
// station it was not made as.
TEST_F(UnsentWorkFaultsWindow, ACutReplyOpensNoTabOnAnotherStation) {
  Connect();
  TMorvekSession& s = form->Session();
  while (std::stoi(server->Query("SELECT max(id) FROM stations", {})[0][0]) < 10) {
    s.NewStation()->SetNickname("Filler");
    s.Uploader().UploadTransaction();
  }
  TStation* made = s.NewStation();
  made->SetNickname("MY NEW STATION");
  s.EditObject(made);
  Settle();
  ASSERT_EQ(form->Tabs().CurrentTab()->EditedObject(), made);
  const std::string reply = "Import successful: 1 created, 0 updated, 0 deleted.\ncreated station " +
                            std::to_string(made->ID()) + " as 11\n";
  Fault cut;
  cut.cutAfter = reply.size() - 2;
  server->SetFault("call/import", cut);
  boxes.clear();
  form->Database().DatabaseUpload()->trigger();
  Settle();
  server->ClearFaults();
  ASSERT_FALSE(boxes.empty());
  EXPECT_THAT(boxes[0], HasSubstr("reply was cut off"));
  ASSERT_EQ(Nickname(11), "MY NEW STATION");
  for (int i = 0; i < form->Tabs().Count(); ++i) {
    auto* tab = form->Tabs().Tab(i);
    auto* st = tab ? dynamic_cast<TStation*>(tab->EditedObject()) : nullptr;
    if (st) {
      EXPECT_EQ(st->Nickname(), "MY NEW STATION") << "a tab opened on station " << st->ID();
    }
  }
}

// Every command stores the typed text first: Save transaction as… writes
// it, Undo takes it back as one step.
TEST_F(UnsentWorkFaultsWindow, EveryCommandStoresTheTypedTextFirst) {
  Connect();
  TypeNickname("Typed before saving");
  const fs::path file = fs::temp_directory_path() / ("morvek-typed-" + std::to_string(getpid()));
  auto dialog = SetFileDialog([&](QWidget*, const QString&, bool) {
    return QString::fromStdString(file.string());
  });
  form->UnsentWork().SaveTransactionExecute();
  SetFileDialog(dialog);
  EXPECT_THAT(ReadFile(file.string()), HasSubstr("Typed before saving"));
  fs::remove(file);

  TLKBoundEdit* field = TypeNickname("Typed before undo");
  TStation* st = form->Session().Stations().First();
  form->Undo().EditUndo()->trigger();
  EXPECT_EQ(st->Nickname(), "Typed before saving") << "the typed value was one step, undone";
  EXPECT_EQ(field->text().toStdString(), "Typed before saving");
}

// An editor's Delete reached while a call runs (as an accessibility client
// can) does not start a second request: it is refused with a message, and
// the first call ends as it would have.
TEST_F(UnsentWorkFaultsWindow, ACommandReachedDuringACallStartsNoSecondRequest) {
  Connect();
  TStation* st = form->Session().Stations().First();
  const int32_t id = st->ID();
  form->Session().EditObject(st);
  Settle();
  auto* editor = qobject_cast<TStationEditor*>(
      form->Tabs().CurrentTab()->Editor());
  ASSERT_NE(editor, nullptr);
  server->SetFault("call/listStations", Delay(800));
  bool busyAfter = false;
  QTimer::singleShot(400, [&] {
    editor->DeleteButton()->click();
    busyAfter = form->Commands().CallUnderWay();
  });
  boxes.clear();
  form->Database().DatabaseRefreshExecute();
  EXPECT_TRUE(busyAfter) << "the refused command did not end the first call";
  EXPECT_FALSE(form->Commands().CallUnderWay());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], HasSubstr("another call to the server is under way"));
  EXPECT_NE(form->Session().GetStation(id), nullptr) << "nothing was deleted";
  EXPECT_TRUE(form->Session().Transaction().empty());
}

// Ended from outside while a call runs: the call is cancelled, and the
// window closes once it is over, with the journal holding the work.
TEST_F(UnsentWorkFaultsWindow, ClosedFromOutsideDuringACall) {
  Connect();
  form->Session().Stations().First()->SetNickname("Kept through a SIGTERM");
  server->SetFault("call/listStations", Delay(3000));
  QTimer::singleShot(500, [&] { form->CloseKeepingUnsentWork(); });
  form->Database().DatabaseRefreshExecute();
  Wait(300);
  EXPECT_FALSE(form->isVisible()) << "the close happened once the call had ended";
  ASSERT_FALSE(form->UnsentWork().Journal()->Path().empty());
  EXPECT_THAT(ReadFile(form->UnsentWork().Journal()->Path()), HasSubstr("Kept through a SIGTERM"));
  form->show(); // for the fixture's own end
}

// Ended from outside while a long list is merged: the merge stops at its
// next pause instead of running to the end, and the journal keeps the work
// as it was before the call, never the half-merged state.
TEST_F(UnsentWorkFaultsWindow, ClosedFromOutsideDuringAMerge) {
  Connect();
  form->Session().Stations().First()->SetNickname("Kept through a SIGTERM in a merge");
  form->UnsentWork().Journal()->Flush();
  const std::string path = form->UnsentWork().Journal()->Path();
  ASSERT_FALSE(path.empty());
  const std::string before = ReadFile(path);
  server->SeedSyntheticStations(5000);
  int pauses = 0;
  // As a signal arrives: handled among the events that run at a pause.
  TLKSubscription pause = form->Session().Loader().OnMergePause.Add([&](TLKBaseEditable*) {
    if (++pauses == 1) QTimer::singleShot(0, [&] { form->CloseKeepingUnsentWork(); });
  });
  boxes.clear();
  form->Database().DatabaseRefreshExecute();
  Wait(300);
  EXPECT_FALSE(form->isVisible()) << "the close waited for the merge";
  EXPECT_LT(pauses, 3) << "the merge went on after the close";
  EXPECT_TRUE(form->Session().Loader().MergeAbandoned());
  EXPECT_EQ(ReadFile(path), before) << "the half-merged state was written";
  form->show(); // for the fixture's own end
}

// A restore that fails at Connect waits for the next Connect; meanwhile new
// work has a journal of its own, and discarding it at close leaves the
// waiting one on disk.
TEST_F(UnsentWorkFaultsWindow, ARestoreThatFailsWaitsWithItsJournal) {
  Connect();
  form->Session().NewStation()->SetNickname("From the earlier run");
  form->UnsentWork().Journal()->Flush();
  const std::string kept = form->UnsentWork().Journal()->Path();
  const std::string keptText = ReadFile(kept);
  form.reset(); // a crash: the journal is what is left

  form = std::make_unique<TMainForm>();
  form->show();
  answer = "Restore";
  form->UnsentWork().CheckForUnsentWork();
  ASSERT_EQ(questions.size(), 1u);
  Fault unavailable;
  unavailable.status = 503;
  server->SetFault("call/listStations", unavailable);
  boxes.clear();
  form->Database().LoginConnectExecute();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], HasSubstr("Could not apply the unsent changes"));
  EXPECT_TRUE(form->UnsentWork().RestorePending());
  server->ClearFaults();

  form->Database().DatabaseRefreshExecute();
  form->Session().NewStation()->SetNickname("Made after the failed restore");
  form->UnsentWork().Journal()->Flush();
  EXPECT_NE(form->UnsentWork().Journal()->Path(), kept);
  EXPECT_THAT(ReadFile(form->UnsentWork().Journal()->Path()), HasSubstr("Made after the failed restore"));
  EXPECT_EQ(ReadFile(kept), keptText) << "the waiting journal is untouched";

  // Retried at the next Connect: both works are in the session, in one journal.
  boxes.clear();
  form->Database().LoginConnectExecute();
  EXPECT_TRUE(boxes.empty()) << boxes[0];
  EXPECT_FALSE(form->UnsentWork().RestorePending());
  form->UnsentWork().Journal()->Flush();
  const std::string now = ReadFile(form->UnsentWork().Journal()->Path());
  EXPECT_THAT(now, HasSubstr("From the earlier run"));
  EXPECT_THAT(now, HasSubstr("Made after the failed restore"));
  EXPECT_FALSE(fs::exists(kept));
}

TEST_F(UnsentWorkFaultsWindow, DiscardAtCloseKeepsAJournalWaitingToBeRestored) {
  Connect();
  form->Session().NewStation()->SetNickname("Waiting");
  form->UnsentWork().Journal()->Flush();
  const std::string kept = form->UnsentWork().Journal()->Path();
  form.reset();

  form = std::make_unique<TMainForm>();
  form->show();
  answer = "Restore";
  form->UnsentWork().CheckForUnsentWork();
  form->Session().NewStation()->SetNickname("Discarded"); // local work, not connected
  answer = "Discard";
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(fs::exists(kept));
  form.reset();

  form = std::make_unique<TMainForm>();
  form->show();
  questions.clear();
  answer = "Restore";
  form->UnsentWork().CheckForUnsentWork();
  ASSERT_EQ(questions.size(), 1u) << "offered again at the next start";
  Connect();
  bool found = false;
  for (TStation* s : form->Session().Stations().Items())
    found |= s->Nickname() == "Waiting";
  EXPECT_TRUE(found);
}

} // namespace
