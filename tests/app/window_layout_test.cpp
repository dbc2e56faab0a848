// The window's layout: its smallest size with every kind of editor open (a
// large font, a small screen), and the splitters of a tab remembered.
#include "app/EditorTab.h"
#include "app/EditorTabs.h"
#include "app/MainForm.h"
#include "app/UserState.h"
#include "editors/MorvekFieldScroller.h"
#include "editors/StationEditor.h"
#include "tests/app/SandboxForTests.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <numeric>
#include <string>

namespace {

class WindowLayoutTest : public TSandboxWindowTest {
protected:
  void TearDown() override {
    TSandboxWindowTest::TearDown();
    QApplication::setFont(FFont);
  }
  // The application's font scale times larger, as a desktop's text scaling
  // makes it; the window is made anew in it.
  void UseLargerFont(double scale) {
    QFont font = FFont;
    font.setPointSizeF(FFont.pointSizeF() * scale);
    QApplication::setFont(font);
    form.reset();
    Settle();
    form = std::make_unique<TMainForm>();
    form->show();
  }
  // A tab of every kind besides the three lists: a station of the seed, a
  // broadcast and a transmission; each shown once.
  void OpenEveryKindOfEditor() {
    Connect();
    TMorvekSession& session = form->Session();
    TStation* station = session.Stations().First();
    session.EditObject(station);
    TBroadcast* broadcast = station->NewBroadcast();
    session.EditObject(broadcast);
    session.EditObject(broadcast->NewTransmission());
    for (int i = 0; i < form->Tabs().Count(); ++i) {
      form->Tabs().Pages()->setCurrentIndex(i);
      Settle();
    }
  }
  TMorvekEditorTab* StationTab() {
    for (int i = 0; i < form->Tabs().Count(); ++i)
      if (qobject_cast<TStationEditor*>(form->Tabs().Tab(i)->Editor())) return form->Tabs().Tab(i);
    return nullptr;
  }
  QSize Smallest() { return form->minimumSizeHint().expandedTo(form->minimumSize()); }

  const QFont FFont = QApplication::font();
};

// A screen of 1280x720 at 1.5x text: with a larger font (1280x720 pixels),
// or scaled by 1.5 (853x480 of the window's pixels at the usual font).
// Room is left for the title bar and a panel.
TEST_F(WindowLayoutTest, TheSmallestWindowFitsA1280x720ScreenAt15xText) {
  const struct {
    double Font;
    QSize Screen;
  } cases[] = {{1.5, QSize(1280, 720)}, {1.0, QSize(1280 * 2 / 3, 720 * 2 / 3)}};
  for (const auto& c : cases) {
    UseLargerFont(c.Font);
    OpenEveryKindOfEditor();
    const QSize room = c.Screen - QSize(0, 40);
    EXPECT_LE(Smallest().width(), room.width()) << "font x" << c.Font;
    EXPECT_LE(Smallest().height(), room.height()) << "font x" << c.Font;
    // And it does become that small, every tab in turn.
    form->resize(room);
    for (int i = 0; i < form->Tabs().Count(); ++i) {
      form->Tabs().Pages()->setCurrentIndex(i);
      Settle();
      EXPECT_EQ(form->size(), room) << "font x" << c.Font << ", tab " << i;
    }
    // At its very smallest the station's fields scroll instead, all of
    // them there to reach.
    TMorvekEditorTab* tab = StationTab();
    ASSERT_NE(tab, nullptr);
    form->Tabs().Pages()->setCurrentWidget(tab);
    form->resize(Smallest());
    Settle();
    auto* scroller = tab->findChild<TMorvekFieldScroller*>();
    ASSERT_NE(scroller, nullptr);
    EXPECT_LT(scroller->viewport()->height(), scroller->widget()->minimumSizeHint().height())
        << "font x" << c.Font;
    EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0) << "font x" << c.Font;
    // The work of this case is not the next one's: its journal goes.
    form.reset();
    Settle();
    std::error_code ec;
    std::filesystem::remove_all(XDG->GetDataDirectory(), ec);
    form = std::make_unique<TMainForm>();
  }
}

// Where there is room, the fields are shown whole, without a scroll bar,
// and the lists below take the rest.
TEST_F(WindowLayoutTest, WithRoomTheFieldsAreShownWhole) {
  OpenEveryKindOfEditor();
  form->resize(1400, 1000);
  for (int i = 0; i < form->Tabs().Count(); ++i) {
    form->Tabs().Pages()->setCurrentIndex(i);
    Settle();
    for (TMorvekFieldScroller* scroller :
         form->Tabs().Tab(i)->findChildren<TMorvekFieldScroller*>()) {
      EXPECT_EQ(scroller->viewport()->height(), scroller->widget()->sizeHint().height())
          << "tab " << i;
      EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0) << "tab " << i;
      EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible()) << "tab " << i;
    }
  }
}

// A geometry kept from a larger screen, or one that is gone, is brought
// onto the screen there is, whole.
TEST_F(WindowLayoutTest, AKeptGeometryOffTheScreenComesBackOnIt) {
  const QRect area = form->screen()->availableGeometry();
  const struct {
    const char* Name;
    QRect Kept;
  } cases[] = {
      {"on a second screen right of this one", QRect(area.right() + 200, 100, 900, 600)},
      {"larger than this screen", QRect(-40, -40, area.width() + 500, area.height() + 300)},
  };
  for (const auto& c : cases) {
    form->setGeometry(c.Kept);
    UserState().setValue("window/geometry", form->saveGeometry());
    form.reset();
    Settle();
    form = std::make_unique<TMainForm>();
    form->show();
    Settle();
    EXPECT_TRUE(area.contains(form->frameGeometry())) << c.Name;
    // As large as it was, as far as the screen allows: shrunk by no more
    // than a frame's room (before the first show the desktop's frame is
    // only guessed).
    const QSize size = form->geometry().size(), most = c.Kept.size().boundedTo(area.size());
    EXPECT_LE(size.width(), most.width()) << c.Name;
    EXPECT_LE(size.height(), most.height()) << c.Name;
    EXPECT_GE(size.width(), most.width() - 20) << c.Name;
    EXPECT_GE(size.height(), most.height() - 60) << c.Name;
  }
}

TEST_F(WindowLayoutTest, NamedSplittersAreRemembered) {
  Connect();
  TStation* station = form->Session().Stations().First();
  // A broadcast that ends before it starts: the schedule lists a problem,
  // and its splitter has two parts to move.
  TBroadcast* odd = station->NewBroadcast();
  odd->SetBroadcastEndUndefined(false);
  odd->SetBroadcastStart(2000000000);
  odd->SetBroadcastEnd(1000000000);
  form->resize(1400, 1000);
  // The station's tab with its schedule on show.
  auto openStation = [&]() -> TMorvekEditorTab* {
    form->Session().EditObject(station);
    TMorvekEditorTab* tab = StationTab();
    if (!tab) return nullptr;
    auto* pages = tab->findChild<QTabWidget*>("BroadcastPages");
    if (pages) pages->setCurrentIndex(pages->count() - 1);
    Settle();
    return tab;
  };
  auto splitSizes = [](TMorvekEditorTab* tab) {
    std::map<std::string, QList<int>> out;
    for (QSplitter* s : tab->findChildren<QSplitter*>())
      if (!s->objectName().isEmpty()) out[s->objectName().toStdString()] = s->sizes();
    return out;
  };
  TMorvekEditorTab* tab = openStation();
  ASSERT_NE(tab, nullptr);
  const auto before = splitSizes(tab);
  ASSERT_FALSE(before.empty()) << "the station's tab has a named splitter";
  for (QSplitter* s : tab->findChildren<QSplitter*>()) {
    if (s->objectName().isEmpty()) continue;
    QList<int> sizes = s->sizes();
    ASSERT_GE(sizes.size(), 2);
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    // Another split than the one it was made with: halves.
    QList<int> halves(sizes.size(), 0);
    halves[0] = total - total / 2;
    halves[1] = total / 2;
    s->setSizes(halves);
  }
  Settle();
  const auto moved = splitSizes(tab);
  ASSERT_NE(moved, before);

  // Closed and opened again.
  form->Tabs().CloseTabRequested(form->Tabs().Pages()->indexOf(tab));
  Settle();
  ASSERT_EQ(StationTab(), nullptr);
  tab = openStation();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(splitSizes(tab), moved);

  // Kept in the state file for the next run, as the window closes.
  const QByteArray state = tab->findChild<QSplitter*>("ScheduleSplitter")->saveState();
  UserState().remove("splitters");
  form.reset();
  Settle();
  EXPECT_EQ(UserState().value("splitters/TStationEditor/ScheduleSplitter").toByteArray(), state);
}

TEST_F(WindowLayoutTest, AStateFileSplitterCannotTakeLeavesItAsMade) {
  Connect();
  form->Session().EditObject(form->Session().Stations().First());
  TMorvekEditorTab* tab = StationTab();
  ASSERT_NE(tab, nullptr);
  auto* splitter = tab->findChild<QSplitter*>("ScheduleSplitter");
  ASSERT_NE(splitter, nullptr);
  const QByteArray made = splitter->saveState();
  form->Tabs().CloseTabRequested(form->Tabs().Pages()->indexOf(tab));
  Settle();
  UserState().setValue("splitters/TStationEditor/ScheduleSplitter", QByteArray("garbage"));
  form->Session().EditObject(form->Session().Stations().First());
  tab = StationTab();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->findChild<QSplitter*>("ScheduleSplitter")->saveState(), made);
}

} // namespace
