#include "app/MainForm.h"

#include "editors/TransactionOverview.h"

#include "app/AboutBox.h"
#include "app/Application.h"
#include "app/CloseGuard.h"
#include "app/CommandRunner.h"
#include "app/DatabaseCommands.h"
#include "app/EditCommands.h"
#include "app/CommandKeys.h"
#include "app/EditorTabs.h"
#include "app/FileCommands.h"
#include "app/LoginBar.h"
#include "app/Messages.h"
#include "app/StatusLine.h"
#include "app/UndoCommands.h"
#include "app/UnsentWorkKeeper.h"
#include "app/UserState.h"
#include "framework/widgets/LKBoundControls.h"
#include "app/MorvekConfig.h"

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

  FSession = std::make_unique<TMorvekSession>(this, [] { return Config->APIURL(); },
                                              [] { return Config->UserName(); });
  if (Config) {
    // What one call may cost, and whom TLS trusts besides the system.
    THTTPLimits limits;
    limits.MaxReplyBytes = Config->MaxReplySize() << 20;
    limits.CallSeconds = Config->CallTimeLimit();
    FSession->HTTPClient().SetLimits(limits);
    if (!Config->TrustedCAFile().empty())
      FSession->HTTPClient().Trust().SetExtraCAFile(Config->TrustedCAFile());
  }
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

  FFile = std::make_unique<TFileCommands>(this, *FUnsent, *FTabs, *FStatus);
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
  FEdit = std::make_unique<TEditCommands>(this, *FSession, *FCommands);
  FCloseGuard = std::make_unique<TCloseGuard>(this, *FSession, *FCommands, *FDatabase, *FUnsent);
  FTabs->OpenFixedTabs();
  new TCommandKeys(this);
  if (auto* overview = findChild<TTransactionOverview*>())
    connect(overview, &TTransactionOverview::UploadSelectedRequested,
            FDatabase->DatabaseUploadSelected(), &QAction::trigger);
}

TMainForm::~TMainForm() {
  // The tabs go first, while the session their editors hold is whole; then
  // the journal (flushed), the parts that follow the session, the session,
  // which frees every object, and the runner of its calls.
  SaveLayout();
  FTabs->CloseAll();
  FCloseGuard.reset();
  FFile.reset();
  FUnsent.reset();
  FEdit.reset();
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
  if (!FCloseGuard->MayClose()) {
    event->ignore();
    return;
  }
  SaveLayout();
  QMainWindow::closeEvent(event);
}

void TMainForm::CloseKeepingUnsentWork() {
  FCloseGuard->CloseKeepingUnsentWork();
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FLogin->PlaceControls();
}

void TMainForm::CreateHelpMenu() {
  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("HelpMenu");
  FHelpAbout = help->addAction("&About Morvek Editor");
  FHelpAbout->setObjectName("HelpAbout");
  FHelpAbout->setMenuRole(QAction::AboutRole);
  FHelpAbout->setStatusTip("The version, the libraries and the folders of the editor");
  connect(FHelpAbout, &QAction::triggered, this,
          [this] { LKGuarded([this] { HelpAboutExecute(); }); });
}

void TMainForm::HelpAboutExecute() {
  ShowMessageBox(this, TMessageKind::Information, "About Morvek Editor", AboutText());
}
