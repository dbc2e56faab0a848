// FileCommands: the File menu. Saving and opening transaction files (the
// work goes through the unsent work keeper), exporting the schedule chart
// on show, and Quit, which closes the window through its close guard.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class TCommandRunner;
class TEditorTabs;
class TStatusLine;
class TUnsentWorkKeeper;

class TFileCommands : public QObject {
  Q_OBJECT
public:
  // Adds the File menu to window's menu bar.
  TFileCommands(QMainWindow* window, TCommandRunner& commands, TUnsentWorkKeeper& unsent,
                TEditorTabs& tabs, TStatusLine& status);

  // "Save transaction as…" and "Open transaction…".
  QAction* FileSaveTransaction() const { return FFileSaveTransaction; }
  QAction* FileOpenTransaction() const { return FFileOpenTransaction; }
  // File > Open recent: the transaction files opened or saved last, most
  // recent first (those no longer there are left out), and "Clear list".
  QMenu* RecentMenu() const { return FRecentMenu; }
  // Fills the menu from the recent files; done each time it is shown.
  void UpdateRecentMenu();
  // "Clear list" of Open recent.
  QAction* FileClearRecent() const { return FFileClearRecent; }
  // "Export chart…": the schedule chart on show as PNG or SVG; enabled
  // while one is showing.
  QAction* FileExportChart() const { return FFileExportChart; }
  void FileExportChartExecute();
  // File > Quit: closes the window through its close guard.
  QAction* FileQuit() const { return FFileQuit; }

  // A file of Open recent: opened as Open transaction… opens it; one no
  // longer there is said to be gone and leaves the list.
  void OpenRecentExecute(const QString& path);

private:
  void UpdateExportChartAction();

  QMainWindow* FWindow;
  TCommandRunner& FCommands;
  TUnsentWorkKeeper& FUnsent;
  TEditorTabs& FTabs;
  TStatusLine& FStatus;
  QAction* FFileSaveTransaction = nullptr;
  QAction* FFileOpenTransaction = nullptr;
  QMenu* FRecentMenu = nullptr;
  QAction* FFileClearRecent = nullptr;
  QAction* FFileExportChart = nullptr;
  QAction* FFileQuit = nullptr;
};
