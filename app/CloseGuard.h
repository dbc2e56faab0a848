// CloseGuard: what stands between the user and a closed window. Typed input
// is stored first (a refused value keeps the window open); unsent changes
// are asked about (upload, save to a file, discard, or stay); a call under
// way keeps the window open, and when the window must close anyway (the
// session ends) the call is cancelled and the close waits for its end.
#pragma once

#include <QCoreApplication>

class QWidget;
class TCommandRunner;
class TDatabaseCommands;
class TMorvekSession;
class TUnsentWorkKeeper;

class TCloseGuard {
  Q_DECLARE_TR_FUNCTIONS(TCloseGuard)

public:
  TCloseGuard(QWidget* window, TMorvekSession& session, TCommandRunner& commands,
              TDatabaseCommands& database, TUnsentWorkKeeper& unsent);

  // Whether the window may close now; the unsent work is on disk then.
  bool MayClose();
  // The window closes without asking (the session ends, SIGTERM): the
  // journal keeps the unsent work. A call under way is cancelled first; the
  // window closes once it has ended.
  void CloseKeepingUnsentWork();

private:
  QWidget* FWindow;
  TMorvekSession& FSession;
  TCommandRunner& FCommands;
  TDatabaseCommands& FDatabase;
  TUnsentWorkKeeper& FUnsent;
  bool FCloseWithoutAsking = false;
};
