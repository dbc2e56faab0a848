#include "app/FileCommands.h"

#include "app/Application.h"
#include "app/CommandRunner.h"
#include "app/EditorTabs.h"
#include "app/Messages.h"
#include "app/RecentFiles.h"
#include "app/StatusLine.h"
#include "app/UnsentWorkKeeper.h"
#include "editors/ScheduleChart.h"
#include "editors/ScheduleChartWatch.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

TFileCommands::TFileCommands(QMainWindow* window, TCommandRunner& commands,
                             TUnsentWorkKeeper& unsent, TEditorTabs& tabs, TStatusLine& status)
    : FWindow(window), FCommands(commands), FUnsent(unsent), FTabs(tabs), FStatus(status) {
  QMenu* file = window->menuBar()->addMenu(tr("&File"));
  file->setObjectName("FileMenu");
  FFileSaveTransaction = file->addAction(tr("Save transaction as\u2026"));
  FFileSaveTransaction->setObjectName("FileSaveTransaction");
  FFileSaveTransaction->setStatusTip(tr("Save the unsent changes as a transaction file"));
  FFileSaveTransaction->setShortcut(QKeySequence::Save);
  FFileSaveTransaction->setShortcutContext(Qt::WindowShortcut);
  connect(FFileSaveTransaction, &QAction::triggered, this,
          [this] { LKGuarded([this] { FUnsent.SaveTransactionExecute(); }); });
  FFileOpenTransaction = file->addAction(tr("Open transaction\u2026"));
  FFileOpenTransaction->setObjectName("FileOpenTransaction");
  FFileOpenTransaction->setStatusTip(
      tr("Apply the changes of a transaction file (or a kept journal) as local edits"));
  FFileOpenTransaction->setShortcut(QKeySequence::Open);
  FFileOpenTransaction->setShortcutContext(Qt::WindowShortcut);
  connect(FFileOpenTransaction, &QAction::triggered, this,
          [this] { LKGuarded([this] { FUnsent.OpenTransactionExecute(); }); });
  FRecentMenu = file->addMenu(tr("Open &recent"));
  FRecentMenu->setObjectName("FileRecentMenu");
  FFileClearRecent = new QAction(tr("Clear list"), this);
  FFileClearRecent->setObjectName("FileClearRecent");
  FFileClearRecent->setStatusTip(tr("Forget the transaction files opened or saved"));
  connect(FFileClearRecent, &QAction::triggered, this, [this] {
    TRecentFiles::Clear();
    UpdateRecentMenu();
  });
  connect(FRecentMenu, &QMenu::aboutToShow, this, &TFileCommands::UpdateRecentMenu);
  UpdateRecentMenu();
  file->addSeparator();
  FFileExportChart = file->addAction(tr("Export chart\u2026"));
  FFileExportChart->setObjectName("FileExportChart");
  FFileExportChart->setStatusTip(
      tr("Save the schedule chart on show as a PNG picture or an SVG drawing"));
  connect(FFileExportChart, &QAction::triggered, this,
          [this] { LKGuarded([this] { FileExportChartExecute(); }); });
  // A chart shows or hides with its page, its tab or its window; asked once
  // that is done.
  connect(TScheduleChartWatch::Instance(), &TScheduleChartWatch::ShowingChanged, this,
          &TFileCommands::UpdateExportChartAction, Qt::QueuedConnection);
  connect(file, &QMenu::aboutToShow, this, &TFileCommands::UpdateExportChartAction);
  UpdateExportChartAction();

  file->addSeparator();
  FFileQuit = file->addAction(QIcon::fromTheme("application-exit"), tr("&Quit"));
  FFileQuit->setObjectName("FileQuit");
  FFileQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  FFileQuit->setShortcutContext(Qt::WindowShortcut);
  FFileQuit->setMenuRole(QAction::QuitRole);
  FFileQuit->setStatusTip(tr("Close the editor (unsent changes are asked about first)"));
  // As the window's close button: typed input, a call under way and unsent
  // changes are all seen to by the close guard.
  connect(FFileQuit, &QAction::triggered, this, [this] { FWindow->close(); });
}

void TFileCommands::UpdateRecentMenu() {
  // The file actions are the menu's and go with it; Clear list stays. Only
  // done while no action of the menu is running (before it shows).
  FRecentMenu->clear();
  const QStringList files = TRecentFiles::Existing();
  int number = 0;
  for (const QString& path : files) {
    ++number;
    // The name to pick by, the folder to tell two of a name apart; an
    // ampersand of the name is no mnemonic.
    QString name = QFileInfo(path).fileName().replace('&', "&&");
    //: an entry of Open recent: its mnemonic number (%1) and the file's name (%2)
    if (number < 10) name = tr("&%1 %2").arg(QString::number(number), name);
    QAction* action = FRecentMenu->addAction(name);
    action->setObjectName("FileRecentFile");
    action->setData(path);
    action->setStatusTip(QDir::toNativeSeparators(path));
    action->setToolTip(QDir::toNativeSeparators(path));
    connect(action, &QAction::triggered, this,
            [this, path] { LKGuarded([this, path] { OpenRecentExecute(path); }); });
  }
  if (!files.isEmpty()) FRecentMenu->addSeparator();
  FRecentMenu->addAction(FFileClearRecent);
  FFileClearRecent->setEnabled(!files.isEmpty());
}

void TFileCommands::OpenRecentExecute(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    // Gone since the menu was filled: said so, and left out from now on.
    TRecentFiles::Remove(path);
    ShowError(FWindow, tr("The file '%1' is no longer there.").arg(QDir::toNativeSeparators(path)));
    return;
  }
  if (!FCommands.MayStart()) return;
  FUnsent.OpenTransactionFile(path);
}

void TFileCommands::UpdateExportChartAction() {
  FFileExportChart->setEnabled(TScheduleChartWatch::ShowingIn(FTabs.Pages()) != nullptr);
}

void TFileCommands::FileExportChartExecute() {
  TScheduleChart* chart = TScheduleChartWatch::ShowingIn(FTabs.Pages());
  if (!chart) {
    //: Schedule is the name of a page of the station editor
    FStatus.SetText(tr("Show a station's Schedule page to export its chart."));
    return;
  }
  //: the kinds of file a dialog offers; the patterns in brackets stay as they are
  const QString kinds = tr("PNG picture (*.png);;SVG drawing (*.svg)");
  QString name = AskFileName(FWindow, tr("Export chart"), true, kinds,
                             DatedFileName("schedule", "png"));
  if (name.isEmpty()) return;
  if (!name.endsWith(".png", Qt::CaseInsensitive) && !name.endsWith(".svg", Qt::CaseInsensitive))
    name += ".png";
  QString error;
  if (!chart->Export(name, error)) {
    ShowError(FWindow, error);
    return;
  }
  FStatus.SetText(tr("The chart was exported to %1.").arg(name));
}
