// Delete on a selection of a list (one question, one step that undo takes
// back whole) and Paste values onto a selection, against the sandbox.
#include "editors/StationEditor.h"
#include "editors/StationList.h"
#include "framework/widgets/LKDialogs.h"
#include "session/ObjectBatch.h"
#include "tests/editors/EditorHarness.h"

#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Works on the station list that SetUp opens and focuses: rows are selected, deleted or pasted
// onto, and the session, the undo history and the transaction's document are compared with what
// was noted before. The recorded answer is the index of a button, 0 to delete and 1 to cancel,
// with -1 for Escape. Undo is counted in steps, so a test closes its own edits with EndStep before
// it notes the count.
class RowDeletion : public TEditorHarness, protected TRecordedQuestions {
protected:
  // Deleting is answered yes unless a test says otherwise.
  RowDeletion() : TRecordedQuestions(0) {}
  void SetUp() override {
    TEditorHarness::SetUp();
    session->Loader().RefreshBaseData(false);
    list = Open<TStationList>(nullptr);
    view = list->StationTable()->ListView();
    view->setFocus();
  }
  // Ids in a set can be compared whatever the order of the stations, and they stay usable after
  // the objects are deleted.
  std::set<int32_t> StationIDs() const {
    std::set<int32_t> out;
    for (TStation* s : session->Stations().Items())
      out.insert(s->ID());
    return out;
  }
  // The first n rows shown, selected with Shift+Down as a user does.
  std::vector<TStation*> SelectFirst(int n) {
    view->SetSelected(view->VisibleItem(0));
    // The first row is selected directly, so n rows take n - 1 presses and SelectFirst(1) takes
    // none. The list must show at least n rows.
    for (int i = 1; i < n; ++i)
      QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    std::vector<TStation*> out;
    for (TLKListItem* row : view->SelectedItems())
      out.push_back(static_cast<TStation*>(row->Data()));
    return out;
  }

  TStationList* list = nullptr;
  TLKListView* view = nullptr;
};

TEST_F(RowDeletion, DeleteAsksOnceAndMakesOneStepThatUndoTakesBackWhole) {
  ASSERT_GE(session->Stations().Count(), 3);
  // Taken before the local station is made, so that one isn't in it; the counts below rest on
  // this.
  const std::set<int32_t> before = StationIDs();
  std::vector<TStation*> chosen = SelectFirst(2);
  TStation* local = session->NewStation(); // created here: goes too
  local->SetNickname("local one");
  session->History().EndStep();
  Settle();
  // Select without Clear adds the last row to the two already selected. The new station is
  // expected in that row.
  view->selectionModel()->select(
      view->model()->index(view->VisibleCount() - 1, 0),
      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  ASSERT_EQ(view->SelectedItems().size(), 3u);
  // What goes with them, of what is loaded.
  chosen[0]->LoadBroadcasts();
  // The question counts only what is loaded, so broadcasts and transmissions are loaded here for
  // the first station and counted alongside.
  size_t broadcasts = static_cast<size_t>(chosen[0]->BroadcastCount()), transmissions = 0;
  for (int i = 0; i < chosen[0]->BroadcastCount(); ++i) {
    chosen[0]->GetBroadcast(i)->LoadTransmissions();
    transmissions += static_cast<size_t>(chosen[0]->GetBroadcast(i)->TransmissionCount());
  }
  ASSERT_GT(broadcasts, 0u);
  const size_t undoBefore = session->History().UndoCount();
  // Ids are copied before the deletion, since the pointers aren't used after it.
  const std::vector<int32_t> chosenIDs = {chosen[0]->ID(), chosen[1]->ID()};
  const std::set<int32_t> gone = {chosen[0]->ID(), chosen[1]->ID(), local->ID()};
  const std::string docBefore = session->Transaction().WriteDocument();

  QTest::keyClick(view, Qt::Key_Delete);
  Settle();
  ASSERT_EQ(questions.size(), 1u);
  const TLKQuestion& q = questions[0];
  // With 5 broadcasts and 12 transmissions this gives "Delete 3 stations? Their 5 broadcasts and
  // 12 transmissions that are loaded go with them." With no transmissions the part from "and" to
  // "transmissions" is left out.
  std::string expected = "Delete 3 stations? Their " + std::to_string(broadcasts) + " broadcasts";
  if (transmissions > 0) expected += " and " + std::to_string(transmissions) + " transmissions";
  expected += " that are loaded go with them.";
  EXPECT_EQ(q.Text.toStdString(), expected);
  // Return presses the default button, so that one has to be Cancel and not the deletion.
  EXPECT_EQ(q.Buttons.at(q.Default), QString("Cancel"));
  EXPECT_EQ(q.Safe, q.Default);
  for (int32_t id : gone)
    EXPECT_EQ(session->Stations().Find(id), nullptr) << id;
  // Three stations go, but only two of them were in before: from 10 stations, 11 with the local
  // one, 8 remain.
  EXPECT_EQ(view->Count(), static_cast<int>(before.size()) - 2);
  EXPECT_EQ(session->History().UndoCount(), undoBefore + 1);
  EXPECT_EQ(session->History().UndoLabel(), "deletion of 3 stations");

  session->History().Undo();
  Settle();
  EXPECT_EQ(StationIDs().size(), before.size() + 1);
  // Only the two database stations are looked up by id; the local one may come back under another
  // id and is found by its nickname.
  for (int32_t id : chosenIDs)
    EXPECT_NE(session->Stations().Find(id), nullptr) << id;
  // The one made here comes back as what it was (under a local id of its own).
  int locals = 0;
  for (TStation* s : session->Stations().Items())
    locals += s->ID() < 0 && s->Nickname() == "local one" ? 1 : 0;
  EXPECT_EQ(locals, 1);
  EXPECT_EQ(view->Count(), static_cast<int>(before.size()) + 1);
  // The same text as before the deletion shows that undo left no trace of it in the transaction.
  EXPECT_EQ(session->Transaction().WriteDocument(), docBefore);
}

TEST_F(RowDeletion, EscapeOrCancelChangesNothing) {
  const std::set<int32_t> before = StationIDs();
  const std::string doc = session->Transaction().WriteDocument();
  const size_t steps = session->History().UndoCount();
  SelectFirst(3);
  // Escape, then the Cancel button. The second Delete acts on the same three rows, so the
  // selection has to survive the first refusal.
  for (int safe : {-1, 1}) {
    answer = safe;
    QTest::keyClick(view, Qt::Key_Delete);
    Settle();
  }
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(StationIDs(), before);
  EXPECT_EQ(session->Transaction().WriteDocument(), doc);
  EXPECT_EQ(session->History().UndoCount(), steps);
  EXPECT_EQ(view->SelectedItems().size(), 3u);
}

TEST_F(RowDeletion, OneRowAsksByItsName) {
  TStation* s = SelectFirst(1).at(0);
  // Cancels, so the station still exists when its name is read for the check below.
  answer = 1;
  view->DeleteAction()->trigger();
  ASSERT_EQ(questions.size(), 1u);
  // Only the beginning is compared; what follows the name is left open.
  EXPECT_TRUE(questions[0].Text.startsWith("Delete station " + QString::fromStdString(s->ToString()) + "?"))
      << questions[0].Text.toStdString();
}

TEST_F(RowDeletion, PasteValuesSetsOnlyWhatDiffersAsOneStep) {
  std::vector<TStation*> st = SelectFirst(3);
  st[0]->SetLocation("Bletchley");
  st[0]->SetStatus("active");
  st[1]->SetLocation("Bletchley"); // already holds it
  session->History().EndStep();
  const TObjectBatch::TCopiedValues copied = TObjectBatch::CopyValues(*st[0]);
  const std::string nick1 = st[1]->Nickname();
  const size_t steps = session->History().UndoCount();
  const std::vector<TMorvekObject*> targets(st.begin() + 1, st.end());
  // What differs: every uploaded value of st[2] that is not st[0]'s, and of
  // st[1] all but Location.
  size_t differ = 0;
  // Counted before the paste, since afterwards none of the values would differ.
  for (TMorvekObject* t : targets)
    for (const auto& [name, value] : copied.Values)
      differ += LKFindValue(t->ClassType(), name)->Get(*t) != value ? 1 : 0;
  const size_t set = TObjectBatch::PasteValues(*session, targets, copied, TObjectBatch::PasteLabel(targets));
  session->History().EndStep();
  EXPECT_EQ(set, differ);
  // Two targets could take at most twice the number of copied values; with 6 values that is 12,
  // and the Location that st[1] already holds leaves 11 at most.
  EXPECT_LT(set, 2 * copied.Values.size()); // Location of st[1] was not set again
  for (TStation* t : {st[1], st[2]}) {
    EXPECT_EQ(t->Location(), "Bletchley");
    EXPECT_EQ(t->Status(), "active");
    EXPECT_EQ(t->Nickname(), st[0]->Nickname());
  }
  EXPECT_EQ(session->History().UndoCount(), steps + 1);
  EXPECT_EQ(session->History().UndoLabel(), "paste of values onto 2 stations");
  session->History().Undo();
  EXPECT_EQ(st[1]->Nickname(), nick1);
  // Undo takes back the paste alone. st[1] got its Location in the step before and keeps it, while
  // st[2] had it from the paste and loses it.
  EXPECT_EQ(st[1]->Location(), "Bletchley");
  EXPECT_NE(st[2]->Location(), "Bletchley");

  // Another kind, or nothing copied: refused, nothing changes.
  st[0]->LoadBroadcasts();
  ASSERT_GT(st[0]->BroadcastCount(), 0);
  TBroadcast* b = st[0]->GetBroadcast(0);
  const std::string doc = session->Transaction().WriteDocument();
  // The first target is of the right kind and the second isn't. The unchanged document and
  // nickname below show that st[1] wasn't touched before the refusal.
  EXPECT_THROW(TObjectBatch::PasteValues(*session, {st[1], b}, copied, "x"), std::invalid_argument);
  EXPECT_THROW(TObjectBatch::PasteValues(*session, {st[1]}, {}, "x"), std::invalid_argument);
  session->History().EndStep();
  EXPECT_EQ(session->Transaction().WriteDocument(), doc);
  EXPECT_EQ(st[1]->Nickname(), nick1);
}

} // namespace
