#include "app/MainForm.h"

#include "app/Application.h"
#include "app/CommandRunner.h"
#include "app/DatabaseCommands.h"
#include "app/EditorTabs.h"
#include "app/LoginBar.h"
#include "app/Messages.h"
#include "app/StatusLine.h"
#include "app/UndoCommands.h"
#include "app/UnsentWorkKeeper.h"
#include "app/UserState.h"
#include "app/MorvekConfig.h"
#include "editors/ScheduleChart.h"
#include "session/JournalKeeper.h"
#include "framework/widgets/LKBoundControls.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

// The icons live in this library's resources, which a static library must
// register itself.
static void InitAppResources() {
  Q_INIT_RESOURCE(resources);
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  InitAppResources();
  setObjectName("MainForm");
  setWindowTitle("Morvek Editor");
  setWindowIcon(QIcon(":/icons/morvek-editor-256.png"));

  FSession = std::make_unique<TMorvekSession>(this, [] { return Config->APIURL(); });
  FCommands = std::make_unique<TCommandRunner>(this, *FSession);
  FMainBar = addToolBar("MainBar");
  FMainBar->setObjectName("MainBar");
  FMainBar->setIconSize(QSize(16, 16));
  FMainBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FMainBar->setMovable(false);
  FStatus = std::make_unique<TStatusLine>(statusBar(), *FSession);
  FLogin = std::make_unique<TLoginBar>(this);
  FTabs = std::make_unique<TEditorTabs>(this, *FSession, *FCommands, FMainBar);
  FUnsent = std::make_unique<TUnsentWorkKeeper>(this, *FSession, *FCommands, *FStatus);
  FDatabase = std::make_unique<TDatabaseCommands>(this, *FSession, *FCommands, *FStatus, *FLogin,
                                                  *FTabs, *FUnsent);
  FDatabase->CreateActions(FMainBar);
  connect(FLogin->EPassword(), &QLineEdit::returnPressed, FDatabase->LoginConnect(),
          &QAction::trigger);

  CreateFileMenu();
  FTabs->CreateWindowMenu(menuBar());
  CreateHelpMenu();

  // 990 x 550 of client area, in the middle of the screen, unless the
  // window was placed otherwise in an earlier run.
  resize(990, 550);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
  const QByteArray geometry = UserState().value("window/geometry").toByteArray();
  if (!geometry.isEmpty()) restoreGeometry(geometry);

  FUndo = std::make_unique<TUndoCommands>(this, *FSession, *FCommands, FMainBar);
  FTabs->OpenFixedTabs();
}

TMainForm::~TMainForm() {
  // The tabs go first, while the session their editors hold is whole; then
  // the journal (flushed), the parts that follow the session, the session,
  // which frees every object, and the runner of its calls.
  SaveLayout();
  FTabs->CloseAll();
  FUnsent.reset();
  FUndo.reset();
  FDatabase.reset();
  FTabs.reset();
  FStatus.reset();
  FSession.reset();
  FCommands.reset();
}

void TMainForm::SaveLayout() {
  UserState().setValue("window/geometry", saveGeometry());
  FTabs->SaveLayout();
  UserState().sync();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // The session must outlive the call its worker is running. Ended from
  // outside, the call is cancelled and the window closes once it is over.
  if (FCommands->CallUnderWay()) {
    if (FCloseWithoutAsking) {
      FCommands->CancelAndCloseLater();
    }
    event->ignore();
    return;
  }
  FCommands->StopCloseRetry();
  // What is being typed counts, also when closing; a refused value stays
  // in its field unless the window must close.
  if (!FCommands->CommitInput(!FCloseWithoutAsking) && !FCloseWithoutAsking) {
    event->ignore();
    return;
  }
  if (!FCloseWithoutAsking && !FSession->Transaction().empty()) {
    const size_t n = FSession->Transaction().size();
    switch (AskQuestion(this, "Unsent changes",
                        QString("%1 unsent %2. Upload them before closing?")
                            .arg(n)
                            .arg(n == 1 ? "change is" : "changes are"),
                        {"Upload", "Save to file\u2026", "Discard", "Cancel"})) {
    case 0:
      // The window goes: its tabs need not come back after the upload.
      FDatabase->UploadBeforeClose();
      if (!FSession->Transaction().empty()) {
        event->ignore();
        return;
      }
      break;
    case 1:
      if (!FUnsent->SaveTransactionToFile()) {
        event->ignore();
        return;
      }
      FUnsent->Journal()->Discard();
      break;
    case 2:
      // Only this run's work: kept journals waiting to be restored stay.
      FUnsent->Journal()->Discard();
      break;
    default:
      event->ignore();
      return;
    }
  }
  FUnsent->Journal()->Flush();
  SaveLayout();
  QMainWindow::closeEvent(event);
}

void TMainForm::CloseKeepingUnsentWork() {
  FCloseWithoutAsking = true;
  if (!FCommands->CallUnderWay()) {
    FCommands->CommitInput(false);
    FUnsent->Journal()->Flush();
  }
  close();
}

void TMainForm::CreateFileMenu() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("FileMenu");
  FFileSaveTransaction = file->addAction("Save transaction as\u2026");
  FFileSaveTransaction->setObjectName("FileSaveTransaction");
  FFileSaveTransaction->setStatusTip("Save the unsent changes as a transaction file");
  connect(FFileSaveTransaction, &QAction::triggered, this,
          [this] { LKGuarded([this] { FUnsent->SaveTransactionExecute(); }); });
  FFileOpenTransaction = file->addAction("Open transaction\u2026");
  FFileOpenTransaction->setObjectName("FileOpenTransaction");
  FFileOpenTransaction->setStatusTip(
      "Apply the changes of a transaction file (or a kept journal) as local edits");
  connect(FFileOpenTransaction, &QAction::triggered, this,
          [this] { LKGuarded([this] { FUnsent->OpenTransactionExecute(); }); });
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
          &TMainForm::UpdateExportChartAction, Qt::QueuedConnection);
  connect(file, &QMenu::aboutToShow, this, &TMainForm::UpdateExportChartAction);
  UpdateExportChartAction();
  CreateQuitAction(file);
}

void TMainForm::UpdateExportChartAction() {
  FFileExportChart->setEnabled(TScheduleChartWatch::ShowingIn(FTabs->Pages()) != nullptr);
}

void TMainForm::FileExportChartExecute() {
  TScheduleChart* chart = TScheduleChartWatch::ShowingIn(FTabs->Pages());
  if (!chart) {
    FStatus->SetText("Show a station's Schedule page to export its chart.");
    return;
  }
  QString name =
      AskFileName(this, "Export chart", true, "PNG picture (*.png);;SVG drawing (*.svg)");
  if (name.isEmpty()) return;
  if (!name.endsWith(".png", Qt::CaseInsensitive) && !name.endsWith(".svg", Qt::CaseInsensitive))
    name += ".png";
  QString error;
  if (!chart->Export(name, error)) {
    ShowError(this, error);
    return;
  }
  FStatus->SetText(QString("The chart was exported to %1.").arg(name));
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FLogin->PlaceControls();
}
