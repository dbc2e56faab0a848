// UnsentWorkKeeper: the changes not uploaded yet, beyond this run. The
// journal keeps them on disk as they are made; a journal kept by an earlier
// run is offered at start for restoring (after the next Connect to its
// server as its user), saving to a file or discarding; transaction files
// are saved and opened through File.
#pragma once

#include <QObject>
#include <QString>

#include "session/JournalKeeper.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class QTimer;
class QWidget;
class TCommandRunner;
class TMorvekSession;
class TStatusLine;
class TUnsentWork;

class TUnsentWorkKeeper : public QObject {
  Q_OBJECT
public:
  // The journal of session's work, in the data directory; it is written
  // before every API call commands runs. Must go before the session.
  TUnsentWorkKeeper(QWidget* window, TMorvekSession& session, TCommandRunner& commands,
                    TStatusLine& status);
  ~TUnsentWorkKeeper() override;

  TJournalKeeper* Journal() const { return FJournal.get(); }
  // Whether kept work waits for a Connect.
  bool RestorePending() const { return !FPendingRestores.empty(); }

  // At start: every kept journal of unsent changes is offered for restoring
  // (after the next Connect to its server as its user), saving to a file or
  // discarding; one that cannot be read is reported and kept aside.
  void CheckForUnsentWork();
  // A transaction file named on the command line, opened as File > Open
  // transaction... opens it; before any Connect its work waits, like a
  // journal chosen for restoring, and is applied after the next one.
  void OpenTransactionFileAtStart(const QString& name);
  // The kept journals of the server and user just logged in to: those the
  // user chose to restore are applied, others found on disk are offered.
  void RestoreAfterLogin();

  // "Save transaction as…" and "Open transaction…" of the File menu.
  void SaveTransactionExecute();
  void OpenTransactionExecute();
  // Asks for a file and saves the transaction there; false when it was
  // not saved.
  bool SaveTransactionToFile();
  // Applies the transaction file name as Open transaction… does once it
  // has a name (File > Open recent); false when nothing was applied.
  bool OpenTransactionFile(const QString& name);
  // The transaction file opened or saved last (absolute; empty: none).
  const QString& TransactionFile() const { return FTransactionFile; }

Q_SIGNALS:
  // The transaction file opened or saved last is now path.
  void TransactionFileChanged(const QString& path);

private:
  // name was opened or saved: the window's title and the recent files
  // follow it.
  void SetTransactionFile(const QString& name);
  // Asks what to do with a kept journal; now: restore at once (connected to
  // its server), else after the next Connect there.
  void OfferKeptJournal(const std::string& path, TUnsentWork work, bool now);
  // Says what a search for kept journals met besides them: journals that
  // cannot be read, and those another running editor holds (each once).
  void TellFound(const TJournalKeeper::TFound& found);
  // Reads a saved transaction (or a kept journal); none, after saying why,
  // when it cannot be read.
  std::unique_ptr<TUnsentWork> ReadTransactionFile(const QString& name);
  // Applies work (restored or opened) as local edits and reports what could
  // not be placed; false when it failed (nothing was applied).
  // file: the transaction file the work was opened from (empty: it is a
  // kept journal's). keptPath: the kept journal the work comes from, which
  // becomes this work's journal.
  bool ApplyUnsentWork(const TUnsentWork& work, const QString& file,
                       const std::string& keptPath = std::string());

  QWidget* FWindow;
  TMorvekSession& FSession;
  TCommandRunner& FCommands;
  TStatusLine& FStatus;
  std::unique_ptr<TJournalKeeper> FJournal;
  QTimer* FJournalTimer = nullptr;
  std::string FJournalError;
  // Kept journals the user chose to restore, waiting for a Connect to their
  // server as their user; their files stay until the work is back. One
  // without a Path is the transaction file File named at start: it belongs
  // to no server and is applied after any Connect.
  struct TPendingRestore {
    std::string Path;
    std::shared_ptr<TUnsentWork> Work;
    QString File;
  };
  std::vector<TPendingRestore> FPendingRestores;
  std::set<std::string> FToldInUse;
  QString FTransactionFile;
};
