// The context menu of a list: the commands its owner offers, each enabled
// only for a selection it applies to (a disabled one says why), each doing
// what it says, and the keys that open it.
#include "framework/widgets/LKListView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<TLKListView> Three() {
  auto list = std::make_unique<TLKListView>();
  list->AddColumn()->SetCaption("Name");
  list->AddColumn()->SetCaption("Place");
  for (const char* name : {"alpha", "bravo", "charlie"}) {
    TLKListItem* row = list->Add();
    list->SetCaption(row, name);
    list->AddSubItem(row, std::string(name) + " town");
  }
  list->resize(400, 300);
  list->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
  list->setFocus();
  return list;
}

// The menu's items as it shows them: object names, "-" for a separator.
std::vector<std::string> Items(const TLKListView& list) {
  std::vector<std::string> out;
  for (QAction* a : list.ContextMenu()->actions())
    out.push_back(a->isSeparator() ? "-" : a->objectName().toStdString());
  return out;
}

void CloseMenu(TLKListView& list) {
  list.ContextMenu()->hide();
  QCoreApplication::processEvents();
}

// Every handler offered, each counting its calls.
struct TCounted {
  int Opened = 0, Deleted = 0, RolledBack = 0;
  QString Why; // what the roll back's owner says against the selection
  void Offer(TLKListView& list) {
    list.OnActivate = [this] { ++Opened; };
    list.SetDeleteHandler([this] { ++Deleted; });
    list.SetRollBackHandler([this] { ++RolledBack; }, [this] { return Why; });
  }
};

TEST(ListContextMenu, OffersTheCommandsItsOwnerSetsAndCopyAlways) {
  struct Case {
    const char* what;
    bool open, del, rollBack;
    std::vector<std::string> items;
  };
  const std::vector<Case> cases = {
      {"no handler", false, false, false, {"CopyRowsAction"}},
      {"open", true, false, false, {"OpenRowsAction", "-", "CopyRowsAction"}},
      {"delete", false, true, false, {"DeleteRowsAction", "-", "CopyRowsAction"}},
      {"all",
       true,
       true,
       true,
       {"OpenRowsAction", "DeleteRowsAction", "RollBackRowsAction", "-", "CopyRowsAction"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto list = Three();
    if (c.open) list->OnActivate = [] {};
    if (c.del) list->SetDeleteHandler([] {});
    if (c.rollBack) list->SetRollBackHandler([] {}, [] { return QString(); });
    list->SetSelected(list->Item(0));
    list->PopupContextMenu(QPoint(5, 5));
    EXPECT_TRUE(list->ContextMenu()->isVisible());
    EXPECT_EQ(Items(*list), c.items);
    CloseMenu(*list);
  }
}

TEST(ListContextMenu, ADisabledItemSaysWhyAndAnEnabledOneWhatItDoes) {
  auto list = Three();
  TCounted counted;
  counted.Offer(*list);
  const std::vector<QAction*> actions = {list->OpenAction(), list->DeleteAction(),
                                         list->RollBackAction(), list->CopyAction()};

  // Nothing selected: nothing applies, and each item says so.
  list->selectionModel()->clearSelection();
  list->PopupContextMenu(QPoint(5, 5));
  for (QAction* a : actions) {
    SCOPED_TRACE(a->objectName().toStdString());
    EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(a->statusTip().startsWith("Select ")) << a->statusTip().toStdString();
  }
  CloseMenu(*list);

  // A selection: each applies, its tip says what it does.
  list->SetSelected(list->Item(1));
  list->PopupContextMenu(QPoint(5, 5));
  for (QAction* a : actions) {
    SCOPED_TRACE(a->objectName().toStdString());
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(a->statusTip().startsWith("Select ")) << a->statusTip().toStdString();
    EXPECT_FALSE(a->statusTip().isEmpty());
  }
  CloseMenu(*list);

  // The owner's reason against the selection disables Roll back alone.
  counted.Why = "The selected objects have no changes to roll back";
  list->PopupContextMenu(QPoint(5, 5));
  EXPECT_FALSE(list->RollBackAction()->isEnabled());
  EXPECT_EQ(list->RollBackAction()->statusTip(), counted.Why);
  EXPECT_TRUE(list->OpenAction()->isEnabled());
  EXPECT_TRUE(list->DeleteAction()->isEnabled());
  list->RollBackAction()->trigger();
  EXPECT_EQ(counted.RolledBack, 0);
  CloseMenu(*list);
  EXPECT_EQ(counted.Opened + counted.Deleted, 0);
}

TEST(ListContextMenu, EachItemDoesWhatItSays) {
  auto list = Three();
  TCounted counted;
  counted.Offer(*list);
  list->SetSelected(list->Item(0));
  QTest::keyClick(list.get(), Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_EQ(list->SelectedItems().size(), 2u);

  list->PopupContextMenu(QPoint(5, 5));
  list->OpenAction()->trigger();
  EXPECT_EQ(counted.Opened, 1);
  list->DeleteAction()->trigger();
  EXPECT_EQ(counted.Deleted, 1);
  list->RollBackAction()->trigger();
  EXPECT_EQ(counted.RolledBack, 1);
  QApplication::clipboard()->clear();
  list->CopyAction()->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), list->SelectionText());
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            "Name\tPlace\nalpha\talpha town\nbravo\tbravo town\n");
  CloseMenu(*list);
  EXPECT_EQ(counted.Opened, 1);
  EXPECT_EQ(counted.Deleted, 1);
  EXPECT_EQ(counted.RolledBack, 1);
}

TEST(ListContextMenu, ChosenWithTheKeysAsAUserDoes) {
  auto list = Three();
  TCounted counted;
  counted.Offer(*list);
  list->SetSelected(list->Item(2));
  // The Menu key opens it by the current row; Down to the second item
  // (Delete), Return chooses it.
  QTest::keyClick(list.get(), Qt::Key_Menu);
  QMenu* menu = list->ContextMenu();
  ASSERT_TRUE(menu->isVisible());
  const QRect row = list->visualRect(list->currentIndex());
  EXPECT_LE(menu->pos().y(), list->viewport()->mapToGlobal(row.bottomLeft()).y() + 2);
  EXPECT_GE(menu->pos().y(), list->viewport()->mapToGlobal(row.topLeft()).y());
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(counted.Deleted, 1);
  EXPECT_EQ(counted.Opened, 0);

  // Shift+F10 opens it too; Escape closes it and does nothing.
  QTest::keyClick(list.get(), Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(menu->isVisible());
  QTest::keyClick(menu, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(counted.Opened + counted.Deleted + counted.RolledBack, 1);

  // The right button's menu opens where it was pressed.
  const QPoint at(30, 12);
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
  QApplication::sendEvent(list->viewport(), &click);
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->pos(), list->viewport()->mapToGlobal(at));
  CloseMenu(*list);
}

TEST(ListContextMenu, AMenuOpenedWithNothingSelectedLeavesTheDeleteKeyWorking) {
  auto list = Three();
  TCounted counted;
  counted.Offer(*list);
  list->selectionModel()->clearSelection();
  list->PopupContextMenu(QPoint(5, 5));
  EXPECT_FALSE(list->DeleteAction()->isEnabled());
  CloseMenu(*list);
  list->SetSelected(list->Item(0));
  QTest::keyClick(list.get(), Qt::Key_Delete);
  EXPECT_EQ(counted.Deleted, 1);
}

} // namespace
