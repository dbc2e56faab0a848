// FileCommands: the File menu. Saving and opening transaction files (the
// work goes through the unsent work keeper), exporting the schedule chart
// on show, and Quit, which closes the window through its close guard.
#pragma once

#include <QObject>

class QAction;
class QMainWindow;
class TEditorTabs;
class TStatusLine;
class TUnsentWorkKeeper;

class TFileCommands : public QObject {
  Q_OBJECT
public:
  // Adds the File menu to window's menu bar.
  TFileCommands(QMainWindow* window, TUnsentWorkKeeper& unsent, TEditorTabs& tabs,
                TStatusLine& status);

  // "Save transaction as…" and "Open transaction…".
  QAction* FileSaveTransaction() const { return FFileSaveTransaction; }
  QAction* FileOpenTransaction() const { return FFileOpenTransaction; }
  // "Export chart…": the schedule chart on show as PNG or SVG; enabled
  // while one is showing.
  QAction* FileExportChart() const { return FFileExportChart; }
  void FileExportChartExecute();
  // File > Quit: closes the window through its close guard.
  QAction* FileQuit() const { return FFileQuit; }

private:
  void UpdateExportChartAction();

  QMainWindow* FWindow;
  TUnsentWorkKeeper& FUnsent;
  TEditorTabs& FTabs;
  TStatusLine& FStatus;
  QAction* FFileSaveTransaction = nullptr;
  QAction* FFileOpenTransaction = nullptr;
  QAction* FFileExportChart = nullptr;
  QAction* FFileQuit = nullptr;
};
