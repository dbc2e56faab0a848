// The station, broadcast and transmission editors over several objects: one
// value where all agree, "(several values)" where they differ; a value
// typed or picked is set on all as one undo step, a refusal by any of them
// leaves all as they were, and what belongs to one object only is hidden.
#include "editors/BroadcastEditor.h"
#include "editors/StationEditor.h"
#include "editors/TransmissionEditor.h"
#include "framework/widgets/LKObjectSelection.h"
#include "session/ObjectState.h"
#include "session/SetOnAll.h"
#include "tests/editors/EditorHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Two fixtures each gather three objects of a kind from the harness's session. A test puts them in
// a TLKObjectSelection, opens an editor on it, and works the widgets with simulated keys, clicks
// and picks. It then compares three things: what the fields show, what the objects hold and how
// many undo steps were recorded. Settle comes between an act and its check, and undo counts are
// read from a known start: a cleared history, a count noted just before, or the single step the
// station fixture leaves behind.
class SelectionEditorTest : public TEditorHarness {
protected:
  void SetUp() override {
    TEditorHarness::SetUp();
    EndStepsAsTheWindowDoes();
    for (TStation* s : session->Stations().Items())
      if (stations.size() < 3) stations.push_back(s);
    // The loop takes at most three, so this fails only when the session has fewer. A fatal failure
    // in SetUp keeps the test body from running, and the bodies index stations 0 to 2 without a
    // check.
    ASSERT_EQ(stations.size(), 3u);
    // Their own locations, one nickname: one step.
    const char* locations[] = {"Oslo", "Riga", "Kyiv"};
    // There is no Settle between these six setter calls. The refusal test expects exactly one undo
    // step from the set-up and undoes it to get back to the stations as loaded.
    for (int i = 0; i < 3; ++i) {
      stations[i]->SetLocation(locations[i]);
      stations[i]->SetNickname("Same");
    }
    // A vector of TStation pointers does not convert to one of base pointers, so the selection
    // gets its own list, in the same order.
    for (TStation* st : stations)
      objects.push_back(st);
    Settle();
    selection = std::make_unique<TLKObjectSelection>(objects);
  }

  // Selecting all first makes the typed text replace the old value instead of being added to it;
  // Return then commits it. In a field that shows only its placeholder there is nothing to select,
  // and the text simply goes in.
  void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
  }
  // The states come in the order of stations, so entry i before and after an edit is the same
  // station.
  std::vector<TObjectState> States() const {
    std::vector<TObjectState> out;
    for (TStation* s : stations)
      out.push_back(CaptureState(s));
    return out;
  }

  // These are plain pointers to objects of the session and are not deleted here. Deleting a
  // station does not take it out of this vector, so a test that does so must not use its entry
  // afterwards.
  std::vector<TStation*> stations;
  std::vector<TLKBaseObject*> objects;
  std::unique_ptr<TLKObjectSelection> selection;
};

// Rows: Enigma ID, Morvek ID, Nickname, Description, Location, Status.
constexpr int NicknameRow = 2, LocationRow = 4;

TEST_F(SelectionEditorTest, AgreeingValuesShowDifferingOnesSayThatTheyDiffer) {
  session->History().Clear();
  TStationEditor* editor = Open<TStationEditor>(selection.get());
  EXPECT_TRUE(editor->EditsSelection());
  // The set-up gave all three one nickname and each its own location, so one editor shows both
  // cases. The differing field has an empty text and says so only in its placeholder, which is not
  // a value that could be stored.
  EXPECT_EQ(editor->Edit(NicknameRow)->text(), "Same");
  EXPECT_EQ(editor->Edit(LocationRow)->text(), "");
  EXPECT_EQ(editor->Edit(LocationRow)->placeholderText(), TLKBoundControl::SeveralValuesText());
  EXPECT_NE(editor->Edit(NicknameRow)->placeholderText(), TLKBoundControl::SeveralValuesText());
  // Leaving the field of several values stores nothing.
  editor->Edit(LocationRow)->setFocus();
  // Both ways of committing are tried: the focus leaves the field, then Return is sent straight to
  // it. If the empty text were taken as input, "Riga" would be lost and an undo step would appear.
  editor->Edit(NicknameRow)->setFocus();
  QTest::keyClick(editor->Edit(LocationRow), Qt::Key_Return);
  Settle();
  EXPECT_EQ(stations[1]->Location(), "Riga");
  EXPECT_EQ(session->History().UndoCount(), 0u);
  EXPECT_TRUE(messages.empty());
}

TEST_F(SelectionEditorTest, AValueTypedIsSetOnAllAsOneStepAndUndoGivesEachItsOwnBack) {
  session->History().Clear();
  TStationEditor* editor = Open<TStationEditor>(selection.get());
  // The set-up has already edited these same stations, so giving them another value must not make
  // the transaction longer.
  const size_t entries = session->Transaction().size();
  Type(editor->Edit(LocationRow), "Bergen");
  for (TStation* s : stations)
    EXPECT_EQ(s->Location(), "Bergen");
  EXPECT_EQ(editor->Edit(LocationRow)->text(), "Bergen");
  EXPECT_EQ(session->History().UndoCount(), 1u);
  EXPECT_EQ(session->Transaction().size(), entries);
  // One undo has to bring back three different values, so the step must hold an old value for each
  // station and not one for the whole selection. The open editor must follow and show its
  // placeholder again.
  session->History().Undo();
  Settle();
  EXPECT_EQ(stations[0]->Location(), "Oslo");
  EXPECT_EQ(stations[1]->Location(), "Riga");
  EXPECT_EQ(stations[2]->Location(), "Kyiv");
  EXPECT_EQ(editor->Edit(LocationRow)->placeholderText(), TLKBoundControl::SeveralValuesText());
  session->History().Redo();
  Settle();
  for (TStation* s : stations)
    EXPECT_EQ(s->Location(), "Bergen");
  EXPECT_TRUE(messages.empty());
}

TEST_F(SelectionEditorTest, ARefusalByAnyStationLeavesAllAsTheyWereAndIsToldOnce) {
  // Stations as the server sent them, and one with an edit of its own.
  ASSERT_EQ(session->History().UndoCount(), 1u);
  // This takes back the set-up's locations and nicknames. The status edit that follows gives
  // station 0 a change of its own, so a rollback that merely reset every station would be noticed.
  session->History().Undo();
  stations[0]->SetStatus("watched");
  Settle();
  // The status edit must not count: from here on, any undo step would come from a refused edit.
  session->History().Clear();
  const std::vector<TObjectState> before = States();
  const size_t entries = session->Transaction().size();
  // Each station refuses in turn, so the result cannot depend on how many others had taken the
  // value before the refusal.
  for (size_t refusing = 0; refusing < stations.size(); ++refusing) {
    SCOPED_TRACE(refusing);
    messages.clear();
    TStationEditor* editor = Open<TStationEditor>(selection.get());
    // A refusal after the station has taken the value, as a setter that
    // checks late would raise.
    TLKSubscription refuse = stations[refusing]->OnChange.Add([](TLKBaseEditable*) {
      throw std::runtime_error("Not here.");
    });
    Type(editor->Edit(LocationRow), "Bergen");
    // The listener must be gone before the next pass, or this station would refuse as well as the
    // one whose turn it is.
    refuse.Reset();
    Settle();
    const std::vector<TObjectState> after = States();
    for (size_t i = 0; i < stations.size(); ++i) {
      // Values may be unset, so it is tested before it is dereferenced, and an unset one compares
      // equal to an empty set. The contents are compared, not the addresses.
      EXPECT_EQ(after[i].Values ? *after[i].Values : TLKValues{},
                before[i].Values ? *before[i].Values : TLKValues{});
      // The values alone are not enough: station 0 must still count as changed by its status edit,
      // and the others must not have become changed.
      EXPECT_EQ(after[i].Changed, before[i].Changed);
    }
    EXPECT_EQ(session->Transaction().size(), entries);
    EXPECT_EQ(session->History().UndoCount(), 0u);
    // Comparing the whole list checks the wording and the count together. Messages were cleared at
    // the start of the pass, so a second report for another station would fail here.
    EXPECT_EQ(messages, std::vector<std::string>{"Not here."});
    EXPECT_EQ(editor->Edit(LocationRow)->placeholderText(), TLKBoundControl::SeveralValuesText());
  }
}

TEST_F(SelectionEditorTest, ADestroyedStationLeavesTheSelectionAndItsFields) {
  TStationEditor* editor = Open<TStationEditor>(selection.get());
  // The station goes while the editor is open on it. The selection and the field's linked objects
  // must both drop it, or the value typed below would be set on a destroyed object.
  stations[1]->Delete();
  Settle();
  EXPECT_EQ(selection->Count(), 2u);
  EXPECT_EQ(selection->ToString(), "2 stations");
  EXPECT_EQ(editor->Edit(LocationRow)->LinkedObjects(),
            (std::vector<TLKBaseObject*>{stations[0], stations[2]}));
  Type(editor->Edit(LocationRow), "Bergen");
  EXPECT_EQ(stations[0]->Location() + stations[2]->Location(), "BergenBergen");
}

// ---------------------------------------------------------------------------
// Broadcasts and transmissions

const std::string Several = TLKBoundControl::SeveralValuesText().toStdString();

// What a field shows, as a user reads it: its text, its check state or the
// entry picked; Several where it says the objects differ.
std::string Shown(QWidget* w) {
  const QString several = TLKBoundControl::SeveralValuesText();
  // The partly checked state has to be asked for first, because isChecked() is also true for it in
  // Qt.
  if (auto* box = qobject_cast<QCheckBox*>(w))
    return box->checkState() == Qt::PartiallyChecked ? Several
           : box->isChecked()                       ? "checked"
                                                    : "unchecked";
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // An index of -1 means that no entry is current. Only the placeholder then tells differing
    // objects from a box that merely has nothing picked.
    if (combo->currentIndex() >= 0) return combo->currentText().toStdString();
    return combo->placeholderText() == several ? Several : "(nothing picked)";
  }
  // Both conditions are needed: a text that is empty on all the objects also leaves the field
  // blank, but without the placeholder, and is returned as an empty string. The date and time
  // fields are line edits too and are read here.
  if (auto* edit = qobject_cast<QLineEdit*>(w))
    return edit->text().isEmpty() && edit->placeholderText() == several
               ? Several
               : edit->text().toStdString();
  if (auto* memo = qobject_cast<QTextEdit*>(w))
    return memo->toPlainText().isEmpty() && memo->placeholderText() == several
               ? Several
               : memo->toPlainText().toStdString();
  // No expected value has this text, so a field of another kind fails the comparison instead of
  // passing unnoticed.
  return "(unknown kind of field)";
}

// Two agree and the third differs: a comparison of neighbours only, or of
// the first two, would miss it.
constexpr int Agreeing[] = {0, 0, 0};
// Entry i is the value number given to object i, so the arrays need as many entries as the fixture
// gathers objects.
constexpr int Differing[] = {0, 0, 1};

// Gathers three broadcasts without transmissions, three transmissions and all the transmission
// classes. It edits nothing, so the objects keep the values they were loaded with, and several
// tests rely on those values differing.
class KindSelectionTest : public TEditorHarness {
protected:
  void SetUp() override {
    TEditorHarness::SetUp();
    EndStepsAsTheWindowDoes();
    // The order matters: the broadcasts of every station are loaded first, then the transmissions
    // of every broadcast, and only then is TransmissionCount used to choose.
    for (TStation* st : session->Stations().Items())
      st->LoadBroadcasts();
    for (TBroadcast* b : session->Broadcasts().Items())
      b->LoadTransmissions();
    // Three without transmissions, whose type is free to pick.
    for (TBroadcast* b : session->Broadcasts().Items())
      if (b->TransmissionCount() == 0 && broadcasts.size() < 3) broadcasts.push_back(b);
    ASSERT_EQ(broadcasts.size(), 3u);
    for (TTransmission* t : session->Transmissions().Items())
      if (transmissions.size() < 3) transmissions.push_back(t);
    ASSERT_EQ(transmissions.size(), 3u);
    for (TTransmissionClass* c : session->TransmissionClasses().Items())
      classes.push_back(c);
    // The tests use classes 0 and 1 as two different values.
    ASSERT_GE(classes.size(), 2u);
    Settle();
    session->History().Clear();
  }

  // The range constructor converts each pointer to the base type, which a vector as a whole does
  // not do.
  template <class T> static std::vector<TLKBaseObject*> Objects(const std::vector<T*>& of) {
    return std::vector<TLKBaseObject*>(of.begin(), of.end());
  }
  // Reads the property by its name, so one helper serves every field and kind of object. The
  // result of FindProp is dereferenced unchecked: the name must be that of an existing property.
  template <class T>
  static std::vector<TLKVariant> Values(const std::vector<T*>& of, const std::string& name) {
    std::vector<TLKVariant> out;
    for (T* obj : of)
      out.push_back(GetVariantProp(*obj, *obj->ClassType()->FindProp(name)));
    return out;
  }
  // Sets a value on all of them through the editor (action); it is one
  // step, and undo gives each its own value back.
  template <class T>
  void ExpectOneStepForAll(const std::vector<T*>& of, const std::string& name,
                           const std::function<void()>& action, const TLKVariant& expected) {
    const std::vector<TLKVariant> before = Values(of, name);
    // With equal values at the start, the undo check could not tell whether each object got its
    // own value back. This ends only the helper, not the test that called it.
    ASSERT_NE(before, std::vector<TLKVariant>(of.size(), before.front()))
        << "the fixture's values differ";
    // The count is relative, so one test can call this helper several times in a row.
    const size_t steps = session->History().UndoCount();
    action();
    Settle();
    EXPECT_EQ(Values(of, name), std::vector<TLKVariant>(of.size(), expected));
    EXPECT_EQ(session->History().UndoCount(), steps + 1);
    session->History().Undo();
    Settle();
    EXPECT_EQ(Values(of, name), before);
    // The redo leaves the new value in place and one more step in the history. Callers rely on
    // that when they check the field afterwards or undo once more.
    session->History().Redo();
    Settle();
    EXPECT_EQ(Values(of, name), std::vector<TLKVariant>(of.size(), expected));
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(messages.empty()) << messages.front();
  }

  // Unlike Type in the other fixture, this does not settle; ExpectOneStepForAll does so after the
  // action.
  void TypeTime(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // Qt emits activated only for a pick by the user, not for setCurrentIndex, so it is emitted here
  // by hand.
  static void Pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
  }

  std::vector<TBroadcast*> broadcasts;
  std::vector<TTransmission*> transmissions;
  std::vector<TTransmissionClass*> classes;
};

TEST_F(KindSelectionTest, BroadcastFieldsShowTheValueWhereAllAgreeAndSaySoWhereTheyDiffer) {
  struct TCase {
    const char* Name;
    std::function<QWidget*(TBroadcastEditor*)> Field;
    std::function<void(TBroadcast*, int)> Give;
    std::string Agreed; // what the field shows for value 0 on all
  };
  // Give receives 0 or 1. For the start, 0 is 1700000000, shown as 2023-11-14T22:13:20, and 1 is
  // 86400 seconds later, the same time on the next day. The type and confirmed fields have two
  // rows each, so that either value is tried as the agreed one.
  const TCase cases[] = {
      {"start", [](TBroadcastEditor* e) { return e->StartEditor(); },
       [](TBroadcast* b, int v) { b->SetBroadcastStart(1700000000 + v * 86400); },
       "2023-11-14T22:13:20"},
      {"end", [](TBroadcastEditor* e) { return e->EndEditor(); },
       [](TBroadcast* b, int v) {
         // Some of these broadcasts are loaded without an end. The flag is cleared first so that
         // all three have one and only the end times can differ.
         b->SetBroadcastEndUndefined(false);
         // 1700003600 is one hour after the start value above, hence 23:13:20. Value 1 ends a
         // minute later, at 23:14:20.
         b->SetBroadcastEnd(1700003600 + v * 60);
       },
       "2023-11-14T23:13:20"},
      {"undefined end", [](TBroadcastEditor* e) { return e->UndefinedEndBox(); },
       [](TBroadcast* b, int v) { b->SetBroadcastEndUndefined(v == 0); }, "checked"},
      {"type", [](TBroadcastEditor* e) { return e->TypeBox(); },
       [](TBroadcast* b, int v) { b->SetBroadcastType(v == 0 ? btData : btContinous); }, "Data"},
      {"type continous", [](TBroadcastEditor* e) { return e->TypeBox(); },
       [](TBroadcast* b, int v) { b->SetBroadcastType(v == 0 ? btContinous : btData); },
       "Continuous"},
      {"confirmed", [](TBroadcastEditor* e) { return e->ConfirmedBox(); },
       [](TBroadcast* b, int v) { b->SetConfirmed(v == 0); }, "checked"},
      {"not confirmed", [](TBroadcastEditor* e) { return e->ConfirmedBox(); },
       [](TBroadcast* b, int v) { b->SetConfirmed(v != 0); }, "unchecked"},
  };
  // Nothing is undone between the passes, so values from earlier cases stay on the broadcasts. A
  // case must itself set whatever its field depends on.
  for (const TCase& c : cases)
    for (const int* pattern : {Agreeing, Differing}) {
      // This compares addresses, not contents: pattern points to the first entry of one of the two
      // arrays.
      SCOPED_TRACE(std::string(c.Name) + (pattern == Agreeing ? ", agreeing" : ", differing"));
      for (size_t i = 0; i < broadcasts.size(); ++i)
        c.Give(broadcasts[i], pattern[i]);
      Settle();
      // Declared before the editor so that it is destroyed after it; the editor works on this
      // selection by pointer.
      TLKObjectSelection selection(Objects(broadcasts));
      auto editor = Make<TBroadcastEditor>(&selection);
      EXPECT_EQ(Shown(c.Field(editor.get())), pattern == Agreeing ? c.Agreed : Several);
      // A field that shows the objects differ, left untouched, stores nothing.
      const size_t steps = session->History().UndoCount();
      c.Field(editor.get())->setFocus();
      editor->ConfirmedBox()->setFocus();
      Settle();
      EXPECT_EQ(session->History().UndoCount(), steps);
    }
  EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(KindSelectionTest, ATimeTypeOrCheckSetOnThreeBroadcastsIsOneStepAndUndoGivesEachItsOwn) {
  // As the server has them: start, type, confirmed and undefined end differ
  // among the three.
  TLKObjectSelection selection(Objects(broadcasts));
  TBroadcastEditor* editor = Open<TBroadcastEditor>(&selection);
  // These broadcasts were chosen for having no transmissions; otherwise the type could not be
  // picked.
  ASSERT_TRUE(editor->TypeBox()->isEnabled());
  ASSERT_EQ(Shown(editor->UndefinedEndBox()), Several);
  EXPECT_FALSE(editor->EndEditor()->isEnabled()) << "some of them have no end";
  ExpectOneStepForAll(
      broadcasts, "BroadcastStart",
      [&] { TypeTime(editor->StartEditor(), "2030-01-01T00:00:00"); }, TLKVariant(int64_t(1893456000)));
  EXPECT_EQ(Shown(editor->StartEditor()), "2030-01-01T00:00:00");
  ExpectOneStepForAll(
      broadcasts, "BroadcastType", [&] { Pick(editor->TypeBox(), 0); },
      TLKVariant(static_cast<int64_t>(btContinous)));
  EXPECT_EQ(Shown(editor->TypeBox()), "Continuous");
  // The box starts partly checked, and in Qt a click takes it from there to checked. That is why
  // true is expected for all three.
  ExpectOneStepForAll(
      broadcasts, "Confirmed", [&] { editor->ConfirmedBox()->click(); }, TLKVariant(true));
  EXPECT_EQ(Shown(editor->ConfirmedBox()), "checked");
  ExpectOneStepForAll(
      broadcasts, "BroadcastEndUndefined", [&] { editor->UndefinedEndBox()->click(); },
      TLKVariant(true));
  EXPECT_FALSE(editor->EndEditor()->isEnabled());
  // The helper ended with a redo, so this one undo brings back the mixed flags. The end field
  // stays disabled, since some of the broadcasts again have no end.
  session->History().Undo();
  Settle();
  EXPECT_EQ(Shown(editor->UndefinedEndBox()), Several);
  EXPECT_FALSE(editor->EndEditor()->isEnabled());

  // Once each has an end, their ends differ and one typed is set on all.
  for (TBroadcast* b : broadcasts)
    b->SetBroadcastEndUndefined(false);
  // Settling here keeps these three edits out of the step that the helper counts for the typed
  // end.
  Settle();
  EXPECT_EQ(Shown(editor->UndefinedEndBox()), "unchecked");
  ASSERT_TRUE(editor->EndEditor()->isEnabled());
  EXPECT_EQ(Shown(editor->EndEditor()), Several);
  ExpectOneStepForAll(
      broadcasts, "BroadcastEnd",
      [&] { TypeTime(editor->EndEditor(), "2030-01-01T01:00:00"); }, TLKVariant(int64_t(1893459600)));
}

TEST_F(KindSelectionTest, TransmissionFieldsShowTheValueWhereAllAgreeAndSaySoWhereTheyDiffer) {
  struct TCase {
    const char* Name;
    std::function<QWidget*(TTransmissionEditor*)> Field;
    std::function<void(TTransmission*, int)> Give;
    std::string Agreed;
  };
  // The name comes from the session's data, so the expected text is read from the class and not
  // written out.
  const std::string firstClass = classes[0]->ToString();
  // The two timestamps are one second apart, 22:13:20 and 22:13:21, so the smallest difference the
  // field can show must already count as differing.
  const TCase cases[] = {
      {"timestamp", [](TTransmissionEditor* e) { return e->TimestampEditor(); },
       [](TTransmission* t, int v) { t->SetTimestamp(1700000000 + v); }, "2023-11-14T22:13:20"},
      {"recording url", [](TTransmissionEditor* e) { return e->RecordingURLEdit(); },
       [](TTransmission* t, int v) { t->SetRecordingURL(v == 0 ? "https://r.example/a" : "x"); },
       "https://r.example/a"},
      {"remarks", [](TTransmissionEditor* e) { return e->RemarksEdit(); },
       [](TTransmission* t, int v) { t->SetRemarks(v == 0 ? "Faint." : "Loud."); }, "Faint."},
      {"class", [](TTransmissionEditor* e) { return e->ClassBox(); },
       [this](TTransmission* t, int v) { t->SetTransmissionClass(classes[static_cast<size_t>(v)]); },
       firstClass},
  };
  for (const TCase& c : cases)
    for (const int* pattern : {Agreeing, Differing}) {
      SCOPED_TRACE(std::string(c.Name) + (pattern == Agreeing ? ", agreeing" : ", differing"));
      for (size_t i = 0; i < transmissions.size(); ++i)
        c.Give(transmissions[i], pattern[i]);
      Settle();
      TLKObjectSelection selection(Objects(transmissions));
      auto editor = Make<TTransmissionEditor>(&selection);
      EXPECT_EQ(Shown(c.Field(editor.get())), pattern == Agreeing ? c.Agreed : Several);
      const size_t steps = session->History().UndoCount();
      c.Field(editor.get())->setFocus();
      // Two moves make sure that the focus leaves the field under test. When that field is the
      // recording URL, the first call changes nothing and the second leaves it.
      editor->RecordingURLEdit()->setFocus();
      editor->TimestampEditor()->setFocus();
      Settle();
      EXPECT_EQ(session->History().UndoCount(), steps);
    }
  EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(KindSelectionTest, ATimeOrTextSetOnThreeTransmissionsIsOneStepAndUndoGivesEachItsOwn) {
  // One empty text among filled ones must count as a difference, and undo must bring the empty one
  // back as well. The helper needs differing values to start from.
  const char* remarks[] = {"Faint.", "", "Loud."};
  const char* urls[] = {"", "https://r.example/b", "https://r.example/c"};
  for (size_t i = 0; i < transmissions.size(); ++i) {
    transmissions[i]->SetRemarks(remarks[i]);
    transmissions[i]->SetRecordingURL(urls[i]);
  }
  Settle();
  TLKObjectSelection selection(Objects(transmissions));
  TTransmissionEditor* editor = Open<TTransmissionEditor>(&selection);
  ExpectOneStepForAll(
      transmissions, "Timestamp",
      [&] { TypeTime(editor->TimestampEditor(), "2030-01-01T00:00:00"); },
      TLKVariant(int64_t(1893456000)));
  ExpectOneStepForAll(
      transmissions, "RecordingURL",
      [&] { TypeTime(editor->RecordingURLEdit(), "https://r.example/all"); },
      TLKVariant(std::string("https://r.example/all")));
  ExpectOneStepForAll(
      transmissions, "Remarks",
      [&] {
        editor->RemarksEdit()->setFocus();
        editor->RemarksEdit()->selectAll();
        editor->RemarksEdit()->insertPlainText("Heard by all.");
        // Return would normally put a line break into a text edit. The expected value has none, so
        // here the key has to commit the text.
        QTest::keyClick(editor->RemarksEdit(), Qt::Key_Return);
      },
      TLKVariant(std::string("Heard by all.")));
  EXPECT_EQ(Shown(editor->RemarksEdit()), "Heard by all.");
}

TEST_F(KindSelectionTest, AClassPickedForThreeTransmissionsIsOneStepWhileNoneHasGroups) {
  // The class lays the groups out: fixed while any of them has groups.
  ASSERT_GT(transmissions[0]->GroupCount(), 0);
  {
    // The inner block closes this editor and its selection before the transmissions below are
    // made.
    TLKObjectSelection withGroups(Objects(transmissions));
    auto editor = Make<TTransmissionEditor>(&withGroups);
    EXPECT_FALSE(editor->ClassBox()->isEnabled());
  }
  std::vector<TTransmission*> fresh;
  // The classes are 0, 1, 0: the first and the last agree, so comparing only those two would miss
  // the difference. New transmissions are needed because the loaded ones include one with groups,
  // which fixes the class.
  for (size_t i : {0u, 1u, 0u}) {
    fresh.push_back(session->NewTransmission(broadcasts[0]));
    fresh.back()->SetTransmissionClass(classes[i]);
  }
  Settle();
  session->History().Clear();
  TLKObjectSelection selection(Objects(fresh));
  TTransmissionEditor* editor = Open<TTransmissionEditor>(&selection);
  ASSERT_TRUE(editor->ClassBox()->isEnabled());
  EXPECT_EQ(Shown(editor->ClassBox()), Several);
  // The entry is looked up by its text, so the test does not depend on the box listing the classes
  // in the order of the session. findText returns -1 when there is none.
  const int second = editor->ClassBox()->findText(QString::fromStdString(classes[1]->ToString()));
  ASSERT_GE(second, 0);
  ExpectOneStepForAll(
      fresh, "TransmissionClass", [&] { Pick(editor->ClassBox(), second); },
      TLKVariant(static_cast<TLKBaseObject*>(classes[1])));
  EXPECT_EQ(Shown(editor->ClassBox()), classes[1]->ToString());
  for (TTransmission* t : fresh)
    EXPECT_EQ(t->ClassID(), classes[1]->ID());
  // A group added elsewhere fixes the class for all of them.
  fresh[2]->AddGroup(classes[1]->GetTable(0));
  // Only the third transmission has a group now, and it was added behind the open editor. The box
  // must be disabled for the whole selection without the editor being opened again.
  Settle();
  EXPECT_FALSE(editor->ClassBox()->isEnabled());
}

TEST_F(KindSelectionTest, WhatBelongsToOneObjectIsHiddenAndOpeningChangesNothing) {
  // One of them has transmissions.
  TLKObjectSelection ofBroadcasts(
      {broadcasts[0], broadcasts[1], transmissions[0]->Broadcast()});
  // The third broadcast is the parent of a transmission, while the first two were chosen for
  // having none. The three are therefore distinct, and exactly one of them fixes the type.
  TBroadcastEditor* b = Open<TBroadcastEditor>(&ofBroadcasts);
  TLKObjectSelection ofTransmissions(Objects(transmissions));
  TTransmissionEditor* t = Open<TTransmissionEditor>(&ofTransmissions);
  EXPECT_TRUE(b->EditsSelection());
  EXPECT_TRUE(t->EditsSelection());
  struct TCase {
    QWidget* Widget;
    bool Shown;
  };
  const TCase cases[] = {
      {b->FrequencyBox(), false},    {b->AddFrequencyButton(), false}, {b->ButtonPanel(), false},
      {b->AddButton(), false},       {b->DeleteAllButton(), false},    {b->TransmissionTable(), false},
      {b->RollbackButton(), false},  {b->DeleteButton(), false},       {b->StartEditor(), true},
      {b->EndEditor(), true},        {b->UndefinedEndBox(), true},     {b->TypeBox(), true},
      {b->ConfirmedBox(), true},     {t->CallsignEditor(), false},     {t->CallsignLabel(), false},
      {t->GroupBox(), false},        {t->GroupTypeBox(), false},       {t->RollbackButton(), false},
      {t->DeleteButton(), false},    {t->TimestampEditor(), true},     {t->RecordingURLEdit(), true},
      {t->RemarksEdit(), true},      {t->ClassBox(), true},
  };
  // isVisible() is true only when the widget and all its ancestors are shown. A field that should
  // show therefore also fails when a panel around it is hidden.
  for (const TCase& c : cases)
    EXPECT_EQ(c.Widget->isVisible(), c.Shown) << c.Widget->objectName().toStdString();
  // Being hidden is not enough: no editors for single frequencies or groups may exist at all.
  EXPECT_TRUE(b->FrequencyEditors().empty());
  EXPECT_TRUE(t->GroupEditors().empty());
  // The type is fixed for all while one has transmissions.
  EXPECT_FALSE(b->TypeBox()->isEnabled());
  EXPECT_EQ(session->History().UndoCount(), 0u);
  // The set-up only loaded these objects, so a changed flag could only come from opening the
  // editors.
  for (TBroadcast* x : {broadcasts[0], broadcasts[1], transmissions[0]->Broadcast()})
    EXPECT_FALSE(x->Changed());
  for (TTransmission* x : transmissions)
    EXPECT_FALSE(x->Changed());
}

} // namespace
