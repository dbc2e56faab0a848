// The station editor over several stations: one value where all agree,
// "(several values)" where they differ; a value typed is set on all as one
// undo step, and a refusal by any of them leaves all as they were.
#include "editors/StationEditor.h"
#include "framework/widgets/LKObjectSelection.h"
#include "session/ObjectState.h"
#include "session/SetOnAll.h"
#include "tests/editors/EditorHarness.h"

#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class SelectionEditorTest : public TEditorHarness {
protected:
  void SetUp() override {
    TEditorHarness::SetUp();
    EndStepsAsTheWindowDoes();
    for (TStation* s : session->Stations().Items())
      if (stations.size() < 3) stations.push_back(s);
    ASSERT_EQ(stations.size(), 3u);
    // Their own locations, one nickname: one step.
    const char* locations[] = {"Oslo", "Riga", "Kyiv"};
    for (int i = 0; i < 3; ++i) {
      stations[i]->SetLocation(locations[i]);
      stations[i]->SetNickname("Same");
    }
    for (TStation* st : stations)
      objects.push_back(st);
    Settle();
    selection = std::make_unique<TLKObjectSelection>(objects);
  }

  void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
  }
  std::vector<TObjectState> States() const {
    std::vector<TObjectState> out;
    for (TStation* s : stations)
      out.push_back(CaptureState(s));
    return out;
  }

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
  EXPECT_EQ(editor->Edit(NicknameRow)->text(), "Same");
  EXPECT_EQ(editor->Edit(LocationRow)->text(), "");
  EXPECT_EQ(editor->Edit(LocationRow)->placeholderText(), TLKBoundControl::SeveralValuesText());
  EXPECT_NE(editor->Edit(NicknameRow)->placeholderText(), TLKBoundControl::SeveralValuesText());
  // Leaving the field of several values stores nothing.
  editor->Edit(LocationRow)->setFocus();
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
  const size_t entries = session->Transaction().size();
  Type(editor->Edit(LocationRow), "Bergen");
  for (TStation* s : stations)
    EXPECT_EQ(s->Location(), "Bergen");
  EXPECT_EQ(editor->Edit(LocationRow)->text(), "Bergen");
  EXPECT_EQ(session->History().UndoCount(), 1u);
  EXPECT_EQ(session->Transaction().size(), entries);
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
  session->History().Undo();
  stations[0]->SetStatus("watched");
  Settle();
  session->History().Clear();
  const std::vector<TObjectState> before = States();
  const size_t entries = session->Transaction().size();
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
    refuse.Reset();
    Settle();
    const std::vector<TObjectState> after = States();
    for (size_t i = 0; i < stations.size(); ++i) {
      EXPECT_EQ(after[i].Values ? *after[i].Values : TLKValues{},
                before[i].Values ? *before[i].Values : TLKValues{});
      EXPECT_EQ(after[i].Changed, before[i].Changed);
    }
    EXPECT_EQ(session->Transaction().size(), entries);
    EXPECT_EQ(session->History().UndoCount(), 0u);
    EXPECT_EQ(messages, std::vector<std::string>{"Not here."});
    EXPECT_EQ(editor->Edit(LocationRow)->placeholderText(), TLKBoundControl::SeveralValuesText());
  }
}

TEST_F(SelectionEditorTest, ADestroyedStationLeavesTheSelectionAndItsFields) {
  TStationEditor* editor = Open<TStationEditor>(selection.get());
  stations[1]->Delete();
  Settle();
  EXPECT_EQ(selection->Count(), 2u);
  EXPECT_EQ(selection->ToString(), "2 stations");
  EXPECT_EQ(editor->Edit(LocationRow)->LinkedObjects(),
            (std::vector<TLKBaseObject*>{stations[0], stations[2]}));
  Type(editor->Edit(LocationRow), "Bergen");
  EXPECT_EQ(stations[0]->Location() + stations[2]->Location(), "BergenBergen");
}

} // namespace
