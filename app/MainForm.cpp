#include "app/MainForm.h"

#include "app/Application.h"
#include "app/CallProgress.h"
#include "app/ConflictDialog.h"
#include "app/Messages.h"
#include "app/ReopenTabs.h"
#include "app/ReviewDialog.h"
#include "app/UserState.h"
#include "app/MorvekConfig.h"
#include "session/JournalKeeper.h"
#include "editors/MorvekControls.h"
#include "editors/ScheduleChart.h"
#include "editors/TransactionOverview.h"
#include "editors/StationList.h"
#include "framework/widgets/LKBoundControls.h"
#include "framework/widgets/LKListFilter.h"
#include "framework/widgets/LKPendingInput.h"
#include "framework/widgets/LKRTTITable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QDateTime>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabBar>
#include <QUrl>
#include <QTimer>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

TMainForm* GMainForm = nullptr;

// The busy cursor for the whole application while a command runs, restored
// however the command ends; pending events run once before the work.
class TBusyCursor {
public:
  TBusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Repaints, not input: nothing typed or clicked may act in the middle of
    // a command.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

QIcon CommandIcon(const QString& name) {
  QIcon icon;
  for (int size : {16, 32, 48})
    icon.addFile(QString(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
  return icon;
}

QString Text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The tool tip of an action with a shortcut names it: "Refresh (F5)".
void ShowShortcutInToolTip(QAction* action) {
  const QString keys = action->shortcut().toString(QKeySequence::NativeText);
  if (!keys.isEmpty()) action->setToolTip(QString("%1 (%2)").arg(action->toolTip(), keys));
}

QString ViewKey(const TLKRTTITable* table, const char* what) {
  return QString("views/%1/%2").arg(QString::fromStdString(table->ClassName()), what);
}

} // namespace

// The icons live in this library's resources, which a static library must
// register itself.
static void InitAppResources() {
  Q_INIT_RESOURCE(resources);
}

TMainForm* TMainForm::Instance() {
  return GMainForm;
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  InitAppResources();
  GMainForm = this;
  setObjectName("MainForm");
  setWindowTitle("Morvek Editor");
  setWindowIcon(QIcon(":/icons/morvek-editor-256.png"));

  CreateActions();
  CreateFileMenu();
  CreateWindowMenu();
  CreateHelpMenu();
  CreateLoginBar();

  FEditorPages = new QTabWidget(this);
  FEditorPages->setObjectName("EditorPages");
  FEditorPages->setDocumentMode(true);
  FEditorPages->setTabsClosable(true);
  setCentralWidget(FEditorPages);
  connect(FEditorPages, &QTabWidget::currentChanged, this, &TMainForm::EditorPagesChange);
  connect(FEditorPages, &QTabWidget::tabCloseRequested, this, &TMainForm::CloseTabRequested);
  // A middle click on a tab closes it.
  FEditorPages->tabBar()->installEventFilter(this);

  FStatusText = new QLabel(statusBar());
  FStatusText->setObjectName("StatusText");
  statusBar()->setObjectName("StatusBar");
  statusBar()->addWidget(FStatusText, 1);

  // 990 x 550 of client area, in the middle of the screen, unless the
  // window was placed otherwise in an earlier run.
  resize(990, 550);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
  const QByteArray geometry = UserState().value("window/geometry").toByteArray();
  if (!geometry.isEmpty()) restoreGeometry(geometry);

  FSession = std::make_unique<TMorvekSession>(this, [] { return Config->APIURL(); });
  FCallProgress =
      new TCallProgress(this, FSession->HTTPClient(), [this](const THTTPExchange& what) {
        return DescribeExchange(what, FSession->Transaction().size());
      });
  // The journal of unsent work, per server and user in the data directory.
  // The work belongs to the server and user logged in to (the login bar's
  // before any login); fixed when the work begins.
  FJournal = std::make_unique<TJournalKeeper>(
      *FSession, XDG->GetDataDirectory(),
      [this] {
        return FSession->SessionID().empty() ? Config->APIURL() : FSession->LoggedInURL();
      },
      [this] {
        return FSession->SessionID().empty() ? Config->UserName() : FSession->LoggedInUser();
      });
  FJournalTimer = new QTimer(this);
  connect(FJournalTimer, &QTimer::timeout, this, [this] {
    FJournal->Poll();
    // Some entries go without a notice (an upload empties the transaction).
    UpdateStatusCounts();
    const std::string error = FJournal->LastError();
    if (!error.empty() && error != FJournalError) SetStatusText(QString::fromStdString(error));
    FJournalError = error;
  });
  FJournalTimer->start(250);
  FSession->HTTPClient().SetRunner(
      [this](const std::function<void()>& transfer, const THTTPExchange& what) {
        // Whatever the call brings, the work so far is on disk first.
        FJournal->Flush();
        FCallProgress->Run(transfer, what);
      });
  FSession->SetYield([this] { FCallProgress->Yield(); });
  FCloseRetry = new QTimer(this);
  FCloseRetry->setInterval(50);
  connect(FCloseRetry, &QTimer::timeout, this, [this] {
    if (!CallUnderWay()) close();
  });
  CreateEditMenu();
  CreateStatusCounts();
  SetUpTabs();
}

TMainForm::~TMainForm() {
  // The tabs go first, while the session their editors hold is whole; then
  // the session, which frees every object.
  SaveLayout();
  FCurrentEditor = nullptr;
  FCurrentObject = nullptr;
  while (FEditorPages->count() > 0) {
    QWidget* page = FEditorPages->widget(0);
    FEditorPages->removeTab(0);
    delete page;
  }
  FJournalTimer->stop();
  FJournal->Flush();
  FJournal.reset();
  // The session's end clears its history: nothing may call back into a
  // window that is going.
  FSession->History().OnChanged = nullptr;
  FSession->History().OnStepOpened = nullptr;
  FEntryAdded.Reset();
  FEntryRemoved.Reset();
  FSession.reset();
  if (GMainForm == this) GMainForm = nullptr;
}

void TMainForm::CreateActions() {
  FMainBar = addToolBar("MainBar");
  FMainBar->setObjectName("MainBar");
  FMainBar->setIconSize(QSize(16, 16));
  FMainBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FMainBar->setMovable(false);

  auto make = [this](const char* name, const char* category, const QString& caption,
                     const QString& hint, const QString& icon, void (TMainForm::*handler)()) {
    auto* action = new QAction(CommandIcon(icon), caption, this);
    action->setObjectName(name);
    action->setProperty("category", category);
    action->setStatusTip(hint);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    connect(action, &QAction::triggered, this,
            [this, handler] { LKGuarded([&] { (this->*handler)(); }); });
    FMainBar->addAction(action);
    return action;
  };
  FLoginConnect = make("LoginConnect", "Login", "Connect", QString(), "connect",
                       &TMainForm::LoginConnectExecute);
  FDatabaseRefresh =
      make("DatabaseRefresh", "Database", "Refresh", "Get the base data set from the database",
           "refresh", &TMainForm::DatabaseRefreshExecute);
  FDatabaseUpload = make("DatabaseUpload", "Database", "Upload transaction",
                         "Upload the current transaction to the database (requires the "
                         "transaction capability)",
                         "upload", &TMainForm::DatabaseUploadExecute);
  FDatabaseRefresh->setShortcut(QKeySequence(Qt::Key_F5));
  FDatabaseUpload->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
  for (QAction* action : {FDatabaseRefresh, FDatabaseUpload})
    ShowShortcutInToolTip(action);
  FMainBar->addSeparator();
}

void TMainForm::CreateWindowMenu() {
  QMenu* window = menuBar()->addMenu("&Window");
  window->setObjectName("WindowMenu");
  auto make = [this, window](const char* name, const QString& caption, const QString& hint,
                             QList<QKeySequence> keys, std::function<void()> handler) {
    QAction* action = window->addAction(caption);
    action->setObjectName(name);
    action->setStatusTip(hint);
    action->setToolTip(caption);
    action->setShortcuts(keys);
    // Also while the focus is in a list or a field of any tab.
    action->setShortcutContext(Qt::WindowShortcut);
    ShowShortcutInToolTip(action);
    connect(action, &QAction::triggered, this, [handler] { LKGuarded(handler); });
    return action;
  };
  FWindowCloseTab = make("WindowCloseTab", "Close tab",
                         "Close the current tab (its changes stay in the transaction)",
                         {QKeySequence(Qt::CTRL | Qt::Key_W)},
                         [this] { CloseTabRequested(FEditorPages->currentIndex()); });
  FWindowNextTab = make("WindowNextTab", "Next tab", "Show the next tab",
                        {QKeySequence(Qt::CTRL | Qt::Key_Tab)}, [this] { StepTab(1); });
  // Shift+Tab arrives as Backtab on most platforms.
  FWindowPreviousTab = make("WindowPreviousTab", "Previous tab", "Show the previous tab",
                            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)},
                            [this] { StepTab(-1); });
}

void TMainForm::CreateLoginBar() {
  addToolBarBreak();
  FLoginBar = addToolBar("Login");
  FLoginBar->setObjectName("LoginBar");
  FLoginBar->setMovable(false);

  auto label = [this](const char* name, const QString& caption) {
    auto* l = new QLabel(caption, FLoginBar);
    l->setObjectName(name);
    l->setContentsMargins(6, 0, 4, 0);
    return l;
  };
  auto edit = [this](const char* name, const char* property, int minWidth, const QString& label) {
    auto* e = new TLKBoundEdit(property, FLoginBar);
    e->setObjectName(name);
    e->setMinimumWidth(minWidth);
    e->setAccessibleName(label);
    return e;
  };
  FLAPIServer = label("LAPIServer", "API server:");
  FEAPIServer = edit("EAPIServer", "APIURL", 240, "API server");
  FLUserName = label("LUserName", "User name:");
  FEUserName = edit("EUserName", "UserName", 120, "User name");
  FLPassword = label("LPassword", "Password:");
  FEPassword = edit("EPassword", "Password", 120, "Password");
  FEPassword->setEchoMode(QLineEdit::Password);
  connect(FEPassword, &QLineEdit::returnPressed, FLoginConnect, &QAction::trigger);
  FCStorePassword = new TLKBoundCheckBox("StorePassword", "Store password", FLoginBar);
  FCStorePassword->setObjectName("CStorePassword");

  // Added in any order: FormActivate puts them in theirs.
  for (QWidget* w :
       std::initializer_list<QWidget*>{FCStorePassword, FEPassword, FLPassword, FEUserName,
                                       FLUserName, FEAPIServer, FLAPIServer})
    FLoginBar->addWidget(w);
  FormActivate();

  // Each control shows its setting and writes edits straight back.
  for (TLKBoundEdit* e : {FEAPIServer, FEUserName, FEPassword})
    e->SetLinkedObject(Config);
  FCStorePassword->SetLinkedObject(Config);
}

void TMainForm::FormActivate() {
  // Each one goes to the left end, in front of those placed before it.
  for (QWidget* w : std::initializer_list<QWidget*>{FEPassword, FLPassword, FEUserName, FLUserName,
                                                    FEAPIServer, FLAPIServer}) {
    QAction* own = nullptr;
    for (QAction* a : FLoginBar->actions())
      if (FLoginBar->widgetForAction(a) == w) own = a;
    if (!own) continue;
    QAction* first = FLoginBar->actions().value(0);
    if (first == own) continue;
    FLoginBar->removeAction(own);
    FLoginBar->insertAction(FLoginBar->actions().value(0), own);
  }
}

namespace {

// Brings the status bar's counts up to date however a command ends (some
// take entries out without a notice).
struct TCountsAfter {
  TMainForm* Form;
  ~TCountsAfter() { Form->UpdateStatusCounts(); }
};

} // namespace

bool TMainForm::CallUnderWay() const {
  return FCallProgress && FCallProgress->Busy();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // The session must outlive the call its worker is running. Ended from
  // outside, the call is cancelled and the window closes once it is over.
  if (CallUnderWay()) {
    if (FCloseWithoutAsking) {
      FCallProgress->Cancel();
      FCloseRetry->start();
    }
    event->ignore();
    return;
  }
  FCloseRetry->stop();
  // What is being typed counts, also when closing; a refused value stays
  // in its field unless the window must close.
  if (!LKCommitPendingInput(FocusedControl(), !FCloseWithoutAsking) &&
      !FCloseWithoutAsking) {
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
      FUploadBeforeClose = true;
      LKGuarded([this] { DatabaseUploadExecute(); });
      FUploadBeforeClose = false;
      if (!FSession->Transaction().empty()) {
        event->ignore();
        return;
      }
      break;
    case 1:
      if (!SaveTransactionToFile()) {
        event->ignore();
        return;
      }
      FJournal->Discard();
      break;
    case 2:
      // Only this run's work: kept journals waiting to be restored stay.
      FJournal->Discard();
      break;
    default:
      event->ignore();
      return;
    }
  }
  FJournal->Flush();
  SaveLayout();
  QMainWindow::closeEvent(event);
}

void TMainForm::CloseKeepingUnsentWork() {
  FCloseWithoutAsking = true;
  if (!CallUnderWay()) {
    LKCommitPendingInput(FocusedControl(), false);
    FJournal->Flush();
  }
  close();
}

bool TMainForm::RestorePending() const {
  return !FPendingRestores.empty();
}

void TMainForm::CreateFileMenu() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("FileMenu");
  FFileSaveTransaction = file->addAction("Save transaction as\u2026");
  FFileSaveTransaction->setObjectName("FileSaveTransaction");
  FFileSaveTransaction->setStatusTip("Save the unsent changes as a transaction file");
  connect(FFileSaveTransaction, &QAction::triggered, this,
          [this] { LKGuarded([this] { FileSaveTransactionExecute(); }); });
  FFileOpenTransaction = file->addAction("Open transaction\u2026");
  FFileOpenTransaction->setObjectName("FileOpenTransaction");
  FFileOpenTransaction->setStatusTip(
      "Apply the changes of a transaction file (or a kept journal) as local edits");
  connect(FFileOpenTransaction, &QAction::triggered, this,
          [this] { LKGuarded([this] { FileOpenTransactionExecute(); }); });
  file->addSeparator();
  FFileExportChart = file->addAction("Export chart\u2026");
  FFileExportChart->setObjectName("FileExportChart");
  FFileExportChart->setStatusTip("Save the schedule chart on show as a PNG picture or an SVG drawing");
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
  FFileExportChart->setEnabled(TScheduleChartWatch::ShowingIn(FEditorPages) != nullptr);
}

void TMainForm::FileExportChartExecute() {
  TScheduleChart* chart = TScheduleChartWatch::ShowingIn(FEditorPages);
  if (!chart) {
    SetStatusText("Show a station's Schedule page to export its chart.");
    return;
  }
  QString name = AskFileName(this, "Export chart", true,
                             "PNG picture (*.png);;SVG drawing (*.svg)");
  if (name.isEmpty()) return;
  if (!name.endsWith(".png", Qt::CaseInsensitive) && !name.endsWith(".svg", Qt::CaseInsensitive))
    name += ".png";
  QString error;
  if (!chart->Export(name, error)) {
    ShowError(this, error);
    return;
  }
  SetStatusText(QString("The chart was exported to %1.").arg(name));
}

namespace {
// A text field (of one line or several) keeps Ctrl+Z for what is being
// typed into it; once its text is stored (or untouched) the keys go to the
// window's Undo and Redo.
class TUndoKeys : public QObject {
public:
  explicit TUndoKeys(QWidget* window) : QObject(window), FWindow(window) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != FWindow) return false;
    // A text of several lines gets the key in its viewport.
    auto* memo = qobject_cast<QTextEdit*>(widget);
    if (!memo && widget->parentWidget()) memo = qobject_cast<QTextEdit*>(widget->parentWidget());
    auto* edit = qobject_cast<QLineEdit*>(widget);
    const bool typing = edit ? edit->isModified() : memo && memo->document()->isModified();
    if ((!edit && !memo) || typing) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->matches(QKeySequence::Undo) && !key->matches(QKeySequence::Redo) &&
        QKeySequence(key->keyCombination()) != QKeySequence(Qt::CTRL | Qt::Key_Y))
      return false;
    event->ignore(); // not the field's: the shortcut fires
    return true;
  }

private:
  QWidget* FWindow;
};
} // namespace

void TMainForm::CreateEditMenu() {
  // Between the File and the Window menu.
  auto* edit = new QMenu("&Edit", menuBar());
  edit->setObjectName("EditMenu");
  if (QMenu* window = menuBar()->findChild<QMenu*>("WindowMenu"))
    menuBar()->insertMenu(window->menuAction(), edit);
  else
    menuBar()->addMenu(edit);
  FEditUndo = new QAction(QIcon::fromTheme("edit-undo", CommandIcon("undo")), "Undo", this);
  FEditUndo->setObjectName("EditUndo");
  FEditUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  FEditRedo = new QAction(QIcon::fromTheme("edit-redo", CommandIcon("redo")), "Redo", this);
  FEditRedo->setObjectName("EditRedo");
  FEditRedo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  TMorvekHistory& history = FSession->History();
  // Undo and redo change objects: never while a call merges its reply.
  connect(FEditUndo, &QAction::triggered, this, [this] {
    if (CommandMayStart()) LKGuarded([this] { FSession->History().Undo(); });
  });
  connect(FEditRedo, &QAction::triggered, this, [this] {
    if (CommandMayStart()) LKGuarded([this] { FSession->History().Redo(); });
  });
  edit->addAction(FEditUndo);
  edit->addAction(FEditRedo);
  FMainBar->addAction(FEditUndo);
  FMainBar->addAction(FEditRedo);
  qApp->installEventFilter(new TUndoKeys(this));
  // One edit is one step: what one event changed closes once it is done.
  history.OnStepOpened = [this] {
    QTimer::singleShot(0, this, [this] { FSession->History().EndStep(); });
  };
  history.OnChanged = [this] { UpdateUndoActions(); };
  UpdateUndoActions();
}

void TMainForm::UpdateUndoActions() {
  const TMorvekHistory& history = FSession->History();
  const bool undo = history.CanUndo(), redo = history.CanRedo();
  FEditUndo->setEnabled(undo);
  FEditRedo->setEnabled(redo);
  FEditUndo->setText(undo ? QString::fromStdString("Undo " + history.UndoLabel()) : "Undo");
  FEditRedo->setText(redo ? QString::fromStdString("Redo " + history.RedoLabel()) : "Redo");
  // The tool buttons keep a short caption; their tips name the step.
  FEditUndo->setIconText("Undo");
  FEditRedo->setIconText("Redo");
  for (QAction* a : {FEditUndo, FEditRedo}) {
    a->setToolTip(a->text());
    a->setStatusTip(a->text());
  }
}

bool TMainForm::SaveTransactionToFile() {
  const QString name = AskFileName(this, "Save transaction as", true);
  if (name.isEmpty()) return false;
  try {
    LKReplaceFile(name.toStdString(), WriteTransactionFile(FSession->Transaction()));
  } catch (const std::exception& e) {
    ShowError(this, QString("Could not save the transaction to '%1': %2")
                        .arg(name, QString::fromUtf8(e.what())));
    return false;
  }
  SetStatusText(QString("The transaction was saved to %1.").arg(name));
  return true;
}

void TMainForm::FileSaveTransactionExecute() {
  if (!CommandMayStart()) return;
  SaveTransactionToFile();
}

namespace {

std::string ReadFileText(const QString& name) {
  QFile f(name);
  if (!f.open(QIODevice::ReadOnly))
    throw EJournalError(
        LKFormat("Could not read '%s': %s", name.toStdString(), f.errorString().toStdString()));
  const QByteArray data = f.readAll();
  return std::string(data.constData(), static_cast<size_t>(data.size()));
}

} // namespace

std::unique_ptr<TUnsentWork> TMainForm::ReadTransactionFile(const QString& name) {
  try {
    const std::string text = ReadFileText(name);
    // A saved transaction, or a journal kept aside.
    return std::make_unique<TUnsentWork>(text.find("<morvek-journal") != std::string::npos
                                             ? TUnsentWork::FromJournal(text)
                                             : TUnsentWork::FromTransactionDocument(text));
  } catch (const EJournalError& e) {
    ShowError(this, QString("The file '%1' cannot be opened as a transaction: %2")
                        .arg(name, QString::fromUtf8(e.what())));
    return nullptr;
  }
}

void TMainForm::FileOpenTransactionExecute() {
  if (!CommandMayStart()) return;
  const QString name = AskFileName(this, "Open transaction", false);
  if (name.isEmpty()) return;
  if (std::unique_ptr<TUnsentWork> work = ReadTransactionFile(name))
    ApplyUnsentWork(*work, QString("the transaction of %1").arg(name));
}

void TMainForm::OpenTransactionFileAtStart(const QString& name) {
  std::unique_ptr<TUnsentWork> work = ReadTransactionFile(name);
  if (!work) return;
  const QString what = QString("the transaction of %1").arg(name);
  // Applying fetches the objects it edits: that needs a login.
  if (!FSession->SessionID().empty() && !CallUnderWay()) {
    ApplyUnsentWork(*work, what);
    return;
  }
  FPendingRestores.push_back({std::string(), std::shared_ptr<TUnsentWork>(std::move(work)), what});
  SetStatusText(QString("The transaction of %1 will be applied after you connect.").arg(name));
}

bool TMainForm::ApplyUnsentWork(const TUnsentWork& work, const QString& what,
                                const std::string& keptPath) {
  TCountsAfter counts{this};
  std::vector<std::string> lost;
  try {
    TBusyCursor busy;
    lost = work.ApplyTo(*FSession);
  } catch (const EAPICallFailed& e) {
    ShowError(this, QString("Could not apply %1: %2").arg(what, QString::fromUtf8(e.what())));
    return false;
  }
  // On disk before anything is said: a restored journal becomes this
  // work's (or its work moves into this work's journal).
  if (keptPath.empty())
    FJournal->Flush();
  else
    FJournal->Adopt(keptPath, work.Summary().Server, work.Summary().User);
  if (work.Summary().WithoutBase > 0)
    lost.push_back(LKFormat("%d %s kept without the server's values %s made against: what "
                            "other editors changed since cannot be checked",
                            int(work.Summary().WithoutBase),
                            work.Summary().WithoutBase == 1 ? "change was" : "changes were",
                            work.Summary().WithoutBase == 1 ? "it was" : "they were"));
  if (lost.empty()) {
    SetStatusText(QString("Applied %1 (%2 changes).").arg(what).arg(work.Summary().Changes));
  } else {
    QString text = QString("Applied %1, except:").arg(what);
    for (const std::string& l : lost)
      text += "\n\u2022 " + QString::fromStdString(l);
    ShowError(this, text);
  }
  return true;
}

void TMainForm::OfferKeptJournal(const std::string& path, TUnsentWork found, bool now) {
  auto work = std::make_shared<TUnsentWork>(std::move(found));
  const TJournalSummary& sum = work->Summary();
  const QString when = sum.Saved
                           ? QDateTime::fromSecsSinceEpoch(sum.Saved).toString("yyyy-MM-dd hh:mm")
                           : QString("an earlier run");
  const QString text =
      QString("%1 unsent %2 to %3 as %4 from %5 %6 kept.")
          .arg(sum.Changes)
          .arg(sum.Changes == 1 ? "change" : "changes")
          .arg(QString::fromStdString(sum.Server), QString::fromStdString(sum.User), when)
          .arg(sum.Changes == 1 ? "was" : "were");
  // Whatever is not decided now waits: the file stays, and the work comes
  // back after the next Connect to its server as its user.
  auto wait = [&] {
    FPendingRestores.push_back({path, work, QString()});
    if (!now) SetStatusText("The unsent changes will be restored after you connect.");
  };
  switch (AskQuestion(this, "Unsent changes", text, {"Restore", "Save to file\u2026", "Discard"})) {
  case 0:
    wait();
    break;
  case 1: {
    const QString name = AskFileName(this, "Save the unsent changes as", true);
    if (name.isEmpty()) {
      wait();
      break;
    }
    try {
      LKReplaceFile(name.toStdString(), ReadFileText(QString::fromStdString(path)));
      FJournal->Remove(path);
      SetStatusText(QString("The unsent changes were saved to %1.").arg(name));
    } catch (const std::exception& e) {
      wait();
      ShowError(this, QString("Could not save the unsent changes to '%1': %2 They will be "
                              "restored after you connect.")
                          .arg(name, QString::fromUtf8(e.what())));
    }
    break;
  }
  default:
    FJournal->Remove(path);
    break;
  }
}

void TMainForm::CheckForUnsentWork() {
  TJournalKeeper::TFound found = FJournal->Find();
  for (const TJournalKeeper::TUnreadable& u : found.Unreadable)
    ShowError(this, QString("The journal of unsent changes could not be read (%1). It was kept "
                            "as %2.")
                        .arg(QString::fromStdString(u.Reason), QString::fromStdString(u.Path)));
  for (TJournalKeeper::TKept& kept : found.Kept)
    OfferKeptJournal(kept.Path, std::move(kept.Work), false);
}

void TMainForm::RestoreAfterLogin() {
  const std::string server = FSession->LoggedInURL(), user = FSession->LoggedInUser();
  // Journals found on disk since the start (or not offered then) are
  // offered now; those already waiting are not asked about again.
  TJournalKeeper::TFound found = FJournal->Find(std::make_pair(server, user));
  for (const TJournalKeeper::TUnreadable& u : found.Unreadable)
    ShowError(this, QString("The journal of unsent changes could not be read (%1). It was kept "
                            "as %2.")
                        .arg(QString::fromStdString(u.Reason), QString::fromStdString(u.Path)));
  for (TJournalKeeper::TKept& kept : found.Kept) {
    const bool waiting =
        std::any_of(FPendingRestores.begin(), FPendingRestores.end(),
                    [&](const TPendingRestore& p) { return p.Path == kept.Path; });
    if (!waiting) OfferKeptJournal(kept.Path, std::move(kept.Work), true);
  }
  std::vector<TPendingRestore> pending = std::move(FPendingRestores);
  FPendingRestores.clear();
  for (TPendingRestore& p : pending) {
    const TJournalSummary& sum = p.Work->Summary();
    // A journal belongs to one server and user: restored only there, and
    // kept (with its file) until that works. A file named at start goes
    // wherever the user connects, as opening it there would.
    const bool file = p.Path.empty();
    if ((!file && (sum.Server != server || sum.User != user)) ||
        !ApplyUnsentWork(*p.Work, file ? p.What : QString("the unsent changes"), p.Path))
      FPendingRestores.push_back(std::move(p));
  }
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

QString TMainForm::StatusText() const {
  return FStatusText->text();
}

void TMainForm::SetStatusText(const QString& text) {
  statusBar()->clearMessage();
  FStatusText->setText(text);
}

bool TMainForm::CommandMayStart() {
  if (CallUnderWay()) return false;
  // What is being typed counts: a tool button or a shortcut leaves the
  // focus in the field, whose editing has not ended yet.
  return LKCommitPendingInput(FocusedControl());
}

QWidget* TMainForm::FocusedControl() const {
  // The window's own focus stands also while the window is not active (an
  // accessibility client presses a button of a window in the background).
  QWidget* focus = QApplication::focusWidget();
  return focus && focus->window() == this ? focus : focusWidget();
}

// ---------------------------------------------------------------------------
// Commands

void TMainForm::LoginConnectExecute() {
  if (!CommandMayStart()) return;
  // The login bar is this command's input: all of it counts, focused or not.
  for (TLKBoundEdit* edit : {FEAPIServer, FEUserName, FEPassword})
    edit->SaveToProperty();
  TBusyCursor busy;
  try {
    FSession->Login(Config->UserName(), Config->Password());
    {
      const QUrl url(Text(Config->APIURL()));
      const QString host = url.host().isEmpty() ? Text(Config->APIURL()) : url.host();
      FConnectedAs = (Text(Config->UserName()) + " to " + host).toStdString();
    }
    UpdateStatusCounts();
    SetStatusText(
        QString("Logged in to %1 as %2.").arg(Text(Config->APIURL()), Text(Config->UserName())));
    RestoreAfterLogin();
  } catch (const ELoginFailed& e) {
    UpdateStatusCounts();
    ShowError(this, QString::fromUtf8(e.what()));
  } catch (const EAPICallFailed& e) {
    ShowError(this, QString::fromUtf8(e.what()));
  }
}

void TMainForm::DatabaseRefreshExecute() {
  TCountsAfter counts{this};
  if (!CommandMayStart()) return;
  try {
    TBusyCursor busy;
    FSession->RefreshBaseData(false);
  } catch (const EAPICallFailed& e) {
    ShowError(this, QString::fromUtf8(e.what()));
  }
  // What the refresh could not merge by itself is for the user; undecided,
  // it is asked again before the upload.
  std::vector<std::string> merged;
  ResolveConcurrentChanges(MetConflicts(*FSession), "Apply", merged);
}

bool TMainForm::ResolveConcurrentChanges(const std::vector<TConcurrentChange>& changes,
                                         const QString& purpose, std::vector<std::string>& merged) {
  const bool ask = std::any_of(changes.begin(), changes.end(), [](const TConcurrentChange& c) {
    return c.Kind != TConcurrentChange::Merged;
  });
  std::vector<TConcurrentChoice> choices = KeepMine(changes);
  if (ask) {
    TConflictDialog dialog(changes, purpose, this);
    if (dialog.Run() != QDialog::Accepted) return false;
    choices = dialog.Choices();
  }
  ApplyConcurrentChanges(*FSession, changes, choices);
  merged = DescribeMerged(changes);
  return true;
}

bool TMainForm::MergeOtherEditorsChanges(std::vector<std::string>& merged) {
  std::vector<TConcurrentChange> changes;
  TConcurrentCheckStats stats;
  try {
    TBusyCursor busy;
    changes = FindConcurrentChanges(*FSession, &stats);
  } catch (const EAPICallFailed& e) {
    ShowError(this, QString("Could not check what other editors changed meanwhile: %1")
                        .arg(QString::fromUtf8(e.what())));
    return false;
  }
  if (!ResolveConcurrentChanges(changes, "Upload", merged)) return false;
  if (stats.Unchecked > 0)
    merged.push_back(LKFormat("%d %s restored without the server's values %s made against: what "
                              "other editors changed since could not be checked.",
                              int(stats.Unchecked),
                              stats.Unchecked == 1 ? "change was" : "changes were",
                              stats.Unchecked == 1 ? "it was" : "they were"));
  return true;
}

void TMainForm::DatabaseUploadExecute() {
  TCountsAfter counts{this};
  if (!CommandMayStart()) return;
  // Another editor's work is never silently reverted: merged in first.
  std::vector<std::string> merged;
  if (!MergeOtherEditorsChanges(merged)) return;
  if (!ReviewUpload(merged)) return;
  // The upload drops every object, and with them their tabs.
  const TTabsToReopen tabs = TTabsToReopen::Remember(FEditorPages);
  // Changes the upload form does not carry are gone after it: said so.
  const size_t notSent = NotSentCount(ReviewTransaction(FSession->Transaction()));
  std::string reopenError;
  TUploadOutcome outcome;
  try {
    TBusyCursor busy;
    SetStatusText("Uploading\u2026 This may take a while, please wait\u2026");
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    outcome = UploadKeepingLaterWork(*FSession);
    FJournal->Flush(); // what is left unsent, if anything
    if (outcome.RefreshError.empty() && !FUploadBeforeClose)
      reopenError = tabs.Reopen(*this, outcome.Reply);
  } catch (const EAPICallFailed& e) {
    SetStatusText("Upload failed.");
    ShowError(this, QString::fromUtf8(e.what()));
    return;
  } catch (...) {
    SetStatusText("Upload failed.");
    throw;
  }
  // The server took the upload: that is reported as done, and what went
  // wrong after it on its own.
  QString reply = Text(outcome.Reply);
  if (notSent > 0)
    reply += QString("\n\n%1 %2 not sent: the server's import does not take a transmission's "
                     "recording url or remarks.")
                 .arg(notSent)
                 .arg(notSent == 1 ? "change was" : "changes were");
  ShowMessageBox(this, TMessageKind::Information, "Upload successful", reply);
  SetStatusText("Upload successful.");
  if (!reopenError.empty())
    SetStatusText("Upload successful. Not every tab could be opened again: " + Text(reopenError));
  if (!outcome.RefreshError.empty()) ShowError(this, Text(outcome.RefreshError));
  if (outcome.Kept == 0) return;
  QString text = QString("%1 %2 while the upload was under way %3 not part of it and %4 still "
                         "unsent.")
                     .arg(outcome.Kept)
                     .arg(outcome.Kept == 1 ? "change made" : "changes made")
                     .arg(outcome.Kept == 1 ? "was" : "were")
                     .arg(outcome.Kept == 1 ? "is" : "are");
  if (outcome.Unmapped > 0)
    text += " The server's reply did not name the ids of some new objects it created: their "
            "later changes stay on new objects, which uploading would create twice.";
  if (!outcome.Unplaced.empty()) {
    try {
      const std::string path =
          FJournal->Keep(outcome.Unplaced, FSession->LoggedInURL(), FSession->LoggedInUser());
      text += QString(" They could not be placed again (%1); they were kept in %2 and will be "
                      "offered after the next Connect.")
                  .arg(Text(outcome.UnplacedError), Text(path));
    } catch (const std::exception& e) {
      text += QString(" They could not be placed again (%1), nor kept on disk (%2).")
                  .arg(Text(outcome.UnplacedError), QString::fromUtf8(e.what()));
    }
  }
  ShowError(this, text);
}

bool TMainForm::ReviewUpload(const std::vector<std::string>& merged) {
  for (;;) {
    // Built from the transaction as it now is, typed input included; should
    // anything change while it is shown, it is shown again.
    const uint64_t stamp = FSession->Transaction().Stamp();
    const std::vector<TFinding> findings = ValidateTransaction(FSession->Transaction());
    if (!UserState().value("upload/review", true).toBool()) {
      // Without the review only errors stop the upload.
      if (!HasErrors(findings)) return true;
      QString text = "The upload cannot start:";
      for (const TFinding& f : findings)
        if (f.Severity == TFindingSeverity::Error) text += "\n\u2022 " + Text(f.Text);
      ShowError(this, text);
      return false;
    }
    TReviewDialog review(*FSession, findings, this, merged);
    switch (review.Run()) {
    case TReviewDialog::UploadChosen:
      if (FSession->Transaction().Stamp() != stamp) continue;
      return !HasErrors(findings);
    case TReviewDialog::EditChosen:
      if (TMorvekObject* o = review.ObjectToEdit()) FSession->EditObject(o);
      return false;
    default:
      return false;
    }
  }
}

// ---------------------------------------------------------------------------
// Tabs

void TMainForm::SetUpTabs() {
  FCurrentEditor = nullptr;
  FCurrentObject = nullptr;
  FSession->OnEditObject = [this](TLKBaseEditable* sender, TLKBaseEditable* node) {
    EditObjectRequested(sender, node);
  };
  OpenEditor(TTransactionOverview::StaticEditorClass(), nullptr)
      ->SetTabTitle("Transaction overview");
  OpenEditor(TTransmissionClassList::StaticEditorClass(), nullptr)
      ->SetTabTitle("Transmission classes");
  OpenEditor(TStationList::StaticEditorClass(), nullptr)->SetTabTitle("Stations");
  // The three lists of the whole session stay.
  for (int i = 0; i < FEditorPages->count(); ++i) {
    static_cast<TMorvekEditorTab*>(FEditorPages->widget(i))->SetFixed(true);
    for (auto side : {QTabBar::LeftSide, QTabBar::RightSide})
      if (QWidget* button = FEditorPages->tabBar()->tabButton(i, side)) {
        FEditorPages->tabBar()->setTabButton(i, side, nullptr);
        button->deleteLater();
      }
  }
  FEditorPages->setCurrentIndex(0);
}

TMorvekEditorTab* TMainForm::OpenEditor(const TLKEditorClass* editorClass, TLKBaseEditable* obj) {
  TBusyCursor busy;
  for (int i = 0; i < FEditorPages->count(); ++i) {
    auto* tab = qobject_cast<TMorvekEditorTab*>(FEditorPages->widget(i));
    if (tab && tab->EditedObject() == obj && tab->Editor() &&
        tab->Editor()->EditorClass() == editorClass) {
      FEditorPages->setCurrentIndex(i);
      return tab;
    }
  }
  auto* tab = new TMorvekEditorTab(this);
  FEditorPages->addTab(tab, QString());
  tab->SetEditor(editorClass->Create(tab));
  tab->Editor()->SetSession(FSession.get());
  tab->SetEditedObject(obj);
  tab->Editor()->BeginEdit(obj);
  RestoreTabLayout(tab);
  if (FEditorPages->count() == 1)
    tab->Shown();
  else
    FEditorPages->setCurrentIndex(FEditorPages->count() - 1);
  return tab;
}

void TMainForm::EditorPagesChange(int index) {
  // Only the tab just shown knows what it shows.
  if (auto* tab = qobject_cast<TMorvekEditorTab*>(FEditorPages->widget(index))) tab->Shown();
}

void TMainForm::SetCurrentEditor(TLKEditor* editor, TLKBaseEditable* obj) {
  if (editor == FCurrentEditor && obj == FCurrentObject) return;
  if (FCurrentEditor) FCurrentEditor->DisableEditor();
  FCurrentEditor = editor;
  TLKEditorCapabilities caps;
  if (editor) {
    caps = editor->Capabilities();
    editor->EnableEditor();
    FCurrentObject = obj;
  } else {
    FCurrentObject = nullptr;
  }
  if (editor && caps.Contains(ecToolAppends))
    editor->AppendToolButtons(LKMainToolBarAttachPoint, FMainBar);
}

void TMainForm::EditObjectRequested(TLKBaseEditable*, TLKBaseEditable* node) {
  // An update entry stands for its object.
  if (auto* update = dynamic_cast<TTransactionUpdate*>(node)) node = update->Instance();
  if (const TLKEditorClass* cls = FindEditor(node, TLKEditor::StaticEditorClass())) {
    OpenEditor(cls, node);
    return;
  }
  ShowError(this, QString("No editor available to edit '%1'.").arg(Text(node->ClassName())));
}

void TMainForm::CloseTab(TMorvekEditorTab* tab) {
  SaveTabLayout(tab);
  const int index = FEditorPages->indexOf(tab);
  if (index >= 0) FEditorPages->removeTab(index);
  tab->hide();
  // Out of the window at once: nothing it holds (typed input it refused)
  // counts for the window's commands until it is gone.
  tab->setParent(nullptr);
  tab->deleteLater();
}

void TMainForm::CloseTabRequested(int index) {
  auto* tab = qobject_cast<TMorvekEditorTab*>(FEditorPages->widget(index));
  if (!tab || tab->Fixed() || !CommandMayStart()) return;
  if (tab->Editor() == FCurrentEditor) SetCurrentEditor(nullptr, nullptr);
  CloseTab(tab);
}

void TMainForm::StepTab(int step) {
  const int n = FEditorPages->count();
  if (n < 2) return;
  FEditorPages->setCurrentIndex(((FEditorPages->currentIndex() + step) % n + n) % n);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FEditorPages->tabBar() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::MiddleButton) {
      const int index = FEditorPages->tabBar()->tabAt(mouse->position().toPoint());
      if (index >= 0) {
        CloseTabRequested(index);
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Remembered layout: the window's geometry; per kind of view its column
// widths and sort; per kind of editor its filter text.

void TMainForm::SaveTabLayout(TMorvekEditorTab* tab) {
  QSettings& state = UserState();
  for (TLKRTTITable* table : tab->findChildren<TLKRTTITable*>()) {
    TLKListView* list = table->ListView();
    QVariantMap widths;
    for (const auto& [caption, width] : list->Widths())
      widths.insert(Text(caption), width);
    state.setValue(ViewKey(table, "widths"), widths);
    state.setValue(ViewKey(table, "sort"), Text(list->SortCaption()));
    state.setValue(ViewKey(table, "descending"), list->SortOrder() == Qt::DescendingOrder);
  }
  if (tab->Editor())
    for (TLKListFilter* filter : tab->findChildren<TLKListFilter*>())
      state.setValue("filters/" + Text(tab->Editor()->ClassName()), filter->Text());
}

void TMainForm::RestoreTabLayout(TMorvekEditorTab* tab) {
  QSettings& state = UserState();
  for (TLKRTTITable* table : tab->findChildren<TLKRTTITable*>()) {
    TLKListView* list = table->ListView();
    const QVariantMap widths = state.value(ViewKey(table, "widths")).toMap();
    if (!widths.isEmpty()) {
      std::map<std::string, int> w;
      for (auto it = widths.begin(); it != widths.end(); ++it) {
        bool ok = false;
        const int width = it.value().toInt(&ok);
        // A hand-edited state file must not hide a column.
        if (ok && width > 0 && width < 10000) w[it.key().toStdString()] = width;
      }
      list->SetWidths(w);
    }
    const QString sort = state.value(ViewKey(table, "sort")).toString();
    if (!sort.isEmpty())
      list->SetSort(sort.toStdString(), state.value(ViewKey(table, "descending")).toBool()
                                            ? Qt::DescendingOrder
                                            : Qt::AscendingOrder);
  }
  if (tab->Editor())
    for (TLKListFilter* filter : tab->findChildren<TLKListFilter*>()) {
      const QString text = state.value("filters/" + Text(tab->Editor()->ClassName())).toString();
      if (!text.isEmpty()) filter->SetText(text);
    }
}

void TMainForm::SaveLayout() {
  UserState().setValue("window/geometry", saveGeometry());
  for (int i = 0; i < FEditorPages->count(); ++i)
    if (auto* tab = qobject_cast<TMorvekEditorTab*>(FEditorPages->widget(i))) SaveTabLayout(tab);
  UserState().sync();
}

// ---------------------------------------------------------------------------
// Status bar: connection and pending changes

void TMainForm::CreateStatusCounts() {
  FConnectionState = new QLabel(statusBar());
  FConnectionState->setObjectName("ConnectionState");
  FPendingChanges = new QLabel(statusBar());
  FPendingChanges->setObjectName("PendingChanges");
  for (QLabel* label : {FConnectionState, FPendingChanges})
    label->setContentsMargins(8, 0, 8, 0);
  statusBar()->addPermanentWidget(FConnectionState);
  statusBar()->addPermanentWidget(FPendingChanges);
  // Entries come and go by the thousand in a refresh or an upload: the
  // count is brought up to date once they are done.
  auto changed = [this](TLKBaseEditable*, TLKBaseObject*) { ScheduleStatusCounts(); };
  FEntryAdded = FSession->OnNodeAdded.Add(changed, TTransactionNode::StaticClass());
  FEntryRemoved = FSession->OnNodeRemoved.Add(changed, TTransactionNode::StaticClass());
  UpdateStatusCounts();
}

void TMainForm::ScheduleStatusCounts() {
  if (FCountsScheduled) return;
  FCountsScheduled = true;
  QTimer::singleShot(0, this, [this] { UpdateStatusCounts(); });
}

void TMainForm::UpdateStatusCounts() {
  FCountsScheduled = false;
  FConnectionState->setText(FSession->SessionID().empty()
                                ? QString("Not connected")
                                : "Connected as " + Text(FConnectedAs));
  const size_t n = FSession->Transaction().size();
  FPendingChanges->setText(n == 0   ? QString("No pending changes")
                           : n == 1 ? QString("1 pending change")
                                    : QString("%1 pending changes").arg(n));
}

// ---------------------------------------------------------------------------
// TMorvekEditorTab

TMorvekEditorTab::TMorvekEditorTab(TMainForm* form) : QWidget(form->EditorPages()), FForm(form) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

TMorvekEditorTab::~TMorvekEditorTab() {
  // The editor, a child, goes with the widget; it ends its edit first.
  FObjectGone.Reset();
  FObjectChanged.Reset();
}

void TMorvekEditorTab::SetEditor(TLKEditor* editor) {
  if (editor == FEditor) return;
  FEditor = editor;
  if (!editor) return;
  editor->setParent(this);
  layout()->addWidget(editor);
}

void TMorvekEditorTab::SetEditedObject(TLKBaseEditable* obj) {
  if (obj == FEditedObject) return;
  FObjectGone.Reset();
  FObjectChanged.Reset();
  FEditedObject = obj;
  if (auto* o = dynamic_cast<TLKBaseObject*>(obj)) {
    FObjectGone = o->OnDestruction.Add(this, &TMorvekEditorTab::ObjectDestroyed);
    FObjectChanged = o->OnChange.Add(this, &TMorvekEditorTab::ObjectChanged);
  }
  UpdateCaption();
}

void TMorvekEditorTab::SetTabTitle(const std::string& title) {
  if (title == FTabTitle) return;
  FTabTitle = title;
  setAccessibleName(Text(title));
  UpdateCaption();
}

std::string TMorvekEditorTab::Caption() const {
  std::string name = FEditedObject ? FEditedObject->ToString() : std::string();
  std::string caption;
  if (!name.empty() && !FTabTitle.empty())
    caption = name + ": " + FTabTitle;
  else if (!name.empty())
    caption = name;
  else
    caption = FTabTitle;
  if (auto* o = dynamic_cast<TMorvekObject*>(FEditedObject); o && o->Changed())
    caption = "* " + caption;
  return caption;
}

void TMorvekEditorTab::UpdateCaption() {
  QTabWidget* pages = FForm->EditorPages();
  const int index = pages->indexOf(this);
  if (index >= 0) pages->setTabText(index, Text(Caption()));
}

void TMorvekEditorTab::ObjectChanged(TLKBaseEditable*) {
  UpdateCaption();
}

void TMorvekEditorTab::ObjectDestroyed(TLKBaseEditable* sender) {
  if (sender != FEditedObject) return;
  // Also when this tab is not the visible one: the current editor is none
  // until another tab is shown.
  FForm->SetCurrentEditor(nullptr, nullptr);
  FObjectGone.Reset();
  FObjectChanged.Reset();
  FEditedObject = nullptr;
  FForm->CloseTab(this);
}

void TMorvekEditorTab::Shown() {
  FForm->SetCurrentEditor(FEditor, FEditedObject);
}
