// Unsent work in the window: the close guard, the journal offered at start,
// and transaction files. Questions, file dialogs and message boxes are
// answered by the test.
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/MorvekConfig.h"
#include "tests/app/SandboxForTests.h"
#include "sandbox/SandboxServer.h"
#include "session/JournalKeeper.h"
#include "tests/session/Renumbered.h"

#include <QApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <variant>

using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that comparisons with expected documents are byte for byte. A path that
// cannot be opened gives an empty string rather than an error, so a missing file shows up as a
// failed comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a real main window against a seeded sandbox server and stands in for the user. Message
// texts collect in boxes and question texts in questions, while answers is a queue of button
// labels used up from the front. Tests usually call Open and Edit, then close or rebuild the
// window and look at the journal, the session and the files in dir. The journal outlives the
// window, so whatever a test leaves there can be offered to the next one.
class UnsentWorkTest : public ::testing::Test {
protected:
  void SetUp() override {
    server = StartSeededSandbox();
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("morvek-unsent-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Each setter hands back the handler it replaces. The slots are fixed: 0 for message boxes, 1
    // for questions, 2 for file dialogs, and TearDown reads them back by type.
    saved[0] = SetMessageBox([this](QWidget*, TMessageKind, const QString&, const QString& text) {
      boxes.push_back(text.toStdString());
    });
    saved[1] = SetQuestionBox([this](QWidget*, const TLKQuestion& q) {
      questions.push_back(q.Text.toStdString());
      // A question with no answer ready fails the test but still returns the safe button, so the
      // window code can run on to its end instead of waiting for a user.
      EXPECT_FALSE(answers.empty()) << "unexpected question: " << q.Text.toStdString();
      if (answers.empty()) return q.Safe;
      const std::string answer = answers.front();
      answers.erase(answers.begin());
      // "Escape" is not a button label: it stands for dismissing the question, which gives the
      // button the question names as safe. Other answers must match a label exactly, including the
      // single ellipsis character in "Save to file…".
      if (answer == "Escape") return q.Safe;
      const int i = static_cast<int>(q.Buttons.indexOf(QString::fromStdString(answer)));
      EXPECT_GE(i, 0) << answer;
      return i;
    });
    saved[2] = SetFileDialog([this](QWidget*, const QString&, bool) { return fileName; });
  }
  void TearDown() override {
    // The window goes while the test's handlers are still installed, so anything it asks or
    // reports on the way out reaches them and not a real dialog.
    form.reset();
    // No event loop runs here, so objects handed to deleteLater would stay alive. Sending the
    // deferred deletes by hand finishes them before the handlers are put back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The installed lambdas capture this fixture, so they must be replaced before it is destroyed.
    // std::get throws if a slot holds another type of handler.
    SetMessageBox(std::get<0>(saved[0]));
    SetQuestionBox(std::get<1>(saved[1]));
    SetFileDialog(std::get<2>(saved[2]));
    fs::remove_all(dir);
  }
  void Open() {
    // Assigning builds the new window before the old one is destroyed. Tests that reopen therefore
    // call form.reset() first, otherwise two windows would exist for a moment and the old one
    // could still hold the journal.
    form = std::make_unique<TMainForm>();
    form->Database().LoginConnectExecute();
    form->Database().DatabaseRefreshExecute();
  }
  // Two kinds of edit: a server station and a new one.
  void Edit() {
    // Needs the stations loaded by Open. One renamed station and one new one make two changes,
    // which is where the "2 unsent changes" in the expected texts comes from.
    form->Session().Stations().First()->SetNickname("Edited before the crash");
    form->Session().NewStation()->SetNickname("Made before the crash");
  }
  // Asks the live window, so a test that needs the path after form.reset() has to copy it
  // beforehand.
  std::string JournalPath() { return form->UnsentWork().Journal()->Path(); }

  std::unique_ptr<morvek::sandbox::SandboxServer> server;
  std::unique_ptr<TMainForm> form;
  fs::path dir;
  std::vector<std::string> boxes, questions, answers;
  QString fileName;
  std::variant<TMessageBoxFn, TQuestionFn, TFileDialogFn> saved[3] = {
      TMessageBoxFn(), TQuestionFn(), TFileDialogFn()};
};

TEST_F(UnsentWorkTest, ClosingWithUnsentWorkAsksFirst) {
  Open();
  Edit();
  answers = {"Cancel"};
  EXPECT_FALSE(form->close()) << "Cancel keeps the window open";
  // An ASSERT, because the next line indexes the vector and must not run when it is empty.
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "2 unsent changes. Upload them before closing?");

  answers = {"Save to file\u2026"};
  fileName = QString::fromStdString((dir / "saved.xml").string());
  // The upload document, with the server's values each change was made
  // against.
  const std::string document = WriteTransactionFile(form->Session().Transaction());
  EXPECT_TRUE(form->close());
  EXPECT_EQ(ReadFile((dir / "saved.xml").string()), document);
  EXPECT_FALSE(fs::exists(JournalPath())) << "the file holds the work now";
}

// Checks which button the close question preselects. A plain rename may default to Upload, while a
// new station lacking an identifier has to default to Cancel, so that a quick Enter does not send
// it.
TEST_F(UnsentWorkTest, TheCloseQuestionDefaultsToUploadOnlyWhenNothingLooksWrong) {
  const struct {
    const char* Name;
    std::function<void(TMorvekSession&)> Edit;
    const char* Default;
  } cases[] = {
      {"a change the review has nothing to say about",
       [](TMorvekSession& s) { s.Stations().First()->SetNickname("Renamed"); }, "Upload"},
      {"a new station without an identifier",
       [](TMorvekSession& s) { s.NewStation()->SetNickname("Made here"); }, "Cancel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Open();
    c.Edit(form->Session());
    TLKQuestion asked;
    // Replaces the fixture's handler to capture the whole question, not only its text. The lambda
    // refers to the local variable asked, so the old handler must be back before this loop pass
    // ends.
    const TQuestionFn was = SetQuestionBox([&asked](QWidget*, const TLKQuestion& q) {
      asked = q;
      return q.Safe;
    });
    EXPECT_FALSE(form->close()) << "Escape keeps the window and the work";
    SetQuestionBox(was);
    ASSERT_EQ(asked.Buttons.size(), 4);
    EXPECT_EQ(asked.Buttons.at(asked.Default).toStdString(), c.Default);
    EXPECT_EQ(asked.Buttons.at(asked.Safe), "Cancel");
    // Buttons are given by index, so the expected list holds just the position of Discard.
    EXPECT_EQ(asked.Destructive, std::vector<int>{int(asked.Buttons.indexOf("Discard"))});
    EXPECT_FALSE(form->Session().Transaction().empty());
    // Gone for the next case, which must not be offered it.
    answers = {"Discard"};
    EXPECT_TRUE(form->close());
    // The next pass calls Open, which must not find this window still alive.
    form.reset();
  }
}

TEST_F(UnsentWorkTest, DiscardEmptiesTheJournalAndUploadSendsFirst) {
  Open();
  Edit();
  // Writes the journal to disk now. Without a file known to exist here, its absence after Discard
  // would prove nothing.
  form->UnsentWork().Journal()->Flush();
  ASSERT_TRUE(fs::exists(JournalPath()));
  answers = {"Discard"};
  EXPECT_TRUE(form->close());
  EXPECT_FALSE(fs::exists(JournalPath()));

  form.reset();
  Open();
  Edit();
  answers = {"Upload"};
  EXPECT_TRUE(form->close());
  // Asks the sandbox's own database, so the check does not rest on what the window believes it
  // sent. A count of 1 also rules out a station created twice.
  EXPECT_EQ(server->Query("SELECT count(*) FROM stations WHERE nickname = 'Made before the crash'",
                          {})[0][0],
            "1");
  EXPECT_TRUE(form->Session().Transaction().empty());
}

TEST_F(UnsentWorkTest, ClosedFromOutsideTheJournalKeepsTheWork) {
  Open();
  Edit();
  // No answer is prepared, so a question would fail in the handler as well. Nor is Flush called:
  // closing this way has to leave the journal on disk by itself.
  form->CloseKeepingUnsentWork();
  EXPECT_TRUE(questions.empty());
  EXPECT_THAT(ReadFile(JournalPath()), HasSubstr("Made before the crash"));
}

TEST_F(UnsentWorkTest, AJournalFoundAtStartIsRestoredAfterConnecting) {
  Open();
  Edit();
  const std::string document = form->Session().Transaction().WriteDocument();
  form.reset(); // as good as a crash: the journal is what is left

  // Built without Open, because the test needs the state between answering and connecting: Restore
  // only marks the work as pending, and the session stays empty until the login applies it.
  form = std::make_unique<TMainForm>();
  answers = {"Restore"};
  form->UnsentWork().CheckForUnsentWork();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_THAT(questions[0], HasSubstr("2 unsent changes to " + server->BaseURL() + " as demo"));
  EXPECT_TRUE(form->UnsentWork().RestorePending());
  EXPECT_TRUE(form->Session().Transaction().empty());
  form->Database().LoginConnectExecute();
  EXPECT_FALSE(form->UnsentWork().RestorePending());
  // The streamed text is evaluated only when the check fails, so boxes[0] is not read from an
  // empty vector.
  EXPECT_TRUE(boxes.empty()) << boxes[0];
  // Documents from two different sessions are compared through Renumbered on both sides; within
  // one session the tests compare them directly.
  EXPECT_EQ(Renumbered(form->Session().Transaction().WriteDocument()), Renumbered(document));
  form->UnsentWork().Journal()->Flush();
  EXPECT_THAT(ReadFile(JournalPath()), HasSubstr("Made before the crash"));
}

TEST_F(UnsentWorkTest, AJournalDiscardedAtStartIsGone) {
  Open();
  Edit();
  form.reset();
  form = std::make_unique<TMainForm>();
  answers = {"Discard"};
  // The window has not connected, so discarding has to work without a login.
  form->UnsentWork().CheckForUnsentWork();
  EXPECT_FALSE(fs::exists(JournalPath()));
  EXPECT_FALSE(form->UnsentWork().RestorePending());
}

// "Save to file…" of a journal found at start writes the document the
// journal holds, which opens again as unsent work; the journal goes.
TEST_F(UnsentWorkTest, AJournalSavedToAFileAtStartIsItsDocument) {
  Open();
  Edit();
  form->UnsentWork().Journal()->Flush();
  // Path and text are copied while the first window lives; the saved file is compared with this
  // text further down.
  const std::string path = JournalPath();
  const std::string text = ReadJournalText(path);
  form.reset();
  form = std::make_unique<TMainForm>();
  answers = {"Save to file\u2026"};
  fileName = QString::fromStdString((dir / "kept.xml").string());
  form->UnsentWork().CheckForUnsentWork();
  ASSERT_EQ(questions.size(), 1u);
  const std::string saved = ReadFile(fileName.toStdString());
  EXPECT_EQ(saved, text);
  EXPECT_THAT(saved, HasSubstr("Made before the crash"));
  EXPECT_EQ(TUnsentWork::FromJournal(saved).Summary().Changes, 2u);
  EXPECT_FALSE(fs::exists(path)) << "the file holds the work now";
}

// Escape (or the close button) on the question at start loses nothing:
// the journal stays and is offered again at the next Connect.
TEST_F(UnsentWorkTest, AJournalWhoseQuestionIsEscapedStaysAndIsOfferedAgain) {
  Open();
  Edit();
  const std::string document = form->Session().Transaction().WriteDocument();
  form->UnsentWork().Journal()->Flush();
  const std::string path = JournalPath();
  form.reset();
  form = std::make_unique<TMainForm>();
  answers = {"Escape"};
  form->UnsentWork().CheckForUnsentWork();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_TRUE(fs::exists(path)) << "Escape deleted the journal";
  EXPECT_FALSE(form->UnsentWork().RestorePending());

  answers = {"Restore"};
  // Connecting asks the question again and, once answered with Restore, applies the journal within
  // the same call.
  form->Database().LoginConnectExecute();
  ASSERT_EQ(questions.size(), 2u) << "offered again at the Connect";
  EXPECT_EQ(Renumbered(form->Session().Transaction().WriteDocument()), Renumbered(document));
}

// A second editor started on the same data folder is not offered the
// running one's journal (so it can neither take nor discard it): it says
// that another editor keeps those changes.
TEST_F(UnsentWorkTest, ASecondEditorSaysAnotherOneKeepsTheJournal) {
  Open();
  Edit();
  form->UnsentWork().Journal()->Flush();
  const std::string live = JournalPath();
  auto second = std::make_unique<TMainForm>();
  // Deliberately the harmful answer: if the second window did ask, the running editor's journal
  // would be deleted and the checks below would show it.
  answers = {"Discard"};
  second->UnsentWork().CheckForUnsentWork();
  EXPECT_TRUE(questions.empty()) << "offered: " << questions[0];
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], HasSubstr("2 unsent changes to " + server->BaseURL() + " as demo are kept "
                                  "by another Morvek Editor that is running"));
  // Destroyed before the file is checked, so that its shutdown is also shown to leave the other
  // editor's journal alone.
  second.reset();
  EXPECT_TRUE(fs::exists(live));
  answers.clear();
}

TEST_F(UnsentWorkTest, AnUnreadableJournalIsKeptAsideAndReported) {
  form = std::make_unique<TMainForm>();
  // Builds the name a journal for the configured server and user would have, since this window
  // never connects or writes one itself.
  const std::string path =
      form->UnsentWork().Journal()->Directory() + JournalFileName(Config->APIURL(), Config->UserName());
  fs::create_directories(fs::path(path).parent_path());
  // XML broken off inside an attribute, as an interrupted write would leave it. The temporary
  // stream closes at the end of the statement, so the file is complete before it is looked for.
  std::ofstream(path) << "<morvek-journal version=\"1\"><objects><station id=";
  form->UnsentWork().CheckForUnsentWork();
  EXPECT_TRUE(questions.empty());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], HasSubstr("could not be read"));
  EXPECT_FALSE(fs::exists(path));
  const size_t at = boxes[0].find("kept as ");
  ASSERT_NE(at, std::string::npos);
  // The message has to end with the path and a period. "kept as " is 8 characters, and the 9 also
  // takes off the period: in "X kept as /t/j." at is 2 and the size 15, so 4 characters from
  // position 10 give "/t/j".
  const std::string kept = boxes[0].substr(at + 8, boxes[0].size() - at - 9); // without the "."
  EXPECT_EQ(ReadFile(kept), "<morvek-journal version=\"1\"><objects><station id=");
  // TearDown deletes only dir, so the file set aside is removed here.
  fs::remove(kept);
}

TEST_F(UnsentWorkTest, TransactionFilesMoveWorkBetweenSessions) {
  Open();
  Edit();
  const std::string document = form->Session().Transaction().WriteDocument();
  fileName = QString::fromStdString((dir / "work.xml").string());
  form->UnsentWork().SaveTransactionExecute();
  EXPECT_EQ(ReadFile(fileName.toStdString()), WriteTransactionFile(form->Session().Transaction()));
  // Without this the Open below would meet the journal and ask about it with no answer prepared,
  // and the work could come from there instead of from the file.
  form->UnsentWork().Journal()->Discard();
  form.reset();

  Open();
  form->UnsentWork().OpenTransactionExecute();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Renumbered(form->Session().Transaction().WriteDocument()), Renumbered(document));

  // A file that is not a transaction changes nothing.
  const std::string before = form->Session().Transaction().WriteDocument();
  std::ofstream((dir / "broken.xml").string()) << "<morvek-transaction>\n<station><ID>x</ID>"
                                                  "</station></morvek-transaction>";
  fileName = QString::fromStdString((dir / "broken.xml").string());
  form->UnsentWork().OpenTransactionExecute();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], HasSubstr("line 2: \"x\" is not a valid id."));
  EXPECT_EQ(form->Session().Transaction().WriteDocument(), before);
  form->UnsentWork().Journal()->Discard();
}

} // namespace
