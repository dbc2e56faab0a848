#include "app/UnsentWorkKeeper.h"

#include "app/CommandRunner.h"
#include "app/Messages.h"
#include "app/MorvekConfig.h"
#include "app/RecentFiles.h"
#include "app/StatusLine.h"
#include "session/JournalKeeper.h"
#include "session/MorvekSession.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

TUnsentWorkKeeper::TUnsentWorkKeeper(QWidget* window, TMorvekSession& session,
                                     TCommandRunner& commands, TStatusLine& status)
    : FWindow(window), FSession(session), FCommands(commands), FStatus(status) {
  // The journal of unsent work, per server and user in the data directory.
  // The work belongs to the server and user logged in to (the login bar's
  // before any login); fixed when the work begins.
  TMorvekSession* s = &session;
  FJournal = std::make_unique<TJournalKeeper>(
      session, XDG->GetDataDirectory(),
      [s] { return s->SessionID().empty() ? Config->APIURL() : s->LoggedInURL(); },
      [s] { return s->SessionID().empty() ? Config->UserName() : s->LoggedInUser(); });
  FJournalTimer = new QTimer(this);
  connect(FJournalTimer, &QTimer::timeout, this, [this] {
    FJournal->Poll();
    // Some entries go without a notice (an upload empties the transaction).
    FStatus.UpdateCounts();
    const std::string error = FJournal->LastError();
    if (!error.empty() && error != FJournalError) FStatus.SetText(QString::fromStdString(error));
    FJournalError = error;
  });
  FJournalTimer->start(250);
  // Whatever a call brings, the work so far is on disk first.
  FCommands.BeforeCall = [this] { FJournal->Flush(); };
}

TUnsentWorkKeeper::~TUnsentWorkKeeper() {
  FCommands.BeforeCall = nullptr;
  FJournalTimer->stop();
  FJournal->Flush();
  FJournal.reset();
}

void TUnsentWorkKeeper::SetTransactionFile(const QString& name) {
  const QString path = QFileInfo(name).absoluteFilePath();
  TRecentFiles::Add(path);
  if (path == FTransactionFile) return;
  FTransactionFile = path;
  Q_EMIT TransactionFileChanged(path);
}

bool TUnsentWorkKeeper::SaveTransactionToFile() {
  // Saved again where it was opened or saved, unless the user says
  // otherwise; a first save gets a name of the day.
  const QString name =
      AskFileName(FWindow, tr("Save transaction as"), true, QString(),
                  FTransactionFile.isEmpty() ? DatedFileName("transaction", "xml")
                                             : FTransactionFile);
  if (name.isEmpty()) return false;
  try {
    LKReplaceFile(name.toStdString(), WriteTransactionFile(FSession.Transaction()));
  } catch (const std::exception& e) {
    ShowError(FWindow, tr("Could not save the transaction to '%1': %2")
                           .arg(name, QString::fromUtf8(e.what())));
    return false;
  }
  SetTransactionFile(name);
  FStatus.SetText(tr("The transaction was saved to %1.").arg(name));
  return true;
}

void TUnsentWorkKeeper::SaveTransactionExecute() {
  if (!FCommands.MayStart()) return;
  SaveTransactionToFile();
}

namespace {

std::string ReadFileText(const QString& name) {
  QFile f(name);
  if (!f.open(QIODevice::ReadOnly))
    throw EJournalError(QCoreApplication::translate("TUnsentWorkKeeper", "Could not read '%1': %2")
                            .arg(name, f.errorString())
                            .toStdString());
  const QByteArray data = f.readAll();
  return std::string(data.constData(), static_cast<size_t>(data.size()));
}

} // namespace

std::unique_ptr<TUnsentWork> TUnsentWorkKeeper::ReadTransactionFile(const QString& name) {
  try {
    const std::string text = ReadFileText(name);
    // A saved transaction, or a journal kept aside.
    return std::make_unique<TUnsentWork>(text.find("<morvek-journal") != std::string::npos
                                             ? TUnsentWork::FromJournal(text)
                                             : TUnsentWork::FromTransactionDocument(text));
  } catch (const EJournalError& e) {
    ShowError(FWindow, tr("The file '%1' cannot be opened as a transaction: %2")
                           .arg(name, QString::fromUtf8(e.what())));
    return nullptr;
  }
}

void TUnsentWorkKeeper::OpenTransactionExecute() {
  if (!FCommands.MayStart()) return;
  const QString name = AskFileName(FWindow, tr("Open transaction"), false);
  if (name.isEmpty()) return;
  OpenTransactionFile(name);
}

bool TUnsentWorkKeeper::OpenTransactionFile(const QString& name) {
  std::unique_ptr<TUnsentWork> work = ReadTransactionFile(name);
  if (!work || !ApplyUnsentWork(*work, name)) return false;
  SetTransactionFile(name);
  return true;
}

void TUnsentWorkKeeper::OpenTransactionFileAtStart(const QString& name) {
  std::unique_ptr<TUnsentWork> work = ReadTransactionFile(name);
  if (!work) return;
  SetTransactionFile(name);
  // Applying fetches the objects it edits: that needs a login.
  if (FSession.LoggedIn() && !FCommands.CallUnderWay()) {
    ApplyUnsentWork(*work, name);
    return;
  }
  FPendingRestores.push_back({std::string(), std::shared_ptr<TUnsentWork>(std::move(work)), name});
  FStatus.SetText(tr("The transaction of %1 will be applied after you connect.").arg(name));
}

bool TUnsentWorkKeeper::ApplyUnsentWork(const TUnsentWork& work, const QString& file,
                                        const std::string& keptPath) {
  // Each sentence whole for the translators, for a file and for a journal.
  const bool fromFile = !file.isEmpty();
  TCountsAfter counts(FStatus);
  std::vector<std::string> lost;
  try {
    TBusyCursor busy;
    lost = work.ApplyTo(FSession);
  } catch (const EAPICallFailed& e) {
    const QString reason = QString::fromUtf8(e.what());
    ShowError(FWindow, fromFile ? tr("Could not apply the transaction of %1: %2").arg(file, reason)
                                : tr("Could not apply the unsent changes: %1").arg(reason));
    return false;
  }
  // On disk before anything is said: a restored journal becomes this
  // work's (or its work moves into this work's journal).
  if (keptPath.empty())
    FJournal->Flush();
  else
    FJournal->Adopt(keptPath, work.Summary().Server, work.Summary().User);
  if (work.Summary().WithoutBase > 0)
    lost.push_back(tr("%n change(s) were kept without the server's values they were made against: "
                      "what other editors changed since cannot be checked",
                      nullptr, int(work.Summary().WithoutBase))
                       .toStdString());
  if (lost.empty()) {
    const int changes = int(work.Summary().Changes);
    FStatus.SetText(
        fromFile ? tr("Applied the transaction of %1 (%n change(s)).", nullptr, changes).arg(file)
                 : tr("Applied the unsent changes (%n change(s)).", nullptr, changes));
  } else {
    QString text = fromFile ? tr("Applied the transaction of %1, except:").arg(file)
                            : tr("Applied the unsent changes, except:");
    for (const std::string& l : lost)
      text += "\n\u2022 " + QString::fromStdString(l);
    ShowError(FWindow, text);
  }
  return true;
}

void TUnsentWorkKeeper::OfferKeptJournal(const std::string& path, TUnsentWork found, bool now) {
  auto work = std::make_shared<TUnsentWork>(std::move(found));
  const TJournalSummary& sum = work->Summary();
  const QString server = QString::fromStdString(sum.Server), user = QString::fromStdString(sum.User);
  const int changes = int(sum.Changes);
  const QString text =
      sum.Saved
          //: %1: the server, %2: the user, %3: when the changes were saved
          ? tr("%n unsent change(s) to %1 as %2 from %3 were kept.", nullptr, changes)
                .arg(server, user,
                     // untranslated: a date format
                     QDateTime::fromSecsSinceEpoch(sum.Saved).toString("yyyy-MM-dd hh:mm"))
          //: %1: the server, %2: the user
          : tr("%n unsent change(s) to %1 as %2 from an earlier run were kept.", nullptr, changes)
                .arg(server, user);
  // Whatever is not decided now waits: the file stays, and the work comes
  // back after the next Connect to its server as its user.
  auto wait = [&] {
    FPendingRestores.push_back({path, work, QString()});
    if (!now) FStatus.SetText(tr("The unsent changes will be restored after you connect."));
  };
  // Escape decides later: the journal stays and is offered again.
  switch (AskQuestion(FWindow, {tr("Unsent changes"), text,
                                {tr("Restore"), tr("Save to file\u2026"), tr("Discard"),
                                 tr("Decide later")},
                                0, 3, {2}})) {
  case 0:
    wait();
    break;
  case 1: {
    const QString name = AskFileName(FWindow, tr("Save the unsent changes as"), true, QString(),
                                     DatedFileName("unsent-changes", "xml"));
    if (name.isEmpty()) {
      wait();
      break;
    }
    try {
      // A journal database is saved as the document it holds.
      LKReplaceFile(name.toStdString(), ReadJournalText(path));
      FJournal->Remove(path);
      TRecentFiles::Add(name);
      FStatus.SetText(tr("The unsent changes were saved to %1.").arg(name));
    } catch (const std::exception& e) {
      wait();
      ShowError(FWindow, tr("Could not save the unsent changes to '%1': %2 They will be "
                            "restored after you connect.")
                             .arg(name, QString::fromUtf8(e.what())));
    }
    break;
  }
  case 2:
    FJournal->Remove(path);
    break;
  default:
    // Decided later: the journal stays on disk and is offered again (at
    // the next Connect to its server, or the next start).
    FJournal->Release(path);
    FStatus.SetText(tr("The unsent changes were kept; they will be offered again."));
    break;
  }
}

void TUnsentWorkKeeper::TellFound(const TJournalKeeper::TFound& found) {
  for (const TJournalKeeper::TUnreadable& u : found.Unreadable)
    ShowError(FWindow, tr("The journal of unsent changes could not be read (%1). It was kept "
                          "as %2.")
                           .arg(QString::fromStdString(u.Reason), QString::fromStdString(u.Path)));
  for (const TJournalKeeper::TInUse& busy : found.InUse) {
    if (!FToldInUse.insert(busy.Path).second) continue;
    const QString path = UTF8Text(busy.Path);
    const QString text =
        busy.Summary
            //: %1: the server, %2: the user, %3: the journal's file
            ? tr("%n unsent change(s) to %1 as %2 are kept by another Morvek Editor that is "
                 "running (%3). They are not offered here; close that editor to have them "
                 "offered.",
                 nullptr, int(busy.Summary->Changes))
                  .arg(UTF8Text(busy.Summary->Server), UTF8Text(busy.Summary->User), path)
            //: %1: the journal's file
            : tr("Unsent changes are kept by another Morvek Editor that is running (%1). They "
                 "are not offered here; close that editor to have them offered.")
                  .arg(path);
    ShowMessageBox(FWindow, TMessageKind::Information, tr("Unsent changes"), text);
  }
}

void TUnsentWorkKeeper::CheckForUnsentWork() {
  TJournalKeeper::TFound found = FJournal->Find();
  TellFound(found);
  for (TJournalKeeper::TKept& kept : found.Kept)
    OfferKeptJournal(kept.Path, std::move(kept.Work), false);
}

void TUnsentWorkKeeper::RestoreAfterLogin() {
  const std::string server = FSession.LoggedInURL(), user = FSession.LoggedInUser();
  // Journals found on disk since the start (or not offered then) are
  // offered now; those already waiting are not asked about again.
  TJournalKeeper::TFound found = FJournal->Find(std::make_pair(server, user));
  TellFound(found);
  for (TJournalKeeper::TKept& kept : found.Kept) {
    const bool waiting = std::any_of(FPendingRestores.begin(), FPendingRestores.end(),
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
        !ApplyUnsentWork(*p.Work, p.File, p.Path))
      FPendingRestores.push_back(std::move(p));
  }
}
