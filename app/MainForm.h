// The main window: the tool bar with the three commands, the login bar bound
// to the settings, the editor tabs and the status bar. It owns the one API
// session of the program and wires the parts that do the work.
#pragma once

#include "session/MorvekSession.h"

#include <QMainWindow>
#include <QMargins>

#include <memory>

class QAction;
class QToolBar;
class TCloseGuard;
class TCommandRunner;
class TDatabaseCommands;
class TEditCommands;
class TEditorTabs;
class TFileCommands;
class TLoginBar;
class TStatusLine;
class TUndoCommands;
class TUnsentWorkKeeper;

class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  // Binds the login bar to the settings, makes the session and opens the
  // three fixed tabs.
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  TMorvekSession& Session() const { return *FSession; }

  // --- the parts
  // How commands start: one at a time, after typed input is stored.
  TCommandRunner& Commands() const { return *FCommands; }
  TStatusLine& Status() const { return *FStatus; }
  TLoginBar& Login() const { return *FLogin; }
  TEditorTabs& Tabs() const { return *FTabs; }
  // The journal, kept work offered and restored, transaction files.
  TUnsentWorkKeeper& UnsentWork() const { return *FUnsent; }
  // Connect, Refresh and Upload.
  TDatabaseCommands& Database() const { return *FDatabase; }
  TUndoCommands& Undo() const { return *FUndo; }
  // Copy values and Paste values of the Edit menu.
  TEditCommands& Edit() const { return *FEdit; }
  // The File menu.
  TFileCommands& File() const { return *FFile; }

  // The window closes without asking (the session ends, SIGTERM): the
  // journal keeps the unsent work. A call under way is cancelled first; the
  // window closes once it has ended.
  void CloseKeepingUnsentWork();

  // Help > About: name, version, libraries and folders.
  QAction* HelpAbout() const { return FHelpAbout; }
  void HelpAboutExecute();

  // The tool bar of the commands, Undo and Redo.
  QToolBar* MainBar() const { return FMainBar; }

protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void CreateHelpMenu();
  // The geometry of the last run, or the first one, fitted to the screens
  // there are (PlaceWindow).
  void RestorePlacement();
  // The frame the desktop puts around the window (as far as it is known).
  QMargins ExpectedFrame() const;
  // The transaction file's name and "*" for unsent changes.
  void UpdateTitle();
  // The window's geometry and the layout of each tab's views, to the state
  // file.
  void SaveLayout();

  // Declared in the order they are made; they go in the reverse one, the
  // session last.
  std::unique_ptr<TMorvekSession> FSession;
  std::unique_ptr<TCommandRunner> FCommands;
  std::unique_ptr<TStatusLine> FStatus;
  std::unique_ptr<TLoginBar> FLogin;
  std::unique_ptr<TEditorTabs> FTabs;
  std::unique_ptr<TUnsentWorkKeeper> FUnsent;
  std::unique_ptr<TDatabaseCommands> FDatabase;
  std::unique_ptr<TFileCommands> FFile;
  std::unique_ptr<TUndoCommands> FUndo;
  std::unique_ptr<TEditCommands> FEdit;
  std::unique_ptr<TCloseGuard> FCloseGuard;
  QToolBar* FMainBar = nullptr;
  QAction* FHelpAbout = nullptr;
};
