// Selecting several rows of a list with the keys, the text Ctrl+C copies,
// and the Delete key handing the selection on.
#include "framework/widgets/LKListView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The first text of a row becomes the item's caption (column 0) and the rest become its sub-items,
// so each row needs at least one text: texts[0] is read without a check. The list is shown and
// focused before it is handed out because the tests send it real key and mouse events.
std::unique_ptr<TLKListView> ListOf(const std::vector<std::string>& captions,
                                    const std::vector<std::vector<std::string>>& rows) {
  auto list = std::make_unique<TLKListView>();
  for (const std::string& c : captions)
    list->AddColumn()->SetCaption(c);
  for (const auto& texts : rows) {
    TLKListItem* item = list->Add();
    list->SetCaption(item, texts[0]);
    for (size_t c = 1; c < texts.size(); ++c)
      list->AddSubItem(item, texts[c]);
  }
  list->resize(400, 300);
  list->show();
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in a
  // function that returns the list.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
  list->setFocus();
  return list;
}

// Keeps the order of the rows passed in, so comparing the result also checks the order in which
// SelectedItems() lists them.
std::vector<std::string> Captions(const std::vector<TLKListItem*>& rows) {
  std::vector<std::string> out;
  for (TLKListItem* r : rows)
    out.push_back(r->Caption());
  return out;
}

std::unique_ptr<TLKListView> Five() {
  return ListOf({"Name"}, {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
}

TEST(ListSelection, KeysSelectSeveralRowsAndTheCurrentOneStaysTheSelectedOne) {
  struct Case {
    const char* what;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    std::vector<std::string> selected;
    std::string current; // what Selected() answers
  };
  // Every case starts with "a" selected. In the third, Shift+Down selects a and b with b current,
  // so the plain Down moves on to c and drops the range.
  const std::vector<Case> cases = {
      {"Shift+Down twice from the first row",
       {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}},
       {"a", "b", "c"},
       "c"},
      {"Ctrl+A", {{Qt::Key_A, Qt::ControlModifier}}, {"a", "b", "c", "d", "e"}, "a"},
      {"a plain Down after a range selects one row again",
       {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::NoModifier}},
       {"c"},
       "c"},
      {"Shift+End", {{Qt::Key_End, Qt::ShiftModifier}}, {"a", "b", "c", "d", "e"}, "e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh list per case, so no selection or current row carries over from the case before.
    auto list = Five();
    list->SetSelected(list->Item(0));
    for (const auto& [key, mods] : c.keys)
      QTest::keyClick(list.get(), key, mods);
    EXPECT_EQ(Captions(list->SelectedItems()), c.selected);
    ASSERT_NE(list->Selected(), nullptr);
    EXPECT_EQ(list->Selected()->Caption(), c.current);
  }
}

TEST(ListSelection, CtrlClickAddsARowAndSetSelectedMakesItTheOnlyOne) {
  auto list = Five();
  list->SetSelected(list->Item(3));
  // Nothing is sorted or filtered here, so view row 1 is the second row added, "b". The rectangle
  // is in viewport coordinates, hence the click goes to the viewport and not to the list.
  const QRect second = list->visualRect(list->model()->index(1, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
  // Row order, not the order of the clicks.
  EXPECT_EQ(Captions(list->SelectedItems()), (std::vector<std::string>{"b", "d"}));
  // The row clicked last is the current one, although "d" was selected first and is still
  // selected.
  EXPECT_EQ(list->Selected()->Caption(), "b");
  list->SetSelected(list->Item(4));
  EXPECT_EQ(Captions(list->SelectedItems()), (std::vector<std::string>{"e"}));
}

TEST(ListSelection, CopyGivesTheShownColumnsAndRowsAsASpreadsheetPastesThem) {
  auto list = ListOf({"ID", "Nickname", "Remarks"}, {{"3", "Gamma", "tab\there"},
                                                     {"1", "Alpha", "line\nbreak"},
                                                     {"2", "Beta", "plain"},
                                                     {"10", "Zeta", "left out"}});
  // By value the order is 10, 3, 2, 1; compared as text, 3 would come first. The filter then drops
  // 3, which leaves the 10, 2, 1 expected below.
  list->SortBy(0, Qt::DescendingOrder);
  list->SetFilterText("l"); // Gamma has no "l": left out
  QTest::keyClick(list.get(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(list.get(), Qt::Key_C, Qt::ControlModifier);
  // The captions come first and every line ends in a newline. The line break inside "line\nbreak"
  // turns into a space, as it would otherwise split the row in two.
  const QString expected = "ID\tNickname\tRemarks\n"
                           "10\tZeta\tleft out\n"
                           "2\tBeta\tplain\n"
                           "1\tAlpha\tline break\n";
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected.toStdString());
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasHtml());
  EXPECT_TRUE(data->html().contains("<td>Zeta</td>"));

  // A hidden column stays out, moved columns come in the order shown; a tab
  // in a cell reads as a space.
  list->SetFilterText("");
  // hideSection takes the column's own number, moveSection takes positions on screen: Nickname
  // moves from place 1 to place 0.
  list->header()->hideSection(2);
  list->header()->moveSection(1, 0);
  // Item(0) is the row added first, Gamma, not the top row of the descending sort, which is 10.
  list->SetSelected(list->Item(0));
  EXPECT_EQ(list->SelectionText().toStdString(), "Nickname\tID\nGamma\t3\n");
  list->header()->showSection(2);
  EXPECT_EQ(list->SelectionText().toStdString(), "Nickname\tID\tRemarks\nGamma\t3\ttab here\n");
}

TEST(ListSelection, NothingSelectedCopiesNothing) {
  auto list = Five();
  // A marker text: a copy that wrote even an empty text would replace it.
  QApplication::clipboard()->setText("kept");
  list->selectionModel()->clearSelection();
  QTest::keyClick(list.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QString("kept"));
}

TEST(ListSelection, DeleteKeyAndMenuCommandGoToTheHandlerOnlyWithASelection) {
  auto list = Five();
  QTest::keyClick(list.get(), Qt::Key_Delete); // no handler: nothing happens
  int calls = 0;
  std::vector<std::string> seen;
  // The handler reads the selection while it runs, so the rows to delete must still be selected
  // when it is called.
  list->SetDeleteHandler([&] {
    ++calls;
    seen = Captions(list->SelectedItems());
  });
  ASSERT_NE(list->DeleteAction(), nullptr);
  EXPECT_TRUE(list->actions().contains(list->DeleteAction()));
  list->SetSelected(list->Item(1));
  QTest::keyClick(list.get(), Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(list.get(), Qt::Key_Delete);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"b", "c"}));
  list->DeleteAction()->trigger();
  EXPECT_EQ(calls, 2);
  // Clears the selection but not the current row, so it is the selection that decides whether the
  // handler is called. Both the command and the key are tried, and the count stays at 2.
  list->selectionModel()->clearSelection();
  list->DeleteAction()->trigger();
  QTest::keyClick(list.get(), Qt::Key_Delete);
  EXPECT_EQ(calls, 2);
}

} // namespace
