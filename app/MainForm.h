// The main window: the tool bar with the three commands, the login bar bound
// to the settings, the editor tabs and the status bar. It owns the one API
// session of the program.
#pragma once

#include "framework/widgets/LKEditor.h"
#include "session/ConcurrentChanges.h"
#include "session/MorvekSession.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QTabWidget;
class QToolBar;
class TLKBoundCheckBox;
class TLKBoundEdit;
class TCallProgress;
class TJournalKeeper;
class TUnsentWork;
class QMenu;
class QTimer;
class TMorvekEditorTab;

class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  // Binds the login bar to the settings, makes the session and opens the
  // three fixed tabs.
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // The main window of the program while it exists.
  static TMainForm* Instance();

  TMorvekSession& Session() const { return *FSession; }

  // --- commands
  void LoginConnectExecute();
  void DatabaseRefreshExecute();
  void DatabaseUploadExecute();

  // --- unsent work
  // At start: every kept journal of unsent changes is offered for restoring
  // (after the next Connect to its server as its user), saving to a file or
  // discarding; one that cannot be read is reported and kept aside.
  void CheckForUnsentWork();
  // "Save transaction as…" and "Open transaction…" of the File menu.
  void FileSaveTransactionExecute();
  void FileOpenTransactionExecute();
  // The window closes without asking (the session ends, SIGTERM): the
  // journal keeps the unsent work. A call under way is cancelled first; the
  // window closes once it has ended.
  void CloseKeepingUnsentWork();
  TJournalKeeper* Journal() const { return FJournal.get(); }
  bool RestorePending() const;
  QAction* FileSaveTransaction() const { return FFileSaveTransaction; }
  QAction* FileOpenTransaction() const { return FFileOpenTransaction; }
  // "Export chart…": the schedule chart on show as PNG or SVG; enabled
  // while one is showing.
  void FileExportChartExecute();
  QAction* FileExportChart() const { return FFileExportChart; }
  void UpdateExportChartAction();
  // A transaction file named on the command line, opened as File > Open
  // transaction... opens it; before any Connect its work waits, like a
  // journal chosen for restoring, and is applied after the next one.
  void OpenTransactionFileAtStart(const QString& name);
  // File > Quit: closes the window through its close guard.
  QAction* FileQuit() const { return FFileQuit; }
  // Help > About: name, version, libraries and folders.
  QAction* HelpAbout() const { return FHelpAbout; }
  void HelpAboutExecute();
  // Undo and Redo of the Edit menu and the tool bar, named for their step.
  QAction* EditUndo() const { return FEditUndo; }
  QAction* EditRedo() const { return FEditRedo; }

  // Places the login bar's labels and edits in their order; runs whenever
  // the window becomes active, and changes nothing when repeated.
  void FormActivate();

  // --- tabs
  // The tab showing obj with an editor of exactly that class: an open one
  // is made current, otherwise a new one is opened.
  TMorvekEditorTab* OpenEditor(const TLKEditorClass* editorClass, TLKBaseEditable* obj);
  void SetCurrentEditor(TLKEditor* editor, TLKBaseEditable* obj);
  // The session's request to edit node: opens the registered editor, or
  // says that there is none.
  void EditObjectRequested(TLKBaseEditable* sender, TLKBaseEditable* node);
  TLKEditor* CurrentEditor() const { return FCurrentEditor; }
  TLKBaseEditable* CurrentObject() const { return FCurrentObject; }
  // Takes a tab whose object is gone out of the window; it goes once the
  // current event is done (the object may have gone from inside its editor).
  void CloseTab(TMorvekEditorTab* tab);
  // The user closes a tab (its close button, a middle click, Ctrl+W): the
  // fixed tabs stay; the object and its changes stay in the session.
  void CloseTabRequested(int index);
  // Ctrl+Tab / Ctrl+Shift+Tab: the next or previous tab, round the end.
  void StepTab(int step);

  // --- parts, for the tests and the tabs
  QTabWidget* EditorPages() const { return FEditorPages; }
  QToolBar* MainBar() const { return FMainBar; }
  QToolBar* LoginBar() const { return FLoginBar; }
  QAction* LoginConnect() const { return FLoginConnect; }
  QAction* DatabaseRefresh() const { return FDatabaseRefresh; }
  QAction* DatabaseUpload() const { return FDatabaseUpload; }
  QAction* WindowCloseTab() const { return FWindowCloseTab; }
  QAction* WindowNextTab() const { return FWindowNextTab; }
  QAction* WindowPreviousTab() const { return FWindowPreviousTab; }
  // The permanent parts of the status bar: the connection and the number
  // of pending changes.
  QLabel* ConnectionState() const { return FConnectionState; }
  QLabel* PendingChanges() const { return FPendingChanges; }
  void UpdateStatusCounts();
  // The window's layout and that of each kind of view, and the filter
  // texts, to and from the state file.
  void SaveLayout();
  TLKBoundEdit* EAPIServer() const { return FEAPIServer; }
  TLKBoundEdit* EUserName() const { return FEUserName; }
  TLKBoundEdit* EPassword() const { return FEPassword; }
  TLKBoundCheckBox* CStorePassword() const { return FCStorePassword; }
  // Runs the API calls' transfers off the GUI thread.
  TCallProgress* CallProgress() const { return FCallProgress; }
  // Whether an API call is under way: no command starts then.
  bool CallUnderWay() const;
  // The status bar's text.
  QString StatusText() const;
  void SetStatusText(const QString& text);

protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateActions();
  void CreateWindowMenu();
  void CreateStatusCounts();
  void ScheduleStatusCounts();
  void SaveTabLayout(TMorvekEditorTab* tab);
  void RestoreTabLayout(TMorvekEditorTab* tab);
  void CreateLoginBar();
  void SetUpTabs();
  void EditorPagesChange(int index);
  // Every command begins here: none while a call is under way, and what is
  // being typed in the focused control is stored first. False when the
  // command must not go ahead.
  bool CommandMayStart();
  // The control whose input a command stores first.
  QWidget* FocusedControl() const;
  // The kept journals of the server and user just logged in to: those the
  // user chose to restore are applied, others found on disk are offered.
  void RestoreAfterLogin();
  // Asks what to do with a kept journal; now: restore at once (connected to
  // its server), else after the next Connect there.
  void OfferKeptJournal(const std::string& path, TUnsentWork work, bool now);
  void CreateFileMenu();
  void CreateQuitAction(QMenu* file);
  void CreateHelpMenu();
  // Reads a saved transaction (or a kept journal); none, after saying why,
  // when it cannot be read.
  std::unique_ptr<TUnsentWork> ReadTransactionFile(const QString& name);
  void CreateEditMenu();
  void UpdateUndoActions();
  // Applies work (restored or opened) as local edits and reports what could
  // not be placed; false when it failed (nothing was applied).
  // keptPath: the kept journal the work comes from, which becomes this
  // work's journal.
  bool ApplyUnsentWork(const TUnsentWork& work, const QString& what,
                       const std::string& keptPath = std::string());
  bool SaveTransactionToFile();
  // Shows what the upload will send (and merged, what was taken from other
  // editors) and what the checks found; true when the upload may go ahead.
  bool ReviewUpload(const std::vector<std::string>& merged);
  // Compares the transaction's objects with the server's now and merges
  // what other editors changed, asking about conflicts; false when the user
  // cancelled or the check failed (nothing changed then).
  bool MergeOtherEditorsChanges(std::vector<std::string>& merged);
  bool ResolveConcurrentChanges(const std::vector<TConcurrentChange>& changes,
                                const QString& purpose, std::vector<std::string>& merged);

  std::unique_ptr<TMorvekSession> FSession;
  TCallProgress* FCallProgress = nullptr;
  std::unique_ptr<TJournalKeeper> FJournal;
  QTimer* FJournalTimer = nullptr;
  // Kept journals the user chose to restore, waiting for a Connect to their
  // server as their user; their files stay until the work is back. One
  // without a Path is a transaction file named at start: it belongs to no
  // server and is applied after any Connect, as What.
  struct TPendingRestore {
    std::string Path;
    std::shared_ptr<TUnsentWork> Work;
    QString What;
  };
  std::vector<TPendingRestore> FPendingRestores;
  std::string FJournalError;
  bool FCloseWithoutAsking = false;
  bool FUploadBeforeClose = false; // the close guard's upload: no tabs reopen
  QTimer* FCloseRetry = nullptr; // closes once a cancelled call has ended
  QAction* FFileSaveTransaction = nullptr;
  QAction* FFileOpenTransaction = nullptr;
  QAction* FFileExportChart = nullptr;
  QAction* FFileQuit = nullptr;
  QAction* FHelpAbout = nullptr;
  QAction* FEditUndo = nullptr;
  QAction* FEditRedo = nullptr;
  QToolBar* FMainBar = nullptr;
  QToolBar* FLoginBar = nullptr;
  QAction* FLoginConnect = nullptr;
  QAction* FDatabaseRefresh = nullptr;
  QAction* FDatabaseUpload = nullptr;
  QLabel* FLAPIServer = nullptr;
  QLabel* FLUserName = nullptr;
  QLabel* FLPassword = nullptr;
  TLKBoundEdit* FEAPIServer = nullptr;
  TLKBoundEdit* FEUserName = nullptr;
  TLKBoundEdit* FEPassword = nullptr;
  TLKBoundCheckBox* FCStorePassword = nullptr;
  QTabWidget* FEditorPages = nullptr;
  QLabel* FStatusText = nullptr;
  QLabel* FConnectionState = nullptr;
  QLabel* FPendingChanges = nullptr;
  bool FCountsScheduled = false;
  std::string FConnectedAs; // "USER to HOST" of the last login
  TLKSubscription FEntryAdded, FEntryRemoved;
  QAction* FWindowCloseTab = nullptr;
  QAction* FWindowNextTab = nullptr;
  QAction* FWindowPreviousTab = nullptr;
  TLKEditor* FCurrentEditor = nullptr;
  TLKBaseEditable* FCurrentObject = nullptr;
};

// A tab of the main window hosting one editor for one object (or for none:
// the views of a whole container).
class TMorvekEditorTab : public QWidget {
  Q_OBJECT
public:
  explicit TMorvekEditorTab(TMainForm* form);
  ~TMorvekEditorTab() override;

  TLKEditor* Editor() const { return FEditor; }
  TLKBaseEditable* EditedObject() const { return FEditedObject; }
  const std::string& TabTitle() const { return FTabTitle; }
  void SetEditor(TLKEditor* editor);
  void SetEditedObject(TLKBaseEditable* obj);
  void SetTabTitle(const std::string& title);
  // The object's display text and the title, "* " in front while the
  // object has unsent changes.
  void UpdateCaption();
  std::string Caption() const;
  // The tab has become the visible page.
  void Shown();
  // A fixed tab (the lists of the whole session) cannot be closed.
  bool Fixed() const { return FFixed; }
  void SetFixed(bool fixed) { FFixed = fixed; }

private:
  void ObjectChanged(TLKBaseEditable* sender);
  void ObjectDestroyed(TLKBaseEditable* sender);

  TMainForm* FForm;
  TLKEditor* FEditor = nullptr;
  TLKBaseEditable* FEditedObject = nullptr;
  std::string FTabTitle;
  bool FFixed = false;
  TLKSubscription FObjectGone, FObjectChanged;
};
