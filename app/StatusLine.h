// StatusLine: the main window's status bar. What the last command did on
// the left; the connection and the number of pending changes on the right,
// kept up to date as the transaction changes. TCountsAfter, the small guard
// that brings the counts up to date when a command ends, lives beside it.
#pragma once

#include "framework/LKBase.h"

#include <QObject>
#include <QString>

#include <string>

class QLabel;
class QStatusBar;
class TMorvekSession;

class TStatusLine : public QObject {
  Q_OBJECT
public:
  // Fills bar; the counts follow session's transaction until this goes,
  // which must be before the session.
  TStatusLine(QStatusBar* bar, TMorvekSession& session);
  ~TStatusLine() override;

  // The status bar's text.
  QString Text() const;
  void SetText(const QString& text);

  // The permanent parts of the status bar: the connection and the number
  // of pending changes.
  QLabel* ConnectionState() const { return FConnectionState; }
  QLabel* PendingChanges() const { return FPendingChanges; }
  // "USER to HOST" of the last login, shown while connected.
  void SetConnectedAs(const std::string& who) { FConnectedAs = who; }
  void UpdateCounts();
  // The text of a login that succeeded; it goes once the login is let go
  // (LoginChanged), so the bar never says logged in when it is not.
  void SetLoginText(const QString& text);
  void LoginChanged(bool loggedIn);

Q_SIGNALS:
  // The counts were brought up to date (the window's title follows them).
  void CountsUpdated();

private:
  void ScheduleCounts();

  QStatusBar* FBar;
  TMorvekSession& FSession;
  QLabel* FStatusText = nullptr;
  QLabel* FConnectionState = nullptr;
  QLabel* FPendingChanges = nullptr;
  bool FCountsScheduled = false;
  bool FLoginTextShown = false;
  std::string FConnectedAs;
  TLKSubscription FEntryAdded, FEntryRemoved;
};

// The status text of a call under way, from its start until it ends,
// however it ends; then the text from before comes back, unless something
// else was said meanwhile.
class TStatusDuringCall {
public:
  TStatusDuringCall(TStatusLine& status, const QString& text);
  ~TStatusDuringCall();
  TStatusDuringCall(const TStatusDuringCall&) = delete;
  TStatusDuringCall& operator=(const TStatusDuringCall&) = delete;

private:
  TStatusLine& FStatus;
  QString FText, FBefore;
};

// Brings the status bar's counts up to date however a command ends (some
// take entries out without a notice).
class TCountsAfter {
public:
  explicit TCountsAfter(TStatusLine& status) : FStatus(status) {}
  ~TCountsAfter() { FStatus.UpdateCounts(); }
  TCountsAfter(const TCountsAfter&) = delete;
  TCountsAfter& operator=(const TCountsAfter&) = delete;

private:
  TStatusLine& FStatus;
};
