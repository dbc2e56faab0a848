// Undo and Redo in the main window: the Edit menu and the tool bar, their
// names and enabled states, the keys, and tabs that follow every step.
#include "app/EditCommands.h"
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/MorvekConfig.h"
#include "editors/StationEditor.h"
#include "editors/StationList.h"
#include "sandbox/SandboxServer.h"
#include "tests/MarkingTranslator.h"
#include "tests/app/SandboxForTests.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;
using ::testing::StartsWith;

namespace {

class UndoMenuTest : public TSandboxWindowTest {
protected:
  void SetUp() override {
    TSandboxWindowTest::SetUp();
    Connect();
  }
  template <class E> E* Current() {
    Settle();
    auto* tab = form->Tabs().CurrentTab();
    return tab ? qobject_cast<E*>(tab->Editor()) : nullptr;
  }
  std::string Caption() {
    return form->Tabs().Pages()->tabText(form->Tabs().Pages()->currentIndex()).toStdString();
  }
  // Both actions as a person sees them: "text|enabled".
  std::pair<std::string, std::string> Shown() {
    auto show = [](QAction* a) {
      return a->text().toStdString() + (a->isEnabled() ? "|on" : "|off");
    };
    return {show(form->Undo().EditUndo()), show(form->Undo().EditRedo())};
  }
  // A key as typed into the window (not into a text field, which keeps its
  // own Ctrl+Z for what is being typed).
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    form->Tabs().Pages()->tabBar()->setFocus();
    QTest::keyClick(form->Tabs().Pages()->tabBar(), key, modifiers);
    Settle();
  }

};

// "Undo %1" is one text for the translators, the step's name placed into it.
TEST_F(UndoMenuTest, TheActionsNamesReachTheTranslatorWhole) {
  TMarkingTranslator marking({"TUndoCommands"});
  TStation* station = *form->Session().Stations().Items().begin();
  const std::string step = "change of Nickname of station " + std::to_string(station->ID());
  station->SetNickname("Renamed");
  Settle();
  EXPECT_EQ(Shown(), std::make_pair("<Undo " + step + ">|on", std::string("<Redo>|off")));
  EXPECT_EQ(form->Undo().EditUndo()->iconText(), "<Undo>") << "the tool button's short caption";
  form->Undo().EditUndo()->trigger();
  Settle();
  EXPECT_EQ(Shown(), std::make_pair(std::string("<Undo>|off"), "<Redo " + step + ">|on"));
  EXPECT_EQ(form->Undo().EditRedo()->toolTip(), form->Undo().EditRedo()->text());
}

TEST_F(UndoMenuTest, EditMenuAndToolBarNameTheStepAndAreOffWhenThereIsNone) {
  QMenu* edit = form->menuBar()->findChild<QMenu*>("EditMenu");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->title(), "&Edit");
  // Undo, Redo, then Copy values and Paste values after a separator.
  ASSERT_EQ(edit->actions().size(), 5);
  EXPECT_EQ(edit->actions()[0], form->Undo().EditUndo());
  EXPECT_EQ(edit->actions()[1], form->Undo().EditRedo());
  EXPECT_TRUE(edit->actions()[2]->isSeparator());
  EXPECT_EQ(edit->actions()[3], form->Edit().EditCopyValues());
  EXPECT_EQ(edit->actions()[4], form->Edit().EditPasteValues());
  EXPECT_TRUE(form->MainBar()->actions().contains(form->Undo().EditUndo()));
  EXPECT_TRUE(form->MainBar()->actions().contains(form->Undo().EditRedo()));
  EXPECT_EQ(form->Undo().EditUndo()->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
  EXPECT_EQ(form->Undo().EditRedo()->shortcuts(),
            (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
  EXPECT_EQ(Shown(), std::make_pair(std::string("Undo|off"), std::string("Redo|off")));

  // An edit in a station's tab.
  TStation* station = *form->Session().Stations().Items().begin();
  const std::string id = std::to_string(station->ID());
  const std::string nickname = station->Nickname();
  form->Session().EditObject(station, nullptr);
  auto* editor = Current<TStationEditor>();
  ASSERT_NE(editor, nullptr);
  const std::string caption = Caption();
  editor->Edit(2)->setFocus();
  editor->Edit(2)->selectAll();
  QTest::keyClicks(editor->Edit(2), "Renamed");
  EXPECT_EQ(Shown().first, "Undo|off") << "nothing is done before the field is";
  QTest::keyClick(editor->Edit(2), Qt::Key_Return);
  Settle();
  EXPECT_EQ(Shown(), std::make_pair("Undo change of Nickname of station " + id + "|on",
                                    std::string("Redo|off")));
  EXPECT_EQ(form->Undo().EditUndo()->toolTip(), form->Undo().EditUndo()->text());
  EXPECT_EQ(Caption(), "* " + station->ToString());

  // Ctrl+Z: the tab shows the old value at once.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(station->Nickname(), nickname);
  EXPECT_EQ(editor->Edit(2)->text().toStdString(), nickname);
  EXPECT_EQ(Caption(), caption);
  EXPECT_TRUE(form->Session().Transaction().empty());
  EXPECT_EQ(Shown(), std::make_pair(std::string("Undo|off"),
                                    "Redo change of Nickname of station " + id + "|on"));
  // Ctrl+Shift+Z and Ctrl+Y redo; the tool bar's button undoes.
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(station->Nickname(), "Renamed");
  form->Undo().EditUndo()->trigger();
  Settle();
  EXPECT_EQ(station->Nickname(), nickname);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(station->Nickname(), "Renamed");
  EXPECT_EQ(editor->Edit(2)->text().toStdString(), "Renamed");
  // In a field whose text is stored the keys are the window's too; typing
  // not yet stored keeps them for the field.
  editor->Edit(2)->setFocus();
  QTest::keyClick(editor->Edit(2), Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(station->Nickname(), nickname);
  QTest::keyClick(editor->Edit(2), Qt::Key_Y, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(station->Nickname(), "Renamed");
  QTest::keyClicks(editor->Edit(4), "typing");
  QTest::keyClick(editor->Edit(4), Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(station->Nickname(), "Renamed") << "the field's own undo";
  editor->Edit(4)->setText(QString::fromStdString(station->Location()));
  // The same in the description, a field of several lines.
  editor->DescriptionEdit()->setFocus();
  QTest::keyClick(editor->DescriptionEdit(), Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(station->Nickname(), nickname) << "a stored description: the window's undo";
  QTest::keyClick(editor->DescriptionEdit(), Qt::Key_Y, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(station->Nickname(), "Renamed");
  QTest::keyClicks(editor->DescriptionEdit(), "typing");
  QTest::keyClick(editor->DescriptionEdit(), Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(station->Nickname(), "Renamed") << "the description's own undo";
  editor->DescriptionEdit()->LoadFromProperty();

  // A new station, then its deletion: the tab goes, and comes back with undo.
  form->Tabs().Pages()->setCurrentIndex(2);
  auto* list = Current<TStationList>();
  ASSERT_NE(list, nullptr);
  const int32_t next = TMorvekObject::NextLocalID();
  list->AddButton()->click();
  Settle();
  EXPECT_EQ(Shown().first, "Undo new station " + std::to_string(next) + "|on");
  auto* fresh = Current<TStationEditor>();
  ASSERT_NE(fresh, nullptr);
  const int tabs = form->Tabs().Count();
  form->Undo().EditUndo()->trigger();
  Settle();
  EXPECT_EQ(form->Tabs().Count(), tabs - 1) << "its tab closed with it";
  EXPECT_EQ(Shown().second, "Redo new station " + std::to_string(next) + "|on");
  form->Undo().EditRedo()->trigger();
  Settle();
  TMorvekObject* back = form->Session().Tracker().FindObject({TObjectKind::Station, next});
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ID(), next);

  // An upload starts afresh: nothing to undo or redo.
  boxes.clear();
  form->Database().DatabaseUploadExecute();
  Settle();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], StartsWith("Upload successful"));
  EXPECT_EQ(Shown(), std::make_pair(std::string("Undo|off"), std::string("Redo|off")));
}

} // namespace
