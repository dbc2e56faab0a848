// The window and its transaction files: the title names the file and marks
// unsent changes, File > Open recent, where file dialogs start and what
// they propose, the File menu's keys.
#include "app/FileCommands.h"
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/RecentFiles.h"
#include "app/StatusLine.h"
#include "app/UnsentWorkKeeper.h"
#include "app/UserState.h"
#include "tests/app/SandboxForTests.h"

#include <QAccessible>
#include <QAction>
#include <QDate>
#include <QDir>
#include <QMenu>
#include <QStandardPaths>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Drives the window through its File menu actions against a seeded sandbox and checks the title,
// the recent list and the dialogs' starting points. File dialogs are replaced by a handler that
// records each request in asked and returns answer, which stays the same until a test changes it.
// SetUp creates the window unconnected, so tests call Connect before they edit. Recent files and
// the last folder are kept outside the window, which lets a test destroy it and build another to
// see what is remembered.
class WindowFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    server = StartSeededSandbox();
    dir = fs::temp_directory_path() / ("morvek-window-files-" + std::to_string(getpid()));
    // Creates dir as well as the subfolder, which the dialog test uses as the last folder and
    // later deletes.
    fs::create_directories(dir / "other");
    previousBox =
        SetMessageBox([this](QWidget*, TMessageKind, const QString&, const QString& text) {
          boxes.push_back(text.toStdString());
        });
    previousDialog = SetFileDialogAt(
        [this](QWidget*, const QString& title, bool forSaving, const QString& start) {
          asked.push_back({title, forSaving, start});
          return answer;
        });
    form = std::make_unique<TMainForm>();
  }
  void TearDown() override {
    // Same order as it must be for any window here: destroy it while the replaced handlers still
    // answer, run the pending deletions, and only then take out the lambdas that point at this
    // fixture.
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMessageBox(previousBox);
    SetFileDialogAt(previousDialog);
    fs::remove_all(dir);
  }
  void Connect() {
    form->Database().LoginConnectExecute();
    form->Database().DatabaseRefreshExecute();
  }
  QString Path(const std::string& name) { return QString::fromStdString((dir / name).string()); }
  // The title as the desktop shows it ("[*]" resolved).
  std::string ShownTitle() {
    // Title changes may still wait in the event queue, so it is worked off first. windowTitle()
    // would return the text with the placeholder still in it, hence the accessible name.
    SettleEvents();
    return QAccessible::queryAccessibleInterface(form.get())->text(QAccessible::Name).toStdString();
  }
  // The files Open recent offers, as the menu shows them on opening.
  QStringList RecentOffered() {
    // The menu is never popped up in a test, so its refresh is called by hand. It also holds
    // entries that are not files, such as the clear action, and the object name filters those out.
    form->File().UpdateRecentMenu();
    QStringList out;
    for (QAction* a : form->File().RecentMenu()->actions())
      if (a->objectName() == "FileRecentFile") out.append(a->data().toString());
    return out;
  }
  // Searches the menu as it was last built and does not refresh it, so call RecentOffered first.
  // Gives null when the path has no entry, and the callers trigger the result unchecked.
  QAction* RecentAction(const QString& path) {
    for (QAction* a : form->File().RecentMenu()->actions())
      if (a->data().toString() == path) return a;
    return nullptr;
  }
  void SaveAs(const QString& path) {
    // The path remains the answer for later dialogs too, including those for opening.
    answer = path;
    form->File().FileSaveTransaction()->trigger();
  }

  struct TAsked {
    QString Title;
    bool ForSaving;
    QString Start;
  };
  std::unique_ptr<morvek::sandbox::SandboxServer> server;
  std::unique_ptr<TMainForm> form;
  fs::path dir;
  std::vector<std::string> boxes;
  std::vector<TAsked> asked;
  QString answer;
  TMessageBoxFn previousBox;
  TFileDialogAtFn previousDialog;
};

TEST_F(WindowFilesTest, TheTitleNamesTheFileAndMarksUnsentChanges) {
  EXPECT_EQ(ShownTitle(), "Morvek Editor");
  EXPECT_FALSE(form->isWindowModified());
  Connect();
  // A new station is enough to make the session count as changed.
  form->Session().NewStation()->SetNickname("Titled");
  EXPECT_EQ(ShownTitle(), "*Morvek Editor") << "unsent changes, no file yet";
  EXPECT_TRUE(form->isWindowModified());

  SaveAs(Path("new-station.xml"));
  ASSERT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_EQ(ShownTitle(), "new-station.xml* \u2014 Morvek Editor")
      << "saved, the changes are still unsent";
  EXPECT_EQ(form->windowFilePath(), Path("new-station.xml"));

  // Only the upload clears the mark; saving did not, because the server still lacks the changes.
  // The window keeps the file's name afterwards.
  form->Database().DatabaseUploadExecute();
  EXPECT_TRUE(form->Session().Transaction().empty());
  EXPECT_EQ(ShownTitle(), "new-station.xml \u2014 Morvek Editor");

  // A new window opens the saved file: its name, and the changes it made.
  form.reset();
  SettleEvents();
  form = std::make_unique<TMainForm>();
  Connect();
  answer = Path("new-station.xml");
  form->File().FileOpenTransaction()->trigger();
  EXPECT_EQ(ShownTitle(), "new-station.xml* \u2014 Morvek Editor");
}

TEST_F(WindowFilesTest, AFileThatCannotBeOpenedLeavesTheTitle) {
  Connect();
  // Not even well-formed XML, so opening fails while reading and must leave both the title and the
  // recent list as they were.
  std::ofstream(dir / "broken.xml") << "<not-a-transaction";
  answer = Path("broken.xml");
  form->File().FileOpenTransaction()->trigger();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(ShownTitle(), "Morvek Editor");
  EXPECT_TRUE(RecentOffered().isEmpty()) << "a file that was not opened is not recent";
}

TEST_F(WindowFilesTest, OpenRecentListsOpensAndDropsAMissingFile) {
  Connect();
  form->Session().NewStation()->SetNickname("Recent one");
  SaveAs(Path("first.xml"));
  SaveAs(Path("second.xml"));
  // Saving first.xml again moves it to the front instead of adding a second entry: first, second,
  // first gives the list first, second.
  SaveAs(Path("first.xml"));
  ASSERT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_EQ(RecentOffered(), (QStringList{Path("first.xml"), Path("second.xml")}))
      << "most recent first, each once";
  QAction* clear = form->File().FileClearRecent();
  EXPECT_TRUE(clear->isEnabled());

  // Kept for the next run.
  form->Database().DatabaseUploadExecute();
  boxes.clear(); // the upload's report
  form.reset();
  SettleEvents();
  form = std::make_unique<TMainForm>();
  Connect();
  EXPECT_EQ(RecentOffered(), (QStringList{Path("first.xml"), Path("second.xml")}));

  // Picking one opens it, as Open transaction… does.
  asked.clear();
  // Uses the entries built by the RecentOffered call just above.
  RecentAction(Path("second.xml"))->trigger();
  EXPECT_TRUE(asked.empty()) << "no dialog: the file is known";
  EXPECT_EQ(form->Session().Transaction().size(), 1u);
  EXPECT_EQ(form->UnsentWork().TransactionFile(), Path("second.xml"));
  EXPECT_EQ(RecentOffered(), (QStringList{Path("second.xml"), Path("first.xml")}));

  // A file gone since is not offered, and not kept.
  fs::remove(dir / "first.xml");
  // Refreshing the menu is what drops the missing file, and the next line shows that the stored
  // list loses it as well, not only the menu.
  EXPECT_EQ(RecentOffered(), (QStringList{Path("second.xml")}));
  EXPECT_EQ(TRecentFiles::Files(), (QStringList{Path("second.xml")}));

  // Gone between the menu's opening and the click: said so, and dropped.
  fs::remove(dir / "second.xml");
  const size_t before = form->Session().Transaction().size();
  RecentAction(Path("second.xml"))->trigger();
  ASSERT_EQ(boxes.size(), 1u) << boxes.front();
  EXPECT_THAT(boxes[0], HasSubstr("second.xml"));
  EXPECT_THAT(boxes[0], HasSubstr("no longer there"));
  EXPECT_EQ(form->Session().Transaction().size(), before);
  EXPECT_TRUE(TRecentFiles::Files().isEmpty());
}

TEST_F(WindowFilesTest, ClearListEmptiesOpenRecent) {
  Connect();
  form->Session().NewStation()->SetNickname("Cleared");
  SaveAs(Path("kept.xml"));
  ASSERT_EQ(RecentOffered().size(), 1);
  form->File().FileClearRecent()->trigger();
  EXPECT_TRUE(RecentOffered().isEmpty());
  EXPECT_FALSE(form->File().FileClearRecent()->isEnabled());
  // With an empty list the clear action is disabled but stays in the menu.
  EXPECT_TRUE(form->File().RecentMenu()->actions().contains(form->File().FileClearRecent()));
}

TEST_F(WindowFilesTest, TheRecentListKeepsTheLatestFew) {
  // Adds three more than fit. With a limit of 5 that would be file-0 to file-7, leaving file-7 at
  // the front and file-3 at the back. None of these files exist: the stored list does not check
  // that, the menu's refresh does.
  for (int i = 0; i < TRecentFiles::MaxCount + 3; ++i)
    TRecentFiles::Add(Path("file-" + std::to_string(i) + ".xml"));
  const QStringList files = TRecentFiles::Files();
  ASSERT_EQ(files.size(), TRecentFiles::MaxCount);
  EXPECT_EQ(files.front(), Path("file-" + std::to_string(TRecentFiles::MaxCount + 2) + ".xml"));
  EXPECT_EQ(files.back(), Path("file-3.xml"));
  // A hand-edited state file: repeats and empty names are not offered.
  UserState().setValue("files/recent", QStringList{"", Path("a.xml"), Path("a.xml"), ""});
  EXPECT_EQ(TRecentFiles::Files(), QStringList{Path("a.xml")});
}

TEST_F(WindowFilesTest, DialogsStartInTheLastFolderWithANameOfTheDay) {
  Connect();
  form->Session().NewStation()->SetNickname("Named");
  const QString today = QDate::currentDate().toString("yyyy-MM-dd");
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The same fallback the window is expected to use: the home folder when there is no documents
  // folder on disk.
  const QString firstFolder = QDir(documents).exists() ? documents : QDir::homePath();

  // First: the documents folder, a name of the day.
  SaveAs(Path("other/chosen.xml"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].ForSaving);
  EXPECT_EQ(asked[0].Start, QDir(firstFolder).filePath("transaction-" + today + ".xml"));

  // Saved once: saved again there, under its name.
  SaveAs(Path("other/chosen.xml"));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].Start, Path("other/chosen.xml"));

  // Opening starts in the folder used last, naming nothing.
  answer.clear();
  form->File().FileOpenTransaction()->trigger();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_FALSE(asked[2].ForSaving);
  EXPECT_EQ(asked[2].Start, Path("other"));

  // A folder that is gone: the documents folder again.
  fs::remove_all(dir / "other");
  // Calls the helper directly, so no window or dialog is involved. The remembered folder must be
  // checked on disk at each use, not just when it is stored.
  EXPECT_EQ(FileDialogStart("x.xml"), QDir(firstFolder).filePath("x.xml"));
  EXPECT_EQ(DatedFileName("schedule", "png"), "schedule-" + today + ".png");
}

TEST_F(WindowFilesTest, SaveAndOpenHaveTheDesktopsKeys) {
  struct {
    QAction* Action;
    QKeySequence Keys;
  } cases[] = {{form->File().FileSaveTransaction(), QKeySequence(QKeySequence::Save)},
               {form->File().FileOpenTransaction(), QKeySequence(QKeySequence::Open)}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.Action->shortcut(), c.Keys) << c.Action->objectName().toStdString();
    // Two empty key sequences are equal, so without this check an action with no shortcut would
    // pass on a platform that defines no standard key.
    EXPECT_FALSE(c.Keys.isEmpty());
    EXPECT_EQ(c.Action->shortcutContext(), Qt::WindowShortcut);
  }
  // Names the keys outright, since the loop only compares the actions with whatever the platform
  // calls Save and Open.
  EXPECT_EQ(cases[0].Keys, QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(cases[1].Keys, QKeySequence(Qt::CTRL | Qt::Key_O));
}

} // namespace
