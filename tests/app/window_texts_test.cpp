// The texts of the window's frame (menus, tool bars, the login bar, the tabs,
// the messages) reach the user through the translators, each under its own
// class's context and with today's English as its source. A translator that
// brackets every text it is asked for shows up a text that goes around it,
// one asked for under another context, and one composed of pieces.
#include "app/EditorTab.h"
#include "app/EditorTabs.h"
#include "app/FileCommands.h"
#include "app/HelpWindow.h"
#include "app/LoginBar.h"
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/MorvekConfig.h"
#include "app/RecentFiles.h"
#include "app/StatusLine.h"
#include "editors/ObjectNames.h"
#include "framework/widgets/LKBoundControls.h"
#include "tests/MarkingTranslator.h"
#include "tests/app/SandboxForTests.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTranslator>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// As the marking translator gives a text back.
QString Bracketed(const QString& english) {
  // Nested calls nest their brackets, so a text composed of translated pieces shows more than one
  // pair.
  return QLatin1Char('<') + english + QLatin1Char('>');
}


// One message box as the form asked for it, kept in order of asking.
struct TBox {
  QString Title, Text;
};

// Gives each test a fresh form whose message boxes are recorded instead of shown, so no test waits
// for a user. The translator is a member and so exists before SetUp builds the form and its texts.
class WindowTextsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The lambda holds this, so the former function must be back before the fixture goes. It is
    // installed ahead of the form, so a message from the form's construction is recorded too.
    previous = SetMessageBox([this](QWidget*, TMessageKind, const QString& title,
                                    const QString& text) { boxes.push_back({title, text}); });
    form = std::make_unique<TMainForm>();
  }
  void TearDown() override {
    // The form goes while the recorder is still in place: a message from its destruction, or from
    // events it leaves behind, ends up in boxes and not on screen.
    form.reset();
    SettleEvents();
    SetMessageBox(previous);
  }
  // Looks a child up by its object name. A missing one is reported with that name and given back
  // as null, since ASSERT cannot be used in a function that returns a value.
  template <typename T> T* Find(const char* name) const {
    T* found = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QString ActionText(const char* name) const {
    // A missing action gives an empty text. That fails the comparison as well, because even an
    // empty English text would come back as "<>".
    QAction* a = Find<QAction>(name);
    return a ? a->text() : QString();
  }
  QString ActionTip(const char* name) const {
    QAction* a = Find<QAction>(name);
    return a ? a->statusTip() : QString();
  }
  QString MenuTitle(const char* name) const {
    QMenu* m = Find<QMenu>(name);
    return m ? m->title() : QString();
  }

  // The texts of the window's frame, and only those, in brackets.
  TMarkingTranslator translator{{"TEditorTabs", "TFileCommands", "THelpWindow", "TLoginBar",
                                 "TMainForm", "TMorvekEditorTab", "Messages"}};
  std::unique_ptr<TMainForm> form;
  std::vector<TBox> boxes;
  TMessageBoxFn previous;
};

TEST_F(WindowTextsTest, TheFrameShowsEveryTextAsTheTranslatorGivesIt) {
  TLoginBar& login = form->Login();
  const struct {
    const char* What;
    QString Shown;
    // The translator's source text as UTF-8, which is why it is read with fromUtf8 below: several
    // entries end in an ellipsis character. The "[*]" of the window title is Qt's place for the
    // modified mark, and windowTitle() returns it as set.
    const char* English;
  } cases[] = {
      {"window title", form->windowTitle(), "[*]Morvek Editor"},
      {"main tool bar", form->MainBar()->windowTitle(), "MainBar"},
      {"login bar", login.Bar()->windowTitle(), "Login"},
      {"File menu", MenuTitle("FileMenu"), "&File"},
      {"Open recent menu", MenuTitle("FileRecentMenu"), "Open &recent"},
      {"Window menu", MenuTitle("WindowMenu"), "&Window"},
      {"Help menu", MenuTitle("HelpMenu"), "&Help"},
      {"Save transaction", ActionText("FileSaveTransaction"), "Save transaction as\u2026"},
      {"its tip", ActionTip("FileSaveTransaction"),
       "Save the unsent changes as a transaction file"},
      {"Open transaction", ActionText("FileOpenTransaction"), "Open transaction\u2026"},
      {"its tip", ActionTip("FileOpenTransaction"),
       "Apply the changes of a transaction file (or a kept journal) as local edits"},
      {"Clear list", form->File().FileClearRecent()->text(), "Clear list"},
      {"its tip", form->File().FileClearRecent()->statusTip(),
       "Forget the transaction files opened or saved"},
      {"Export chart", ActionText("FileExportChart"), "Export chart\u2026"},
      {"its tip", ActionTip("FileExportChart"),
       "Save the schedule chart on show as a PNG picture or an SVG drawing"},
      {"Quit", ActionText("FileQuit"), "&Quit"},
      {"its tip", ActionTip("FileQuit"), "Close the editor (unsent changes are asked about first)"},
      {"Close tab", ActionText("WindowCloseTab"), "Close tab"},
      {"its tip", ActionTip("WindowCloseTab"),
       "Close the current tab (its changes stay in the transaction)"},
      {"Next tab", ActionText("WindowNextTab"), "Next tab"},
      {"its tip", ActionTip("WindowNextTab"), "Show the next tab"},
      {"Previous tab", ActionText("WindowPreviousTab"), "Previous tab"},
      {"its tip", ActionTip("WindowPreviousTab"), "Show the previous tab"},
      {"User guide", ActionText("HelpUserGuide"), "&User guide"},
      {"About", ActionText("HelpAbout"), "&About Morvek Editor"},
      {"server label", Find<QLabel>("LAPIServer")->text(), "&API server:"},
      {"server field", login.EAPIServer()->accessibleName(), "API server"},
      {"user label", Find<QLabel>("LUserName")->text(), "&User name:"},
      {"user field", login.EUserName()->accessibleName(), "User name"},
      {"password label", Find<QLabel>("LPassword")->text(), "&Password:"},
      {"password field", login.EPassword()->accessibleName(), "Password"},
      {"store password", login.CStorePassword()->text(), "Store password"},
      {"first tab", form->Tabs().Pages()->tabText(0), "Transaction overview"},
      {"second tab", form->Tabs().Pages()->tabText(1), "Transmission classes"},
      {"third tab", form->Tabs().Pages()->tabText(2), "Stations"},
      {"third tab's name", form->Tabs().Tab(2)->accessibleName(), "Stations"},
  };
  // A text that went round the translator shows here without brackets, for example "&Quit" where
  // "<&Quit>" is expected. What names the row that failed.
  for (const auto& c : cases)
    EXPECT_EQ(c.Shown.toStdString(), Bracketed(QString::fromUtf8(c.English)).toStdString())
        << c.What;
}

TEST_F(WindowTextsTest, MessagesAreTranslatedWholeWithTheirValuesPutIn) {
  // With no Schedule page on show there is no chart to export. The answer goes to the status line
  // and adds no message box, which the count of boxes below confirms.
  form->File().FileExportChartExecute();
  EXPECT_EQ(form->Status().Text(), Bracketed("Show a station's Schedule page to export its chart."));

  const QString gone = QDir::temp().filePath("morvek-no-such-transaction.xml");
  form->File().OpenRecentExecute(gone);
  form->Tabs().EditObjectRequested(nullptr, Config);
  form->HelpAboutExecute();
  // An int is no std::exception, so there is no what() to show and the general text is used.
  ShowUnexpectedError(std::make_exception_ptr(42));
  // One entry for each call above that opens a box, in the same order. The value is put in after
  // the brackets, so they must enclose the whole sentence: "<The file '...' is no longer there.>".
  const struct {
    QString Title, Text;
  } expected[] = {
      {Bracketed("Error"), Bracketed("The file '%1' is no longer there.")
                               .arg(QDir::toNativeSeparators(gone))},
      {Bracketed("Error"), Bracketed("No editor available to edit 'TConfig'.")},
      {Bracketed("About Morvek Editor"), QString()},
      {Bracketed("Error"), Bracketed("An unknown error occurred.")},
  };
  // Must hold before the loop, which uses the index of a box to read expected.
  ASSERT_EQ(boxes.size(), std::size(expected));
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].Title.toStdString(), expected[i].Title.toStdString()) << i;
    // An empty expected text means that the text is not compared, as for the About box, where only
    // the title is.
    if (!expected[i].Text.isEmpty()) {
      EXPECT_EQ(boxes[i].Text.toStdString(), expected[i].Text.toStdString()) << i;
    }
  }

  THelpWindow* guide = THelpWindow::ShowFor(form.get());
  EXPECT_EQ(guide->windowTitle(), Bracketed("Morvek Editor user guide"));
  guide->close();
}

TEST_F(WindowTextsTest, ATabCaptionIsOneTextWithTheObjectAndTheTitleIn) {
  TStation* station = form->Session().NewStation();
  // The "%2" is a trap. If the caption were filled by one arg() after the other, "%1: %2" would
  // first become "Caption %2 test: %2" and the title would then replace both markers.
  station->SetNickname("Caption %2 test");
  // The "* " expected in the captions stands for a changed object, so the station has to be one.
  ASSERT_TRUE(station->Changed());
  form->Tabs().EditObjectRequested(nullptr, station);
  TMorvekEditorTab* tab = form->Tabs().CurrentTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->EditedObject(), station);
  const QString name = UTF8Text(ObjectNameWithOwner(station));
  // A "%2" of the name is the name's own, never a marker filled in later.
  ASSERT_TRUE(name.contains("%2"));
  EXPECT_EQ(tab->Caption(), Bracketed("* %1").arg(name).toStdString());
  tab->SetTabTitle("Schedule");
  // The title adds a second text inside the first, giving "<* <name: Schedule>>". The name goes in
  // together with the title, in one arg() call.
  EXPECT_EQ(tab->Caption(),
            Bracketed("* %1").arg(Bracketed("%1: %2").arg(name, "Schedule")).toStdString());
  EXPECT_EQ(form->Tabs().Pages()->tabText(form->Tabs().Pages()->indexOf(tab)).toStdString(),
            tab->Caption());
}

TEST_F(WindowTextsTest, ARecentFileIsListedWithItsNumberThroughTheTranslator) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The "&" in the file name matters: a menu would take a single one as the mark of a shortcut
  // letter.
  const QString path = dir.filePath("kept & sent.xml");
  {
    // The inner block closes the file, so it exists on disk, empty, before it is listed.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  TRecentFiles::Add(path);
  form->File().UpdateRecentMenu();
  const QList<QAction*> entries = form->File().RecentMenu()->actions();
  ASSERT_FALSE(entries.isEmpty());
  // "&1" makes the number the entry's shortcut, while the "&" of the file name is doubled so that
  // it is shown as itself.
  EXPECT_EQ(entries.front()->text().toStdString(),
            Bracketed("&1 kept && sent.xml").toStdString());
  // The list is reached through static functions and not through the form, so it is emptied here
  // for the tests that follow.
  TRecentFiles::Clear();
}

} // namespace
