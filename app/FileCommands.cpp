#include "app/FileCommands.h"

#include "app/Application.h"
#include "app/EditorTabs.h"
#include "app/Messages.h"
#include "app/StatusLine.h"
#include "app/UnsentWorkKeeper.h"
#include "editors/ScheduleChart.h"
#include "editors/ScheduleChartWatch.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

TFileCommands::TFileCommands(QMainWindow* window, TUnsentWorkKeeper& unsent, TEditorTabs& tabs,
                             TStatusLine& status)
    : FWindow(window), FUnsent(unsent), FTabs(tabs), FStatus(status) {
  QMenu* file = window->menuBar()->addMenu("&File");
  file->setObjectName("FileMenu");
  FFileSaveTransaction = file->addAction("Save transaction as\u2026");
  FFileSaveTransaction->setObjectName("FileSaveTransaction");
  FFileSaveTransaction->setStatusTip("Save the unsent changes as a transaction file");
  connect(FFileSaveTransaction, &QAction::triggered, this,
          [this] { LKGuarded([this] { FUnsent.SaveTransactionExecute(); }); });
  FFileOpenTransaction = file->addAction("Open transaction\u2026");
  FFileOpenTransaction->setObjectName("FileOpenTransaction");
  FFileOpenTransaction->setStatusTip(
      "Apply the changes of a transaction file (or a kept journal) as local edits");
  connect(FFileOpenTransaction, &QAction::triggered, this,
          [this] { LKGuarded([this] { FUnsent.OpenTransactionExecute(); }); });
  file->addSeparator();
  FFileExportChart = file->addAction("Export chart\u2026");
  FFileExportChart->setObjectName("FileExportChart");
  FFileExportChart->setStatusTip(
      "Save the schedule chart on show as a PNG picture or an SVG drawing");
  connect(FFileExportChart, &QAction::triggered, this,
          [this] { LKGuarded([this] { FileExportChartExecute(); }); });
  // A chart shows or hides with its page, its tab or its window; asked once
  // that is done.
  connect(TScheduleChartWatch::Instance(), &TScheduleChartWatch::ShowingChanged, this,
          &TFileCommands::UpdateExportChartAction, Qt::QueuedConnection);
  connect(file, &QMenu::aboutToShow, this, &TFileCommands::UpdateExportChartAction);
  UpdateExportChartAction();

  file->addSeparator();
  FFileQuit = file->addAction(QIcon::fromTheme("application-exit"), "&Quit");
  FFileQuit->setObjectName("FileQuit");
  FFileQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  FFileQuit->setShortcutContext(Qt::WindowShortcut);
  FFileQuit->setMenuRole(QAction::QuitRole);
  FFileQuit->setStatusTip("Close the editor (unsent changes are asked about first)");
  // As the window's close button: typed input, a call under way and unsent
  // changes are all seen to by the close guard.
  connect(FFileQuit, &QAction::triggered, this, [this] { FWindow->close(); });
}

void TFileCommands::UpdateExportChartAction() {
  FFileExportChart->setEnabled(TScheduleChartWatch::ShowingIn(FTabs.Pages()) != nullptr);
}

void TFileCommands::FileExportChartExecute() {
  TScheduleChart* chart = TScheduleChartWatch::ShowingIn(FTabs.Pages());
  if (!chart) {
    FStatus.SetText("Show a station's Schedule page to export its chart.");
    return;
  }
  QString name =
      AskFileName(FWindow, "Export chart", true, "PNG picture (*.png);;SVG drawing (*.svg)");
  if (name.isEmpty()) return;
  if (!name.endsWith(".png", Qt::CaseInsensitive) && !name.endsWith(".svg", Qt::CaseInsensitive))
    name += ".png";
  QString error;
  if (!chart->Export(name, error)) {
    ShowError(FWindow, error);
    return;
  }
  FStatus.SetText(QString("The chart was exported to %1.").arg(name));
}
