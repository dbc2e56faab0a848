#include "app/CommandRunner.h"

#include "app/CallProgress.h"
#include "framework/widgets/LKLoginGate.h"
#include "framework/widgets/LKPendingInput.h"
#include "session/MorvekSession.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeySequence>
#include <QTimer>
#include <QWidget>

TCommandRunner::TCommandRunner(QWidget* window, TMorvekSession& session)
    : FWindow(window), FSession(session) {
  FSessionDestroyed = session.OnDestruction.Add([this](TLKBaseEditable*) { FSessionGone = true; });
  TMorvekSession* s = &session;
  FProgress = new TCallProgress(window, session.HTTPClient(), [s](const THTTPExchange& what) {
    return DescribeExchange(what, s->Transaction().size());
  });
  session.HTTPClient().SetRunner(
      [this](const std::function<void()>& transfer, const THTTPExchange& what) {
        if (BeforeCall) BeforeCall();
        FProgress->Run(transfer, what);
      });
  session.Loader().SetYield([this] { FProgress->Yield(); });
  // A command of many calls shows them in one dialog, with one Cancel.
  session.Loader().SetRequestProgress(FProgress);
  session.SetOnLoginChanged([this] { FollowLogin(); });
  FollowLogin();
  FCloseRetry = new QTimer(this);
  FCloseRetry->setInterval(50);
  connect(FCloseRetry, &QTimer::timeout, this, [this] {
    if (!CallUnderWay()) FWindow->close();
  });
}

TCommandRunner::~TCommandRunner() {
  TLKLoginGate::StopFollowing();
  if (FSessionGone) return;
  FSession.Loader().SetRequestProgress(nullptr);
  FSession.SetOnLoginChanged(nullptr);
}

void TCommandRunner::FollowLogin() {
  const bool loggedIn = FSession.LoggedIn();
  TLKLoginGate::SetLoggedIn(loggedIn);
  Q_EMIT LoginChanged(loggedIn);
}

bool TCommandRunner::CallUnderWay() const {
  return FProgress && FProgress->Busy();
}

bool TCommandRunner::MayStart() {
  if (CallUnderWay()) return false;
  // What is being typed counts: a tool button or a shortcut leaves the
  // focus in the field, whose editing has not ended yet.
  return LKCommitPendingInput(FocusedControl());
}

bool TCommandRunner::CommitInput(bool tellUser) {
  return LKCommitPendingInput(FocusedControl(), tellUser);
}

QWidget* TCommandRunner::FocusedControl() const {
  // The window's own focus stands also while the window is not active (an
  // accessibility client presses a button of a window in the background).
  QWidget* focus = QApplication::focusWidget();
  return focus && focus->window() == FWindow ? focus : FWindow->focusWidget();
}

void TCommandRunner::CancelAndCloseLater() {
  FProgress->Cancel();
  // A long merge would hold the close as long as it runs.
  FSession.Loader().StopMerging();
  FCloseRetry->start();
}

void TCommandRunner::StopCloseRetry() {
  FCloseRetry->stop();
}

TBusyCursor::TBusyCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Repaints, not input: nothing typed or clicked may act in the middle of
  // a command.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TBusyCursor::~TBusyCursor() {
  QApplication::restoreOverrideCursor();
}

QIcon CommandIcon(const QString& name) {
  QIcon icon;
  for (int size : {16, 32, 48})
    icon.addFile(QString(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
  return icon;
}

void ShowShortcutInToolTip(QAction* action) {
  const QString keys = action->shortcut().toString(QKeySequence::NativeText);
  if (!keys.isEmpty()) action->setToolTip(QString("%1 (%2)").arg(action->toolTip(), keys));
}
