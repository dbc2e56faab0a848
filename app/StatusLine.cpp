/*
 * Shows one message text and two labels read from the session: the login state and the
 * transaction's size. Notices of added or removed nodes only schedule a recount, while
 * LoginChanged recounts at once; both paths end in UpdateCounts, which emits CountsUpdated.
 * Messages go through SetText, which also forgets that a login text was showing.
 */
#include "app/StatusLine.h"

#include "app/Messages.h"
#include "session/MorvekSession.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

TStatusLine::TStatusLine(QStatusBar* bar, TMorvekSession& session) : FBar(bar), FSession(session) {
  FStatusText = new QLabel(bar);
  FStatusText->setObjectName("StatusText");
  bar->setObjectName("StatusBar");
  bar->addWidget(FStatusText, 1);
  FConnectionState = new QLabel(bar);
  FConnectionState->setObjectName("ConnectionState");
  FPendingChanges = new QLabel(bar);
  FPendingChanges->setObjectName("PendingChanges");
  for (QLabel* label : {FConnectionState, FPendingChanges})
    label->setContentsMargins(8, 0, 8, 0);
  bar->addPermanentWidget(FConnectionState);
  bar->addPermanentWidget(FPendingChanges);
  // Entries come and go by the thousand in a refresh or an upload: the
  // count is brought up to date once they are done.
  auto changed = [this](TLKBaseEditable*, TLKBaseObject*) { ScheduleCounts(); };
  FEntryAdded = FSession.OnNodeAdded.Add(changed, TTransactionNode::StaticClass());
  FEntryRemoved = FSession.OnNodeRemoved.Add(changed, TTransactionNode::StaticClass());
  UpdateCounts();
}

TStatusLine::~TStatusLine() {
  FEntryAdded.Reset();
  FEntryRemoved.Reset();
}

QString TStatusLine::Text() const {
  return FStatusText->text();
}

void TStatusLine::SetText(const QString& text) {
  // A temporary message, such as an action's status tip, would otherwise keep hiding the label.
  FBar->clearMessage();
  FStatusText->setText(text);
  FLoginTextShown = false;
}

void TStatusLine::SetLoginText(const QString& text) {
  SetText(text);
  // Must follow SetText, which clears the flag.
  FLoginTextShown = true;
}

void TStatusLine::LoginChanged(bool loggedIn) {
  UpdateCounts();
  if (!loggedIn && FLoginTextShown)
    SetText(tr("The login has ended. Press Connect to log in again."));
}

TStatusDuringCall::TStatusDuringCall(TStatusLine& status, const QString& text)
    : FStatus(status), FText(text), FBefore(status.Text()) {
  FStatus.SetText(text);
}

TStatusDuringCall::~TStatusDuringCall() {
  // A text other than FText was set during the call and stays.
  if (FStatus.Text() == FText) FStatus.SetText(FBefore);
}

void TStatusLine::ScheduleCounts() {
  // A refresh that adds 1000 entries comes here 1000 times but starts one timer, which fires back
  // in the event loop.
  if (FCountsScheduled) return;
  FCountsScheduled = true;
  QTimer::singleShot(0, this, [this] { UpdateCounts(); });
}

void TStatusLine::UpdateCounts() {
  // Cleared before the signal, so a change made by a CountsUpdated handler can schedule another
  // recount.
  FCountsScheduled = false;
  //: %1: the user and the server of the login, "USER to HOST"
  FConnectionState->setText(!FSession.LoggedIn() ? tr("Not connected")
                                                 : tr("Connected as %1").arg(UTF8Text(FConnectedAs)));
  const size_t n = FSession.Transaction().size();
  FPendingChanges->setText(n == 0 ? tr("No pending changes")
                                  : tr("%Ln pending change(s)", nullptr, int(n)));
  Q_EMIT CountsUpdated();
}
