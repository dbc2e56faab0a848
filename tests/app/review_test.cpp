// Review before upload and the transaction overview's commands, in the
// window against the sandbox.
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/MorvekConfig.h"
#include "tests/MarkingTranslator.h"
#include "tests/app/ReviewLines.h"
#include "tests/app/SandboxForTests.h"
#include "app/ReviewDialog.h"
#include "app/ConflictDialog.h"
#include "editors/ObjectNames.h"
#include "app/ReviewModel.h"
#include "app/StatusLine.h"
#include "app/UserState.h"
#include "editors/BroadcastEditor.h"
#include "editors/FrequencyEditor.h"
#include "editors/TransactionOverview.h"
#include "sandbox/SandboxServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::Not;
using ::testing::StartsWith;
using ::testing::HasSubstr;

namespace {

// Drives the main window against a seeded sandbox server and checks what the upload review lists,
// what an upload then sends and how the transaction overview rolls entries back. The fixture puts
// callbacks in place of the message box, the question box and the review dialog, so a command runs
// through without a user and leaves its rows and texts in the fixture's members. A test sets
// onReview or answer first, runs the command, then compares those members with the session's
// transaction and the server's database. Trees are compared as lines of text, indented by two
// spaces a level.
std::vector<std::string> Lines(QTreeView* view) {
  std::vector<std::string> out;
  // The indent makes depth part of the text: a row at depth 2 reads "    Nickname: ...", so an
  // expectation with four leading spaces also proves where the row hangs.
  for (auto& [depth, text] : ReviewRows(view))
    out.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + text);
  return out;
}

// Walks the items themselves, parent before children, and reads column 0 only. Whether a branch is
// expanded makes no difference to the result.
std::vector<std::string> Lines(QTreeWidget* tree) {
  std::vector<std::string> out;
  // A std::function rather than auto, because the lambda calls itself by name through the
  // reference capture.
  std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
    out.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + item->text(0).toStdString());
    for (int i = 0; i < item->childCount(); ++i)
      walk(item->child(i), depth + 1);
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    walk(tree->topLevelItem(i), 0);
  return out;
}

// Each test gets its own server, window and session, already logged in and loaded. The three hooks
// are global to the program, so what was installed before is kept in saved and put back in
// TearDown.
class ReviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    server = StartSeededSandbox();
    saved.Box = SetMessageBox([this](QWidget*, TMessageKind, const QString&, const QString& text) {
      boxes.push_back(text.toStdString());
    });
    // With answer below 0 the question gets its own safe choice; from 0 up, answer is returned as
    // the chosen button. A test that expects no question therefore cannot confirm one by accident.
    saved.Question = SetQuestionBox([this](QWidget*, const TLKQuestion& q) {
      questions.push_back(q.Text.toStdString());
      return answer < 0 ? q.Safe : answer;
    });
    // Runs in place of showing the dialog. The rows and the button's state are copied before
    // onReview is called, so they show the review as it opened, and they stay readable after the
    // dialog is gone. With no onReview set, the upload is chosen.
    saved.Review = TReviewDialog::SetRunner([this](TReviewDialog& d) {
      ++reviews;
      changes = Lines(d.Changes());
      findings = Lines(d.Findings());
      uploadEnabled = d.UploadButton()->isEnabled();
      reason = d.Reason()->isVisible() || !d.Reason()->text().isEmpty()
                   ? d.Reason()->text().toStdString()
                   : std::string();
      return onReview ? onReview(d) : int(TReviewDialog::UploadChosen);
    });
    // The setting is kept outside the window and would carry over from a test that switched it
    // off, so it is forced on here before the window is made and again in TearDown.
    UserState().setValue("upload/review", true);
    form = std::make_unique<TMainForm>();
    form->Database().LoginConnectExecute();
    form->Database().DatabaseRefreshExecute();
  }
  // The order matters: the window goes first, then objects waiting for deleteLater are destroyed
  // while the server and the hooks still exist. Only then are the hooks, which capture this
  // fixture, replaced.
  void TearDown() override {
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMessageBox(saved.Box);
    SetQuestionBox(saved.Question);
    TReviewDialog::SetRunner(saved.Review);
    UserState().setValue("upload/review", true);
  }
  TMorvekSession& Session() { return form->Session(); }
  // The casts are unchecked and rely on the overview being the editor in the first tab, so a test
  // must not move or close that tab before calling this.
  TTransactionOverview* Overview() {
    return static_cast<TTransactionOverview*>(
        static_cast<TMorvekEditorTab*>(form->Tabs().Pages()->widget(0))->Editor());
  }
  // Gives the first column of the first row. A query without rows makes at() throw, which fails
  // the test instead of yielding an empty text.
  std::string Value(const std::string& sql) { return server->Query(sql, {}).at(0).at(0); }

  // Declared before form, so that even without TearDown the window would be destroyed before the
  // server it talks to.
  std::unique_ptr<morvek::sandbox::SandboxServer> server;
  std::unique_ptr<TMainForm> form;
  std::vector<std::string> boxes, questions, changes, findings;
  std::string reason;
  bool uploadEnabled = false;
  int reviews = 0, answer = -1;
  std::function<int(TReviewDialog&)> onReview;
  struct {
    TMessageBoxFn Box;
    TQuestionFn Question;
    TReviewDialog::TRunner Review;
  } saved;
};

TEST_F(ReviewTest, TheReviewShowsEveryKindOfEntryAndCancelChangesNothing) {
  TStation* served = Session().Stations().First();
  const std::string oldName = served->Nickname();
  served->SetNickname("Renamed");
  Session().NewStation()->SetNickname("Brand new");
  TStation* doomed = *std::next(Session().Stations().Items().begin(), 2);
  // The id is read before Delete, since the object is not to be relied on afterwards; the review's
  // row and the expectation use the number alone.
  const int32_t doomedID = doomed->ID();
  doomed->Delete();
  // The whole document is kept as text, so the comparison after the cancelled review notices a
  // change in any entry written to it, not just in their number.
  const std::string document = Session().Transaction().WriteDocument();
  const int imports = server->RequestCount("call/import");

  onReview = [](TReviewDialog&) { return int(TReviewDialog::Cancelled); };
  form->Database().DatabaseUploadExecute();
  EXPECT_EQ(reviews, 1);
  EXPECT_THAT(changes, Contains("New objects (1)"));
  EXPECT_THAT(changes, Contains("  station Brand new"));
  EXPECT_THAT(changes, Contains(HasSubstr("Changed objects (1)")));
  EXPECT_THAT(changes, Contains("    Nickname: " + oldName + " \u2192 Renamed"));
  // The count is left open; the deletion under test is pinned down by the row with its id instead.
  EXPECT_THAT(changes, Contains(HasSubstr("Deleted objects (")));
  EXPECT_THAT(changes, Contains("  Delete station object with id " + std::to_string(doomedID)));
  EXPECT_THAT(findings, Contains(HasSubstr("neither an Enigma nor a Morvek identifier")))
      << "the new station has no identifier";
  EXPECT_TRUE(uploadEnabled) << "warnings do not block";
  // Cancelled: nothing sent, nothing changed.
  EXPECT_EQ(server->RequestCount("call/import"), imports);
  EXPECT_EQ(Session().Transaction().WriteDocument(), document);
  EXPECT_TRUE(boxes.empty());
}

// An empty value needs a word in its place, and which word depends on Added: "" gives "(new)" when
// the value was added and "(empty)" when it was there but blank. A single space is not empty and
// stays as it is.
TEST(ValueTexts, RowsSayNewAndEmptyInsteadOfNothing) {
  const struct {
    std::string Value;
    bool Added;
    const char* Review;
    const char* Conflict;
  } cases[] = {
      {"", true, "(new)", nullptr},
      {"", false, "(empty)", "(empty)"},
      {"Povarovo", false, "Povarovo", "Povarovo"},
      {" ", false, " ", " "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Review);
    EXPECT_EQ(TReviewModel::ValueText(c.Value, c.Added).toStdString(), c.Review);
    // A null Conflict marks the case the conflict dialog cannot have, as its ValueText takes no
    // Added flag.
    if (c.Conflict) {
      EXPECT_EQ(TConflictDialog::ValueText(c.Value).toStdString(), c.Conflict);
    }
  }
}

// Zero takes the plural, as 2 does. The transmission class rows make sure the plural is a form of
// its own, "classes", and not the singular with an s added.
TEST(CountedObjects, EachKindInThePluralFormOfItsCount) {
  const struct {
    const TLKClass* Class;
    int Count;
    const char* Text;
  } cases[] = {
      {TStation::StaticClass(), 0, "0 stations"},
      {TStation::StaticClass(), 1, "1 station"},
      {TStation::StaticClass(), 2, "2 stations"},
      {TBroadcast::StaticClass(), 1, "1 broadcast"},
      {TTransmission::StaticClass(), 2, "2 transmissions"},
      {TTransmissionClass::StaticClass(), 1, "1 transmission class"},
      {TTransmissionClass::StaticClass(), 3, "3 transmission classes"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CountedObjects(c.Class, c.Count).toStdString(), c.Text);
}

TEST_F(ReviewTest, ValuesThatWereNotThereOrAreEmptySaySo) {
  TStation* buzzer = nullptr;
  TStation* unknown = nullptr;
  for (TStation* s : Session().Stations().Items()) {
    if (s->Nickname() == "The Buzzer") buzzer = s;
    if (s->MorvekIdentifier() == "MV-0005") unknown = s;
  }
  ASSERT_TRUE(buzzer && unknown);
  const std::string location = buzzer->Location();
  // Both starting states are required: one station must have a location to lose and the other
  // none, or the two rows expected below would not test an empty new and an empty old value.
  ASSERT_FALSE(location.empty());
  ASSERT_TRUE(unknown->Location().empty());
  buzzer->SetLocation("");
  unknown->SetLocation("Somewhere");
  // A group added to a transmission of the server: it had no such group.
  buzzer->LoadBroadcasts();
  TTransmission* t = nullptr;
  // Broadcasts and transmissions are loaded on demand, so each broadcast is loaded before it is
  // counted. The !t condition ends the search at the first transmission found.
  for (int i = 0; i < buzzer->BroadcastCount() && !t; ++i) {
    buzzer->GetBroadcast(i)->LoadTransmissions();
    if (buzzer->GetBroadcast(i)->TransmissionCount() > 0) t = buzzer->GetBroadcast(i)->GetTransmission(0);
  }
  ASSERT_TRUE(t && t->TransmissionClass());
  // Takes the last table of the transmission's class; the index TableCount() - 1 needs a class
  // with at least one table.
  t->AddGroup(t->TransmissionClass()->GetTable(t->TransmissionClass()->TableCount() - 1));
  onReview = [](TReviewDialog&) { return int(TReviewDialog::Cancelled); };
  form->Database().DatabaseUploadExecute();
  EXPECT_THAT(changes, Contains("    Location: " + location + " \u2192 (empty)"));
  EXPECT_THAT(changes, Contains("    Location: (empty) \u2192 Somewhere"));
  EXPECT_THAT(changes, Contains(AllOf(HasSubstr("    Group "), HasSubstr(": (new) \u2192 "))));
  // An old value left blank would put two spaces between the colon and the arrow, which is the
  // pattern looked for in every row.
  for (const std::string& line : changes)
    EXPECT_THAT(line, Not(HasSubstr(":  \u2192"))) << "no empty old value";
}

// Each row, heading and control of the review is one text for the
// translators, the values placed into it; the status line's too.
TEST_F(ReviewTest, TheReviewsTextsReachTheTranslatorWhole) {
  // Wraps each text of the named contexts in angle brackets as it is translated. Brackets inside
  // brackets show a translated text placed into another: "<<New objects> (1)>" is the heading put
  // into the text that adds the count.
  TMarkingTranslator marking({"TReviewModel", "TReviewDialog", "TStatusLine"});
  TStation* buzzer = nullptr;
  for (TStation* s : Session().Stations().Items())
    if (s->Nickname() == "The Buzzer") buzzer = s;
  ASSERT_NE(buzzer, nullptr);
  buzzer->SetNickname("Renamed");
  Session().NewStation()->SetNickname("Brand new");
  // A transmission's remarks are not sent.
  buzzer->LoadBroadcasts();
  TTransmission* t = nullptr;
  for (int i = 0; i < buzzer->BroadcastCount() && !t; ++i) {
    buzzer->GetBroadcast(i)->LoadTransmissions();
    if (buzzer->GetBroadcast(i)->TransmissionCount() > 0) t = buzzer->GetBroadcast(i)->GetTransmission(0);
  }
  ASSERT_NE(t, nullptr);
  t->SetRemarks("Only here");
  std::string title, upload, checks;
  // The dialog's own texts have to be read while it exists, hence here. The locals captured by
  // reference outlive the call, because the review runs inside DatabaseUploadExecute.
  onReview = [&](TReviewDialog& d) {
    title = d.windowTitle().toStdString();
    upload = d.UploadButton()->text().toStdString();
    checks = d.ShowEveryTime()->text().toStdString();
    return int(TReviewDialog::Cancelled);
  };
  form->Database().DatabaseUploadExecute();
  EXPECT_EQ(title, "<Review the upload>");
  EXPECT_EQ(upload, "<Upload>");
  EXPECT_EQ(checks, "<Show this review before every upload>");
  EXPECT_THAT(changes, Contains("<<New objects> (1)>"));
  EXPECT_THAT(changes, Contains("  <station Brand new>"));
  EXPECT_THAT(changes, Contains("    <Nickname: The Buzzer \u2192 Renamed>"));
  EXPECT_THAT(changes, Contains(StartsWith("<<Not sent> (")));
  EXPECT_THAT(changes, Contains(AllOf(StartsWith("    <<Remarks: "),
                                      HasSubstr("\u2192 Only here> (not sent)>"))));
  EXPECT_THAT(findings, Contains(AllOf(StartsWith("<Warning: "), HasSubstr("Enigma"))));

  // The window was made before the marking translator, so the status line is refreshed to build
  // its text anew with the marks.
  form->Status().UpdateCounts();
  const std::string connected = form->Status().ConnectionState()->text().toStdString();
  EXPECT_THAT(connected, StartsWith("<Connected as "));
  EXPECT_THAT(connected, EndsWith(">")) << "the login is inside the one text";
}

TEST_F(ReviewTest, AnErrorIsFixedInItsEditorFromTheReviewThenTheUploadGoes) {
  TStation* station = Session().Stations().First();
  TBroadcast* b = station->NewBroadcast();
  b->SetBroadcastStart(1000);
  b->NewFrequency()->SetFrequency(0);

  // The review finds the error; a double click on it opens the editor.
  onReview = [](TReviewDialog& d) {
    for (int i = 0; i < d.Findings()->topLevelItemCount(); ++i)
      if (d.Findings()->topLevelItem(i)->text(0).startsWith("Error:"))
        d.EditItem(d.Findings()->topLevelItem(i));
    // Hands back the result the dialog holds after EditItem, so the upload command sees what a
    // double click would have led to, not a choice made by the test.
    return d.result();
  };
  form->Database().DatabaseUploadExecute();
  EXPECT_FALSE(uploadEnabled);
  EXPECT_THAT(reason, HasSubstr("cannot start until the errors are fixed"));
  EXPECT_THAT(findings, Contains(HasSubstr("has a frequency of 0 Hz")));
  auto* editor = dynamic_cast<TBroadcastEditor*>(form->Tabs().CurrentEditor());
  ASSERT_NE(editor, nullptr) << "the broadcast's editor is open";
  EXPECT_EQ(form->Tabs().CurrentObject(), b);

  // Fixed in the editor's frequency row.
  ASSERT_EQ(editor->FrequencyEditors().size(), 1u);
  TLKBoundSpinEdit* field = editor->FrequencyEditors()[0]->FrequencyField();
  field->setValue(6998000);
  // Setting the spin box changes the field; this call carries the value into the frequency object,
  // which is what the next check and upload read.
  ASSERT_TRUE(field->SaveToProperty());

  // Without a callback the runner answers UploadChosen, so the second review lets the upload go.
  onReview = nullptr;
  form->Database().DatabaseUploadExecute();
  EXPECT_TRUE(uploadEnabled);
  EXPECT_EQ(form->Status().Text(), "Upload successful.");
  EXPECT_EQ(Value("SELECT count(*) FROM frequencies WHERE hz = 6998000"), "1");
}

TEST_F(ReviewTest, WithoutTheReviewOnlyErrorsStopTheUpload) {
  onReview = [](TReviewDialog& d) {
    d.ShowEveryTime()->setChecked(false); // remembered in the state file
    return int(TReviewDialog::Cancelled);
  };
  // This rename stays pending through the cancelled review and the refused upload, and is part of
  // the transaction when the last upload succeeds.
  Session().Stations().First()->SetNickname("Quietly");
  form->Database().DatabaseUploadExecute();
  EXPECT_FALSE(UserState().value("upload/review").toBool());

  TBroadcast* b = Session().Stations().First()->NewBroadcast();
  b->NewFrequency()->SetFrequency(-1);
  form->Database().DatabaseUploadExecute();
  // Still the 1 from the first upload: with the review switched off, the error is reported in a
  // message box instead.
  EXPECT_EQ(reviews, 1) << "no second review";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], HasSubstr("The upload cannot start:"));
  EXPECT_THAT(boxes[0], HasSubstr("has a frequency of -1 Hz"));

  b->GetFrequency(0)->SetFrequency(5000);
  b->NotifyChange();
  form->Database().DatabaseUploadExecute();
  EXPECT_EQ(reviews, 1);
  EXPECT_EQ(form->Status().Text(), "Upload successful.");
}

TEST_F(ReviewTest, TheOverviewRollsBackSelectedEntriesOrAllAfterAsking) {
  TStation* served = Session().Stations().First();
  const std::string oldName = served->Nickname();
  served->SetNickname("To be rolled back");
  TStation* fresh = Session().NewStation();
  fresh->SetNickname("Made here");
  TStation* doomed = *std::next(Session().Stations().Items().begin(), 2);
  const int32_t doomedID = doomed->ID();
  doomed->Delete();
  TTransactionOverview* overview = Overview();
  TLKListView* list = overview->Table()->ListView();
  // The table has one row for each entry of the transaction, so row 0 below is the rename, the
  // first change made.
  ASSERT_EQ(list->Count(), static_cast<int>(Session().Transaction().size()));

  // A double click on an update entry opens its object's editor.
  list->SetSelected(list->Item(0));
  overview->Table()->ItemActivated(list->Item(0));
  EXPECT_EQ(form->Tabs().CurrentObject(), served);
  form->Tabs().Pages()->setCurrentIndex(0);

  // The station's entry and the new station's: the second is refused.
  list->selectAll();
  overview->RollBackSelected();
  EXPECT_EQ(served->Nickname(), oldName);
  EXPECT_FALSE(served->Changed());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], HasSubstr("The new station Made here was created here and has no copy"));
  EXPECT_EQ(Session().Transaction().size(), 1u) << "only the new station's entry is left";
  // Rolling back the deletion clears its mark in the tracker; the base data is then loaded again,
  // and the station is found under its old id.
  EXPECT_FALSE(Session().Tracker().DeletedMarksOf(TStation::StaticClass()).Get(doomedID));
  Session().Loader().RefreshBaseData(false);
  EXPECT_NE(Session().GetStation(doomedID), nullptr) << "the deleted station is back";

  // Roll back all asks first.
  served->SetNickname("Again");
  answer = 1; // Cancel
  overview->RollBackAll();
  ASSERT_EQ(questions.size(), 1u);
  // The 2 are the new station's entry, left over from the refused roll-back, and the fresh rename
  // of the served station.
  EXPECT_THAT(questions[0], HasSubstr("Roll back all 2 entries?"));
  EXPECT_EQ(Session().Transaction().size(), 2u);
  answer = 0;
  // Emptied so that the count of 1 below belongs to this roll-back and not to the earlier refusal.
  boxes.clear();
  overview->RollBackAll();
  EXPECT_EQ(served->Nickname(), oldName);
  EXPECT_EQ(Session().Transaction().size(), 1u);
  EXPECT_EQ(boxes.size(), 1u) << "the new station is named as refused";
}

} // namespace

namespace {

// A change made to many objects alike is one row that opens to the objects;
// a change made to few, or to another value, stays on its own rows. Upload
// selected sends only the chosen entries and says what it took along.
TEST_F(ReviewTest, AlikeChangesAreOneRowAndUploadSelectedSendsOnlyTheChoice) {
  // Copied into a vector, as the tests below add stations while holding on to these pointers.
  std::vector<TStation*> stations(Session().Stations().Items().begin(),
                                  Session().Stations().Items().end());
  // New stations fill up to the group's size, then are uploaded.
  while (stations.size() < TReviewModel::GroupFrom + 2) {
    Session().NewStation()->SetNickname("Filler " + std::to_string(stations.size()));
    Session().Uploader().UploadTransaction();
    stations.assign(Session().Stations().Items().begin(), Session().Stations().Items().end());
  }
  const size_t alike = TReviewModel::GroupFrom;
  for (size_t i = 0; i < alike; ++i)
    stations[i]->SetLocation("Povarovo, Moscow Oblast");
  stations[alike]->SetLocation("Elsewhere");
  // Cancelled: nothing went.
  onReview = [](TReviewDialog&) { return int(TReviewDialog::Cancelled); };
  form->Database().DatabaseUploadExecute();
  const std::string shared = "  Location \u2192 Povarovo, Moscow Oblast: " + std::to_string(alike) + " stations";
  ASSERT_THAT(changes, Contains(shared));
  // Position of the group's heading; the rows straight after it, as many as there are alike
  // stations, must be the stations it stands for.
  const auto at = std::find(changes.begin(), changes.end(), shared) - changes.begin();
  for (size_t i = 1; i <= alike; ++i)
    EXPECT_THAT(changes[size_t(at) + i], HasSubstr("    station ")) << i;
  EXPECT_THAT(changes, Contains(HasSubstr("Location: ")));
  EXPECT_THAT(changes, Contains(HasSubstr("\u2192 Elsewhere")));

  // Upload selected: a new broadcast under a new station, chosen alone,
  // takes the station along; the alike changes stay pending.
  TStation* made = Session().NewStation();
  made->SetNickname("Made for the choice");
  TBroadcast* b = made->NewBroadcast();
  b->SetBroadcastStart(1100000000);
  // Counted with the new station and its broadcast included. Both are sent although only the
  // broadcast is chosen, hence pending - 2 afterwards.
  const size_t pending = Session().Transaction().size();
  onReview = nullptr;
  form->Database().UploadEntries({Session().Transaction().FindUpdateEntry(b)});
  EXPECT_THAT(changes, Contains(HasSubstr("added because broadcast")));
  EXPECT_EQ(Value("SELECT count(*) FROM stations WHERE nickname = 'Made for the choice'"), "1");
  EXPECT_EQ(Session().Transaction().size(), pending - 2);
  // Checked in the database, not the session: the shared location is still pending and must not
  // have reached the server.
  EXPECT_EQ(Value("SELECT count(*) FROM stations WHERE location = 'Povarovo, Moscow Oblast'"), "0");
}

// The rows of a model as the review shows them.
std::vector<std::string> ModelLines(TReviewModel& model) {
  QTreeView view;
  view.setModel(&model);
  return Lines(&view);
}

TEST_F(ReviewTest, ChangesReadASliceAtATimeShowWhatTheTransactionHoldsWhenTheLastIsRead) {
  std::vector<TStation*> stations(Session().Stations().Items().begin(),
                                  Session().Stations().Items().end());
  ASSERT_GE(stations.size(), 3u);
  stations[0]->SetNickname("First edited");
  stations[1]->SetLocation("Somewhere else");
  Session().NewStation()->SetNickname("Brand new");
  stations[2]->Delete();
  const std::vector<std::string> merged = {"a change merged from another editor"};
  const TMorvekTransaction& transaction = Session().Transaction();
  ASSERT_GE(transaction.size(), 4u);

  TReviewModel whole(transaction, merged, nullptr, nullptr);
  const std::vector<std::string> expected = ModelLines(whole);
  // With Later the constructor reads nothing; Advance(n) reads up to n entries and returns true
  // once the rows are ready. The model built without it is the reference.
  TReviewModel sliced(transaction, merged, nullptr, nullptr, TReviewModel::Later);
  EXPECT_FALSE(sliced.Ready());
  EXPECT_EQ(sliced.rowCount(QModelIndex()), 0) << "no rows before the last slice";
  // Starts at 1 because the call that returns true is not counted by the loop body: 4 entries give
  // three false results and one true, so slices ends at 4.
  size_t slices = 1;
  while (!sliced.Advance(1))
    ++slices;
  EXPECT_EQ(slices, transaction.size());
  EXPECT_TRUE(sliced.Ready());
  EXPECT_EQ(ModelLines(sliced), expected);
  EXPECT_EQ(sliced.SentCount(), whole.SentCount());

  // An entry already read changes before the last slice: the rows are of
  // the transaction as it is then, not as the first slices saw it.
  TReviewModel changing(transaction, {}, nullptr, nullptr, TReviewModel::Later);
  // Leaves exactly one entry unread, so the edit that follows hits an entry the model has already
  // been through.
  EXPECT_FALSE(changing.Advance(transaction.size() - 1));
  stations[0]->SetNickname("Edited meanwhile");
  while (!changing.Advance(1)) {
  }
  const std::vector<std::string> rows = ModelLines(changing);
  EXPECT_THAT(rows, Contains(HasSubstr("\u2192 Edited meanwhile")));
  EXPECT_THAT(rows, ::testing::Not(Contains(HasSubstr("\u2192 First edited"))));
  // Built after the edit and read in one go, it shows what the rows should be now; equality proves
  // nothing stale was kept elsewhere either.
  TReviewModel now(transaction, {}, nullptr, nullptr);
  EXPECT_EQ(rows, ModelLines(now));
}

TEST_F(ReviewTest, TheShownReviewFillsInBetweenEventsAndOnlyThenOffersTheUpload) {
  Session().Stations().First()->SetNickname("Renamed");
  Session().NewStation()->SetNickname("Brand new");
  TReviewModel whole(Session().Transaction(), {}, nullptr, nullptr);
  const std::vector<std::string> expected = ModelLines(whole);

  // Built directly, not through the upload command, so the runner hook is not involved and the
  // test watches the dialog while it is still filling.
  TReviewDialog review(Session(), {}, form.get());
  EXPECT_FALSE(review.Ready());
  EXPECT_FALSE(review.UploadButton()->isEnabled()) << "nothing read yet";
  // Reading goes on as events are processed. The limit of 1000 turns lets a review that never gets
  // ready fail at the assertion below instead of hanging the test.
  for (int turn = 0; turn < 1000 && !review.Ready(); ++turn)
    QCoreApplication::processEvents();
  ASSERT_TRUE(review.Ready());
  EXPECT_TRUE(review.UploadButton()->isEnabled());
  EXPECT_EQ(Lines(review.Changes()), expected);

  // With an error the upload stays off after the reading too.
  TBroadcast* b = Session().Stations().First()->NewBroadcast();
  b->SetBroadcastStart(1000);
  b->NewFrequency()->SetFrequency(0);
  // The dialog is handed its findings and the transaction is checked here beforehand; the
  // assertion on HasErrors makes sure the disabled button below is due to an error. This local
  // hides the fixture's member of the same name.
  const std::vector<TFinding> findings = ValidateTransaction(Session().Transaction());
  ASSERT_TRUE(HasErrors(findings));
  TReviewDialog blocked(Session(), findings, form.get());
  for (int turn = 0; turn < 1000 && !blocked.Ready(); ++turn)
    QCoreApplication::processEvents();
  ASSERT_TRUE(blocked.Ready());
  EXPECT_FALSE(blocked.UploadButton()->isEnabled());
}

} // namespace
