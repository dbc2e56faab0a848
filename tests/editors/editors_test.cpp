// The object editors against a session on the sandbox server: binding and
// refreshing, roll-back, deletion, the broadcast's type rule, frequency and
// group rows, the value controls, refused values and the registry.
#include "editors/BroadcastEditor.h"
#include "editors/FrequencyEditor.h"
#include "editors/MorvekDateTimeEditor.h"
#include "editors/MorvekEditor.h"
#include "editors/MorvekEditors.h"
#include "editors/MorvekExtendedStringEditor.h"
#include "editors/MorvekUnixTime.h"
#include "editors/ObjectNames.h"
#include "editors/StationEditor.h"
#include "editors/StationList.h"
#include "editors/TransmissionEditor.h"
#include "framework/widgets/LKDialogs.h"
#include "framework/widgets/LKMnemonics.h"
#include "sandbox/SandboxServer.h"
#include "tests/editors/EditorHarness.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using morvek::sandbox::Fault;
using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Runs f and gives back the message of the std::exception it throws, so that a test can compare
// message and absence of an error in one EXPECT_EQ. An exception of another type passes through
// and fails the test.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  // A fixed text no editor error is expected to have, so a call that fails to throw shows up in
  // the comparison.
  return "(no error)";
}

std::string TextOf(const QLineEdit* edit) {
  return edit->text().toStdString();
}
std::string TextOf(const QTextEdit* edit) {
  return edit->toPlainText().toStdString();
}
// The text of a field of either kind.
std::string FieldText(const QWidget* field) {
  // The field must be one of the two kinds. The second cast gives null for another widget, and
  // TextOf reads its argument without a check.
  if (auto* memo = qobject_cast<const QTextEdit*>(field)) return TextOf(memo);
  return TextOf(qobject_cast<const QLineEdit*>(field));
}

// Types text into an edit as a user does, replacing what it shows, and
// finishes with Return.
void Type(QLineEdit* edit, const QString& text) {
  // With everything selected, the first key replaces the old text instead of adding to it.
  edit->selectAll();
  bool ascii = true;
  for (QChar c : text)
    ascii = ascii && c.unicode() < 128;
  // An empty text has no key to press, so Delete removes the selection.
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Delete);
  else if (ascii)
    QTest::keyClicks(edit, text);
  else
    edit->insert(text); // key events of the test library are ASCII only
  // Return makes the line edit emit editingFinished, the signal on which a bound field takes the
  // text over. Without it the object would keep its old value.
  QTest::keyClick(edit, Qt::Key_Return);
}
// The same in a field of several lines, where Return ends the editing too.
void Type(QTextEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  // Takes the place of the selection and, unlike key clicks, is not limited to ASCII.
  edit->insertPlainText(text);
  QTest::keyClick(edit, Qt::Key_Return);
}
// Replaces the number shown and commits it with Return. The value has to lie in the box's range,
// as a spin box checks the digits while they are typed.
void TypeNumber(QSpinBox* spin, int value) {
  spin->selectAll();
  QTest::keyClicks(spin, QString::number(value));
  QTest::keyClick(spin, Qt::Key_Return);
}
// Picks an entry of a drop-down list as a user does.
void Pick(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  // setCurrentIndex alone does not emit activated, which Qt keeps for a choice by the user. It is
  // emitted by hand so that slots waiting for a user's choice run.
  Q_EMIT box->activated(index);
}
int IndexOfText(const QComboBox* box, const std::string& text) {
  // Gives -1 when no entry has the text; callers check for that before they pick.
  return box->findText(QString::fromStdString(text));
}

// The widget's top relative to ancestor, once the layouts have run.
int TopIn(QWidget* w, QWidget* ancestor) {
  // mapTo needs ancestor to be a parent of w, direct or further up. Measuring in one common
  // ancestor makes widgets of different panels comparable.
  return w->mapTo(ancestor, QPoint(0, 0)).y();
}

// Answers the questions asked while it lives: "Escape" gives the safe
// answer, "Return" the default, any other text the button of that caption.
struct TAnswers {
  // Replaces the question function for as long as the object lives and restores the former one at
  // the end. Such objects must end in the reverse order of their making, as block scope ensures.
  // The installed lambda holds this, so the object must stay where it was built.
  explicit TAnswers(std::string answer) : Answer(std::move(answer)) {
    Saved = SetQuestionBox([this](QWidget*, const TLKQuestion& q) {
      // Recorded before it is answered, so a test can check the wording and count the questions
      // whatever the answer.
      Asked.push_back(q);
      if (Answer == "Escape") return q.Safe;
      if (Answer == "Return") return q.Default;
      // Answers are indexes into Buttons. A caption the question does not offer gives -1, which is
      // reported as a failure with the caption looked for.
      const int i = static_cast<int>(q.Buttons.indexOf(QString::fromStdString(Answer)));
      EXPECT_GE(i, 0) << Answer;
      return i;
    });
  }
  ~TAnswers() { SetQuestionBox(Saved); }
  std::string Answer;
  std::vector<TLKQuestion> Asked;
  TQuestionFn Saved;
};

// The tests read what they expect straight from the sandbox's database. A value the session loaded
// wrongly is therefore not compared with itself.
class EditorsTest : public TEditorHarness {
protected:
  // A second login on the same server. Tests use it as another user, whose uploads the first
  // session sees only after it loads again.
  std::unique_ptr<TMorvekSession> MakeSession() { return LoggedInSession(*server); }

  std::vector<std::vector<std::string>> Query(const std::string& sql,
                                              const std::vector<std::string>& params = {}) {
    return server->Query(sql, params);
  }
  int QueryInt(const std::string& sql, const std::vector<std::string>& params = {}) {
    // at() throws when the query finds no row, so missing seed data fails the test at once instead
    // of going on with a made-up number.
    return std::stoi(Query(sql, params).at(0).at(0));
  }
  TStation* StationWithBroadcasts() {
    // The station with the most broadcasts, so that tests about several of them have enough to
    // work on. Those that need two or more still assert it.
    return session->GetStation(QueryInt(
        "SELECT station_id FROM broadcasts GROUP BY station_id ORDER BY count(*) DESC LIMIT 1"));
  }
  // A broadcast with frequencies and transmissions, loaded with its station.
  TBroadcast* BroadcastWithTransmissions() {
    // The two joins keep only broadcasts with at least one transmission and at least one
    // frequency. Ordering by ID makes the choice the same in each run.
    auto r = Query("SELECT b.id, b.station_id FROM broadcasts b JOIN transmissions t ON "
                   "t.broadcast_id = b.id JOIN frequencies f ON f.broadcast_id = b.id GROUP BY "
                   "b.id ORDER BY b.id LIMIT 1");
    // The station's broadcasts are loaded first, so that Find has the object to return. Column 1
    // of the row is the station's ID and column 0 the broadcast's.
    session->GetStation(std::stoi(r.at(0).at(1)))->LoadBroadcasts();
    return session->Broadcasts().Find(std::stoi(r[0][0]));
  }
  // A transmission with groups of at least two tables' worth, loaded.
  TTransmission* TransmissionWithGroups(int minGroups = 2) {
    // HAVING counts the groups of a transmission whatever their tables, so the result has at least
    // minGroups rows in the editor.
    auto r = Query("SELECT t.id, t.broadcast_id FROM transmissions t JOIN tx_groups g ON "
                   "g.transmission_id = t.id GROUP BY t.id HAVING count(*) >= " +
                   std::to_string(minGroups) + " ORDER BY t.id LIMIT 1");
    const int broadcastID = std::stoi(r.at(0).at(1));
    const int stationID = QueryInt("SELECT station_id FROM broadcasts WHERE id = ?", {r[0][1]});
    // Loading goes from the top down, station, broadcasts, transmissions, because each step looks
    // up an object that the step before has brought in.
    session->GetStation(stationID)->LoadBroadcasts();
    session->Broadcasts().Find(broadcastID)->LoadTransmissions();
    return session->Transmissions().Find(std::stoi(r[0][0]));
  }

};

// ---------------------------------------------------------------------------
// The editor base

TEST_F(EditorsTest, EveryEditorWantsAMorvekSessionAndItsOwnClassOfObject) {
  // A session of the base class, the kind each editor here has to refuse.
  TLKSession plain;
  TStation* station = session->NewStation();
  TBroadcast* broadcast = station->NewBroadcast();
  // Belongs to no broadcast and is owned by the test. It serves only as an object of the wrong
  // class for the transmission editor.
  TLKOwned<TFrequency> frequency = LKMake<TFrequency>();
  struct Case {
    const TLKEditorClass* Editor;
    TLKBaseEditable* Wrong;
    std::string WrongClass;
  };
  // Pairs each editor class with an object it must turn away. The station list edits no object of
  // its own, so it has no wrong class and is tested for the missing session alone.
  const std::vector<Case> cases = {
      {TStationEditor::StaticEditorClass(), broadcast, "TBroadcast"},
      {TBroadcastEditor::StaticEditorClass(), station, "TStation"},
      {TFrequencyEditor::StaticEditorClass(), station, "TStation"},
      {TTransmissionEditor::StaticEditorClass(), frequency.get(), "TFrequency"},
      {TStationList::StaticEditorClass(), nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Editor->Name);
    // Created through the class record, as the registry would do it, and without a parent, so the
    // unique_ptr is the only owner.
    std::unique_ptr<TLKEditor> made(c.Editor->Create(nullptr));
    auto* editor = static_cast<TMorvekEditor*>(made.get());
    const std::string needs = c.Editor->Name + " needs at least a TMorvekSession.";
    EXPECT_EQ(ErrorOf([&] { editor->GetMorvekSession(); }), needs);
    // No session is set yet. With a wrong object the complaint is about its class, which shows
    // that the class is checked before the session. The list has no such check to fail and so
    // complains about the session.
    EXPECT_EQ(ErrorOf([&] { editor->BeginEdit(c.Wrong ? c.Wrong : station); }),
              c.Wrong ? c.Editor->Name + " cannot edit an object of class " + c.WrongClass + "."
                      : needs);
    editor->SetSession(session.get());
    // The message and the exception type are checked by two separate calls. Both must leave the
    // session set before in place.
    EXPECT_EQ(ErrorOf([&] { editor->SetSession(&plain); }), needs);
    EXPECT_THROW(editor->SetSession(&plain), ELKEditorNeedsSession);
    EXPECT_EQ(editor->Session(), session.get()) << "the refused session is not taken";
    if (c.Wrong) {
      EXPECT_THROW(editor->BeginEdit(c.Wrong), ELKEditorError);
      // A refused object must not leave the editor half bound.
      EXPECT_FALSE(editor->Editing());
    }
    editor->SetSession(nullptr);
    EXPECT_EQ(editor->Session(), nullptr) << "none is accepted";
  }
}

TEST_F(EditorsTest, ToolPanelStacksRollBackAboveDeleteAtTheRightOfTheTopArea) {
  TStation* station = StationWithBroadcasts();
  TBroadcast* broadcast = BroadcastWithTransmissions();
  TTransmission* transmission = TransmissionWithGroups();
  auto stationEditor = Make<TStationEditor>(station);
  auto broadcastEditor = Make<TBroadcastEditor>(broadcast);
  auto transmissionEditor = Make<TTransmissionEditor>(transmission);
  // Pairs an editor with the panel its two buttons should sit in, so that one loop can check three
  // editors of different classes.
  struct Case {
    TMorvekEditor* Editor;
    QWidget* TopArea;
  };
  for (const Case& c : {Case{stationEditor.get(), stationEditor->PropertyPanel()},
                        Case{broadcastEditor.get(), broadcastEditor->PropertyPanel()},
                        Case{transmissionEditor.get(), transmissionEditor->PropertyPanel()}}) {
    SCOPED_TRACE(c.Editor->ClassName());
    QPushButton* rollback = c.Editor->RollbackButton();
    QPushButton* del = c.Editor->DeleteButton();
    EXPECT_TRUE(rollback->isVisible());
    EXPECT_TRUE(del->isVisible());
    EXPECT_EQ(rollback->text(), QString::fromUtf8("\u21BA"));
    EXPECT_EQ(del->text(), QString::fromUtf8("\u2717"));
    EXPECT_EQ(rollback->toolTip(),
              "Roll back every change made to this object: it goes back to its state in the "
              "database.");
    EXPECT_EQ(del->toolTip(), "Delete this object");
    EXPECT_EQ(rollback->size(), QSize(25, 25));
    EXPECT_EQ(del->size(), QSize(25, 25));
    // Both positions are taken relative to the top area, since a button's own x and y count from
    // its direct parent.
    const QPoint r = rollback->mapTo(c.TopArea, QPoint(0, 0));
    const QPoint d = del->mapTo(c.TopArea, QPoint(0, 0));
    EXPECT_EQ(r.x(), d.x());
    // The buttons are 25 pixels high, so a distance of exactly 25 means they touch, with no gap
    // and no overlap.
    EXPECT_EQ(d.y(), r.y() + 25) << "delete right under roll-back";
    EXPECT_EQ(r.x() + 25, c.TopArea->width()) << "at the right edge";
    EXPECT_EQ(c.TopArea->mapTo(c.Editor, QPoint(0, 0)).y(), 0) << "the top area is on top";
  }
  // The station list and a frequency row never show them.
  auto list = Make<TStationList>(nullptr);
  EXPECT_FALSE(list->RollbackButton()->isVisible());
  EXPECT_FALSE(list->DeleteButton()->isVisible());
  // Checked before element 0 is read; the seeded broadcast was picked for having a frequency.
  ASSERT_FALSE(broadcastEditor->FrequencyEditors().empty());
  EXPECT_FALSE(broadcastEditor->FrequencyEditors()[0]->RollbackButton()->isVisible());
}

// ---------------------------------------------------------------------------
// Binding and refreshing

TEST_F(EditorsTest, StationEditorShowsTheStationAndFollowsItsChanges) {
  TStation* station = StationWithBroadcasts();
  auto editor = Make<TStationEditor>(station);
  // In the order of the editor's fields, so row i belongs to Field(i): 2 is the nickname, 3 the
  // description, 4 the location and 5 the status. The numbers used further down rest on this
  // order. Each function reads the station anew when called.
  const std::vector<std::pair<std::string, std::function<std::string()>>> rows = {
      {"Enigma ID", [&] { return station->EnigmaIdentifier(); }},
      {"Morvek ID", [&] { return station->MorvekIdentifier(); }},
      {"Nickname", [&] { return station->Nickname(); }},
      {"Description", [&] { return station->Description(); }},
      {"Location", [&] { return station->Location(); }},
      {"Status", [&] { return station->Status(); }},
  };
  // Starts below 0 so that a first row at the very top, y = 0, still counts as lower than the one
  // before.
  int previousTop = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    QWidget* edit = editor->Field(static_cast<int>(i));
    SCOPED_TRACE(rows[i].first);
    // An empty value would match a field that was never filled, so the seed has to provide a text
    // for each row.
    EXPECT_FALSE(rows[i].second().empty());
    EXPECT_EQ(FieldText(edit), rows[i].second());
    EXPECT_EQ(edit->accessibleName().toStdString(), rows[i].first);
    // The label is at the left of its edit, rows top to bottom.
    auto* label = qobject_cast<QLabel*>(
        editor->PropertyPanel()->findChildren<QLabel*>().value(static_cast<int>(i)));
    // Labels are matched to rows by their place in findChildren. value() gives null past the end,
    // so a missing label stops the test here and not in a crash.
    ASSERT_NE(label, nullptr);
    // The caption as read; its letter to the field is underlined.
    EXPECT_EQ(LKStripMnemonic(label->text()).toStdString(), rows[i].first);
    // The buddy is the field that gets the focus when the label's shortcut letter is pressed.
    EXPECT_EQ(label->buddy(), edit);
    EXPECT_LT(label->x() + label->width(), edit->x());
    EXPECT_GE(edit->x(), 200);
    EXPECT_GE(edit->width(), 250);
    EXPECT_GT(TopIn(edit, editor.get()), previousTop);
    previousTop = TopIn(edit, editor.get());
  }
  // The buttons under the rows, the broadcasts under the buttons.
  EXPECT_GT(TopIn(editor->AddButton(), editor.get()), previousTop);
  // The same top means the two buttons share one row; the comparison of x after it gives their
  // order.
  EXPECT_EQ(TopIn(editor->DeleteAllButton(), editor.get()),
            TopIn(editor->AddButton(), editor.get()));
  EXPECT_LT(editor->AddButton()->x(), editor->DeleteAllButton()->x());
  EXPECT_EQ(editor->DeleteAllButton()->text(), "Delete all broadcasts");
  EXPECT_GT(TopIn(editor->BroadcastTable(), editor.get()),
            TopIn(editor->AddButton(), editor.get()));
  EXPECT_EQ(editor->BroadcastTable()->ListView()->Count(), station->BroadcastCount());
  EXPECT_GT(station->BroadcastCount(), 0);

  // Typed text goes into the station; the station's own changes come back.
  Type(editor->Edit(2), "Changed by typing");
  EXPECT_EQ(station->Nickname(), "Changed by typing");
  EXPECT_TRUE(station->Changed());
  // Set on the object and not through the field, so the new text can only get on screen by the
  // object's change notice.
  station->SetLocation("Set elsewhere");
  EXPECT_EQ(TextOf(editor->Edit(4)), "Set elsewhere");
  // Text being typed stays while something else changes.
  editor->Edit(5)->setText("half typed");
  // setText clears the modified flag, as for a text set by the program. Setting it again makes the
  // field look like one the user is still typing in.
  editor->Edit(5)->setModified(true);
  station->SetDescription("Another change");
  EXPECT_EQ(TextOf(editor->DescriptionEdit()), "Another change");
  EXPECT_EQ(TextOf(editor->Edit(5)), "half typed");
  // A refresh shows every value again.
  editor->RefreshEditor();
  // The half typed text was never finished, so the station still has its old status, and that is
  // what comes back.
  EXPECT_EQ(TextOf(editor->Edit(5)), station->Status());
}

TEST_F(EditorsTest, AStationChangedOnTheServerShowsAfterARefreshOfTheSession) {
  TStation* station = StationWithBroadcasts();
  auto editor = Make<TStationEditor>(station);
  {
    // The other session lives only in this block. It changes the same station and uploads it, so
    // the server is ahead of the first session from here on.
    auto other = MakeSession();
    other->GetStation(station->ID())->SetNickname("Renamed elsewhere");
    other->Uploader().UploadTransaction();
  }
  session->Loader().RefreshBaseData(false);
  // Read through the pointer taken before the refresh: the station object is updated in place, so
  // the open editor stays bound to it.
  EXPECT_EQ(station->Nickname(), "Renamed elsewhere");
  EXPECT_EQ(TextOf(editor->Edit(2)), "Renamed elsewhere");
}

TEST_F(EditorsTest, BroadcastEditorShowsTimesTypeFrequenciesAndTransmissions) {
  TBroadcast* broadcast = BroadcastWithTransmissions();
  auto editor = Make<TBroadcastEditor>(broadcast);
  // The fields are compared with the formatted model value, so this checks the binding. The format
  // itself has tests of its own below.
  EXPECT_EQ(TextOf(editor->StartEditor()), MorvekFormatUnixTime(broadcast->BroadcastStart()));
  EXPECT_EQ(TextOf(editor->EndEditor()), MorvekFormatUnixTime(broadcast->BroadcastEnd()));
  EXPECT_EQ(editor->UndefinedEndBox()->isChecked(), broadcast->BroadcastEndUndefined());
  EXPECT_EQ(editor->UndefinedEndBox()->text(), "undefined end");
  // The entries stand in the order of the type's values, 0 for continuous and 1 for data, so an
  // index can be compared with the type directly.
  EXPECT_EQ(editor->TypeBox()->currentIndex(), broadcast->BroadcastType());
  ASSERT_EQ(editor->TypeBox()->count(), 2);
  EXPECT_EQ(editor->TypeBox()->itemText(0), "Continuous");
  EXPECT_EQ(editor->TypeBox()->itemText(1), "Data");
  EXPECT_EQ(editor->TypeBox()->toolTip(),
            "The buzzing of S28 is continuous.\nAn interruption in the buzzing of S28 for a "
            "message is a data broadcast.");
  // The accessible name is what a screen reader says for a field. It has to match the visible
  // label.
  for (auto [label, field] : {std::pair<const char*, QWidget*>{"Start time", editor->StartEditor()},
                              {"End time", editor->EndEditor()},
                              {"Type", editor->TypeBox()}})
    EXPECT_EQ(field->accessibleName().toStdString(), label);

  // Ordered by position, because the editor's rows are compared with this result one by one.
  const auto frequencies = Query("SELECT hz, modulation FROM frequencies WHERE broadcast_id = ? "
                                 "ORDER BY position",
                                 {std::to_string(broadcast->ID())});
  // Has to hold before the loop, which uses one index for both lists.
  ASSERT_EQ(editor->FrequencyEditors().size(), frequencies.size());
  for (size_t i = 0; i < frequencies.size(); ++i) {
    TFrequencyEditor* row = editor->FrequencyEditors()[i];
    EXPECT_EQ(row->FrequencyField()->value(), std::stoi(frequencies[i][0]));
    EXPECT_EQ(row->ModulationBox()->currentText().toStdString(), frequencies[i][1]);
    EXPECT_EQ(row->UnitLabel()->text(), "Hz");
    EXPECT_EQ(row->ModulationBox()->count(), static_cast<int>(session->Modulations().size()));
  }
  EXPECT_EQ(editor->TransmissionTable()->ListView()->Count(), broadcast->TransmissionCount());
  // From the top: times and type, frequencies, transmission buttons, table.
  const int property = TopIn(editor->PropertyPanel(), editor.get());
  const int frequenciesTop = TopIn(editor->FrequencyBox(), editor.get());
  const int buttons = TopIn(editor->ButtonPanel(), editor.get());
  const int table = TopIn(editor->TransmissionTable(), editor.get());
  EXPECT_LT(property, frequenciesTop);
  EXPECT_LT(frequenciesTop, buttons);
  EXPECT_LT(buttons, table);
  EXPECT_EQ(editor->DeleteAllButton()->text(), "Delete all transmissions");

  // "undefined end" switches the end's edit off and on.
  for (bool undefined : {true, false}) {
    // Each click turns the box over. The first pass expects it to become checked, so the seeded
    // broadcast must have a defined end. The second pass brings it back.
    editor->UndefinedEndBox()->click();
    EXPECT_EQ(broadcast->BroadcastEndUndefined(), undefined);
    EXPECT_EQ(editor->EndEditor()->isEnabled(), !undefined);
  }
}

TEST_F(EditorsTest, TransmissionEditorShowsItsFieldsClassAndGroups) {
  TTransmission* transmission = TransmissionWithGroups();
  auto editor = Make<TTransmissionEditor>(transmission);
  EXPECT_EQ(TextOf(editor->TimestampEditor()), MorvekFormatUnixTime(transmission->Timestamp()));
  EXPECT_EQ(TextOf(editor->CallsignEditor()->TextEdit()), transmission->SimpleCallsign());
  EXPECT_EQ(TextOf(editor->RecordingURLEdit()), transmission->RecordingURL());
  EXPECT_EQ(TextOf(editor->RemarksEdit()), transmission->Remarks());
  EXPECT_EQ(editor->ClassBox()->count(), session->TransmissionClasses().Count());
  // Compares the object behind the selected entry and not its text, so two classes of the same
  // name could not be confused.
  EXPECT_EQ(editor->ClassBox()->ItemObject(editor->ClassBox()->currentIndex()),
            transmission->TransmissionClass());
  EXPECT_FALSE(editor->ClassBox()->isEnabled()) << "the class is fixed while there are groups";

  // The rows in this order, each label left of its field.
  const std::vector<std::pair<std::string, QWidget*>> rows = {
      {"Timestamp", editor->TimestampEditor()},      {"Callsign", editor->CallsignEditor()},
      {"Recording url", editor->RecordingURLEdit()}, {"Remarks", editor->RemarksEdit()},
      {"Transmission class", editor->ClassBox()},
  };
  int previousTop = -1;
  for (auto& [caption, field] : rows) {
    SCOPED_TRACE(caption);
    // Found by its caption with the shortcut mark removed, not by its position, since the panel
    // may hold other labels as well.
    QLabel* label = nullptr;
    for (QLabel* l : editor->PropertyPanel()->findChildren<QLabel*>())
      if (LKStripMnemonic(l->text()).toStdString() == caption) label = l;
    // Stops before the label is used if no caption matched.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), field);
    EXPECT_GT(TopIn(field, editor.get()), previousTop);
    // Compares the label's right edge with the field's left edge, both in the editor's
    // coordinates, as the two may have different parents.
    EXPECT_LT(label->mapTo(editor.get(), QPoint(label->width(), 0)).x(),
              field->mapTo(editor.get(), QPoint(0, 0)).x());
    previousTop = TopIn(field, editor.get());
  }

  ASSERT_EQ(static_cast<int>(editor->GroupEditors().size()), transmission->GroupCount());
  int top = -1;
  for (int g = 0; g < transmission->GroupCount(); ++g) {
    TTransmissionGroupEditor* row = editor->GroupEditors()[static_cast<size_t>(g)];
    TTransmissionGroup* group = transmission->GetGroup(g);
    EXPECT_EQ(row->Group(), group);
    EXPECT_GT(TopIn(row, editor.get()), top);
    top = TopIn(row, editor.get());
    // One control for each field of the group's table. The loop below relies on this when it reads
    // a control for each item of the group.
    ASSERT_EQ(static_cast<int>(row->ItemEditors().size()), group->ClassTable()->FieldCount());
    int left = 0;
    for (int i = 0; i < group->ItemCount(); ++i) {
      TMorvekExtendedStringEditor* item = row->ItemEditors()[static_cast<size_t>(i)];
      EXPECT_EQ(item->Caption().toStdString(), group->ClassTable()->GetField(i)->Name());
      // The same address, not just the same text: the control works on the group's own string, so
      // an edit needs no copying back.
      EXPECT_EQ(item->ExtendedString(), &group->GetItem(i)->Value());
      EXPECT_EQ(TextOf(item->TextEdit()), group->GetItem(i)->Value().SimpleValue());
      EXPECT_GE(item->width(), 250);
      const int x = item->mapTo(row, QPoint(0, 0)).x();
      EXPECT_GE(x, 50) << "right of the button block";
      // left holds the right edge of the control before, so each control begins clearly past it
      // and none overlap.
      EXPECT_GT(x, left);
      left = x + item->width();
    }
    EXPECT_EQ(row->UpButton()->text(), QString::fromUtf8("\u2191"));
    EXPECT_EQ(row->DownButton()->text(), QString::fromUtf8("\u2193"));
    // The remove button is as high as the up and down buttons together, which makes the three a
    // block at the left of the row.
    EXPECT_EQ(row->RemoveButton()->height(), 2 * row->UpButton()->height());
    EXPECT_GE(row->height(), 50);
  }
  EXPECT_GT(TopIn(editor->GroupTypeBox(), editor.get()), top) << "under the last group";
  EXPECT_EQ(editor->GroupTypeBox()->currentText(), "Select group type to add");
  // The extra entry is the prompt at index 0, so table t of the class stands at index t + 1.
  EXPECT_EQ(editor->GroupTypeBox()->count(), 1 + transmission->TransmissionClass()->TableCount());

  // A tab that stops being current drops its group rows; back, they return.
  editor->DisableEditor();
  // Only the rows go. The groups themselves stay in the transmission, so enabling the editor can
  // build the rows again.
  EXPECT_TRUE(editor->GroupEditors().empty());
  editor->EnableEditor();
  EXPECT_EQ(static_cast<int>(editor->GroupEditors().size()), transmission->GroupCount());
}

// A reload (here by the broadcast's transmission list) replaces the
// transmission's groups: the editor shows the new ones, and its fields the
// server's values.
TEST_F(EditorsTest, TransmissionEditorFollowsAReloadOfItsTransmission) {
  TTransmission* transmission = TransmissionWithGroups();
  auto editor = Make<TTransmissionEditor>(transmission);
  const std::string remarks = transmission->Remarks();
  const int groups = transmission->GroupCount();
  // A local edit that exists nowhere but here. If it is still shown after the reload, the editor
  // has kept an old row or an old group.
  transmission->GetGroup(0)->GetItem(0)->Value().SetSimpleValue("local");
  session->Loader().ReloadObject(transmission);
  // The group rows follow a reload only when pending events run, so the lists must not be read
  // before this.
  Settle();
  ASSERT_EQ(static_cast<int>(editor->GroupEditors().size()), groups);
  // Compared by address: the reload makes new group objects, and a row still bound to an old one
  // would point to something that is gone.
  for (int g = 0; g < groups; ++g)
    EXPECT_EQ(editor->GroupEditors()[static_cast<size_t>(g)]->Group(), transmission->GetGroup(g));
  EXPECT_NE(TextOf(editor->GroupEditors()[0]->ItemEditors()[0]->TextEdit()), "local");
  EXPECT_EQ(TextOf(editor->RemarksEdit()), remarks);
}

// ---------------------------------------------------------------------------
// Roll-back

TEST_F(EditorsTest, RollBackOfUnchangedChangedAndLocalObjects) {
  // Three objects the server knows and one made here. The first three can be reloaded, while the
  // local one has no state in the database to go back to.
  TStation* server1 = StationWithBroadcasts();
  TBroadcast* server2 = BroadcastWithTransmissions();
  TTransmission* server3 = TransmissionWithGroups();
  TStation* local = session->NewStation();
  local->SetNickname("Local only");

  struct Case {
    std::string Name;
    TMorvekObject* Object;
    std::string Path;                         // its reload request; empty: none is made
    std::function<void(TMorvekEditor*)> Edit; // changes it through the editor
    std::function<std::string()> Shown;       // what the editor shows of the change
    bool Local = false;
  };
  auto station = Make<TStationEditor>(server1);
  auto broadcast = Make<TBroadcastEditor>(server2);
  auto transmission = Make<TTransmissionEditor>(server3);
  auto localEditor = Make<TStationEditor>(local);
  // Taken before the first edit; these are the texts each roll-back has to bring back.
  const std::string nickname = server1->Nickname(), start = TextOf(broadcast->StartEditor()),
                    remarks = server3->Remarks(),
                    item = server3->GetGroup(0)->GetItem(0)->Value().SimpleValue();
  const std::vector<Case> cases = {
      {"station", server1, "station/" + std::to_string(server1->ID()),
       [&](TMorvekEditor*) { Type(station->Edit(2), "Rolled back"); },
       [&] { return TextOf(station->Edit(2)) + "|" + server1->Nickname(); }},
      {"broadcast", server2, "broadcast/" + std::to_string(server2->ID()),
       [&](TMorvekEditor*) { Type(broadcast->StartEditor(), "2030-01-01T00:00:00"); },
       [&] {
         // Shows the field and the object side by side, so a roll-back that reset only one of the
         // two would be noticed.
         return TextOf(broadcast->StartEditor()) + "|" +
                MorvekFormatUnixTime(server2->BroadcastStart());
       }},
      {"transmission", server3, "transmission/" + std::to_string(server3->ID()),
       [&](TMorvekEditor*) {
         // Two kinds of change at once, one in a field of the transmission and one in the text of
         // a group, so the roll-back has both to undo.
         Type(transmission->RemarksEdit(), "Rolled back");
         QTest::keyClicks(transmission->GroupEditors()[0]->ItemEditors()[0]->TextEdit(), "X");
       },
       [&] {
         // After a reload the group rows are replaced by pending events. Without settling first,
         // the item read below could belong to an old row.
         Settle();
         return TextOf(transmission->RemarksEdit()) + "|" + server3->Remarks() + "|" +
                TextOf(transmission->GroupEditors()[0]->ItemEditors()[0]->TextEdit());
       }},
  };
  // What Shown must give for an unchanged object, in the order of cases. The first two read
  // "field|object"; the transmission adds the text of its first item.
  const std::vector<std::string> stored = {nickname + "|" + nickname, start + "|" + start,
                                           remarks + "|" + remarks + "|" + item};
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Follows the order of cases by index, so a case added there needs its editor added here.
    TMorvekEditor* editor = i == 0   ? static_cast<TMorvekEditor*>(station.get())
                            : i == 1 ? static_cast<TMorvekEditor*>(broadcast.get())
                                     : static_cast<TMorvekEditor*>(transmission.get());
    SCOPED_TRACE(c.Name);
    // What a refresh alone asks of the server (the lists in the editor).
    server->ResetRequestLog();
    editor->RefreshEditor();
    // A refresh may itself ask for the object, so its requests are counted first as a base. If a
    // refresh makes 1, a roll-back of an unchanged object must also make 1 and that of a changed
    // one 2.
    const int refresh = server->RequestCount(c.Path);
    // Unchanged: nothing to reload, the editor is only refreshed.
    server->ResetRequestLog();
    editor->RollbackButton()->click();
    // Equal to the refresh alone: an unchanged object costs no extra reload.
    EXPECT_EQ(server->RequestCount(c.Path), refresh);
    EXPECT_EQ(c.Shown(), stored[i]);
    // Changed: reloaded, refreshed, and nothing left to upload.
    c.Edit(editor);
    // Makes sure the edit reached the object and the transaction. Otherwise the checks after the
    // roll-back would pass without anything having been undone.
    ASSERT_TRUE(c.Object->Changed());
    ASSERT_NE(session->Transaction().FindUpdateEntry(c.Object), nullptr);
    EXPECT_NE(c.Shown(), stored[i]);
    server->ResetRequestLog();
    editor->RollbackButton()->click();
    // Exactly one request more than the refresh, which is the reload itself.
    EXPECT_EQ(server->RequestCount(c.Path), refresh + 1);
    EXPECT_FALSE(c.Object->Changed());
    EXPECT_EQ(session->Transaction().FindUpdateEntry(c.Object), nullptr) << "the roll-back left an entry";
    EXPECT_EQ(c.Shown(), stored[i]);
    EXPECT_TRUE(messages.empty());
  }
  // Only the local station's edit is left.
  for (TTransactionNode* entry : session->Transaction())
    EXPECT_EQ(entry->ToString(), "Update Local only");

  // Created here: nothing to go back to; it says so and keeps the change.
  ASSERT_TRUE(local->Changed());
  localEditor->RollbackButton()->click();
  // The only message of the whole test, since the loop above checked that its roll-backs made
  // none.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Cannot reload object from database which was created locally.");
  EXPECT_TRUE(local->Changed());
  EXPECT_NE(session->Transaction().FindUpdateEntry(local), nullptr);
  EXPECT_EQ(TextOf(localEditor->Edit(2)), "Local only");
}

// A roll-back whose reload fails keeps the edit in the transaction (it is
// uploaded as it is), and can be tried again.
TEST_F(EditorsTest, AFailedRollBackLosesNothingAndCanBeRepeated) {
  TStation* station = StationWithBroadcasts();
  auto editor = Make<TStationEditor>(station);
  const std::string nickname = station->Nickname();
  Type(editor->Edit(2), "Kept after a failed roll-back");
  Fault fault;
  // Applies to this station's path only, and stays until ClearFaults, so the login and the loading
  // done before are not affected.
  fault.status = 503;
  server->SetFault("station/" + std::to_string(station->ID()), fault);

  editor->RollbackButton()->click();
  ASSERT_EQ(messages.size(), 1u);
  // One message carries both a sentence for the user and the technical detail, and each is looked
  // for separately so that neither can push out the other.
  EXPECT_THAT(messages[0], HasSubstr("The server ran into an error of its own. Try again later."))
      << "said in the user's words";
  EXPECT_THAT(messages[0], HasSubstr("Details: ")) << "the protocol text stays as the detail";
  EXPECT_THAT(messages[0], HasSubstr("503"));
  EXPECT_TRUE(station->Changed()) << "a failed roll-back leaves the object as it was";
  EXPECT_EQ(station->Nickname(), "Kept after a failed roll-back");
  ASSERT_NE(session->Transaction().FindUpdateEntry(station), nullptr);
  // The document is what an upload would send, so the edit is looked for there too and not only in
  // the object.
  EXPECT_THAT(session->Transaction().WriteDocument(), HasSubstr("Kept after a failed roll-back"));

  server->ClearFaults();
  editor->RollbackButton()->click();
  // Still the one message from the failed attempt: the second roll-back adds none.
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(station->Nickname(), nickname);
  EXPECT_EQ(TextOf(editor->Edit(2)), nickname);
  EXPECT_EQ(session->Transaction().FindUpdateEntry(station), nullptr);
}

// ---------------------------------------------------------------------------
// Deletion

TEST_F(EditorsTest, DeleteButtonsDeleteTheirObject) {
  // Deletes from the bottom up, transmission, broadcast, station, so each object's own button is
  // used and not the deletion of its owner.
  TTransmission* transmission = TransmissionWithGroups();
  TBroadcast* broadcast = transmission->Broadcast();
  TStation* station = broadcast->Station();
  // Noted now because the objects are not to be touched after their deletion. From then on they
  // are looked up by ID.
  const int transmissionID = transmission->ID(), broadcastID = broadcast->ID(),
            stationID = station->ID();
  {
    auto editor = Make<TTransmissionEditor>(transmission);
    editor->DeleteButton()->click();
    // The editor outlives its object here and must have let go of it, or it would hold a pointer
    // to something deleted.
    EXPECT_EQ(editor->Transmission(), nullptr);
  }
  EXPECT_EQ(session->Transmissions().Find(transmissionID), nullptr);
  // An object the server knows leaves an entry with its class and ID, from which the upload can
  // delete it there.
  EXPECT_NE(session->Transaction().FindDeleteEntry(TTransmission::StaticClass(), transmissionID), nullptr);
  {
    auto editor = Make<TBroadcastEditor>(broadcast);
    editor->DeleteButton()->click();
    EXPECT_EQ(editor->Broadcast(), nullptr);
    // The frequency rows are bound to objects of the deleted broadcast, so they have to go with
    // it.
    EXPECT_TRUE(editor->FrequencyEditors().empty());
  }
  EXPECT_EQ(session->Broadcasts().Find(broadcastID), nullptr);
  EXPECT_NE(session->Transaction().FindDeleteEntry(TBroadcast::StaticClass(), broadcastID), nullptr);
  {
    auto editor = Make<TStationEditor>(station);
    editor->DeleteButton()->click();
    EXPECT_EQ(editor->Station(), nullptr);
  }
  EXPECT_EQ(session->GetStation(stationID), nullptr);
  EXPECT_NE(session->Transaction().FindDeleteEntry(TStation::StaticClass(), stationID), nullptr);
  EXPECT_TRUE(messages.empty());
}

TEST_F(EditorsTest, DeleteAllBroadcastsAndAllTransmissions) {
  TStation* station = StationWithBroadcasts();
  auto stationEditor = Make<TStationEditor>(station);
  // Collected before anything is deleted, since the station has no broadcasts left to ask
  // afterwards.
  std::vector<int> broadcastIDs;
  for (int i = 0; i < station->BroadcastCount(); ++i)
    broadcastIDs.push_back(station->GetBroadcast(i)->ID());
  ASSERT_GE(broadcastIDs.size(), 2u);
  // The station editor and the editor of its first broadcast are open together. Deleting through
  // the one must then also reach the other.
  TBroadcast* first = station->GetBroadcast(0);
  first->LoadTransmissions();
  auto broadcastEditor = Make<TBroadcastEditor>(first);
  std::vector<int> transmissionIDs;
  for (int i = 0; i < first->TransmissionCount(); ++i)
    transmissionIDs.push_back(first->GetTransmission(i)->ID());

  // Lives to the end of the test, so it answers the questions of both editors and counts them all
  // in Asked.
  const TAnswers yes("Delete");
  broadcastEditor->DeleteAllButton()->click();
  EXPECT_EQ(first->TransmissionCount(), 0);
  EXPECT_EQ(broadcastEditor->TransmissionTable()->ListView()->Count(), 0);
  // One entry for each transmission: deleting them all together must not lose any for the upload.
  for (int id : transmissionIDs)
    EXPECT_NE(session->Transaction().FindDeleteEntry(TTransmission::StaticClass(), id), nullptr);

  stationEditor->DeleteAllButton()->click();
  EXPECT_EQ(station->BroadcastCount(), 0);
  EXPECT_EQ(stationEditor->BroadcastTable()->ListView()->Count(), 0);
  // The table must be left updating normally and the wait cursor taken away, or the window would
  // look frozen after the deletion.
  EXPECT_FALSE(stationEditor->BroadcastTable()->ListView()->Updating());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  for (int id : broadcastIDs) {
    EXPECT_EQ(session->Broadcasts().Find(id), nullptr);
    EXPECT_NE(session->Transaction().FindDeleteEntry(TBroadcast::StaticClass(), id), nullptr);
  }
  // This broadcast was deleted through the station's editor, and its own editor, still open, has
  // let go of it.
  EXPECT_EQ(broadcastEditor->Broadcast(), nullptr);
  // Nothing loaded, nothing to delete: not asked either.
  stationEditor->DeleteAllButton()->click();
  // Asked once by each editor that had something to delete.
  EXPECT_EQ(yes.Asked.size(), transmissionIDs.empty() ? 1u : 2u);
  EXPECT_TRUE(messages.empty());
}

// What a Delete all button asks, and that only Delete deletes, as one step.
void ExpectDeleteAllAsks(QPushButton* button, const std::function<int()>& count,
                         const std::string& text, TLKListView* list, TMorvekSession& session) {
  // The count comes as a function because it is read again after each answer. list must show the
  // same objects, as its length is compared with the same number.
  const int before = count();
  ASSERT_GE(before, 1);
  // Compared after each refusal, so that a deletion undone again but left in the transaction would
  // be noticed.
  const size_t entries = session.Transaction().size();
  // Three ways to say no: the safe answer, the default answer and the Cancel button. Each gets a
  // fresh TAnswers, so exactly one question is expected each time.
  for (const char* answer : {"Escape", "Return", "Cancel"}) {
    SCOPED_TRACE(answer);
    TAnswers answers(answer);
    button->click();
    ASSERT_EQ(answers.Asked.size(), 1u);
    const TLKQuestion& q = answers.Asked[0];
    EXPECT_EQ(q.Text.toStdString(), text);
    EXPECT_EQ(q.Buttons.at(q.Default), "Cancel");
    // Both point to Cancel, so neither Return nor Escape pressed by habit can delete anything.
    EXPECT_EQ(q.Safe, q.Default);
    ASSERT_EQ(q.Destructive.size(), 1u);
    // Destructive holds indexes into Buttons. Only Delete is marked.
    EXPECT_EQ(q.Buttons.at(q.Destructive[0]), "Delete");
    EXPECT_EQ(count(), before) << "nothing deleted";
    EXPECT_EQ(session.Transaction().size(), entries);
    EXPECT_EQ(list->Count(), before);
  }
  TAnswers yes("Delete");
  button->click();
  // The same button with the one answer that deletes. Model and table both have to be empty before
  // the undo.
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // One step takes them all back.
  session.History().Undo();
  // A single Undo brings back the full number, so the deletions were recorded as one step and not
  // one step for each object.
  EXPECT_EQ(count(), before);
}

TEST_F(EditorsTest, DeleteAllAsksAndOnlyDeleteDeletes) {
  {
    SCOPED_TRACE("all broadcasts of a station");
    TStation* station = StationWithBroadcasts();
    auto editor = Make<TStationEditor>(station);
    // With one broadcast the question has another wording; the text expected below is the one for
    // several.
    ASSERT_GE(station->BroadcastCount(), 2);
    int transmissions = 0;
    for (int i = 0; i < station->BroadcastCount(); ++i) {
      // The question counts only the transmissions that are loaded, so they are loaded here and
      // added up for the expected text.
      station->GetBroadcast(i)->LoadTransmissions();
      transmissions += station->GetBroadcast(i)->TransmissionCount();
    }
    // Like the broadcasts, the transmissions must be two or more for the plural wording.
    ASSERT_GE(transmissions, 2);
    ExpectDeleteAllAsks(
        editor->DeleteAllButton(), [station] { return station->BroadcastCount(); },
        LKFormat("Delete all %d broadcasts of %s? %d loaded transmissions will be deleted too.",
                 station->BroadcastCount(), station->ToString().c_str(), transmissions),
        editor->BroadcastTable()->ListView(), *session);
  }
  {
    SCOPED_TRACE("all transmissions of a broadcast");
    TBroadcast* broadcast = BroadcastWithTransmissions();
    ASSERT_NE(broadcast, nullptr);
    broadcast->LoadTransmissions();
    auto editor = Make<TBroadcastEditor>(broadcast);
    const int count = broadcast->TransmissionCount();
    // The expected text is built for one and for several, since the number depends on the seeded
    // broadcast: "the 1 transmission" or "all 5 transmissions".
    ExpectDeleteAllAsks(
        editor->DeleteAllButton(), [broadcast] { return broadcast->TransmissionCount(); },
        LKFormat("Delete %s %d transmission%s of %s?", count == 1 ? "the" : "all", count,
                 count == 1 ? "" : "s", ObjectNameWithOwner(broadcast).c_str()),
        editor->TransmissionTable()->ListView(), *session);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(EditorsTest, TheDeleteAllQuestionCountsInItsPluralForms) {
  TStation* station = session->NewStation();
  station->SetNickname("Povarovo");
  // The rows build on one station that only grows, so neither number may fall from one row to the
  // next.
  const struct {
    int Broadcasts, Transmissions;
    const char* Text;
  } cases[] = {
      {1, 0, "Delete the 1 broadcast of Povarovo?"},
      {1, 1, "Delete the 1 broadcast of Povarovo? 1 loaded transmission will be deleted too."},
      {2, 2, "Delete all 2 broadcasts of Povarovo? 2 loaded transmissions will be deleted too."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    while (station->BroadcastCount() < c.Broadcasts)
      station->NewBroadcast();
    // Counts what earlier rows have made, so only the difference is added. In the third row the
    // station gets its second broadcast, one transmission is there already and one more is made,
    // which gives 2 and 2.
    int made = 0;
    for (int i = 0; i < station->BroadcastCount(); ++i)
      made += station->GetBroadcast(i)->TransmissionCount();
    for (; made < c.Transmissions; ++made)
      station->GetBroadcast(0)->NewTransmission();
    // The question comes from a static function of the station alone, so its wording can be
    // checked without an editor or a press of the button.
    EXPECT_EQ(TStationEditor::DeleteAllQuestion(*station).toStdString(), c.Text);
  }
  // The transmissions above all went to broadcast 0, so this one has none. Zero takes the plural,
  // "all 0 transmissions".
  TBroadcast* broadcast = station->GetBroadcast(1);
  EXPECT_EQ(TBroadcastEditor::DeleteAllQuestion(*broadcast).toStdString(),
            LKFormat("Delete all 0 transmissions of %s?", ObjectNameWithOwner(broadcast).c_str()));
  broadcast->NewTransmission();
  EXPECT_EQ(TBroadcastEditor::DeleteAllQuestion(*broadcast).toStdString(),
            LKFormat("Delete the 1 transmission of %s?", ObjectNameWithOwner(broadcast).c_str()));
}

TEST_F(EditorsTest, AFailedDeletionStopsAndRestoresTheCursorAndTheTable) {
  TStation* station = StationWithBroadcasts();
  auto editor = Make<TStationEditor>(station);
  const int count = station->BroadcastCount();
  // The fault is on the last broadcast because the deletion begins at the end. The first step then
  // fails, and the count below can be expected to be unchanged.
  TBroadcast* last = station->GetBroadcast(count - 1);
  Fault fault;
  fault.status = 500;
  server->SetFault("broadcast/" + std::to_string(last->ID()), fault);
  const TAnswers yes("Delete");
  editor->DeleteAllButton()->click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_THAT(messages[0], HasSubstr("500"));
  EXPECT_EQ(station->BroadcastCount(), count) << "the first deletion failed: all are kept";
  // The error leaves the deletion in the middle, yet the wait cursor and the table's hold on
  // updates must both be ended.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(editor->BroadcastTable()->ListView()->Updating());
}

// ---------------------------------------------------------------------------
// Adding

TEST_F(EditorsTest, PlusButtonsCreateAnObjectAndAskTheSessionToEditIt) {
  // The list edits no single object, so it is opened on null. It shows the stations of its
  // session.
  auto list = Make<TStationList>(nullptr);
  EXPECT_EQ(list->StationTable()->ListView()->Count(), session->Stations().Count());
  list->AddButton()->click();
  // The harness only records what the session is asked to edit and opens nothing. That is why the
  // editors below are made by hand for each new object.
  ASSERT_EQ(edited.size(), 1u);
  auto* station = dynamic_cast<TStation*>(edited[0]);
  ASSERT_NE(station, nullptr);
  // A station made here has an ID below 0, which sets it apart from the ones that came from the
  // server.
  EXPECT_LT(station->ID(), 0);
  // Compared with the session's count after the addition, so the open list must have taken in the
  // new station by itself.
  EXPECT_EQ(list->StationTable()->ListView()->Count(), session->Stations().Count());

  auto stationEditor = Make<TStationEditor>(station);
  stationEditor->AddButton()->click();
  ASSERT_EQ(edited.size(), 2u);
  auto* broadcast = dynamic_cast<TBroadcast*>(edited[1]);
  ASSERT_NE(broadcast, nullptr);
  // The new object must hang under the one whose editor was used, and not merely exist.
  EXPECT_EQ(broadcast->Station(), station);
  EXPECT_EQ(station->BroadcastCount(), 1);

  auto broadcastEditor = Make<TBroadcastEditor>(broadcast);
  broadcastEditor->AddButton()->click();
  ASSERT_EQ(edited.size(), 3u);
  auto* transmission = dynamic_cast<TTransmission*>(edited[2]);
  ASSERT_NE(transmission, nullptr);
  EXPECT_EQ(transmission->Broadcast(), broadcast);
  EXPECT_TRUE(messages.empty());
}

// ---------------------------------------------------------------------------
// The broadcast's type

TEST_F(EditorsTest, ABroadcastWithTransmissionsBecomesADataBroadcast) {
  TBroadcast* withTransmissions = BroadcastWithTransmissions();
  // The seeded type has to be data, so that the change to continuous below is a real one.
  ASSERT_EQ(withTransmissions->BroadcastType(), btData);
  // Made continuous on the server, through an upload.
  {
    // The type rule is applied by the editor, not by the object. Another session can therefore set
    // and upload a continuous broadcast that has transmissions.
    auto other = MakeSession();
    other->GetStation(withTransmissions->Station()->ID())->LoadBroadcasts();
    other->Broadcasts().Find(withTransmissions->ID())->SetBroadcastType(btContinous);
    other->Uploader().UploadTransaction();
  }
  session->Loader().ReloadObject(withTransmissions);
  ASSERT_EQ(withTransmissions->BroadcastType(), btContinous);
  // The reload itself leaves the object unchanged, so the change seen below comes from opening the
  // editor.
  ASSERT_FALSE(withTransmissions->Changed());

  auto editor = Make<TBroadcastEditor>(withTransmissions);
  // Making the editor was enough: the broadcast has transmissions, so its type was turned from
  // continuous to data.
  EXPECT_EQ(withTransmissions->BroadcastType(), btData);
  EXPECT_TRUE(withTransmissions->Changed()) << "a change like any other";
  EXPECT_NE(session->Transaction().FindUpdateEntry(withTransmissions), nullptr);
  EXPECT_EQ(editor->TypeBox()->currentIndex(), 1);
  // With transmissions only one type is possible, so there is nothing for the user to pick.
  EXPECT_FALSE(editor->TypeBox()->isEnabled());

  // Already data: untouched.
  withTransmissions->SetChanged(false);
  // The flag was cleared just before. It would be set again here if the editor wrote the type
  // without looking at it first.
  auto again = Make<TBroadcastEditor>(withTransmissions);
  EXPECT_FALSE(withTransmissions->Changed());
  EXPECT_FALSE(again->TypeBox()->isEnabled());

  // Without transmissions the type is the user's to pick.
  TBroadcast* fresh = session->NewStation()->NewBroadcast();
  auto free = Make<TBroadcastEditor>(fresh);
  EXPECT_TRUE(free->TypeBox()->isEnabled());
  // A new broadcast starts as continuous, entry 0. Having no transmissions, it keeps that type
  // when it is opened.
  EXPECT_EQ(free->TypeBox()->currentIndex(), 0);
  Pick(free->TypeBox(), 1);
  EXPECT_EQ(fresh->BroadcastType(), btData);
  Pick(free->TypeBox(), 0);
  EXPECT_EQ(fresh->BroadcastType(), btContinous);
}

// ---------------------------------------------------------------------------
// Frequency rows

TEST_F(EditorsTest, FrequencyRowsAreAddedRemovedAndReflowed) {
  // Made new so that it has no frequencies, which makes the positions and counts below independent
  // of the seed.
  TBroadcast* broadcast = session->NewStation()->NewBroadcast();
  auto editor = Make<TBroadcastEditor>(broadcast);
  QWidget* rows = editor->FrequencyBox()->widget();
  // activate() applies waiting changes of the layout at once, and Settle lets removed rows be
  // deleted. Positions read before this may be old.
  auto layOut = [&] {
    rows->layout()->activate();
    Settle();
  };
  EXPECT_TRUE(editor->FrequencyEditors().empty());
  EXPECT_EQ(editor->AddFrequencyButton()->text(), "Add frequency");

  editor->AddFrequencyButton()->click();
  layOut();
  ASSERT_EQ(broadcast->FrequencyCount(), 1);
  ASSERT_EQ(editor->FrequencyEditors().size(), 1u);
  TFrequencyEditor* first = editor->FrequencyEditors()[0];
  EXPECT_EQ(first->Frequency(), broadcast->GetFrequency(0));
  EXPECT_EQ(first->y(), 0) << "the first row is at the top";
  // Measured and not written as a number, since the height depends on font and style. The
  // positions below are multiples of it.
  const int rowHeight = first->height();
  EXPECT_EQ(editor->AddFrequencyButton()->y(), rowHeight) << "the button right below";
  EXPECT_GE(first->width(), first->minimumWidth());
  EXPECT_GE(first->minimumWidth(), 349);
  EXPECT_EQ(first->RemoveButton()->width(), first->RemoveButton()->height());
  // The remove button ends exactly at the row's right edge.
  EXPECT_EQ(first->RemoveButton()->x() + first->RemoveButton()->width(), first->width());

  editor->AddFrequencyButton()->click();
  editor->AddFrequencyButton()->click();
  layOut();
  ASSERT_EQ(editor->FrequencyEditors().size(), 3u);
  // Rows lie at 0, one and two row heights, that is, without gaps.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(editor->FrequencyEditors()[static_cast<size_t>(i)]->y(), i * rowHeight);
  // Two rows and the button are seen; the rest scrolls.
  const int buttonHeight = editor->AddFrequencyButton()->height();
  // The box shows two rows, the button and 4 pixels more, whatever the number of rows. With rows
  // of 30 and a button of 25 it would be 60 + 25 + 4 = 89 high, while three rows need more than
  // that.
  EXPECT_EQ(editor->FrequencyBox()->height(), 2 * rowHeight + buttonHeight + 4);
  EXPECT_GT(rows->height(), editor->FrequencyBox()->viewport()->height());

  // The middle one goes: the gap closes.
  TFrequencyEditor* middle = editor->FrequencyEditors()[1];
  // Kept to see that the third frequency moves up to index 1 as the same object.
  TFrequency* last = broadcast->GetFrequency(2);
  // The button belongs to the row it removes, so the row can be deleted only after the click has
  // been handled. layOut runs that pending deletion.
  middle->RemoveButton()->click();
  layOut();
  ASSERT_EQ(broadcast->FrequencyCount(), 2);
  EXPECT_EQ(broadcast->GetFrequency(1), last);
  ASSERT_EQ(editor->FrequencyEditors().size(), 2u);
  // The same widget as before: removing a row leaves the others in place and does not rebuild
  // them.
  EXPECT_EQ(editor->FrequencyEditors()[0], first);
  EXPECT_EQ(editor->FrequencyEditors()[1]->Frequency(), last);
  EXPECT_EQ(editor->FrequencyEditors()[1]->y(), rowHeight);
  EXPECT_EQ(editor->AddFrequencyButton()->y(), 2 * rowHeight);
  // Two rows need the same height as three did, so the box has not shrunk.
  EXPECT_EQ(editor->FrequencyBox()->height(), 2 * rowHeight + buttonHeight + 4);
  EXPECT_EQ(rows->findChildren<TFrequencyEditor*>().size(), 2) << "the row itself is gone";

  // A rebuild (the tab shown again) makes one row per frequency.
  editor->DisableEditor();
  editor->EnableEditor();
  layOut();
  ASSERT_EQ(editor->FrequencyEditors().size(), 2u);
  // Counts the widgets really present. A rebuild that forgot to remove the old rows would give 4.
  EXPECT_EQ(rows->findChildren<TFrequencyEditor*>().size(), 2);
  EXPECT_TRUE(messages.empty());
}

// A frequency has no change flag: an edit of its value or modulation is an
// edit of its broadcast, which then reaches the transaction.
TEST_F(EditorsTest, FrequencyEditsMarkTheBroadcastChanged) {
  TBroadcast* broadcast = BroadcastWithTransmissions();
  auto editor = Make<TBroadcastEditor>(broadcast);
  if (broadcast->Changed()) { // its type was adjusted on opening
    broadcast->SetChanged(false);
    session->Loader().ReloadObject(broadcast);
    editor->RefreshEditor();
  }
  // Both must be clean at the start, as a leftover flag or entry would make the checks below pass
  // by themselves.
  ASSERT_FALSE(broadcast->Changed());
  ASSERT_EQ(session->Transaction().FindUpdateEntry(broadcast), nullptr);
  TFrequencyEditor* row = editor->FrequencyEditors().at(0);
  TFrequency* frequency = broadcast->GetFrequency(0);

  // A single Return commits the number, which then has to show in the frequency and in the
  // broadcast that owns it.
  TypeNumber(row->FrequencyField(), 14230000);
  EXPECT_EQ(frequency->Frequency(), 14230000);
  EXPECT_TRUE(broadcast->Changed());
  EXPECT_NE(session->Transaction().FindUpdateEntry(broadcast), nullptr);

  // Cleared so that the next edit has to set the flag by itself. The entry in the transaction
  // stays.
  broadcast->SetChanged(false);
  const int cw = IndexOfText(row->ModulationBox(), "CW");
  // findText gives -1 for a missing entry, and picking that would clear the box.
  ASSERT_GE(cw, 0);
  Pick(row->ModulationBox(), cw);
  EXPECT_EQ(frequency->Modulation(), "CW");
  EXPECT_TRUE(broadcast->Changed());
  // A modulation the list does not know can be typed.
  broadcast->SetChanged(false);
  // The box is editable, so the text goes into its line edit and is taken over on Return.
  Type(row->ModulationBox()->lineEdit(), "DRM");
  EXPECT_EQ(frequency->Modulation(), "DRM");
  EXPECT_TRUE(broadcast->Changed());
  // Both edits of the same frequency must be in the one document, the typed modulation as an
  // attribute and the number as content.
  EXPECT_THAT(session->Transaction().WriteDocument(), HasSubstr("modulation=\"DRM\">14230000<"));
}

// ---------------------------------------------------------------------------
// Groups

TEST_F(EditorsTest, GroupsAreAddedMovedAndRemovedWithTheClassBoxRule) {
  // A new transmission has no groups, so the class box begins enabled and the class can still be
  // chosen.
  TBroadcast* broadcast = session->NewStation()->NewBroadcast();
  TTransmission* transmission = broadcast->NewTransmission();
  auto editor = Make<TTransmissionEditor>(transmission);
  TLKBoundComboBox* classes = editor->ClassBox();
  TLKBoundComboBox* types = editor->GroupTypeBox();
  EXPECT_TRUE(classes->isEnabled());
  // A class with two tables or more.
  TTransmissionClass* cls = nullptr;
  // Takes the last class that has two tables and is not the one already set, so that picking it is
  // a real change and groups of two kinds can be added.
  for (TTransmissionClass* c : session->TransmissionClasses().Items())
    if (c->TableCount() >= 2 && c != transmission->TransmissionClass()) cls = c;
  ASSERT_NE(cls, nullptr);
  int index = -1;
  // The entry is found by its object, since the order in the box need not be that of the session's
  // list.
  for (int i = 0; i < classes->count(); ++i)
    if (classes->ItemObject(i) == cls) index = i;
  Pick(classes, index);
  EXPECT_EQ(transmission->TransmissionClass(), cls);
  ASSERT_EQ(types->count(), 1 + cls->TableCount());
  EXPECT_EQ(types->itemText(0), "Select group type to add");
  // Entry 0 is the prompt, so each table is one place further down than its number.
  for (int t = 0; t < cls->TableCount(); ++t) {
    EXPECT_EQ(types->itemText(t + 1).toStdString(), cls->GetTable(t)->ToString());
    EXPECT_EQ(types->ItemObject(t + 1), cls->GetTable(t));
  }

  Pick(types, 0); // the prompt adds nothing
  EXPECT_EQ(transmission->GroupCount(), 0);
  // Three groups: tables 1, 2, 1.
  for (int t : {1, 2, 1}) {
    // Picking entry t adds a group of table t - 1: entries 1, 2, 1 give tables 0, 1, 0, so group b
    // is the one of table 1.
    Pick(types, t);
    // Back at the prompt, the same type can be picked again at once.
    EXPECT_EQ(types->currentIndex(), 0) << "back to the prompt";
  }
  Settle();
  ASSERT_EQ(transmission->GroupCount(), 3);
  EXPECT_FALSE(classes->isEnabled());
  ASSERT_EQ(editor->GroupEditors().size(), 3u);
  // Kept as addresses, so that the order below can tell a from c, though both are of the same
  // table.
  TTransmissionGroup* a = transmission->GetGroup(0);
  TTransmissionGroup* b = transmission->GetGroup(1);
  TTransmissionGroup* c = transmission->GetGroup(2);
  EXPECT_EQ(b->ClassTable(), cls->GetTable(1));
  EXPECT_EQ(editor->GroupEditors()[1]->ItemEditors().size(),
            static_cast<size_t>(cls->GetTable(1)->FieldCount()));
  QWidget* rows = editor->GroupBox()->widget();
  auto layOut = [&] {
    rows->layout()->activate();
    Settle();
  };
  // Gives the order of the groups in the transmission and checks on the way that the screen shows
  // the same.
  auto order = [&] {
    std::vector<TTransmissionGroup*> shown;
    // A copy sorted by height on screen. The order in the editor's own list is not relied on,
    // since a row could be moved there and stay where it was in the window.
    std::vector<TTransmissionGroupEditor*> byTop = editor->GroupEditors();
    std::sort(byTop.begin(), byTop.end(), [](auto* x, auto* y) { return x->y() < y->y(); });
    for (auto* e : byTop)
      shown.push_back(e->Group());
    std::vector<TTransmissionGroup*> model;
    for (int i = 0; i < transmission->GroupCount(); ++i)
      model.push_back(transmission->GetGroup(i));
    EXPECT_EQ(shown, model) << "screen and transmission agree";
    return model;
  };
  layOut();
  EXPECT_THAT(order(), ElementsAre(a, b, c));

  // A press of the up or down button in the row at index Row, and the order expected after it.
  struct Move {
    int Row;
    bool Up;
    std::vector<TTransmissionGroup*> After;
  };
  // Each move starts from the result of the one before. After two that change nothing, abc becomes
  // bac (row 0 down), then bca (row 2 up), then cba (row 1 up).
  const std::vector<Move> moves = {
      {0, true, {a, b, c}},  // the first cannot move up
      {2, false, {a, b, c}}, // the last cannot move down
      {0, false, {b, a, c}}, {2, true, {b, c, a}}, {1, true, {c, b, a}},
  };
  for (const Move& m : moves) {
    // Looked up again for each move, because an index means another row once rows have changed
    // places.
    TTransmissionGroupEditor* row = editor->GroupEditors()[static_cast<size_t>(m.Row)];
    QPushButton* button = m.Up ? row->UpButton() : row->DownButton();
    button->click();
    layOut();
    EXPECT_EQ(order(), m.After) << "row " << m.Row << (m.Up ? " up" : " down");
    // The pointer follows the button to the row's new place.
    EXPECT_EQ(QCursor::pos(),
              button->mapToGlobal(QPoint(button->width() / 2, button->height() / 2)));
  }

  // The middle group goes; the rows under it move up.
  TTransmissionGroupEditor* middle = editor->GroupEditors()[1];
  // Noted before the removal; the row of a, which was below, has to end up exactly here.
  const int top = middle->y();
  middle->RemoveButton()->click();
  layOut();
  EXPECT_THAT(order(), ElementsAre(c, a));
  EXPECT_EQ(editor->GroupEditors()[1]->y(), top);
  // Two groups are left, and the class stays fixed as long as there is one.
  EXPECT_FALSE(classes->isEnabled());
  EXPECT_EQ(rows->findChildren<TTransmissionGroupEditor*>().size(), 2);
  // Goes over a copy, because each click takes a row out of the list that GroupEditors gives.
  for (auto* row : std::vector<TTransmissionGroupEditor*>(editor->GroupEditors()))
    row->RemoveButton()->click();
  layOut();
  EXPECT_EQ(transmission->GroupCount(), 0);
  EXPECT_TRUE(editor->GroupEditors().empty());
  EXPECT_TRUE(classes->isEnabled()) << "no group left: the class can change again";
  // With no rows above it, the box for adding a group is at the top.
  EXPECT_EQ(types->y(), 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(EditorsTest, AClassAddedToTheSessionJoinsTheEndOfTheClassBox) {
  TTransmission* transmission = session->NewStation()->NewBroadcast()->NewTransmission();
  auto editor = Make<TTransmissionEditor>(transmission);
  const int before = editor->ClassBox()->count();
  // Noted because a new entry must not change which class is selected.
  const int selected = editor->ClassBox()->currentIndex();
  // Created with new and handed over by the event below. The session owns it afterwards, so the
  // test must not delete it.
  auto* cls = new TTransmissionClass();
  cls->SetID(9999);
  cls->SetDisplayName("Announced later");
  session->OnNodeAdded.Fire(session.get(), cls); // the session takes it
  ASSERT_EQ(editor->ClassBox()->count(), before + 1);
  // The count before the addition is the index of the new last entry.
  EXPECT_EQ(editor->ClassBox()->itemText(before), "Announced later");
  EXPECT_EQ(editor->ClassBox()->ItemObject(before), cls);
  EXPECT_EQ(editor->ClassBox()->currentIndex(), selected);
  // Not while another tab is current.
  editor->DisableEditor();
  auto* other = new TTransmissionClass();
  other->SetID(9998);
  session->OnNodeAdded.Fire(session.get(), other);
  // The disabled editor did not take in the second class, although the session was told of it in
  // the same way.
  EXPECT_EQ(editor->ClassBox()->count(), before + 1);
}

// Items have no change notice of their own: every edit of one is an edit of
// its transmission, which then reaches the transaction.
TEST_F(EditorsTest, EveryItemEditMarksTheTransmissionChanged) {
  TTransmission* transmission = TransmissionWithGroups();
  auto editor = Make<TTransmissionEditor>(transmission);
  // Has to be unchanged at the start, so that the first edit is seen to set the flag.
  ASSERT_FALSE(transmission->Changed());
  TTransmissionItem* item = transmission->GetGroup(0)->GetItem(0);
  TMorvekExtendedStringEditor* itemEditor = editor->GroupEditors()[0]->ItemEditors()[0];
  // No language yet, so checking the foreign box alone has nothing to store, which the second case
  // relies on.
  ASSERT_TRUE(item->Value().ForeignLang().empty());
  struct Case {
    std::string Name;
    std::function<void()> Edit;
    std::function<bool()> Done;
    bool Changes;
  };
  // The order matters: the language and foreign fields can be used only after the box is checked,
  // and the foreign text counts only once there is a language.
  const std::vector<Case> cases = {
      {"plain text", [&] { Type(itemEditor->TextEdit(), "NEWVALUE"); },
       [&] { return item->Value().SimpleValue() == "NEWVALUE"; }, true},
      // Without a language there is no foreign rendering yet.
      {"foreign box", [&] { itemEditor->ForeignCheckBox()->click(); },
       [&] { return itemEditor->ForeignCheckBox()->isChecked(); }, false},
      {"language", [&] { Type(itemEditor->LanguageEdit(), "ru"); },
       [&] { return item->Value().ForeignLang() == "ru"; }, true},
      {"foreign text", [&] { Type(itemEditor->ForeignEdit(), "НОВОЕ"); },
       [&] { return item->Value().ForeignValue() == "НОВОЕ"; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Cleared for each case, so the flag read after the edit is due to that edit alone.
    transmission->SetChanged(false);
    c.Edit();
    EXPECT_TRUE(c.Done());
    EXPECT_EQ(transmission->Changed(), c.Changes);
    // Holds for the foreign box as well, which changes nothing: the entry is there since the first
    // case.
    EXPECT_NE(session->Transaction().FindUpdateEntry(transmission), nullptr);
  }
  // The language becomes an attribute and the foreign text the content, in UTF-8 as typed.
  EXPECT_THAT(session->Transaction().WriteDocument(), HasSubstr("<item lang=\"ru\">НОВОЕ</item>"));
  // The call sign, too.
  transmission->SetChanged(false);
  // The call sign uses the same kind of control but belongs to the transmission itself and not to
  // a group.
  Type(editor->CallsignEditor()->TextEdit(), "NEW-CALL");
  EXPECT_EQ(transmission->SimpleCallsign(), "NEW-CALL");
  EXPECT_TRUE(transmission->Changed());
}

// ---------------------------------------------------------------------------
// The extended-string control

TEST(ExtendedStringEditor, CheckBoxRules) {
  TMorvekExtendedStringEditor editor;
  TExtendedString s;
  int changes = 0;
  // Counts the writes to the string, which tells apart loading the inputs from storing them.
  s.OnChange = [&](TExtendedString*) { ++changes; };

  const std::initializer_list<QWidget*> inputs = {editor.TextEdit(), editor.ForeignCheckBox(),
                                                  editor.LanguageEdit(), editor.ForeignEdit()};
  // Nothing held yet: typing changes nothing.
  QTest::keyClicks(editor.TextEdit(), "typed");
  EXPECT_EQ(TextOf(editor.TextEdit()), "typed");
  editor.SetExtendedString(&s);
  // The control did show the typed text, but with no string held it had nowhere to go. Taking a
  // string loads the inputs from it and stores nothing.
  EXPECT_EQ(s.SimpleValue(), "") << "what was typed before is not taken";
  // Let go again: the inputs are off and empty.
  editor.SetExtendedString(nullptr);
  for (QWidget* w : inputs)
    EXPECT_FALSE(w->isEnabled());
  EXPECT_EQ(TextOf(editor.TextEdit()), "");

  // What the string holds before it is loaded, and whether the box should then be checked.
  struct Load {
    std::string Lang, Foreign;
    bool Checked;
  };
  // The box follows the language and not the text: "ru" checks it, while a foreign text left over
  // without a language leaves it unchecked.
  for (const Load& l : {Load{"ru", "ШЕСТЬ", true}, Load{"", "left over", false}}) {
    SCOPED_TRACE(l.Lang);
    // Let go first, because both rounds use the same string. Setting a string that is already held
    // does nothing, and the second round would show the values of the first.
    editor.SetExtendedString(nullptr);
    s.SetSimpleValue("SIX");
    s.SetForeignLang(l.Lang);
    s.SetForeignValue(l.Foreign);
    // The setters above have called OnChange, so the count starts again just before the load.
    changes = 0;
    editor.SetExtendedString(&s);
    EXPECT_EQ(changes, 0) << "loading writes nothing";
    EXPECT_TRUE(editor.TextEdit()->isEnabled());
    EXPECT_EQ(TextOf(editor.TextEdit()), "SIX");
    EXPECT_EQ(editor.ForeignCheckBox()->isChecked(), l.Checked);
    EXPECT_EQ(editor.LanguageEdit()->isEnabled(), l.Checked);
    EXPECT_EQ(editor.ForeignEdit()->isEnabled(), l.Checked);
    // The leftover text is shown even in the disabled field, so it is not lost from sight.
    EXPECT_EQ(TextOf(editor.ForeignEdit()), l.Foreign);
    editor.ReloadControls();
    EXPECT_EQ(changes, 0);
  }

  // Unchecking empties the foreign parts at once; the texts stay shown.
  s.SetForeignLang("ru");
  s.SetForeignValue("ШЕСТЬ");
  // The values were set directly in the string, and the control is told to read them again.
  editor.ReloadControls();
  ASSERT_TRUE(editor.ForeignCheckBox()->isChecked());
  // Counts the control's own notice, the one its owner hears, as against the string's OnChange
  // counted above.
  int told = 0;
  editor.OnStringChanged = [&] { ++told; };
  editor.ForeignCheckBox()->click();
  EXPECT_EQ(s.ForeignLang(), "");
  EXPECT_EQ(s.ForeignValue(), "");
  EXPECT_EQ(s.SimpleValue(), "SIX");
  EXPECT_FALSE(editor.LanguageEdit()->isEnabled());
  EXPECT_FALSE(editor.ForeignEdit()->isEnabled());
  // Only the string was emptied. The fields still show the texts, so checking the box again can
  // bring them back.
  EXPECT_EQ(TextOf(editor.LanguageEdit()), "ru");
  EXPECT_EQ(TextOf(editor.ForeignEdit()), "ШЕСТЬ");
  // One notice for the click, though language and text were both emptied.
  EXPECT_EQ(told, 1);

  // Checked with an empty language: still no foreign rendering.
  editor.LanguageEdit()->clear();
  editor.ForeignCheckBox()->click();
  EXPECT_TRUE(editor.LanguageEdit()->isEnabled());
  EXPECT_EQ(s.ForeignLang(), "");
  // The text goes back into the string when the box is checked, while the language stays empty as
  // its field is.
  EXPECT_EQ(s.ForeignValue(), "ШЕСТЬ");
  // Reading the string again takes the box from the language, which is empty, and so unchecks it.
  editor.ReloadControls();
  EXPECT_FALSE(editor.ForeignCheckBox()->isChecked());

  // The string held already: neither stored nor reloaded.
  s.SetSimpleValue("changed outside");
  // Counted from here, to show that taking the held string again writes nothing.
  changes = 0;
  editor.SetExtendedString(&s);
  // The field keeps its old text and the string its new one: neither side is copied to the other.
  EXPECT_EQ(TextOf(editor.TextEdit()), "SIX");
  EXPECT_EQ(s.SimpleValue(), "changed outside");
  EXPECT_EQ(changes, 0);
  // Another string: the inputs go into the one held, then the new one shows.
  TExtendedString other;
  other.SetSimpleValue("OTHER");
  editor.SetExtendedString(&other);
  // Changing to another string stores the inputs first. "SIX", still in the field, therefore
  // overwrites "changed outside".
  EXPECT_EQ(s.SimpleValue(), "SIX");
  EXPECT_EQ(TextOf(editor.TextEdit()), "OTHER");

  // The caption and the text on the first row; box, language and foreign
  // text on the second, under the text.
  editor.SetCaption("Codeword");
  EXPECT_EQ(editor.Caption(), "Codeword");
  EXPECT_EQ(editor.TextEdit()->accessibleName(), "Codeword");
  editor.resize(250, editor.sizeHint().height());
  editor.show();
  // Positions are set when the layout runs, so it is run here before they are compared.
  editor.layout()->activate();
  EXPECT_LT(editor.CaptionLabel()->x() + editor.CaptionLabel()->width(), editor.TextEdit()->x());
  EXPECT_EQ(editor.ForeignCheckBox()->x(), editor.TextEdit()->x());
  EXPECT_GE(editor.ForeignCheckBox()->y(), editor.TextEdit()->y() + editor.TextEdit()->height());
  EXPECT_LE(editor.ForeignCheckBox()->x() + editor.ForeignCheckBox()->width(),
            editor.LanguageEdit()->x());
  EXPECT_LT(editor.LanguageEdit()->x() + editor.LanguageEdit()->width(), editor.ForeignEdit()->x());
  // The foreign field takes the rest of the second row, up to the control's right edge.
  EXPECT_EQ(editor.ForeignEdit()->x() + editor.ForeignEdit()->width(), editor.width());
  EXPECT_EQ(editor.LanguageEdit()->y(), editor.ForeignEdit()->y());
}

// ---------------------------------------------------------------------------
// Timestamps

TEST(UnixTimeText, EveryFormattedTimeReadsBackToItsValue) {
  // Chosen around places where date code tends to fail: both sides of 1970, the 32-bit limit, a
  // leap day, the change to year 0, the first five-digit year and both ends of the 64-bit range.
  const std::vector<int64_t> values = {
      0,          1000000000,        -1,           951782400,    2147483647,   2147483648,
      4102444800, -2208988800,       -62135596800, -62135596801, 253402300800, INT64_MAX,
      INT64_MIN,  INT64_MAX - 86399, INT64_MIN + 1};
  for (int64_t v : values) {
    const std::string text = MorvekFormatUnixTime(v);
    // Begins as 0, which is also one of the values, so the result of the parse is checked as well
    // as the number.
    int64_t back = 0;
    EXPECT_TRUE(MorvekParseUnixTime(text, back)) << text;
    EXPECT_EQ(back, v) << text;
  }
  // A walk over many days and times of day.
  for (int64_t v = -400LL * 366 * 86400; v < 400LL * 366 * 86400; v += 86400 * 7 + 3599) {
    // Each step is 7 days and 3599 seconds, so the time of day moves on by a second less than an
    // hour. The walk covers 146400 days on each side of 1970.
    int64_t back = 0;
    // ASSERT and not EXPECT, as one fault would otherwise be reported for very many of the more
    // than 40000 steps.
    ASSERT_TRUE(MorvekParseUnixTime(MorvekFormatUnixTime(v), back)) << v;
    ASSERT_EQ(back, v);
  }
}

TEST(UnixTimeText, OtherTextIsRefused) {
  // Blanks around the text and " UTC" after it are accepted. The last entry is one second before
  // year 0, so the year before 0000 is written -0001.
  const std::vector<std::pair<std::string, int64_t>> accepted = {
      {"2001-09-09T01:46:40", 1000000000},
      {"2001-09-09T01:46:40 UTC", 1000000000},
      {"  2001-09-09T01:46:40 ", 1000000000},
      {"1970-01-01T00:00:00", 0},
      {"2000-02-29T00:00:00", 951782400},
      {"-0001-12-31T23:59:59", -62167219201},
  };
  for (auto& [text, value] : accepted) {
    int64_t v = 0;
    EXPECT_TRUE(MorvekParseUnixTime(text, v)) << text;
    EXPECT_EQ(v, value) << text;
  }
  // Covers wrong separators, missing digits, fields out of range and false leap days: 1900 is no
  // leap year while 2000, accepted above, is. The last two are well formed, but their seconds do
  // not fit into 64 bits.
  const std::vector<std::string> refused = {
      "",
      "2001-09-09 01:46:40",
      "2001-09-09t01:46:40",
      "2001-09-09T01:46",
      "2001-09-09T01:46:40Z",
      "2001-09-09T01:46:40.5",
      "01-09-09T01:46:40",
      "2001-9-09T01:46:40",
      "2001-02-29T00:00:00",
      "1900-02-29T00:00:00",
      "2001-13-01T00:00:00",
      "2001-00-01T00:00:00",
      "2001-01-00T00:00:00",
      "2001-04-31T00:00:00",
      "2001-01-01T24:00:00",
      "2001-01-01T00:60:00",
      "2001-01-01T00:00:60",
      "+2001-01-01T00:00:00",
      "abc",
      "292277026597-01-01T00:00:00",
      "-292277026597-01-01T00:00:00",
  };
  for (const std::string& text : refused) {
    // A start value that none of the texts stand for. It must still be there after a refusal, as
    // the parser sets its result only when it succeeds.
    int64_t v = 42;
    EXPECT_FALSE(MorvekParseUnixTime(text, v)) << text;
    EXPECT_EQ(v, 42) << text;
  }
}

// A value a field refuses: the message is shown, the object keeps its value
// and the field keeps the refused text (marked) until a valid one.
TEST_F(EditorsTest, RefusedValuesInBoundFieldsChangeNothing) {
  TBroadcast* broadcast = BroadcastWithTransmissions();
  TTransmission* transmission = TransmissionWithGroups();
  auto broadcastEditor = Make<TBroadcastEditor>(broadcast);
  auto transmissionEditor = Make<TTransmissionEditor>(transmission);
  // Opening the broadcast's editor may already have changed its type, so both flags are cleared
  // once the editors exist.
  broadcast->SetChanged(false);
  transmission->SetChanged(false);
  struct Case {
    std::string Name;
    TMorvekDateTimeEditor* Field;
    TMorvekObject* Object;
    std::function<int64_t()> Value;
  };
  // The three time fields are of one control class, and the value is read through a function
  // because each belongs to another property.
  const std::vector<Case> cases = {
      {"start", broadcastEditor->StartEditor(), broadcast,
       [&] { return broadcast->BroadcastStart(); }},
      {"end", broadcastEditor->EndEditor(), broadcast, [&] { return broadcast->BroadcastEnd(); }},
      {"timestamp", transmissionEditor->TimestampEditor(), transmission,
       [&] { return transmission->Timestamp(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Object->SetChanged(false);
    // Differs for each field; the refused texts are to leave exactly this value.
    const int64_t before = c.Value();
    // A blank in place of the "T", a word and nothing at all. Even an empty field is refused and
    // not read as time 0.
    for (const char* bad : {"2001-09-09 01:46:40", "tomorrow", ""}) {
      messages.clear();
      Type(c.Field, bad);
      ASSERT_EQ(messages.size(), 1u) << bad;
      EXPECT_EQ(messages[0], LKFormat("Invalid morvek datetime: '%s'.", bad));
      EXPECT_EQ(c.Value(), before);
      // The text stays so that the user can correct it instead of typing it anew.
      EXPECT_EQ(TextOf(c.Field), bad);
      EXPECT_TRUE(c.Field->MarkedRefused());
      EXPECT_FALSE(c.Object->Changed());
    }
    messages.clear();
    // The first valid text after the refused ones is stored without a message.
    Type(c.Field, "2001-09-09T01:46:40");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(c.Value(), 1000000000);
    EXPECT_TRUE(c.Object->Changed());
    // After 2038, and before 1970.
    Type(c.Field, "2100-01-01T00:00:00");
    EXPECT_EQ(c.Value(), 4102444800LL);
    Type(c.Field, "1969-12-31T23:59:59");
    // One second before 1970 is -1, an ordinary value and not a sign of an error.
    EXPECT_EQ(c.Value(), -1);
    EXPECT_EQ(TextOf(c.Field), "1969-12-31T23:59:59");
  }
  // An end of 0 shows as such (only the table calls it "undefined").
  broadcast->SetBroadcastEnd(0);
  // A time of 0 is a time like any other here. Whether the end is undefined is a separate setting.
  EXPECT_EQ(TextOf(broadcastEditor->EndEditor()), "1970-01-01T00:00:00");
  // An undefined end has no time to show: the disabled field is empty, and
  // shows the time again once the end is defined.
  broadcast->SetBroadcastEnd(1000000000);
  for (bool undefined : {true, false, true}) {
    SCOPED_TRACE(undefined);
    // Clicks only when the box is not yet as wanted, since a click turns it over and its first
    // state comes from the seed.
    if (broadcastEditor->UndefinedEndBox()->isChecked() != undefined)
      broadcastEditor->UndefinedEndBox()->click();
    EXPECT_EQ(broadcast->BroadcastEndUndefined(), undefined);
    EXPECT_EQ(broadcastEditor->EndEditor()->isEnabled(), !undefined);
    EXPECT_EQ(TextOf(broadcastEditor->EndEditor()), undefined ? "" : "2001-09-09T01:46:40");
    // Reads as: when the end is undefined there is no placeholder either, so the disabled field is
    // really blank.
    EXPECT_TRUE(broadcastEditor->EndEditor()->placeholderText().isEmpty() || !undefined);
  }
  EXPECT_EQ(broadcast->BroadcastEnd(), 1000000000) << "emptied on screen, kept in the object";
}

TEST(DateTimeEditor, LeavingAnUntouchedFieldChangesNothing) {
  // Needs no session and no server, since the control works on the object it is linked to.
  TLKOwned<TBroadcast> broadcast = LKMake<TBroadcast>();
  broadcast->SetBroadcastStart(1000000000);
  broadcast->SetChanged(false);
  // The name tells the control which property of the linked object to show and store.
  TMorvekDateTimeEditor edit("BroadcastStart");
  edit.SetLinkedObject(broadcast.get());
  EXPECT_EQ(TextOf(&edit), "2001-09-09T01:46:40");
  // Sent by hand, as a line edit does when the focus leaves it, here without a key having been
  // pressed.
  Q_EMIT edit.editingFinished();
  EXPECT_FALSE(broadcast->Changed());
  EXPECT_TRUE(edit.IsValidText());
  EXPECT_EQ(edit.ParseText(), 1000000000);
  // The same time typed another way is no change either.
  edit.setText(" 2001-09-09T01:46:40 ");
  // setText has cleared the flag, so it is set again to make the text count as typed.
  edit.setModified(true);
  Q_EMIT edit.editingFinished();
  // The text was read and gave the same 1000000000, so nothing was written although the field was
  // modified.
  EXPECT_FALSE(broadcast->Changed());
  // The blanks are gone: the field shows the value in its usual form again.
  EXPECT_EQ(TextOf(&edit), "2001-09-09T01:46:40");
}

// ---------------------------------------------------------------------------
// The registry

TEST(MorvekEditorRegistry, EachObjectClassFindsItsEditorInTheGivenOrder) {
  // Called here as well, so that the test does not depend on the registration done in main.
  RegisterMorvekEditors();
  RegisterMorvekEditors(); // once per process, however often called
  TLKOwned<TStation> station = LKMake<TStation>();
  TLKOwned<TBroadcast> broadcast = LKMake<TBroadcast>();
  TLKOwned<TTransmission> transmission = LKMake<TTransmission>();
  TLKOwned<TFrequency> frequency = LKMake<TFrequency>();
  EXPECT_EQ(FindEditor(station.get()), TStationEditor::StaticEditorClass());
  EXPECT_EQ(FindEditor(broadcast.get()), TBroadcastEditor::StaticEditorClass());
  EXPECT_EQ(FindEditor(transmission.get()), TTransmissionEditor::StaticEditorClass());
  // Frequencies have an editor class but it is not registered: they are edited as rows inside the
  // broadcast's editor and never in a tab of their own.
  EXPECT_EQ(FindEditor(frequency.get()), nullptr);
  std::vector<std::string> order;
  EnumerateEditors(
      [&](const TLKEditorClass* c) {
        // Keeps only the editors derived from the common base, so others in the registry would not
        // disturb the comparison.
        if (c->InheritsFrom(TMorvekEditor::StaticEditorClass())) order.push_back(c->Name);
      },
      false);
  // Compared as a whole, so an editor registered twice, left out or in another place would fail
  // here.
  EXPECT_EQ(order, (std::vector<std::string>{"TTransmissionEditor", "TStationEditor",
                                             "TBroadcastEditor"}));
}

} // namespace
