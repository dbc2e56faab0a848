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
#include "app/HelpWindow.h"
#include "app/LanguageMenu.h"
#include "app/FileCommands.h"
#include "app/LoginBar.h"
#include "app/Messages.h"
#include "app/StatusLine.h"
#include "app/UndoCommands.h"
#include "app/UnsentWorkKeeper.h"
#include "app/UserState.h"
#include "app/WindowPlacement.h"
#include "framework/widgets/LKBoundControls.h"
#include "app/MorvekConfig.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

// The icons live in this library's resources, which a static library must
// register itself.
static void InitAppResources() {
  Q_INIT_RESOURCE(resources);
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  InitAppResources();
  setObjectName("MainForm");
  setWindowTitle(tr("Morvek Editor"));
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
  //: the title of the tool bar with the commands, Undo and Redo
  FMainBar = addToolBar(tr("MainBar"));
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

  FFile = std::make_unique<TFileCommands>(this, *FCommands, *FUnsent, *FTabs, *FStatus);
  FTabs->CreateWindowMenu(menuBar());
  CreateHelpMenu();

  RestorePlacement();

  FUndo = std::make_unique<TUndoCommands>(this, *FSession, *FCommands, FMainBar);
  FEdit = std::make_unique<TEditCommands>(this, *FSession, *FCommands);
  FDatabase->CreateMenu(menuBar()); // between the Edit and the Window menu
  FCloseGuard = std::make_unique<TCloseGuard>(this, *FSession, *FCommands, *FDatabase, *FUnsent);
  FTabs->OpenFixedTabs();
  // The title names the transaction file and marks unsent changes.
  connect(FStatus.get(), &TStatusLine::CountsUpdated, this, &TMainForm::UpdateTitle);
  connect(FUnsent.get(), &TUnsentWorkKeeper::TransactionFileChanged, this,
          &TMainForm::UpdateTitle);
  UpdateTitle();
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

void TMainForm::RestorePlacement() {
  // 990 x 550 of client area at most, in the middle of the screen, unless
  // the window was placed otherwise in an earlier run; either way on a
  // screen that is there now, and no larger than it.
  QRect saved;
  const QByteArray kept = UserState().value("window/geometry").toByteArray();
  if (!kept.isEmpty() && restoreGeometry(kept)) {
    // A maximised or full-screen window is placed by the desktop.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    saved = geometry();
  }
  QList<QRect> areas;
  if (QScreen* primary = QGuiApplication::primaryScreen()) areas.append(primary->availableGeometry());
  for (QScreen* screen : QGuiApplication::screens())
    if (screen != QGuiApplication::primaryScreen()) areas.append(screen->availableGeometry());
  setGeometry(PlaceWindow(saved, areas, QSize(990, 550), ExpectedFrame()));
}

QMargins TMainForm::ExpectedFrame() const {
  // Known once the window has been on the screen; before that, a title bar
  // and borders of the style's size (the desktop's own are not known yet).
  const QRect client = geometry(), outer = frameGeometry();
  if (outer != client)
    return QMargins(client.left() - outer.left(), client.top() - outer.top(),
                    outer.right() - client.right(), outer.bottom() - client.bottom());
  const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
  const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  return QMargins(border, border + title, border, border);
}

void TMainForm::UpdateTitle() {
  // "new-station.xml* — Morvek Editor" while unsent changes wait, the name
  // of the transaction file opened or saved last in front.
  const QString file = FUnsent->TransactionFile();
  setWindowFilePath(file);
  //: the window's title; [*] is where the mark of unsent changes goes
  QString title = tr("[*]Morvek Editor");
  if (!file.isEmpty())
    //: the window's title: the transaction file's name (%1) and the mark of unsent changes ([*])
    title = tr("%1[*] \u2014 Morvek Editor").arg(QFileInfo(file).fileName());
  setWindowTitle(title);
  setWindowModified(!FSession->Transaction().empty());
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
  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->setObjectName("HelpMenu");
  QAction* guide = help->addAction(tr("&User guide"));
  guide->setObjectName("HelpUserGuide");
  guide->setShortcut(QKeySequence::HelpContents);
  guide->setShortcutContext(Qt::ApplicationShortcut); // from the guide's own window too
  guide->setStatusTip(tr("How to use the editor, and its keyboard shortcuts"));
  connect(guide, &QAction::triggered, this,
          [this] { LKGuarded([this] { THelpWindow::ShowFor(this); }); });
  auto* language = new TLanguageMenu(Config->Language(), help);
  help->addMenu(language);
  connect(language, &TLanguageMenu::LanguageChosen, this, [this](const QString& code) {
    Config->SetLanguage(code.toStdString());
    if (!Config->LoadFailed()) Config->Save();
    FStatus->SetText(tr("The language changes when Morvek Editor starts again."));
  });
  help->addSeparator();
  FHelpAbout = help->addAction(tr("&About Morvek Editor"));
  FHelpAbout->setObjectName("HelpAbout");
  FHelpAbout->setMenuRole(QAction::AboutRole);
  FHelpAbout->setStatusTip(tr("The version, the licence, the libraries and the folders of the editor"));
  connect(FHelpAbout, &QAction::triggered, this,
          [this] { LKGuarded([this] { HelpAboutExecute(); }); });
}

void TMainForm::HelpAboutExecute() {
  ShowMessageBox(this, TMessageKind::Information, tr("About Morvek Editor"), AboutText());
}
