// Rows deleted inside a list's update bracket: they leave together when the
// bracket closes, the rest keep their order, selection and current row, and
// nothing reads the object of a row that went.
#include "framework/LKBaseEditable.h"
#include "framework/widgets/LKListView.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// An object a row shows; "freed" once its row is deleted (kept in memory so
// that a read of it is caught instead of crashing).
struct TThing : TLKBaseEditable {
  int Index = 0;
  int Key = 0;
  bool Freed = false;
};

// N rows that read their objects when shown: Name "r<i>", Key a permutation
// of 0..N-1 (so a sort by it scatters the rows), Parity "even"/"odd".
struct TFixture {
  std::vector<std::unique_ptr<TThing>> Things;
  std::unique_ptr<TLKListView> List = std::make_unique<TLKListView>();
  int FreedReads = 0;

  explicit TFixture(int n) {
    for (const char* c : {"Name", "Key", "Parity"})
      List->AddColumn()->SetCaption(c);
    List->Column(0)->SetAutoSize(false);
    List->Column(0)->SetWidth(123);
    List->SetTextSource([this](const TLKListItem& row, int column) -> std::string {
      const auto* t = static_cast<const TThing*>(row.Data());
      if (!t) return "?";
      if (t->Freed) ++FreedReads;
      if (column == 0) return "r" + std::to_string(t->Index);
      if (column == 1) return std::to_string(t->Key);
      return t->Index % 2 ? "odd" : "even";
    });
    for (int i = 0; i < n; ++i) {
      auto t = std::make_unique<TThing>();
      t->Index = i;
      t->Key = (i * 7) % n;
      List->SetData(List->Add(), t.get());
      Things.push_back(std::move(t));
    }
    List->resize(400, 300);
    List->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(List.get()));
  }

  int IndexOfRow(const TLKListItem* row) const {
    return row ? static_cast<const TThing*>(row->Data())->Index : -1;
  }
  std::vector<int> Indexes(const std::vector<TLKListItem*>& rows) const {
    std::vector<int> out;
    for (const TLKListItem* r : rows)
      out.push_back(IndexOfRow(r));
    return out;
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (int i = 0; i < List->VisibleCount(); ++i)
      out.push_back(IndexOfRow(List->VisibleItem(i)));
    return out;
  }
  std::vector<int> RowOrder() const {
    std::vector<int> out;
    for (int i = 0; i < List->Count(); ++i)
      out.push_back(IndexOfRow(List->Item(i)));
    return out;
  }
  // Selects the rows of these objects and makes current's row the current one.
  void Select(const std::vector<int>& selected, int current) {
    QItemSelectionModel* sm = List->selectionModel();
    sm->clearSelection();
    const int last = List->ColumnCount() - 1;
    for (int r = 0; r < List->VisibleCount(); ++r) {
      const int i = IndexOfRow(List->VisibleItem(r));
      if (std::count(selected.begin(), selected.end(), i))
        sm->select(QItemSelection(List->model()->index(r, 0), List->model()->index(r, last)),
                   QItemSelectionModel::Select);
      if (i == current) sm->setCurrentIndex(List->model()->index(r, 0), QItemSelectionModel::NoUpdate);
    }
  }
  // What a view does meanwhile: every shown cell read, sorted, painted.
  void ReadEverything() {
    QAbstractItemModel* m = List->model();
    for (int r = 0; r < m->rowCount(); ++r)
      for (int c = 0; c < m->columnCount(); ++c)
        (void)m->data(m->index(r, c), Qt::DisplayRole);
    List->viewport()->repaint();
    QApplication::processEvents();
  }
};

std::vector<int> Every(int from, int to, int step) {
  std::vector<int> out;
  for (int i = from; i < to; i += step)
    out.push_back(i);
  return out;
}

TEST(ListBulkRemoval, RowsDeletedInsideABracketLeaveTogetherAndTheRestKeepsItsState) {
  struct Case {
    const char* what;
    int rows;
    std::vector<int> removed;
    int sortColumn; // -1: the rows' own order
    Qt::SortOrder order;
    const char* filter;
    std::vector<int> selected;
    int current;
    int currentAfter; // -1: none
  };
  const std::vector<Case> cases = {
      {"the first row, current among them", 10, {0}, -1, Qt::AscendingOrder, "", {0, 1}, 0, 1},
      {"the last row, current among them", 10, {9}, -1, Qt::AscendingOrder, "", {9}, 9, 8},
      {"every other row", 10, Every(0, 10, 2), -1, Qt::AscendingOrder, "", {1, 2, 3}, 2, 1},
      {"every row", 10, Every(0, 10, 1), -1, Qt::AscendingOrder, "", {4}, 4, -1},
      {"a current row that stays", 10, {2, 5, 7}, -1, Qt::AscendingOrder, "", {3, 5}, 3, 3},
      // Shown by key: 0 3 6 9 2 5 8 1 4 7.
      {"sorted, the current row's neighbour above goes too", 10, {3, 6, 9}, 1,
       Qt::AscendingOrder, "", {6, 2}, 6, 0},
      // Shown: 7 1 5 9 3.
      {"sorted the other way and filtered", 10, {1, 5}, 1, Qt::DescendingOrder, "odd", {7, 1, 9},
       1, 7},
      // Shown: 0 2 4 6 8; nothing kept above the current row.
      {"filtered, the current row goes below", 10, {0, 2, 3}, -1, Qt::AscendingOrder, "even", {4},
       2, 4},
      {"many ranges (one reset)", 60, Every(0, 60, 2), -1, Qt::AscendingOrder, "", Every(0, 60, 3),
       30, 29},
      {"one range scattered by the sort (one reset)", 60, Every(0, 30, 1), 1, Qt::AscendingOrder,
       "", Every(20, 40, 1), 35, 35},
      {"many ranges, sorted and filtered", 60, Every(1, 60, 4), 1, Qt::DescendingOrder, "odd",
       Every(1, 60, 2), 1, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFixture f(c.rows);
    f.List->SortBy(c.sortColumn, c.order);
    f.List->SetFilterText(QString::fromLatin1(c.filter));
    f.Select(c.selected, c.current);
    const std::vector<int> shownBefore = f.Shown();
    const std::set<int> gone(c.removed.begin(), c.removed.end());
    auto kept = [&](const std::vector<int>& v) {
      std::vector<int> out;
      for (int i : v)
        if (!gone.count(i)) out.push_back(i);
      return out;
    };
    // The current row afterwards: the nearest kept above it as shown, else
    // below (-2 in the table: worked out here from what was shown).
    int currentAfter = c.currentAfter;
    if (currentAfter == -2) {
      currentAfter = -1;
      const auto at = std::find(shownBefore.begin(), shownBefore.end(), c.current);
      for (auto it = at; it != shownBefore.begin() && currentAfter < 0;)
        if (!gone.count(*--it)) currentAfter = *it;
      for (auto it = at; it != shownBefore.end() && currentAfter < 0; ++it)
        if (!gone.count(*it)) currentAfter = *it;
    }
    std::vector<int> selectedAfter = kept(c.selected);
    std::sort(selectedAfter.begin(), selectedAfter.end());
    std::vector<int> rowsAfter;
    for (int i = 0; i < c.rows; ++i)
      if (!gone.count(i)) rowsAfter.push_back(i);
    int told = 0;
    f.List->OnDeletion = [&](TLKListItem* row) {
      ++told;
      EXPECT_NE(row->Data(), nullptr); // told while the row still knows its object
    };

    f.List->BeginUpdate();
    for (int i : c.removed) {
      TThing* t = f.Things[static_cast<size_t>(i)].get();
      f.List->Delete(f.List->FindData(t));
      t->Freed = true;
      EXPECT_EQ(f.List->FindData(t), nullptr);
    }
    f.ReadEverything();
    EXPECT_EQ(f.Indexes(f.List->SelectedItems()), selectedAfter) << "inside the bracket";
    f.List->EndUpdate();
    f.ReadEverything();

    EXPECT_EQ(f.FreedReads, 0);
    EXPECT_EQ(told, static_cast<int>(c.removed.size()));
    EXPECT_EQ(f.RowOrder(), rowsAfter);
    EXPECT_EQ(f.Shown(), kept(shownBefore));
    EXPECT_EQ(f.List->model()->rowCount(), static_cast<int>(kept(shownBefore).size()));
    EXPECT_EQ(f.Indexes(f.List->SelectedItems()), selectedAfter);
    const QModelIndex current = f.List->currentIndex();
    EXPECT_EQ(current.isValid() ? f.IndexOfRow(f.List->VisibleItem(current.row())) : -1,
              currentAfter);
    EXPECT_EQ(f.List->Column(0)->Width(), 123);
    EXPECT_EQ(f.List->header()->sectionSize(0), 123);
    // The sort and the filter still hold for what comes next.
    TThing extra;
    extra.Index = 1001; // odd
    extra.Key = -1;
    TLKListItem* row = f.List->Add();
    f.List->SetData(row, &extra);
    f.List->InvalidateRow(row); // it reads otherwise now: sorted and filtered anew
    const std::vector<int> shown = f.Shown();
    if (std::string(c.filter) == "even") {
      EXPECT_EQ(std::count(shown.begin(), shown.end(), 1001), 0);
    } else if (c.sortColumn < 0) {
      EXPECT_EQ(shown.back(), 1001);
    } else {
      EXPECT_EQ(c.order == Qt::AscendingOrder ? shown.front() : shown.back(), 1001);
    }
    f.List->OnDeletion = nullptr;
  }
}

TEST(ListBulkRemoval, InsideABracketTheListAnswersWithoutTheRowsThatWent) {
  TFixture f(8);
  f.List->BeginUpdate();
  for (int i : {1, 2, 5})
    f.List->Delete(f.List->FindData(f.Things[static_cast<size_t>(i)].get()));
  // A row appended meanwhile joins after the kept ones.
  TThing extra;
  extra.Index = 100;
  TLKListItem* added = f.List->Add();
  f.List->SetData(added, &extra);
  EXPECT_EQ(f.List->FindData(f.Things[2].get()), nullptr);
  EXPECT_TRUE(f.List->FindAllData(f.Things[5].get()).empty());
  EXPECT_EQ(f.RowOrder(), (std::vector<int>{0, 3, 4, 6, 7, 100}));
  EXPECT_EQ(f.List->IndexOf(f.List->FindData(f.Things[4].get())), 2);
  EXPECT_EQ(f.List->IndexOf(added), 5);
  // Deleted again, or after going: nothing happens twice.
  TLKListItem* row6 = f.List->FindData(f.Things[6].get());
  f.List->Delete(row6);
  f.List->Delete(row6);
  EXPECT_EQ(f.List->FindData(f.Things[6].get()), nullptr);
  f.List->EndUpdate();
  EXPECT_EQ(f.RowOrder(), (std::vector<int>{0, 3, 4, 7, 100}));
  EXPECT_EQ(f.Shown(), (std::vector<int>{0, 3, 4, 7, 100}));
  EXPECT_EQ(f.List->model()->rowCount(), 5);
  EXPECT_EQ(f.FreedReads, 0);
}

TEST(ListBulkRemoval, OutsideABracketARowGoesAtOnce) {
  TFixture f(4);
  f.List->Delete(f.List->FindData(f.Things[1].get()));
  EXPECT_EQ(f.List->model()->rowCount(), 3);
  EXPECT_EQ(f.Shown(), (std::vector<int>{0, 2, 3}));
}

} // namespace
