// Sorting and filtering of the lists: the orders per kind of cell, the
// header clicks, rows that come and change under an active sort, the
// search field with its count, and what a list remembers by caption.
#include "framework/widgets/LKListFilter.h"
#include "framework/widgets/LKListView.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A list of one column per text of the first row.
std::unique_ptr<TLKListView> ListOf(const std::vector<std::vector<std::string>>& rows) {
  auto list = std::make_unique<TLKListView>();
  for (size_t c = 0; c < rows.at(0).size(); ++c)
    list->AddColumn()->SetCaption("C" + std::to_string(c));
  for (const auto& texts : rows) {
    TLKListItem* item = list->Add();
    list->SetCaption(item, texts[0]);
    for (size_t c = 1; c < texts.size(); ++c)
      list->AddSubItem(item, texts[c]);
  }
  return list;
}

std::vector<std::string> Shown(const TLKListView& list, int column = 0) {
  std::vector<std::string> out;
  for (int i = 0; i < list.VisibleCount(); ++i)
    out.push_back(list.VisibleItem(i)->Text(column));
  return out;
}

TEST(ListSort, EachKindOfCellSortsByItsValue) {
  struct Case {
    const char* what;
    std::vector<std::string> texts, ascending;
  };
  const std::vector<Case> cases = {
      {"ids, negative local ones too",
       {"10", "-3", "2", "-10", "0", "100"},
       {"-10", "-3", "0", "2", "10", "100"}},
      {"decimals beside integers",
       {"10000.5", "4625", "4625.25", "-0.5", "12.0000"},
       {"-0.5", "12.0000", "4625", "4625.25", "10000.5"}},
      {"numbers before texts",
       {"abc", "7", "", "-1"},
       {"-1", "7", "", "abc"}},
      {"text ignoring case",
       {"delta", "Charlie", "alpha", "Bravo", "ALPHA2"},
       {"alpha", "ALPHA2", "Bravo", "Charlie", "delta"}},
      {"accented letters beside their base letter",
       {"Zulu", "Émile", "ecco", "fox", "Eagle"},
       {"Eagle", "ecco", "Émile", "fox", "Zulu"}},
      {"no hex, exponents or spaces taken as numbers",
       {"0x10", "1e3", " 5", "4"},
       {"4", " 5", "0x10", "1e3"}},
  };
  for (const auto& c : cases) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& t : c.texts)
      rows.push_back({t});
    auto list = ListOf(rows);
    list->SortBy(0, Qt::AscendingOrder);
    EXPECT_EQ(Shown(*list), c.ascending) << c.what;
    list->SortBy(0, Qt::DescendingOrder);
    EXPECT_EQ(Shown(*list), std::vector<std::string>(c.ascending.rbegin(), c.ascending.rend()))
        << c.what;
  }
}

TEST(ListSort, HeaderClicksSortOneWayThenTheOtherWithTheIndicator) {
  auto list = ListOf({{"2", "b"}, {"10", "c"}, {"1", "a"}});
  list->resize(400, 200);
  list->show();
  QHeaderView* header = list->header();
  EXPECT_FALSE(header->isSortIndicatorShown());
  EXPECT_EQ(Shown(*list), (std::vector<std::string>{"2", "10", "1"})) << "insertion order first";

  auto click = [&](int section) {
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  };
  click(0);
  EXPECT_EQ(Shown(*list), (std::vector<std::string>{"1", "2", "10"}));
  EXPECT_TRUE(header->isSortIndicatorShown());
  EXPECT_EQ(header->sortIndicatorSection(), 0);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
  click(0);
  EXPECT_EQ(Shown(*list), (std::vector<std::string>{"10", "2", "1"}));
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  click(1);
  EXPECT_EQ(Shown(*list), (std::vector<std::string>{"1", "2", "10"}));
  EXPECT_EQ(list->SortColumn(), 1);
  EXPECT_EQ(list->SortOrder(), Qt::AscendingOrder);
  EXPECT_EQ(list->SortCaption(), "C1");
  // The rows themselves keep their order underneath.
  EXPECT_EQ(list->Item(0)->Text(0), "2");
  list->SortBy(-1, Qt::AscendingOrder);
  EXPECT_EQ(Shown(*list), (std::vector<std::string>{"2", "10", "1"}));
  EXPECT_FALSE(header->isSortIndicatorShown());
}

TEST(ListSort, NewAndChangedRowsTakeTheirPlaceInTheActiveSort) {
  auto list = ListOf({{"5"}, {"1"}, {"9"}});
  list->SortBy(0, Qt::AscendingOrder);
  TLKListItem* added = list->Add();
  list->SetCaption(added, "3");
  EXPECT_EQ(Shown(*list), (std::vector<std::string>{"1", "3", "5", "9"}));
  // Inside an update bracket too.
  list->BeginUpdate();
  TLKListItem* more = list->Add();
  list->SetCaption(more, "-4");
  list->EndUpdate();
  EXPECT_EQ(Shown(*list), (std::vector<std::string>{"-4", "1", "3", "5", "9"}));
  // A changed text moves its row (its old key is not reused).
  list->SetCaption(list->Item(0), "7");
  EXPECT_EQ(Shown(*list), (std::vector<std::string>{"-4", "1", "3", "7", "9"}));
  list->Delete(added);
  EXPECT_EQ(Shown(*list), (std::vector<std::string>{"-4", "1", "7", "9"}));
}

// A list nobody sorts makes no sort key; a sort makes keys for its column
// only, keeps them while it stays there, and a changed row gets a new one.
TEST(ListSort, SortKeysExistOnlyForTheSortedColumnWhileItIsSorted) {
  auto list = ListOf({{"b", "20"}, {"a", "3"}, {"c", "100"}});
  auto keys = [&] {
    std::vector<const TLKSortKey*> out;
    for (int i = 0; i < list->Count(); ++i)
      out.push_back(list->Item(i)->SortKey());
    return out;
  };
  for (const TLKSortKey* k : keys())
    EXPECT_EQ(k, nullptr);
  list->SortBy(1, Qt::AscendingOrder);
  EXPECT_EQ(Shown(*list, 1), (std::vector<std::string>{"3", "20", "100"}));
  for (const TLKSortKey* k : keys()) {
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->Number);
  }
  const std::vector<const TLKSortKey*> kept = keys();
  list->SortBy(1, Qt::DescendingOrder); // the same column: the same keys
  EXPECT_EQ(keys(), kept);
  EXPECT_EQ(Shown(*list, 1), (std::vector<std::string>{"100", "20", "3"}));

  list->SetSubItem(list->Item(0), 0, "1000"); // changed: its key is made anew
  EXPECT_EQ(Shown(*list, 1), (std::vector<std::string>{"1000", "100", "3"}));
  ASSERT_NE(list->Item(0)->SortKey(), nullptr);
  EXPECT_EQ(list->Item(0)->SortKey()->Value, 1000);

  list->SortBy(0, Qt::AscendingOrder); // another column: its keys only
  EXPECT_EQ(Shown(*list, 0), (std::vector<std::string>{"a", "b", "c"}));
  for (const TLKSortKey* k : keys()) {
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(k->Number);
  }
  list->SortBy(-1, Qt::AscendingOrder); // no sort: no keys
  for (const TLKSortKey* k : keys())
    EXPECT_EQ(k, nullptr);
}

// An auto-sized column takes the width of what a user sees: the rows in
// view (and a bounded number below), not every row of a long list.
TEST(ListWidths, AutoSizedColumnsMeasureTheRowsInViewNotEveryRow) {
  std::vector<std::vector<std::string>> rows(3000, std::vector<std::string>{"x", "y"});
  const std::string wide(120, 'W');
  rows[2500][1] = wide;
  auto list = ListOf(rows);
  list->Column(1)->SetAutoSize(true);
  list->resize(400, 300);
  list->show();
  QTest::qWait(20);
  const int wideWidth = list->fontMetrics().horizontalAdvance(QString::fromStdString(wide));
  EXPECT_LT(list->header()->sectionSize(1), wideWidth) << "a row far out of view is not measured";
  list->SetSubItem(list->Item(1), 0, wide); // in view now
  QTest::qWait(20);
  EXPECT_GE(list->header()->sectionSize(1), wideWidth);
  EXPECT_EQ(list->Column(1)->Width(), list->header()->sectionSize(1));
  list->SetSubItem(list->Item(1), 0, "y");
  QTest::qWait(20);
  EXPECT_LT(list->header()->sectionSize(1), wideWidth) << "and the column narrows again";
  // Scrolled to the wide row: the column makes room for it, and keeps it
  // when scrolled back (widths do not jump while a user scrolls).
  list->scrollTo(list->model()->index(2500, 0));
  QTest::qWait(20);
  EXPECT_GE(list->header()->sectionSize(1), wideWidth) << "rows scrolled into view are measured";
  list->scrollToTop();
  QTest::qWait(20);
  EXPECT_GE(list->header()->sectionSize(1), wideWidth);
}

TEST(ListFilter, RowsMatchingInAnyColumnIgnoringCaseAndTheCount) {
  auto list = ListOf({{"1", "Lincolnshire Poacher", "England"},
                      {"2", "Swedish Rhapsody", "Poland"},
                      {"3", "Yosemite Sam", "USA"},
                      {"12", "Cherry Ripe", "england"},
                      {"4", "Ätherklang", "Deutschland"}});
  TLKListFilter filter(
      list.get(), "stations", [](int) { return QString("%1 of %2 stations"); }, nullptr);
  EXPECT_EQ(filter.Count()->text(), "5 of 5 stations");
  struct Case {
    QString text;
    std::vector<std::string> ids;
  };
  const std::vector<Case> cases = {
      {"ENGLAND", {"1", "12"}},    // any case, another column than the first
      {"1", {"1", "12"}},          // ids are text too
      {"poacher", {"1"}},
      {"ätherk", {"4"}},           // beyond ASCII, ignoring case
      {"ÄTHER", {"4"}},
      {"rhapsody pol", {}},        // one text, not words in separate columns
      {"", {"1", "2", "3", "12", "4"}},
  };
  for (const auto& c : cases) {
    filter.Field()->setText(c.text);
    EXPECT_EQ(Shown(*list), c.ids) << c.text.toStdString();
    EXPECT_EQ(filter.Count()->text(),
              QString("%1 of 5 stations").arg(static_cast<int>(c.ids.size())))
        << c.text.toStdString();
  }
  // Rows that come or change while a filter stands are judged by it.
  filter.Field()->setText("sam");
  TLKListItem* added = list->Add();
  list->SetCaption(added, "5");
  list->AddSubItem(added, "Sam Two");
  EXPECT_EQ(Shown(*list), (std::vector<std::string>{"3", "5"}));
  EXPECT_EQ(filter.Count()->text(), "2 of 6 stations");
  list->SetSubItem(list->Item(2), 0, "Renamed");
  EXPECT_EQ(Shown(*list), (std::vector<std::string>{"5"}));
  EXPECT_EQ(filter.Count()->text(), "1 of 6 stations");
}

TEST(ListFilter, EscapeClearsTheFieldAndTheCountGroupsThousands) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 3456; ++i)
    rows.push_back({std::to_string(i)});
  auto list = ListOf(rows);
  TLKListFilter filter(
      list.get(), "stations", [](int) { return QString("%1 of %2 stations"); }, nullptr);
  EXPECT_EQ(filter.Count()->text(), "3,456 of 3,456 stations");
  filter.Field()->setText("345");
  EXPECT_EQ(filter.Count()->text(), "10 of 3,456 stations"); // 345, 1345, 2345, 3345, 3450-3455
  QTest::keyClick(filter.Field(), Qt::Key_Escape);
  EXPECT_TRUE(filter.Field()->text().isEmpty());
  EXPECT_EQ(list->VisibleCount(), 3456);
}

TEST(ListLayout, WidthsAndSortAreRememberedByCaptionAcrossRebuiltColumns) {
  auto list = ListOf({{"2", "x"}, {"1", "y"}});
  list->SetWidths({{"C1", 222}, {"Gone", 50}});
  EXPECT_EQ(list->Column(1)->Width(), 222);
  EXPECT_EQ(list->header()->sectionSize(1), 222);
  list->SetSort("C0", Qt::DescendingOrder);
  EXPECT_EQ(list->SortColumn(), 0);
  EXPECT_EQ(list->SortOrder(), Qt::DescendingOrder);
  // Columns built anew as the views build them (a view bound again) find
  // their width instead of sizing to their texts, and the sort.
  list->ClearColumns();
  EXPECT_EQ(list->SortColumn(), -1);
  for (const char* caption : {"C0", "C1"}) {
    TLKListColumn* column = list->AddColumn();
    column->SetCaption(caption);
    column->SetAutoSize(true);
  }
  EXPECT_TRUE(list->Column(0)->AutoSize());
  EXPECT_FALSE(list->Column(1)->AutoSize());
  EXPECT_EQ(list->Column(1)->Width(), 222);
  EXPECT_EQ(list->SortColumn(), 0);
  EXPECT_EQ(Shown(*list), (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(list->Widths().at("C1"), 222);
  // A sort by a caption the list lacks waits without sorting.
  list->SetSort("Nowhere", Qt::AscendingOrder);
  EXPECT_EQ(list->SortColumn(), -1);
  EXPECT_EQ(list->SortCaption(), "Nowhere");
}

} // namespace

namespace {

TEST(ListSort, AnAutoSizedColumnMakesRoomForTheSortIndicator) {
  auto list = ListOf({{"1", "x"}, {"2", "y"}});
  list->Column(0)->SetCaption("EnigmaID");
  for (int c = 0; c < list->ColumnCount(); ++c)
    list->Column(c)->SetAutoSize(true);
  list->show();
  for (int i = 0; i < 3; ++i)
    QCoreApplication::processEvents();
  const int before = list->header()->sectionSize(0);
  list->SortBy(0, Qt::AscendingOrder);
  for (int i = 0; i < 3; ++i)
    QCoreApplication::processEvents();
  EXPECT_GT(list->header()->sectionSize(0), before);
}

} // namespace

namespace {

// A list shown by a click elsewhere (a tab opened with the button still
// down) sizes its columns itself: no width is taken as the user's.
TEST(ListWidths, OnlyADragOnTheHeaderIsRemembered) {
  QWidget elsewhere;
  elsewhere.resize(100, 100);
  elsewhere.show();
  auto list = ListOf({{"1", "a longer text than its caption"}});
  for (int c = 0; c < list->ColumnCount(); ++c)
    list->Column(c)->SetAutoSize(true);
  QTest::mousePress(&elsewhere, Qt::LeftButton);
  list->show();
  for (int i = 0; i < 3; ++i)
    QCoreApplication::processEvents();
  QTest::mouseRelease(&elsewhere, Qt::LeftButton);
  EXPECT_TRUE(list->Widths().empty());
  EXPECT_TRUE(list->Column(1)->AutoSize());

  // The user's drag on the header is.
  QHeaderView* header = list->header();
  const int edge = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
  const QPoint from(edge, header->height() / 2), to(edge + 40, header->height() / 2);
  const int wanted = header->sectionSize(0) + 40;
  QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(header->viewport(), to);
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, to);
  ASSERT_EQ(header->sectionSize(0), wanted);
  EXPECT_EQ(list->Widths().at("C0"), wanted);
}

} // namespace
