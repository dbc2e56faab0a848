// Everyday use of the main window: closing tabs keeps every change, the
// keyboard reaches the commands and the tabs, the layout comes back in the
// next run, and the status bar follows the connection and the transaction.
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/MorvekConfig.h"
#include "app/UserState.h"
#include "editors/StationEditor.h"
#include "editors/StationList.h"
#include "framework/widgets/LKBoundControls.h"
#include "sandbox/SandboxServer.h"
#include "tests/app/SandboxForTests.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;
using ::testing::StartsWith;

namespace {

// Helpers for finding tabs by place or by edited object. The window, the recorded message boxes,
// Connect and Settle are inherited. Every page is taken to be a TMorvekEditorTab: Stations and
// TabOf use the cast without a check.
class EverydayUseTest : public TSandboxWindowTest {
protected:
  QTabWidget* Pages() const { return form->Tabs().Pages(); }
  // The station list is page 2, the last of the three fixed tabs. It belongs to the current form,
  // so a test that builds a second form has to call this again.
  TStationList* Stations() const {
    return qobject_cast<TStationList*>(
        qobject_cast<TMorvekEditorTab*>(Pages()->widget(2))->Editor());
  }
  // Settles first, so that the page looked at is the one shown once pending events have run. Gives
  // null when the current tab holds another kind of editor, which is why callers assert on it
  // before use.
  TStationEditor* CurrentStationEditor() {
    Settle();
    auto* tab = qobject_cast<TMorvekEditorTab*>(Pages()->currentWidget());
    return tab ? qobject_cast<TStationEditor*>(tab->Editor()) : nullptr;
  }
  // Compares by pointer and gives -1 when no tab edits obj. Closing a tab shifts those after it,
  // so the index is asked for anew at each use, not kept.
  int TabOf(const TLKBaseEditable* obj) const {
    for (int i = 0; i < Pages()->count(); ++i)
      if (qobject_cast<TMorvekEditorTab*>(Pages()->widget(i))->EditedObject() == obj) return i;
    return -1;
  }
  // Shortcuts only fire in the active window. A failed ASSERT here returns from this helper alone:
  // the test is marked failed, but its body goes on.
  void Activate() {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

};

TEST_F(EverydayUseTest, ClosingATabKeepsItsChangesAndReopeningShowsThem) {
  Connect();
  TMorvekSession& session = form->Session();
  TStation* station = session.Stations().First();
  session.EditObject(station);
  TStationEditor* editor = CurrentStationEditor();
  ASSERT_NE(editor, nullptr);
  // Counted with the station's tab open, so closing it must give exactly one less.
  const int tabs = Pages()->count();

  // Typed, not yet committed with Return, when the tab is closed by Ctrl+W.
  QLineEdit* nickname = editor->Edit(2);
  // With the whole text selected, the typed characters replace the old nickname instead of being
  // added to it.
  nickname->setFocus();
  nickname->selectAll();
  QTest::keyClicks(nickname, "Typed before closing");
  // The field still has the focus and no Return was sent, so closing itself has to carry the text
  // into the station.
  form->Tabs().CloseTabAction()->trigger();
  Settle();
  EXPECT_EQ(Pages()->count(), tabs - 1);
  EXPECT_EQ(TabOf(station), -1);
  EXPECT_EQ(station->Nickname(), "Typed before closing");
  ASSERT_EQ(session.Transaction().size(), 1u) << "the change stays in the transaction";
  EXPECT_NE(session.Transaction().FindUpdateEntry(station), nullptr);

  // The editor pointer belongs to the closed tab, so it is fetched again after reopening.
  session.EditObject(station);
  editor = CurrentStationEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Edit(2)->text().toStdString(), "Typed before closing");
  // The leading "* " marks an object with changes; only the start is compared, as the caption may
  // go on after the nickname.
  EXPECT_THAT(Pages()->tabText(Pages()->currentIndex()).toStdString(),
              StartsWith("* Typed before closing"));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(EverydayUseTest, OnlyTheOpenedTabsCanBeClosedByButtonOrMiddleClick) {
  Connect();
  TMorvekSession& session = form->Session();
  TStation* first = session.Stations().First();
  TStation* second = *std::next(session.Stations().Items().begin());
  session.EditObject(first);
  session.EditObject(second);
  Settle();
  // Three fixed tabs and one for each of the two stations. The loop below relies on the fixed ones
  // being 0 to 2.
  ASSERT_EQ(Pages()->count(), 5);
  QTabBar* bar = Pages()->tabBar();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The style decides on which side a tab has its close button, so both sides must be empty.
    EXPECT_EQ(bar->tabButton(i, QTabBar::RightSide), nullptr);
    EXPECT_EQ(bar->tabButton(i, QTabBar::LeftSide), nullptr);
    // The close action works on the current tab, so each fixed tab is made current before it is
    // tried.
    Pages()->setCurrentIndex(i);
    form->Tabs().CloseTabAction()->trigger();
    QTest::mouseClick(bar, Qt::MiddleButton, {}, bar->tabRect(i).center());
    Settle();
    EXPECT_EQ(Pages()->count(), 5) << "a fixed tab stays";
  }
  // The close button of the first station's tab.
  QWidget* button = bar->tabButton(TabOf(first), QTabBar::RightSide);
  // Styles that put the close button on the left are served by this second look.
  if (!button) button = bar->tabButton(TabOf(first), QTabBar::LeftSide);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  Settle();
  EXPECT_EQ(TabOf(first), -1);
  EXPECT_NE(TabOf(second), -1);
  // A middle click on the second one.
  QTest::mouseClick(bar, Qt::MiddleButton, {}, bar->tabRect(TabOf(second)).center());
  Settle();
  EXPECT_EQ(TabOf(second), -1);
  EXPECT_EQ(Pages()->count(), 3);
  // Nothing was changed by any of it.
  EXPECT_TRUE(session.Transaction().empty());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(EverydayUseTest, ATabStillClosesWhenItsObjectIsDestroyed) {
  Connect();
  TMorvekSession& session = form->Session();
  TStation* station = session.Stations().First();
  session.EditObject(station);
  TStationEditor* editor = CurrentStationEditor();
  ASSERT_NE(editor, nullptr);
  editor->AddButton()->click(); // a new broadcast, in a tab of its own
  Settle();
  const int tabs = Pages()->count();
  // Three fixed tabs, the station's and the new broadcast's, which is also the current one.
  ASSERT_EQ(tabs, 5);
  auto* tab = qobject_cast<TMorvekEditorTab*>(Pages()->currentWidget());
  // Taken while the tab is open and used after it has closed: the object belongs to the session's
  // data, not to its tab.
  auto* broadcast = dynamic_cast<TMorvekObject*>(tab->EditedObject());
  ASSERT_NE(broadcast, nullptr);
  // Closing by hand leaves it; deleting it takes its tab, as before.
  form->Tabs().CloseTabAction()->trigger();
  Settle();
  EXPECT_EQ(Pages()->count(), tabs - 1);
  session.EditObject(broadcast);
  Settle();
  EXPECT_EQ(Pages()->count(), tabs);
  // The tab is open again and nobody closes it here; the deletion alone has to bring the count
  // from 5 back to 4.
  broadcast->Delete();
  Settle();
  EXPECT_EQ(Pages()->count(), tabs - 1);
}

TEST_F(EverydayUseTest, ShortcutsTriggerTheirActionsAndShowInToolTips) {
  struct Case {
    QAction* action;
    QKeySequence keys;
    const char* tip;
  };
  // Shift+Tab arrives in Qt as Key_Backtab, so the last tab shortcut is written with that key
  // although its tool tip says Tab.
  const std::vector<Case> cases = {
      {form->Database().DatabaseRefresh(), QKeySequence(Qt::Key_F5), "(F5)"},
      {form->Database().DatabaseUpload(), QKeySequence(Qt::CTRL | Qt::Key_U), "(Ctrl+U)"},
      {form->Tabs().CloseTabAction(), QKeySequence(Qt::CTRL | Qt::Key_W), "(Ctrl+W)"},
      {form->Tabs().NextTabAction(), QKeySequence(Qt::CTRL | Qt::Key_Tab), "(Ctrl+Tab)"},
      {form->Tabs().PreviousTabAction(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
       "(Ctrl+Shift+Tab)"},
      {form->Database().LoginConnect(), QKeySequence(Qt::CTRL | Qt::Key_L), "(Ctrl+L)"},
  };
  // Refresh and Upload wait for a login.
  Connect();
  Activate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action->objectName().toStdString());
    EXPECT_THAT(c.action->toolTip().toStdString(), ::testing::EndsWith(c.tip));
    // Exactly one signal is expected. Were two actions to share the keys, Qt would report the
    // shortcut as ambiguous and trigger neither, and the count would be 0.
    QSignalSpy spy(c.action, &QAction::triggered);
    QTest::keySequence(form.get(), c.keys);
    EXPECT_EQ(spy.count(), 1);
    // Lets the work of one command finish before the next keys are sent.
    Settle();
  }
  // The hint stays what it was.
  EXPECT_EQ(form->Database().DatabaseRefresh()->statusTip().toStdString(),
            "Get the base data set from the database");

  // Ctrl+Tab and Ctrl+Shift+Tab go round the tabs.
  Pages()->setCurrentIndex(2);
  // With three tabs, next from 2 wraps to 0, previous from 0 wraps back to 2, and one more
  // previous gives 1.
  form->Tabs().NextTabAction()->trigger();
  EXPECT_EQ(Pages()->currentIndex(), 0);
  form->Tabs().PreviousTabAction()->trigger();
  EXPECT_EQ(Pages()->currentIndex(), 2);
  form->Tabs().PreviousTabAction()->trigger();
  EXPECT_EQ(Pages()->currentIndex(), 1);
}

TEST_F(EverydayUseTest, ReturnInThePasswordFieldConnectsAndReturnOnARowOpensIt) {
  // Connect() is not called in this test, since it would log in by itself and hide whether Return
  // does. The spy must exist before the key is pressed.
  QSignalSpy connect(form->Database().LoginConnect(), &QAction::triggered);
  QLineEdit* password = form->Login().EPassword();
  password->setFocus();
  QTest::keyClick(password, Qt::Key_Return);
  EXPECT_EQ(connect.count(), 1);
  EXPECT_FALSE(form->Session().SessionID().empty()) << "logged in";
  // Logging in is checked on its own above; the refresh then fills the list with rows to open.
  form->Database().DatabaseRefreshExecute();

  TLKListView* list = Stations()->StationTable()->ListView();
  Pages()->setCurrentIndex(2);
  ASSERT_GT(list->VisibleCount(), 1);
  // The second row, not the first, so that a list which opened its first row whatever was selected
  // would fail.
  list->SetSelected(list->VisibleItem(1));
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Return);
  TStationEditor* editor = CurrentStationEditor();
  ASSERT_NE(editor, nullptr);
  auto* tab = qobject_cast<TMorvekEditorTab*>(Pages()->currentWidget());
  EXPECT_EQ(tab->EditedObject(), list->VisibleItem(1)->Data());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(EverydayUseTest, LayoutRoundTripsThroughTheStateFile) {
  Connect();
  TLKListView* list = Stations()->StationTable()->ListView();
  ASSERT_GE(list->ColumnCount(), 3);
  // Captions are noted because the sort and the widths are looked up by caption in the second run,
  // not by column number.
  const std::string sortCaption = list->Column(2)->Caption();
  const std::string sizedCaption = list->Column(1)->Caption();
  form->resize(720, 430);
  form->move(40, 30);
  list->SortBy(2, Qt::DescendingOrder);
  // The user drags the right edge of column 1 to 173 pixels.
  Pages()->setCurrentIndex(2);
  Settle();
  QHeaderView* header = list->header();
  // The last pixel of column 1, where the header can be gripped. If the column starts at 100 and
  // is 120 wide, the edge is 219; the drag ends at 219 + 173 - 120 = 272, and 100 to 272 is 173
  // pixels.
  const int edge = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
  const int y = header->height() / 2;
  QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
  QTest::mouseMove(header->viewport(), QPoint(edge + 173 - header->sectionSize(1), y));
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, {},
                      QPoint(edge + 173 - header->sectionSize(1), y));
  // Checked before the restart, so that a drag that missed the grip is not mistaken for a width
  // that was not restored.
  ASSERT_EQ(header->sectionSize(1), 173);
  const QString filter = QString::fromStdString(list->Item(0)->Caption());
  Stations()->Filter()->SetText(filter);
  const int shown = list->VisibleCount();
  // The filter must hide at least one row, or the count compared after the restart would prove
  // nothing.
  ASSERT_LT(shown, list->Count());
  const QRect geometry = form->geometry();
  // The first window is gone before the second is built, so the layout can only come back through
  // the stored state. From here list and header point to destroyed widgets; list is fetched again
  // below.
  form.reset();
  Settle();

  form = std::make_unique<TMainForm>();
  form->show();
  Settle();
  EXPECT_EQ(form->geometry().size(), geometry.size());
  EXPECT_EQ(form->geometry().topLeft(), geometry.topLeft());
  // The rows come with the connection, and the restored filter must then show as many of them as
  // before.
  Connect();
  list = Stations()->StationTable()->ListView();
  EXPECT_EQ(list->SortCaption(), sortCaption);
  EXPECT_EQ(list->SortOrder(), Qt::DescendingOrder);
  EXPECT_EQ(list->header()->sortIndicatorSection(), 2);
  EXPECT_EQ(list->Widths().at(sizedCaption), 173);
  EXPECT_EQ(list->header()->sectionSize(1), 173);
  EXPECT_EQ(Stations()->Filter()->Text(), filter);
  EXPECT_EQ(list->VisibleCount(), shown);
}

TEST_F(EverydayUseTest, AMaximisedWindowComesBackMaximised) {
  form->showMaximized();
  Settle();
  ASSERT_TRUE(form->isMaximized());
  form.reset();
  form = std::make_unique<TMainForm>();
  // Read without showing the new window: the state has to be restored while it is being built.
  EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
}

TEST_F(EverydayUseTest, ABrokenStateFileLeavesTheDefaults) {
  // The window goes before the values are written, so that nothing it stores while closing can
  // replace them.
  form.reset();
  // Three kinds of damage: bytes that are no geometry, widths that are negative or no number, and
  // a sort column that does not exist.
  UserState().setValue("window/geometry", QByteArray("not a geometry"));
  UserState().setValue("views/TMorvekStationTable/widths",
                       QVariantMap{{"Nickname", -40}, {"Name", "wide"}});
  UserState().setValue("views/TMorvekStationTable/sort", "No such column");
  form = std::make_unique<TMainForm>();
  form->show();
  Connect();
  // The size a window takes when no usable geometry is stored.
  EXPECT_EQ(form->size(), QSize(990, 550));
  TLKListView* list = Stations()->StationTable()->ListView();
  for (int i = 0; i < list->ColumnCount(); ++i)
    EXPECT_GT(list->header()->sectionSize(i), 0) << list->Column(i)->Caption();
  EXPECT_EQ(list->SortColumn(), -1) << "rows in their own order";
  EXPECT_EQ(list->VisibleCount(), list->Count());
}

TEST_F(EverydayUseTest, TheStatusBarFollowsTheConnectionAndTheTransaction) {
  auto connection = [this] { return form->Status().ConnectionState()->text().toStdString(); };
  // Settles before reading, so the label is compared after pending events have run, not in the
  // middle of an update.
  auto pending = [this] {
    Settle();
    return form->Status().PendingChanges()->text().toStdString();
  };
  EXPECT_EQ(connection(), "Not connected");
  EXPECT_EQ(pending(), "No pending changes");
  Connect();
  EXPECT_EQ(connection(), "Connected as demo to 127.0.0.1");

  TMorvekSession& session = form->Session();
  TStation* station = session.Stations().First();
  station->SetNickname("Counted");
  EXPECT_EQ(pending(), "1 pending change");
  (*std::next(session.Stations().Items().begin()))->SetNickname("Counted too");
  EXPECT_EQ(pending(), "2 pending changes");
  // Undoes only the first station's entry; the second station's change stays, so the count goes
  // from 2 to 1, and the wording back to the singular.
  session.Tracker().RollbackEntry(session.Transaction().FindUpdateEntry(station));
  EXPECT_EQ(pending(), "1 pending change");
  // A successful upload empties the transaction. The station pointer is not used after this, as
  // the objects may be fetched anew.
  form->Database().DatabaseUploadExecute();
  EXPECT_EQ(pending(), "No pending changes");
  EXPECT_THAT(boxes.back(), StartsWith("Upload successful"));
}

} // namespace
