// Undo and redo through the editors' own controls, against a session on the
// sandbox server: every sequence of edits undone leaves nothing to upload and
// every object as loaded; redone, it gives the very same upload document.
#include "editors/BroadcastEditor.h"
#include "editors/FrequencyEditor.h"
#include "editors/StationEditor.h"
#include "editors/StationList.h"
#include "editors/TransactionOverview.h"
#include "editors/TransmissionEditor.h"
#include "framework/widgets/LKDialogs.h"
#include "sandbox/SandboxServer.h"
#include "tests/editors/EditorHarness.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;

namespace {

// Typing as a user does: select, type, Return, then the event is over.
void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  // Selecting first makes the typed keys replace the old text, so the result does not depend on
  // the value that was loaded.
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
  Settle();
}
// The text goes in as one insertion over the selection; only Return is sent as a key event.
void Type(QTextEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  edit->insertPlainText(text);
  QTest::keyClick(edit, Qt::Key_Return);
  Settle();
}
// One key per event, as a person types: controls that store every keystroke
// still make one step of the field.
void TypeSlowly(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  // The event is over after each character, so "CALL" passes through four settled events before
  // Return. The cases still count it as one step, which is what tells this helper apart from Type.
  for (QChar c : text) {
    QTest::keyClicks(edit, QString(c));
    Settle();
  }
  QTest::keyClick(edit, Qt::Key_Return);
  Settle();
}
// The value must lie within the box's range, since QSpinBox refuses keys that cannot lead to a
// valid number.
void TypeNumber(QSpinBox* spin, int value) {
  spin->selectAll();
  QTest::keyClicks(spin, QString::number(value));
  QTest::keyClick(spin, Qt::Key_Return);
  Settle();
}
void Pick(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  // Qt emits activated for a user's choice, not for setCurrentIndex, so the signal is sent by
  // hand. The index is set first, so that a handler reading the box finds the new choice.
  Q_EMIT box->activated(index);
  Settle();
}
// click() does nothing on a disabled button, so a button that should have been enabled shows up
// later as a missing step or label.
void Click(QAbstractButton* button) {
  button->click();
  Settle();
}

// Fixture for the undo tests. It finds suitable objects by asking the sandbox server, takes
// snapshots of what the session holds, and runs the history to either end. The finders may return
// nullptr, so callers assert on the result before they use it.
class UndoTest : public TEditorHarness {
protected:
  void SetUp() override {
    TEditorHarness::SetUp();
    // Taken before a test edits anything: a later document equal to this one means that nothing is
    // left to upload.
    emptyDocument = session->Transaction().WriteDocument();
    EndStepsAsTheWindowDoes();
  }

  // Reads the first column of the first row. at() throws on an empty result and stoi on text that
  // is no number, so a query without a match fails the test at once.
  int QueryInt(const std::string& sql) { return std::stoi(server->Query(sql, {}).at(0).at(0)); }
  TStation* StationWithTransmissions() {
    // The joins yield one row per group, so a station with two transmissions of three groups each
    // counts 6. Stations without a group drop out altogether. Frequencies are not looked at, which
    // is why LoadedBroadcast checks for them itself.
    return session->GetStation(
        QueryInt("SELECT b.station_id FROM broadcasts b JOIN transmissions t ON t.broadcast_id = "
                 "b.id JOIN tx_groups g ON g.transmission_id = t.id GROUP BY b.station_id "
                 "ORDER BY count(*) DESC LIMIT 1"));
  }
  TStation* StationWithBroadcasts() {
    return session->GetStation(QueryInt(
        "SELECT station_id FROM broadcasts GROUP BY station_id ORDER BY count(*) DESC LIMIT 1"));
  }
  // A broadcast of station with transmissions, all loaded.
  TBroadcast* LoadedBroadcast(TStation* station) {
    // Transmissions are loaded broadcast by broadcast and the search stops at the first that fits,
    // so later broadcasts are not loaded here. A frequency is required because one case removes
    // the first one.
    station->LoadBroadcasts();
    for (int i = 0; i < station->BroadcastCount(); ++i) {
      TBroadcast* b = station->GetBroadcast(i);
      b->LoadTransmissions();
      if (b->TransmissionCount() > 0 && b->FrequencyCount() > 0) return b;
    }
    return nullptr;
  }
  // Two groups are the least the transmission case can work with: it moves the first, types into
  // the second and removes a third, which has to come from its own pick in the type box.
  TTransmission* TransmissionWithGroups(TBroadcast* b) {
    for (int i = 0; i < b->TransmissionCount(); ++i)
      if (b->GetTransmission(i)->GroupCount() >= 2) return b->GetTransmission(i);
    return nullptr;
  }

  // Every held object: its key and its state.
  std::map<TObjectKey, TObjectState> Held() const {
    // Keyed by object key and not by pointer, because an object deleted and brought back by undo
    // has to be looked up anew. Snapshots from before and after can then be compared entry by
    // entry.
    std::map<TObjectKey, TObjectState> out;
    auto add = [&](const auto& container) {
      for (TMorvekObject* o : container.Items()) {
        TObjectState st = CaptureState(o);
        out.emplace(st.Key, st);
      }
    };
    add(session->Stations());
    add(session->Broadcasts());
    add(session->Transmissions());
    return out;
  }

  // Undoes to the start of the history and settles once at the end, so the views catch up with the
  // final state and not with each step between.
  void UndoAll() {
    while (session->History().CanUndo())
      session->History().Undo();
    Settle();
  }
  void RedoAll() {
    while (session->History().CanRedo())
      session->History().Redo();
    Settle();
  }

  std::string emptyDocument;
};

// The objects of one case and the editors open on them.
struct TScene {
  // These pointers own nothing. A case may delete the objects behind them, so the scene is filled
  // afresh for each case.
  TStation* Station = nullptr;
  TBroadcast* Broadcast = nullptr;
  TTransmission* Transmission = nullptr;
  TStationEditor* StationEditor = nullptr;
  TBroadcastEditor* BroadcastEditor = nullptr;
  TTransmissionEditor* TransmissionEditor = nullptr;
  TStationList* List = nullptr;
};

// Each case runs the same round: open the editors, snapshot, edit, keep the document, undo
// everything and compare with the snapshot, redo everything and compare with the document, then
// undo again. The cases share one session, so each must leave it as it was found.
TEST_F(UndoTest, EverySequenceUndoneLeavesNothingAndRedoneGivesTheSameDocument) {
  struct Case {
    std::string Name;
    std::function<void(TScene&)> Edit; // through the editors' controls
    size_t Steps;                       // the steps it makes
  };
  const std::vector<Case> cases = {
      {"station fields",
       [&](TScene& s) {
         // The same field is changed twice with another edit between, and the two changes must
         // stay separate steps: three edits, three steps.
         Type(s.StationEditor->Edit(2), "Undo me");
         Type(s.StationEditor->Edit(4), "Somewhere");
         Type(s.StationEditor->Edit(2), "Undo me too");
       },
       3},
      {"broadcast times, type, confirmation and frequencies",
       [&](TScene& s) {
         Type(s.BroadcastEditor->StartEditor(), "2031-02-03T04:05:06");
         Click(s.BroadcastEditor->UndefinedEndBox());
         Click(s.BroadcastEditor->ConfirmedBox());
         Click(s.BroadcastEditor->AddFrequencyButton());
         // The frequency just added has the last editor, while the first belongs to one that was
         // loaded. The case thus changes a new frequency and removes an old one.
         TypeNumber(s.BroadcastEditor->FrequencyEditors().back()->FrequencyField(), 7000000);
         Click(s.BroadcastEditor->FrequencyEditors().front()->RemoveButton());
       },
       6},
      {"transmission fields, groups and items",
       [&](TScene& s) {
         TTransmissionEditor* e = s.TransmissionEditor;
         Type(e->RemarksEdit(), "heard again");
         TypeSlowly(e->CallsignEditor()->TextEdit(), "CALL"); // stored per keystroke
         Pick(e->GroupTypeBox(), 1);
         Click(e->GroupEditors()[0]->DownButton());
         TypeSlowly(e->GroupEditors()[1]->ItemEditors()[0]->TextEdit(), "54321");
         Click(e->GroupEditors()[2]->RemoveButton());
       },
       6},
      {"new station, broadcast and transmission",
       [&](TScene& s) {
         Click(s.List->AddButton());
         // The object to go on with is the last one in edited after the click. A failing ASSERT in
         // here leaves only this lambda; the checks after the edit still run.
         auto* station = dynamic_cast<TStation*>(edited.back());
         ASSERT_NE(station, nullptr);
         TStationEditor* se = Open<TStationEditor>(station);
         Type(se->Edit(2), "Brand new");
         Click(se->AddButton());
         auto* broadcast = dynamic_cast<TBroadcast*>(edited.back());
         ASSERT_NE(broadcast, nullptr);
         TBroadcastEditor* be = Open<TBroadcastEditor>(broadcast);
         Click(be->AddFrequencyButton());
         Click(be->AddButton());
         Type(s.StationEditor->DescriptionEdit(), "and a server edit between");
       },
       6},
      {"deletions",
       [&](TScene& s) {
         // The deletions go from the inside out, transmission, broadcast, then station, so each
         // object still exists when its button is pressed.
         Type(s.TransmissionEditor->RemarksEdit(), "edited, then deleted");
         Click(s.TransmissionEditor->DeleteButton());
         Click(s.BroadcastEditor->DeleteButton());
         // The answer 0 lets the deletion go ahead without a dialog waiting for a user. The former
         // function is put back afterwards, so that later cases are not answered by this one.
         TQuestionFn saved = SetQuestionBox([](QWidget*, const TLKQuestion&) { return 0; });
         Click(Open<TStationEditor>(StationWithBroadcasts())->DeleteAllButton());
         SetQuestionBox(saved);
         Click(s.StationEditor->DeleteButton());
       },
       5},
      {"roll-back",
       [&](TScene& s) {
         // A roll-back is a step of its own and does not clear the history: two edits, the
         // roll-back and one more edit make four. Undo has to pass back through the roll-back to
         // the edited values and then to the loaded ones.
         Type(s.StationEditor->Edit(0), "E99");
         Type(s.StationEditor->Edit(5), "Inactive");
         Click(s.StationEditor->RollbackButton());
         Type(s.StationEditor->Edit(1), "M99");
       },
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TScene s;
    s.Station = StationWithTransmissions();
    s.Broadcast = LoadedBroadcast(s.Station);
    ASSERT_NE(s.Broadcast, nullptr);
    s.Transmission = TransmissionWithGroups(s.Broadcast);
    ASSERT_NE(s.Transmission, nullptr);
    s.List = Open<TStationList>(nullptr);
    s.StationEditor = Open<TStationEditor>(s.Station);
    s.BroadcastEditor = Open<TBroadcastEditor>(s.Broadcast);
    s.TransmissionEditor = Open<TTransmissionEditor>(s.Transmission);
    // Opening may adjust a broadcast's type; the case starts after it.
    UndoAll();
    // Undoing alone would leave the steps made by opening in the history, where they could be
    // redone. Clearing it makes the case's own edits the whole history.
    session->History().Clear();
    ASSERT_TRUE(session->Transaction().empty());
    // Taken after the editors are open, so that whatever they loaded is part of the comparison.
    const auto loaded = Held();

    const size_t before = session->History().UndoCount();
    c.Edit(s);
    EXPECT_EQ(session->History().UndoCount() - before, c.Steps) << "one step per finished edit";
    EXPECT_THAT(messages, ::testing::IsEmpty());
    const std::string document = session->Transaction().WriteDocument();
    // Without this, a case whose edits did nothing would pass the comparisons below.
    ASSERT_NE(document, emptyDocument);

    UndoAll();
    EXPECT_FALSE(session->History().CanUndo());
    EXPECT_TRUE(session->Transaction().empty());
    EXPECT_EQ(session->Transaction().WriteDocument(), emptyDocument);
    const auto after = Held();
    // Checks what was held before the edits. Objects loaded during the case, such as the
    // broadcasts of a second station, are not in this snapshot and are covered by the next loop.
    for (auto& [key, state] : loaded) {
      SCOPED_TRACE(LKFormat("%s %d", ObjectKindName(key.Kind), key.ID));
      auto it = after.find(key);
      ASSERT_NE(it, after.end()) << "it is back";
      EXPECT_FALSE(it->second.Changed);
      EXPECT_TRUE(it->second.Differences(state).empty());
      EXPECT_EQ(it->second.Parent, state.Parent);
    }
    // Server objects have positive IDs, so the station, broadcast and transmission that a case
    // created must be gone after the undo.
    for (auto& [key, state] : after)
      EXPECT_GT(key.ID, 0) << "a local object was left";
    // Deletion marks are kept by the tracker and not in the transaction, so an empty transaction
    // does not prove that they were cleared.
    for (const TLKClass* cls : {TStation::StaticClass(), TBroadcast::StaticClass(),
                                TTransmission::StaticClass()})
      session->Tracker().DeletedMarksOf(cls).ForEach(
          [&](int64_t id, bool marked) { EXPECT_FALSE(marked) << "marked: " << id; });

    RedoAll();
    // The documents are compared as whole strings, so the order of the entries and any IDs written
    // in them must come out the same as well.
    EXPECT_EQ(session->Transaction().WriteDocument(), document);
    EXPECT_FALSE(session->History().CanRedo());
    // Undone once more, for the next case.
    UndoAll();
    EXPECT_EQ(session->Transaction().WriteDocument(), emptyDocument);
    // This case's editors close before the next case opens its own on what may be the same
    // objects.
    editors.clear();
    Settle();
  }
}

// The deletion is checked from several sides: the held objects, the transaction, the list's row
// count, the marks and the history's labels. The station is followed by its ID, as the pointer
// does not outlast the deletion.
TEST_F(UndoTest, UndoOfAStationDeletionBringsItBackWithItsBroadcastsAndTransmissions) {
  TStation* station = StationWithTransmissions();
  const int32_t id = station->ID();
  TBroadcast* broadcast = LoadedBroadcast(station);
  ASSERT_NE(broadcast, nullptr);
  // An edit of a broadcast before: it comes back edited, entry and all.
  broadcast->SetConfirmed(!broadcast->Confirmed());
  // The setter is called directly, so the step is closed by hand. Were it joined with the
  // deletion, one Undo would take back both and the confirmation edit would be missing from the
  // document.
  session->History().EndStep();
  std::map<int32_t, int> transmissionsOf;
  for (int i = 0; i < station->BroadcastCount(); ++i)
    transmissionsOf[station->GetBroadcast(i)->ID()] = station->GetBroadcast(i)->TransmissionCount();
  const auto before = Held();
  const std::string document = session->Transaction().WriteDocument();
  TStationList* list = Open<TStationList>(nullptr);
  const int rows = list->StationTable()->ListView()->Count();

  Click(Open<TStationEditor>(station)->DeleteButton());
  ASSERT_EQ(session->GetStation(id), nullptr);
  EXPECT_EQ(list->StationTable()->ListView()->Count(), rows - 1);
  EXPECT_NE(session->Transaction().FindDeleteEntry(TStation::StaticClass(), id), nullptr);
  ASSERT_TRUE(session->History().CanUndo());
  EXPECT_EQ(session->History().UndoLabel(), LKFormat("deletion of station %d", id));
  const std::string deleted = session->Transaction().WriteDocument();

  session->History().Undo();
  Settle();
  station = session->GetStation(id);
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(list->StationTable()->ListView()->Count(), rows) << "the list shows it again";
  // Equal sizes here and every key found in the earlier snapshot below together prove that the two
  // sets of objects are the same.
  EXPECT_EQ(Held().size(), before.size());
  for (auto& [key, state] : Held()) {
    SCOPED_TRACE(LKFormat("%s %d", ObjectKindName(key.Kind), key.ID));
    ASSERT_TRUE(before.count(key));
    EXPECT_TRUE(before.at(key).Differences(state).empty());
    // The broadcast edited before the deletion must come back still marked as changed, the others
    // as they were.
    EXPECT_EQ(before.at(key).Changed, state.Changed);
  }
  EXPECT_EQ(session->Transaction().WriteDocument(), document) << "the delete entries are gone";
  for (int i = 0; i < station->BroadcastCount(); ++i)
    EXPECT_NE(session->Transaction().Base(station->GetBroadcast(i)), nullptr)
        << "the review compares with the server's copy again";
  EXPECT_FALSE(session->Tracker().DeletedMarksOf(TStation::StaticClass()).Get(id));
  // Its lists are whole again, and the editors show them.
  ASSERT_EQ(static_cast<int>(transmissionsOf.size()), station->BroadcastCount());
  for (int i = 0; i < station->BroadcastCount(); ++i) {
    TBroadcast* b = station->GetBroadcast(i);
    EXPECT_EQ(b->Station(), station);
    EXPECT_EQ(b->TransmissionCount(), transmissionsOf[b->ID()]);
  }
  TStationEditor* editor = Open<TStationEditor>(station);
  EXPECT_EQ(editor->BroadcastTable()->ListView()->Count(), station->BroadcastCount());
  EXPECT_TRUE(session->History().CanRedo());
  EXPECT_EQ(session->History().RedoLabel(), LKFormat("deletion of station %d", id));

  // Redone: the very same deletion again.
  editors.clear();
  // The editor on the station is closed before the redo deletes the station again.
  Settle();
  session->History().Redo();
  EXPECT_EQ(session->GetStation(id), nullptr);
  EXPECT_EQ(session->Transaction().WriteDocument(), deleted);
  EXPECT_TRUE(messages.empty());
}

TEST_F(UndoTest, DeleteAllBroadcastsIsOneStepAndTheTableShowsItsUndo) {
  TStation* station = StationWithBroadcasts();
  TStationEditor* editor = Open<TStationEditor>(station);
  const int count = station->BroadcastCount();
  // With a single broadcast, one step for the whole deletion would prove nothing.
  ASSERT_GE(count, 2);
  // Each row becomes its caption followed by its other columns. A set ignores the order of the
  // rows but also merges equal ones, so the number of rows is checked separately.
  auto rows = [&] {
    std::set<std::vector<std::string>> out;
    TLKListView* list = editor->BroadcastTable()->ListView();
    for (int i = 0; i < list->Count(); ++i) {
      std::vector<std::string> row = list->Item(i)->SubItems();
      row.insert(row.begin(), list->Item(i)->Caption());
      out.insert(row);
    }
    return out;
  };
  const auto shown = rows();
  TQuestionFn saved = SetQuestionBox([](QWidget*, const TLKQuestion&) { return 0; });
  Click(editor->DeleteAllButton());
  SetQuestionBox(saved);
  ASSERT_EQ(station->BroadcastCount(), 0);
  EXPECT_EQ(session->History().UndoCount(), 1u);
  EXPECT_EQ(session->History().UndoLabel(),
            LKFormat("deletion of all broadcasts of station %d", station->ID()));
  session->History().Undo();
  Settle();
  EXPECT_EQ(station->BroadcastCount(), count);
  EXPECT_EQ(editor->BroadcastTable()->ListView()->Count(), count);
  EXPECT_EQ(rows(), shown) << "the rows show the broadcasts as they were";
  EXPECT_TRUE(session->Transaction().empty());
}

// "Roll back all" in the transaction overview is one step; undone, every
// entry is back, the deletion's with its mark.
TEST_F(UndoTest, RollBackAllOfTheOverviewIsOneStep) {
  // Takes the first three stations held, so the sandbox must provide at least three. They get one
  // kind of change each: an edit, a deletion and another edit.
  auto it = session->Stations().Items().begin();
  TStation* a = *it++;
  TStation* b = *it++;
  TStation* c = *it;
  const int32_t bID = b->ID();
  const std::string nickname = a->Nickname();
  TTransactionOverview* overview = Open<TTransactionOverview>(nullptr);
  a->SetNickname("Rolled back with the rest");
  // Each direct change is closed as its own step; together with the roll-back they make the four
  // counted below.
  session->History().EndStep();
  b->Delete();
  session->History().EndStep();
  c->SetLocation("Here");
  session->History().EndStep();
  const std::string document = session->Transaction().WriteDocument();
  // The station's broadcasts went with it, each with its own entry.
  const int entries = static_cast<int>(session->Transaction().size());
  // The three stations account for three entries, so more than three shows that the deleted one
  // had broadcasts. With two broadcasts there would be five.
  ASSERT_GT(entries, 3);
  ASSERT_EQ(overview->Table()->ListView()->Count(), entries);
  TQuestionFn saved = SetQuestionBox([](QWidget*, const TLKQuestion&) { return 0; });
  overview->RollBackAll();
  SetQuestionBox(saved);
  Settle();
  EXPECT_EQ(a->Nickname(), nickname);
  EXPECT_TRUE(session->Transaction().empty());
  EXPECT_EQ(session->History().UndoLabel(), LKFormat("roll-back of %d entries", entries));
  EXPECT_EQ(session->History().UndoCount(), 4u);

  session->History().Undo();
  Settle();
  EXPECT_EQ(session->Transaction().WriteDocument(), document);
  EXPECT_EQ(overview->Table()->ListView()->Count(), entries);
  // The mark is checked by the ID saved earlier, since b was deleted and its pointer must not be
  // used.
  EXPECT_TRUE(session->Tracker().DeletedMarksOf(TStation::StaticClass()).Get(bID));
  EXPECT_EQ(a->Nickname(), "Rolled back with the rest");
  EXPECT_TRUE(a->Changed());
  session->History().Redo();
  Settle();
  EXPECT_TRUE(session->Transaction().empty());
  EXPECT_EQ(overview->Table()->ListView()->Count(), 0);
  EXPECT_FALSE(session->Tracker().DeletedMarksOf(TStation::StaticClass()).Get(bID));
  EXPECT_TRUE(messages.empty());
}

TEST_F(UndoTest, StepsAreNamedForWhatTheyDid) {
  TStation* station = StationWithTransmissions();
  TBroadcast* broadcast = LoadedBroadcast(station);
  ASSERT_NE(broadcast, nullptr);
  TTransmission* transmission = TransmissionWithGroups(broadcast);
  ASSERT_NE(transmission, nullptr);
  TStationEditor* se = Open<TStationEditor>(station);
  TBroadcastEditor* be = Open<TBroadcastEditor>(broadcast);
  TTransmissionEditor* te = Open<TTransmissionEditor>(transmission);
  // Opening the editors may have made steps of its own; cleared, the final count equals the number
  // of cases.
  session->History().Clear();
  const int s = station->ID(), b = broadcast->ID(), t = transmission->ID();
  // Read before the cases run and expected in the label of the last one. This holds because no
  // earlier case creates an object; one placed before it that does would take this number.
  const int32_t next = TMorvekObject::NextLocalID();
  struct Case {
    std::function<void()> Edit;
    std::string Label;
  };
  // The order matters: the roll-back needs the nickname change before it, and the transmission is
  // edited before it is deleted.
  const std::vector<Case> cases = {
      {[&] { Type(se->Edit(2), "Named"); }, LKFormat("change of Nickname of station %d", s)},
      {[&] { Click(be->AddFrequencyButton()); }, LKFormat("change of Frequencies of broadcast %d", b)},
      {[&] { TypeSlowly(te->CallsignEditor()->TextEdit(), "XYZ"); },
       LKFormat("change of Callsign of transmission %d", t)},
      {[&] { Click(te->GroupEditors()[0]->RemoveButton()); },
       LKFormat("change of Groups of transmission %d", t)},
      {[&] { Click(se->RollbackButton()); }, LKFormat("roll-back of station %d", s)},
      {[&] { Click(te->DeleteButton()); }, LKFormat("deletion of transmission %d", t)},
      {[&] { Click(se->AddButton()); }, LKFormat("new broadcast %d", next)},
  };
  for (const Case& c : cases) {
    c.Edit();
    EXPECT_EQ(session->History().UndoLabel(), c.Label);
  }
  // One step per case, including the callsign typed as three separate keys.
  EXPECT_EQ(session->History().UndoCount(), cases.size());
  EXPECT_TRUE(messages.empty());
}

} // namespace
