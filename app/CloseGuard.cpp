#include "app/CloseGuard.h"

#include "app/CommandRunner.h"
#include "app/DatabaseCommands.h"
#include "app/Messages.h"
#include "app/UnsentWorkKeeper.h"
#include "session/JournalKeeper.h"
#include "session/MorvekSession.h"
#include "transaction/MorvekValidation.h"

#include <QWidget>

TCloseGuard::TCloseGuard(QWidget* window, TMorvekSession& session, TCommandRunner& commands,
                         TDatabaseCommands& database, TUnsentWorkKeeper& unsent)
    : FWindow(window), FSession(session), FCommands(commands), FDatabase(database),
      FUnsent(unsent) {}

bool TCloseGuard::MayClose() {
  // The session must outlive the call its worker is running. Ended from
  // outside, the call is cancelled and the window closes once it is over.
  if (FCommands.CallUnderWay()) {
    if (FCloseWithoutAsking) FCommands.CancelAndCloseLater();
    return false;
  }
  FCommands.StopCloseRetry();
  // What is being typed counts, also when closing; a refused value stays
  // in its field unless the window must close.
  if (!FCommands.CommitInput(!FCloseWithoutAsking) && !FCloseWithoutAsking) return false;
  if (!FCloseWithoutAsking && !FSession.Transaction().empty()) {
    const size_t n = FSession.Transaction().size();
    // Return uploads only what the review would pass without a remark.
    const int upload = ValidateTransaction(FSession.Transaction()).empty() ? 0 : 3;
    switch (AskQuestion(FWindow, {tr("Unsent changes"),
                                  tr("%n unsent change(s). Upload them before closing?", nullptr,
                                     int(n)),
                                  {tr("Upload"), tr("Save to file\u2026"), tr("Discard"),
                                   tr("Cancel")},
                                  upload, 3, {2}})) {
    case 0:
      // The window goes: its tabs need not come back after the upload.
      FDatabase.UploadBeforeClose();
      if (!FSession.Transaction().empty()) return false;
      break;
    case 1:
      if (!FUnsent.SaveTransactionToFile()) return false;
      FUnsent.Journal()->Discard();
      break;
    case 2:
      // Only this run's work: kept journals waiting to be restored stay.
      FUnsent.Journal()->Discard();
      break;
    default:
      return false;
    }
  }
  FUnsent.Journal()->Flush();
  return true;
}

void TCloseGuard::CloseKeepingUnsentWork() {
  FCloseWithoutAsking = true;
  if (!FCommands.CallUnderWay()) {
    FCommands.CommitInput(false);
    FUnsent.Journal()->Flush();
  }
  FWindow->close();
}
