// A tab editing several stations, broadcasts or transmissions at once:
// opened from a list with several rows selected, named for how many it
// edits, without what concerns one object only, and closed once the last of
// them is gone.
#include "app/EditorTab.h"
#include "app/MainForm.h"
#include "editors/BroadcastEditor.h"
#include "editors/StationEditor.h"
#include "editors/TransmissionEditor.h"
#include "editors/MorvekStationTable.h"
#include "editors/StationList.h"
#include "editors/TransactionOverview.h"
#include "framework/widgets/LKBoundControls.h"
#include "framework/widgets/LKObjectSelection.h"
#include "tests/app/SandboxForTests.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Drives the sandboxed main window with real list and tab widgets. The tests here count the tabs
// before an action and compare afterwards, so they hold whatever number of tabs is open at the
// start.
class SelectionTabTest : public TSandboxWindowTest {
protected:
  QTabWidget* Pages() const { return form->Tabs().Pages(); }
  // Null when the index is out of range or the page is not an editor tab.
  TMorvekEditorTab* Tab(int i) const { return qobject_cast<TMorvekEditorTab*>(Pages()->widget(i)); }
  TLKListView* StationRows() const {
    // Relies on page 2 holding the station list. With another page order the cast gives null and
    // the chain crashes, so this index and the one in ActivateFirstRows must change together.
    return qobject_cast<TStationList*>(Tab(2)->Editor())->StationTable()->ListView();
  }
  // Selects the first count rows of the station list, as Shift+click does,
  // and presses Return on them.
  std::vector<TStation*> ActivateFirstRows(int count) {
    TLKListView* list = StationRows();
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Pages()->setCurrentIndex(2);
    // The range names column 0 only, and the Rows flag widens it to whole rows. A count of 3
    // selects rows 0 to 2. The count must lie between 1 and the number of rows, or the end index
    // is invalid.
    list->selectionModel()->select(
        QItemSelection(list->model()->index(0, 0), list->model()->index(count - 1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Taken before Return is pressed, so the result is what was selected at that moment.
    std::vector<TStation*> out;
    for (TLKListItem* row : list->SelectedItems())
      out.push_back(static_cast<TStation*>(row->Data()));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    Settle();
    return out;
  }
};

TEST_F(SelectionTabTest, ReturnOnSeveralRowsOpensOneTabForAllOfThem) {
  Connect();
  const int tabs = Pages()->count();
  const std::vector<TStation*> stations = ActivateFirstRows(3);
  ASSERT_EQ(stations.size(), 3u);
  ASSERT_EQ(Pages()->count(), tabs + 1);
  TMorvekEditorTab* tab = Tab(Pages()->currentIndex());
  EXPECT_EQ(Pages()->tabText(Pages()->currentIndex()).toStdString(), "3 stations");
  auto* editor = qobject_cast<TStationEditor*>(tab->Editor());
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->EditsSelection());
  // What belongs to one station is not offered for three.
  for (QWidget* w : std::vector<QWidget*>{editor->BroadcastPages(), editor->AddButton(),
                                          editor->DeleteAllButton(), editor->RollbackButton(),
                                          editor->DeleteButton()})
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  // A widget counts as visible only if its ancestors are too. This shows that the page itself is
  // on screen, so the checks above found widgets hidden in their own right.
  EXPECT_TRUE(editor->Edit(4)->isVisible());
  const std::vector<TLKBaseObject*> linked = editor->Edit(4)->LinkedObjects();
  // Compared as sets of pointers, since the order of the linked objects does not matter here.
  EXPECT_EQ(std::set<TLKBaseObject*>(linked.begin(), linked.end()),
            std::set<TLKBaseObject*>(stations.begin(), stations.end()));

  // One row selected: its own editor, as before.
  StationRows()->SetSelected(StationRows()->FindData(stations[1]));
  StationRows()->setFocus();
  QTest::keyClick(StationRows(), Qt::Key_Return);
  Settle();
  auto* single = qobject_cast<TStationEditor*>(Tab(Pages()->currentIndex())->Editor());
  ASSERT_NE(single, nullptr);
  EXPECT_FALSE(single->EditsSelection());
  EXPECT_EQ(single->Station(), stations[1]);
}

TEST_F(SelectionTabTest, StationsDestroyedLeaveTheTabAndTheLastOneClosesIt) {
  Connect();
  const int tabs = Pages()->count();
  std::vector<TStation*> stations = ActivateFirstRows(3);
  ASSERT_EQ(Pages()->count(), tabs + 1);
  // Stays valid after the first deletion, because the tab keeps its place while stations remain in
  // it.
  const int index = Pages()->currentIndex();
  auto* editor = qobject_cast<TStationEditor*>(Tab(index)->Editor());
  ASSERT_NE(editor, nullptr);
  stations[0]->Delete();
  Settle();
  EXPECT_EQ(Pages()->tabText(index).toStdString(), "2 stations");
  EXPECT_EQ(editor->Edit(2)->LinkedObjects().size(), 2u);
  stations[1]->Delete();
  // Both go before the next Settle, so the tab drops from two stations to none in one step. The
  // editor pointer must not be used after this.
  stations[2]->Delete();
  Settle();
  EXPECT_EQ(Pages()->count(), tabs);
}

TEST_F(SelectionTabTest, SeveralBroadcastsOrTransmissionsOpenOneTabForAllOfThem) {
  Connect();
  TMorvekSession& session = form->Session();
  std::vector<TLKBaseObject*> broadcasts, transmissions;
  for (TStation* st : session.Stations().Items()) {
    // Loading comes before counting, here and for the transmissions below. The three objects may
    // come from different parents: if the first broadcast has two transmissions, the third is
    // taken from a later one.
    st->LoadBroadcasts();
    for (int i = 0; i < st->BroadcastCount(); ++i) {
      TBroadcast* b = st->GetBroadcast(i);
      if (broadcasts.size() < 3) broadcasts.push_back(b);
      b->LoadTransmissions();
      for (int j = 0; j < b->TransmissionCount(); ++j)
        if (transmissions.size() < 3) transmissions.push_back(b->GetTransmission(j));
    }
  }
  struct TCase {
    std::vector<TLKBaseObject*> Objects;
    std::string Caption;
    std::function<bool(TLKEditor*)> EditsSelection;
  };
  const TCase cases[] = {
      {broadcasts, "3 broadcasts",
       [](TLKEditor* e) {
         auto* b = qobject_cast<TBroadcastEditor*>(e);
         // An editor of another type gives a null cast and so a failed check, not a crash.
         return b && b->EditsSelection() && !b->Broadcast();
       }},
      {transmissions, "3 transmissions",
       [](TLKEditor* e) {
         auto* t = qobject_cast<TTransmissionEditor*>(e);
         return t && t->EditsSelection() && !t->Transmission();
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Caption);
    // Stops here if the test data holds fewer than three objects, as the captions name that
    // number.
    ASSERT_EQ(c.Objects.size(), 3u);
    // Read anew for each case, because the tab of the case before is still open.
    const int tabs = Pages()->count();
    TLKObjectSelection selection(c.Objects);
    session.EditObject(&selection);
    Settle();
    ASSERT_EQ(Pages()->count(), tabs + 1);
    const int index = Pages()->currentIndex();
    EXPECT_EQ(Pages()->tabText(index).toStdString(), c.Caption);
    ASSERT_NE(Tab(index)->Selection(), nullptr);
    // Unlike the station test, this also requires the original order.
    EXPECT_EQ(Tab(index)->Selection()->Objects(), c.Objects);
    EXPECT_TRUE(c.EditsSelection(Tab(index)->Editor()));
    EXPECT_FALSE(Tab(index)->Editor()->findChild<QPushButton*>("DeleteButton")->isVisible());
  }
}

} // namespace
