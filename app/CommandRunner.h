// CommandRunner: how the window's commands start. One at a time, none while
// an API call is under way (its reply may still be merging), and each after
// what is being typed in the focused control has been stored. It owns the
// runner of the API calls' transfers and the close that waits for a
// cancelled call to end.
#pragma once

#include "framework/LKBase.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QAction;
class QIcon;
class QTimer;
class QWidget;
class TCallProgress;
class TMorvekSession;

class TCommandRunner : public QObject {
  Q_OBJECT
public:
  // window: the one whose focus counts and which closes once a cancelled
  // call has ended. The session's calls run through this runner from now
  // on, and the commands that need a login follow the session's.
  TCommandRunner(QWidget* window, TMorvekSession& session);
  ~TCommandRunner() override;

  // Runs the API calls' transfers off the GUI thread.
  TCallProgress* Progress() const { return FProgress; }
  // Whether an API call is under way: no command starts then.
  bool CallUnderWay() const;
  // Every command begins here: none while a call is under way, and what is
  // being typed in the focused control is stored first. False when the
  // command must not go ahead.
  bool MayStart();
  // Stores what the focused control shows; tellUser false says nothing
  // about input it refuses. False when such input stays.
  bool CommitInput(bool tellUser);
  // The control whose input a command stores first.
  QWidget* FocusedControl() const;
  // The window must close while a call is under way: the call is cancelled
  // and the close is tried again until it has ended.
  void CancelAndCloseLater();
  void StopCloseRetry();
  // Runs before every API call's transfer (the work so far goes to disk).
  std::function<void()> BeforeCall;

  // The commands that need a login (TLKLoginGate) follow the session's:
  // disabled until a login succeeds, again once it is let go.
  void FollowLogin();

Q_SIGNALS:
  // The session logged in, or let its login go.
  void LoginChanged(bool loggedIn);

private:
  QWidget* FWindow;
  TMorvekSession& FSession;
  // The window frees the session before its runner: once it has gone,
  // there is nothing to take the progress back from.
  bool FSessionGone = false;
  TLKSubscription FSessionDestroyed;
  TCallProgress* FProgress = nullptr;
  QTimer* FCloseRetry = nullptr;
};

// The busy cursor for the whole application while a command runs, restored
// however the command ends; pending events run once before the work.
class TBusyCursor {
public:
  TBusyCursor();
  ~TBusyCursor();
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// A command's icon from the resources, in the sizes the bars use.
QIcon CommandIcon(const QString& name);
// The tool tip of an action with a shortcut names it: "Refresh (F5)".
void ShowShortcutInToolTip(QAction* action);
