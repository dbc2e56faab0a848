// The window's smaller items against the sandbox server, as a new user
// meets them: File > Quit through the close guard, Help > About, a
// transaction file named at start, a refused time that stops the commands,
// the tabs after an upload, and the review's changes that are not sent.
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/MorvekConfig.h"
#include "app/ReviewDialog.h"
#include "editors/BroadcastEditor.h"
#include "editors/StationEditor.h"
#include "editors/TransmissionEditor.h"
#include "sandbox/SandboxServer.h"
#include "session/JournalKeeper.h"
#include "tests/app/ReviewLines.h"
#include "tests/app/SandboxForTests.h"

#include "MorvekVersion.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <variant>

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
namespace fs = std::filesystem;

namespace {

// Drives a real main window against a seeded sandbox server and checks what the user would see.
// The fixture swaps the message box, the question box and the file dialog for recorders, so a
// command that would wait for a click returns at once and its texts can be compared. A test
// connects when it needs server data, changes objects through the session, triggers a command,
// lets the events settle, and then looks at the recorded texts, the tabs, the transaction, the
// journal or the server's tables. The recorders write into the fixture's members, so they have to
// be in place before the window is made and outlast it.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Enters text as a user does: the old text is selected first so that the keys replace it, and
// Return commits it. What the commit causes, such as an error box, is recorded by the time this
// returns.
void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
  SettleEvents();
}

// Holds the server, the window and the recorded dialogs of one test. Members are destroyed in
// reverse order, so the recorded lists would go before the window; that is why TearDown destroys
// the window itself instead of leaving it to the destructor.
class WindowItemsAppTest : public ::testing::Test {
protected:
  void SetUp() override {
    server = StartSeededSandbox();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    dir = fs::temp_directory_path() / ("morvek-items-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Each setter returns the handler it replaces. Slot 0 keeps the message box, slot 1 the
    // question box and slot 2 the file dialog, and TearDown relies on that order. A box is
    // recorded as "title: text", the form the tests compare with.
    saved[0] = SetMessageBox(
        [this](QWidget*, TMessageKind, const QString& title, const QString& text) {
          boxes.push_back(title.toStdString() + ": " + text.toStdString());
        });
    // Answers are button texts, used up from the front. With none queued the question's own safe
    // choice is returned, so an unexpected question cannot block a test but still shows in the
    // list. A text that is on no button gives -1 from indexOf.
    saved[1] = SetQuestionBox([this](QWidget*, const TLKQuestion& q) {
      questions.push_back(q.Text.toStdString());
      if (answers.empty()) return q.Safe;
      const std::string answer = answers.front();
      answers.erase(answers.begin());
      return static_cast<int>(q.Buttons.indexOf(QString::fromStdString(answer)));
    });
    // Counts the calls, so that a test can prove that no file was asked for, and otherwise names a
    // file in the test's own folder.
    saved[2] = SetFileDialog([this](QWidget*, const QString&, bool) {
      ++fileDialogs;
      return QString::fromStdString((dir / "saved.xml").string());
    });
    // Made after the three recorders are set, so that a box raised while the window is being built
    // is recorded too.
    form = std::make_unique<TMainForm>();
    form->show();
    SettleEvents();
  }
  void TearDown() override {
    // The window goes while the recorders are still set, so a box or question from its destruction
    // reaches them and not a real dialog that would wait for a click. The folder is removed last.
    form.reset();
    SettleEvents();
    SetMessageBox(std::get<0>(saved[0]));
    SetQuestionBox(std::get<1>(saved[1]));
    SetFileDialog(std::get<2>(saved[2]));
    fs::remove_all(dir);
  }
  void Connect() {
    form->Database().LoginConnectExecute();
    form->Database().DatabaseRefreshExecute();
    SettleEvents();
  }
  // The editor of the current tab, or null when there is no tab or its editor is of another type.
  // Events are settled first so that a tab change still under way is finished.
  template <class E> E* Current() {
    SettleEvents();
    auto* tab = form->Tabs().CurrentTab();
    return tab ? qobject_cast<E*>(tab->Editor()) : nullptr;
  }
  TMorvekEditorTab* Tab(int index) {
    return form->Tabs().Tab(index);
  }
  // Reads the first column of the first row straight from the server's database, so that a check
  // does not depend on what the window believes. The query must give a row with a number in it.
  int QueryInt(const std::string& sql) { return std::stoi(server->Query(sql, {}).at(0).at(0)); }

  std::unique_ptr<morvek::sandbox::SandboxServer> server;
  std::unique_ptr<TMainForm> form;
  fs::path dir;
  std::vector<std::string> boxes, questions, answers;
  int fileDialogs = 0;
  // Each slot starts with the alternative that TearDown takes from it; std::get throws when a
  // variant holds another one.
  std::variant<TMessageBoxFn, TQuestionFn, TFileDialogFn> saved[3] = {
      TMessageBoxFn(), TQuestionFn(), TFileDialogFn()};
};

// ---------------------------------------------------------------------------
// File > Quit and Help > About

TEST_F(WindowItemsAppTest, QuitGoesThroughTheCloseGuard) {
  QAction* quit = form->File().FileQuit();
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(quit->text(), "&Quit");
  Connect();
  form->Session().Stations().First()->SetNickname("Not yet uploaded");
  // Unsent changes: asked first; Cancel keeps the window and the work.
  answers = {"Cancel"};
  // The action is triggered directly, and the recorder answers the guard's question with the
  // queued button.
  quit->trigger();
  SettleEvents();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "1 unsent change. Upload it before closing?");
  EXPECT_TRUE(form->isVisible());
  // The nickname is still the one entry in the transaction, so Cancel has neither sent nor dropped
  // it.
  EXPECT_EQ(form->Session().Transaction().size(), 1u);
  // Discarded: it closes.
  answers = {"Discard"};
  quit->trigger();
  SettleEvents();
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(WindowItemsAppTest, AboutNamesTheVersionTheLibrariesAndTheFolders) {
  // A password that can be recognised, so that the check below would notice it if the text listed
  // the settings with it.
  Config->SetPassword("a-secret-never-shown");
  ASSERT_NE(form->HelpAbout(), nullptr);
  form->HelpAbout()->trigger();
  ASSERT_EQ(boxes.size(), 1u);
  const std::string& text = boxes[0];
  // The part before the colon is the box's title. MORVEK_VERSION is joined to the literal before
  // it by the compiler, so it has to be a string literal itself.
  EXPECT_THAT(text, StartsWith("About Morvek Editor: Morvek Editor " MORVEK_VERSION));
  for (const std::string& library :
       {std::string("Qt ") + qVersion(), std::string("libxml2 "), std::string("libcurl "),
        std::string("OpenSSL "), std::string("libsecret ")})
    EXPECT_THAT(text, HasSubstr(library));
  EXPECT_THAT(text, HasSubstr(XDG->GetConfigDirectory()));
  EXPECT_THAT(text, HasSubstr(XDG->GetDataDirectory()));
  EXPECT_THAT(text, Not(HasSubstr("a-secret-never-shown")));
  // Config is shared beyond this window, so the demo account's password is put back for whatever
  // uses it next.
  Config->SetPassword("demo");
}

// ---------------------------------------------------------------------------
// A transaction file named at start

TEST_F(WindowItemsAppTest, AFileNamedAtStartIsAppliedAfterTheNextConnect) {
  // A transaction saved elsewhere: a new station.
  std::string document;
  {
    // A session of its own, apart from the window's, writes the document. Names under .invalid
    // never resolve, so this part cannot depend on a server. The block ends the session before the
    // window opens the file; just the text is kept.
    TMorvekSession elsewhere(nullptr, [] { return std::string("http://unused.invalid/"); });
    elsewhere.NewStation()->SetNickname("From the command line");
    document = elsewhere.Transaction().WriteDocument();
  }
  const std::string path = (dir / "work.xml").string();
  // The stream is a temporary: it is closed at the end of this statement, so the file is complete
  // before it is opened below.
  std::ofstream(path) << document;

  form->UnsentWork().OpenTransactionFileAtStart(QString::fromStdString(path));
  EXPECT_TRUE(boxes.empty());
  // Before a connect the file is just remembered: the restore is pending and the session's
  // transaction stays empty. Connect then applies it, which ends the pending state and leaves one
  // entry.
  EXPECT_TRUE(form->UnsentWork().RestorePending());
  EXPECT_TRUE(form->Session().Transaction().empty());
  EXPECT_EQ(form->Status().Text().toStdString(),
            "The transaction of " + path + " will be applied after you connect.");

  Connect();
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_FALSE(form->UnsentWork().RestorePending());
  ASSERT_EQ(form->Session().Transaction().size(), 1u);
  bool found = false;
  // The nickname alone would also match a station that the server knows. The negative id shows
  // that the applied one is still a new object, not yet uploaded.
  for (TStation* s : form->Session().Stations().Items())
    found = found || (s->ID() < 0 && s->Nickname() == "From the command line");
  EXPECT_TRUE(found);
  // Its work has this run's journal.
  form->UnsentWork().Journal()->Flush();
  EXPECT_THAT(ReadFile(form->UnsentWork().Journal()->Path()), HasSubstr("From the command line"));
}

TEST_F(WindowItemsAppTest, AFileNamedAtStartThatCannotBeReadIsReportedAndNothingWaits) {
  const std::string path = (dir / "broken.xml").string();
  // Both elements are left open, so the file exists but is not well-formed XML. The missing file
  // further down takes the other way to fail, with the same result: one box and nothing pending.
  std::ofstream(path) << "<morvek-transaction><station>";
  form->UnsentWork().OpenTransactionFileAtStart(QString::fromStdString(path));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], StartsWith("Error: The file '" + path +
                                   "' cannot be opened as a transaction: "));
  EXPECT_FALSE(form->UnsentWork().RestorePending());
  boxes.clear();
  form->UnsentWork().OpenTransactionFileAtStart(QString::fromStdString((dir / "missing.xml").string()));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(form->UnsentWork().RestorePending());
}

// ---------------------------------------------------------------------------
// A refused time stops the commands

TEST_F(WindowItemsAppTest, ARefusedTimeKeepsUploadSaveAndCloseFromGoingAhead) {
  Connect();
  TMorvekSession& session = form->Session();
  // New objects down to a transmission put entries into the transaction, so that upload, save and
  // close have something to act on when they are stopped.
  TTransmission* transmission = session.NewStation()->NewBroadcast()->NewTransmission();
  session.EditObject(transmission);
  auto* editor = Current<TTransmissionEditor>();
  ASSERT_NE(editor, nullptr);
  TMorvekDateTimeEditor* field = editor->TimestampEditor();
  // Month 13 does not exist. Return makes the field refuse the text, which raises one box and
  // leaves the text as typed.
  Type(field, "2024-13-01T00:00:00");
  const std::string refused = "Error: Invalid morvek datetime: '2024-13-01T00:00:00'.";
  ASSERT_EQ(boxes, std::vector<std::string>{refused});
  ASSERT_EQ(field->text(), "2024-13-01T00:00:00");
  // The count is the baseline for the loop: a stopped command must leave the transaction as large
  // as it was.
  const size_t entries = session.Transaction().size();
  ASSERT_GT(entries, 0u);

  // Elsewhere in the window, another tab current.
  form->Tabs().Pages()->setCurrentIndex(0);
  SettleEvents();
  struct Command {
    std::string Name;
    std::function<void()> Run;
  };
  const std::vector<Command> commands = {
      {"upload", [&] { form->Database().DatabaseUploadExecute(); }},
      {"save", [&] { form->UnsentWork().SaveTransactionExecute(); }},
      {"close", [&] { form->close(); }},
      {"quit", [&] { form->File().FileQuit()->trigger(); }},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.Name);
    // Cleared before the tab is changed, so the single box expected below also proves that leaving
    // the field's tab raises none of its own. The tab has to be changed each round because the
    // command before brought the transmission's tab back.
    boxes.clear();
    form->Tabs().Pages()->setCurrentIndex(0);
    SettleEvents();
    c.Run();
    SettleEvents();
    // Stopped, and the field shows why: its tab is current again.
    EXPECT_EQ(boxes, std::vector<std::string>{refused});
    // The refusal comes before the command's own dialogs: close and quit do not get as far as
    // asking about unsent changes, nor save as far as asking for a file. Neither record is cleared
    // in the loop, so these hold over the rounds so far.
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(fileDialogs, 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(session.Transaction().size(), entries);
    EXPECT_EQ(Current<TTransmissionEditor>(), editor);
    EXPECT_EQ(field->text(), "2024-13-01T00:00:00");
  }
  // The journal holds the model's values, never the refused text.
  form->UnsentWork().Journal()->Flush();
  EXPECT_EQ(ReadFile(form->UnsentWork().Journal()->Path()).find("2024-13-01"), std::string::npos);
  // The refused text did not reach the object: its time is still 0, which the field shows as
  // 1970-01-01T00:00:00 after Escape.
  EXPECT_EQ(transmission->Timestamp(), 0);

  // Escape takes it back; then the upload goes ahead.
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(field->text(), "1970-01-01T00:00:00");
  boxes.clear();
  form->Database().DatabaseUploadExecute();
  SettleEvents();
  ASSERT_FALSE(boxes.empty());
  EXPECT_THAT(boxes[0], StartsWith("Upload successful: Import successful"));
  EXPECT_TRUE(session.Transaction().empty());
}

// ---------------------------------------------------------------------------
// Tabs after an upload

TEST_F(WindowItemsAppTest, TheTabsOfAnUploadAreOpenAgainAfterIt) {
  Connect();
  TMorvekSession& session = form->Session();
  // A station with broadcasts and transmissions on the server.
  const int stationID = QueryInt(
      "SELECT b.station_id FROM broadcasts b JOIN transmissions t ON t.broadcast_id = b.id "
      "GROUP BY b.station_id ORDER BY b.station_id LIMIT 1");
  TStation* station = session.GetStation(stationID);
  ASSERT_NE(station, nullptr);
  station->LoadBroadcasts();
  TBroadcast* broadcast = nullptr;
  // Children are loaded on request, so the transmissions of a broadcast are loaded before they are
  // counted. The loop ends at the first broadcast that has one.
  for (int i = 0; i < station->BroadcastCount() && !broadcast; ++i) {
    station->GetBroadcast(i)->LoadTransmissions();
    if (station->GetBroadcast(i)->TransmissionCount() > 0) broadcast = station->GetBroadcast(i);
  }
  ASSERT_NE(broadcast, nullptr);
  TTransmission* transmission = broadcast->GetTransmission(0);
  // Kept as numbers because the checks after the upload compare ids and do not go back to these
  // pointers.
  const int broadcastID = broadcast->ID(), transmissionID = transmission->ID();
  // A station that another user deletes meanwhile.
  TStation* doomed = nullptr;
  // The last station in the list other than the chosen one is taken, so the seed needs at least
  // two.
  for (TStation* s : session.Stations().Items())
    if (s->ID() != stationID) doomed = s;
  const int doomedID = doomed->ID();

  // Tabs: the server objects, the doomed station, and new objects.
  session.EditObject(station);
  station->SetNickname("Renamed before the upload");
  session.EditObject(broadcast);
  session.EditObject(transmission);
  session.EditObject(doomed);
  TStation* fresh = session.NewStation();
  fresh->SetNickname("New before the upload");
  TBroadcast* freshBroadcast = fresh->NewBroadcast();
  TTransmission* freshTransmission = freshBroadcast->NewTransmission();
  freshTransmission->SetTransmissionClass(session.TransmissionClasses().Items().front());
  freshTransmission->SetTimestamp(1000000000);
  session.EditObject(fresh);
  // The transmission is opened before its broadcast on purpose for the check: a tab order rebuilt
  // from parent to child would differ from the order in which the tabs were opened.
  session.EditObject(freshTransmission);
  session.EditObject(freshBroadcast);
  SettleEvents();
  // The current tab: the server transmission's.
  session.EditObject(transmission);
  SettleEvents();
  // Three list tabs and seven opened ones. Editing the transmission a second time made its tab
  // current and added none.
  ASSERT_EQ(form->Tabs().Count(), 3 + 7);

  {
    // Stands for the other user: a second session on the same server logs in, deletes the station
    // and uploads that, while the window's session still holds the station and a tab for it.
    TMorvekSession other(nullptr, [this] { return server->BaseURL(); });
    other.Login("demo", "demo");
    other.Loader().RefreshBaseData(false);
    other.GetStation(doomedID)->Delete();
    other.Uploader().UploadTransaction();
  }

  boxes.clear();
  form->Database().DatabaseUploadExecute();
  SettleEvents();
  ASSERT_FALSE(boxes.empty());
  EXPECT_THAT(boxes[0], StartsWith("Upload successful: Import successful"));
  EXPECT_EQ(form->Status().Text(), "Upload successful.");

  // The new objects under the ids the server gave them.
  const int freshID = QueryInt("SELECT id FROM stations WHERE nickname = 'New before the upload'");
  const int freshBroadcastID =
      QueryInt("SELECT id FROM broadcasts WHERE station_id = " + std::to_string(freshID));
  const int freshTransmissionID =
      QueryInt("SELECT id FROM transmissions WHERE broadcast_id = " + std::to_string(freshBroadcastID));
  struct TExpected {
    std::string Type;
    int ID;
  };
  // In the order the tabs were opened, with the deleted station left out. It was at index 6, so
  // the new station moves from 7 to 6, its transmission from 8 to 7 and its broadcast from 9 to 8.
  const std::vector<TExpected> expected = {
      {"TStation", stationID},
      {"TBroadcast", broadcastID},
      {"TTransmission", transmissionID},
      {"TStation", freshID},
      {"TTransmission", freshTransmissionID},
      {"TBroadcast", freshBroadcastID},
  };
  ASSERT_EQ(form->Tabs().Count(), 3 + static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    auto* o = dynamic_cast<TMorvekObject*>(Tab(3 + static_cast<int>(i))->EditedObject());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->ClassName(), expected[i].Type);
    EXPECT_EQ(o->ID(), expected[i].ID);
  }
  // The same tab current, its editor showing the object as the server has it.
  EXPECT_EQ(form->Tabs().Pages()->currentIndex(), 3 + 2);
  auto* editor = Current<TTransmissionEditor>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Transmission()->ID(), transmissionID);
  auto* stationTab = qobject_cast<TStationEditor*>(Tab(3)->Editor());
  ASSERT_NE(stationTab, nullptr);
  EXPECT_EQ(stationTab->Edit(2)->text(), "Renamed before the upload");
  EXPECT_TRUE(session.Transaction().empty());
}

// ---------------------------------------------------------------------------
// The review: changes that are not sent

TEST_F(WindowItemsAppTest, TheReviewListsChangesThatAreNotSentApart) {
  Connect();
  TMorvekSession& session = form->Session();
  const int id = QueryInt("SELECT id FROM transmissions ORDER BY id LIMIT 1");
  const int broadcastID = QueryInt("SELECT broadcast_id FROM transmissions WHERE id = " +
                                   std::to_string(id));
  TStation* station = session.GetStation(
      QueryInt("SELECT station_id FROM broadcasts WHERE id = " + std::to_string(broadcastID)));
  station->LoadBroadcasts();
  // Find is asked for objects that have been loaded, so the way goes down from the station to its
  // broadcasts and then to the transmissions.
  session.Broadcasts().Find(broadcastID)->LoadTransmissions();
  TTransmission* transmission = session.Transmissions().Find(id);
  // One change of each sort: remarks are not taken by the server's import, a nickname is. Hence
  // the counts of one sent and one not sent below.
  transmission->SetRemarks("Only here");
  station->SetNickname("Sent as usual");

  std::vector<std::string> changes;
  std::string summary, note;
  // The runner takes the place of showing the dialog: it reads the finished review and returns
  // Cancelled, so the upload stops there. The runner it replaces is put back right after the
  // command.
  auto runner = TReviewDialog::SetRunner([&](TReviewDialog& review) {
    for (QLabel* l : review.findChildren<QLabel*>())
      if (l->text().endsWith("will be uploaded.")) summary = l->text().toStdString();
    note = review.NotSentNote()->isHidden() ? "" : review.NotSentNote()->text().toStdString();
    // Rows deeper than level 2 are left out. The others are indented by two spaces a level, so a
    // changed field at level 2 starts with four spaces, as in "    Remarks: ".
    for (auto& [depth, text] : ReviewRows(review.Changes()))
      if (depth < 3) changes.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + text);
    return TReviewDialog::Cancelled;
  });
  form->Database().DatabaseUploadExecute();
  TReviewDialog::SetRunner(runner);

  EXPECT_EQ(summary, "1 change will be uploaded.");
  EXPECT_THAT(note, StartsWith("1 change is not sent: the server's import does not take"));
  ASSERT_GE(changes.size(), 4u);
  EXPECT_EQ(changes[0], "Changed objects (1)");
  EXPECT_THAT(changes[1], HasSubstr(station->ToString()));
  const auto notSent = std::find(changes.begin(), changes.end(), "Not sent (1)");
  ASSERT_NE(notSent, changes.end());
  // Makes sure that the two rows after the heading exist before they are read: the transmission,
  // then its changed field.
  ASSERT_LT(notSent + 2, changes.end());
  EXPECT_THAT(*(notSent + 1), HasSubstr(transmission->ToString()));
  EXPECT_THAT(*(notSent + 2), StartsWith("    Remarks: "));
  EXPECT_THAT(*(notSent + 2), HasSubstr("\u2192 Only here (not sent)"));
  EXPECT_EQ(session.Transaction().size(), 2u) << "nothing was sent";

  // Uploaded: the reply as the server gave it, and what was not sent.
  boxes.clear();
  form->Database().DatabaseUploadExecute();
  ASSERT_EQ(boxes.size(), 1u);
  // The reply counts two updated objects although the remarks were not taken, so the box has to
  // add the line about the change that was not sent.
  EXPECT_THAT(boxes[0], StartsWith("Upload successful: Import successful: 0 created, 2 updated"));
  EXPECT_THAT(boxes[0], HasSubstr("\n\n1 change was not sent: the server's import does not take a "
                                  "transmission's recording url or remarks."));
}

} // namespace
