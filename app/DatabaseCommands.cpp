#include "app/DatabaseCommands.h"

#include "app/Application.h"
#include "app/CommandRunner.h"
#include "app/ConflictDialog.h"
#include "app/EditorTabs.h"
#include "app/LoginBar.h"
#include "app/Messages.h"
#include "app/MorvekConfig.h"
#include "app/ReopenTabs.h"
#include "app/ReviewDialog.h"
#include "app/ReviewModel.h"
#include "app/StatusLine.h"
#include "app/UnsentWorkKeeper.h"
#include "app/UserState.h"
#include "session/ConcurrentChanges.h"
#include "session/JournalKeeper.h"
#include "editors/TransactionOverview.h"
#include "framework/widgets/LKLoginGate.h"
#include "session/MorvekSession.h"
#include "session/UploadSelection.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

TDatabaseCommands::TDatabaseCommands(QWidget* window, TMorvekSession& session,
                                     TCommandRunner& commands, TStatusLine& status,
                                     TLoginBar& login, TEditorTabs& tabs, TUnsentWorkKeeper& unsent)
    : FWindow(window), FSession(session), FCommands(commands), FStatus(status), FLogin(login),
      FTabs(tabs), FUnsent(unsent) {
  connect(&commands, &TCommandRunner::LoginChanged, this,
          [this](bool loggedIn) { FStatus.LoginChanged(loggedIn); });
}

void TDatabaseCommands::CreateActions(QToolBar* bar) {
  auto make = [this, bar](const char* name, const char* category, const QString& caption,
                          const QString& hint, const QString& icon,
                          void (TDatabaseCommands::*handler)()) {
    auto* action = new QAction(CommandIcon(icon), caption, FWindow);
    action->setObjectName(name);
    action->setProperty("category", category);
    action->setStatusTip(hint);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    connect(action, &QAction::triggered, this,
            [this, handler] { LKGuarded([&] { (this->*handler)(); }); });
    bar->addAction(action);
    return action;
  };
  // The categories are property values, never shown.
  // untranslated: a category name
  FLoginConnect = make("LoginConnect", "Login", tr("Connect"),
                       tr("Log in to the database server with the user name and password given"),
                       "connect", &TDatabaseCommands::LoginConnectExecute);
  FDatabaseRefresh =
      // untranslated: a category name
      make("DatabaseRefresh", "Database", tr("Refresh"),
           tr("Get the base data set from the database"), "refresh",
           &TDatabaseCommands::DatabaseRefreshExecute);
  // untranslated: a category name
  FDatabaseUpload = make("DatabaseUpload", "Database", tr("Upload transaction"),
                         tr("Upload every unsent change to the database. Your account needs "
                            "the right to upload transactions."),
                         "upload", &TDatabaseCommands::DatabaseUploadExecute);
  FDatabaseUploadSelected =
      // untranslated: a category name
      make("DatabaseUploadSelected", "Database", tr("Upload selected"),
           tr("Upload only the entries selected in the transaction overview, with what they "
              "need; the rest stays unsent"),
           "upload", &TDatabaseCommands::DatabaseUploadSelectedExecute);
  FLoginConnect->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  FDatabaseRefresh->setShortcut(QKeySequence(Qt::Key_F5));
  FDatabaseUpload->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
  for (QAction* action : {FLoginConnect, FDatabaseRefresh, FDatabaseUpload})
    ShowShortcutInToolTip(action);
  TLKLoginGate::Mark(FDatabaseRefresh, tr("get the base data set"));
  TLKLoginGate::Mark(FDatabaseUpload, tr("upload the transaction"));
  TLKLoginGate::Mark(FDatabaseUploadSelected, tr("upload the selected entries"));
  // The three commands of the bar come first, then their separator; what
  // this program adds follows it.
  bar->removeAction(FDatabaseUploadSelected);
  bar->addSeparator();
  bar->addAction(FDatabaseUploadSelected);
}

QMenu* TDatabaseCommands::CreateMenu(QMenuBar* bar) {
  auto* menu = new QMenu(tr("&Database"), bar);
  menu->setObjectName("DatabaseMenu");
  if (auto* window = bar->findChild<QMenu*>("WindowMenu"))
    bar->insertMenu(window->menuAction(), menu);
  else
    bar->addMenu(menu);
  menu->addAction(FLoginConnect);
  menu->addSeparator();
  menu->addAction(FDatabaseRefresh);
  menu->addAction(FDatabaseUpload);
  menu->addAction(FDatabaseUploadSelected);
  return menu;
}

void TDatabaseCommands::UploadBeforeClose() {
  // The flag holds for this one call: DatabaseUploadExecute reads it after sending and then leaves
  // the tabs closed. It is cleared afterwards so that, if the window stays open after all, the
  // next ordinary upload opens its tabs again.
  FUploadBeforeClose = true;
  LKGuarded([this] { DatabaseUploadExecute(); });
  FUploadBeforeClose = false;
}

void TDatabaseCommands::LoginConnectExecute() {
  if (!FCommands.MayStart()) return;
  // The login bar is this command's input: all of it counts, focused or not.
  FLogin.StoreInput();
  TBusyCursor busy;
  try {
    FSession.Login(Config->UserName(), Config->Password());
    {
      const QUrl url(UTF8Text(Config->APIURL()));
      const QString host = url.host().isEmpty() ? UTF8Text(Config->APIURL()) : url.host();
      //: the user name and the server's host the user is logged in to
      FStatus.SetConnectedAs(tr("%1 to %2").arg(UTF8Text(Config->UserName()), host).toStdString());
    }
    FStatus.UpdateCounts();
    FStatus.SetLoginText(
        tr("Logged in to %1 as %2.").arg(UTF8Text(Config->APIURL()), UTF8Text(Config->UserName())));
    Config->LoginSucceeded([this, alive = QPointer<TDatabaseCommands>(this)](bool kept) {
      if (!alive || kept || std::exchange(FToldPasswordNotRemembered, true)) return;
      FStatus.SetLoginText(
          tr("Logged in. The password is not remembered: no secret store answered."));
    });
    FUnsent.RestoreAfterLogin();
  } catch (const ELoginFailed& e) {
    // Whatever login there was is gone: the bar says so, not an old success.
    FStatus.UpdateCounts();
    FStatus.SetText(tr("Not logged in: the login was refused."));
    ShowError(FWindow, LoginFailureText(e));
  } catch (const EAPICallFailed& e) {
    FStatus.UpdateCounts();
    FStatus.SetText(tr("Not logged in: the login did not reach the server."));
    ShowCallFailure(FWindow, e, tr("Could not log in."));
  }
}

void TDatabaseCommands::DatabaseRefreshExecute() {
  TCountsAfter counts(FStatus);
  if (!FCommands.MayStart()) return;
  try {
    TBusyCursor busy;
    FSession.Loader().RefreshBaseData(false);
  } catch (const EAPICallFailed& e) {
    ShowCallFailure(FWindow, e, tr("Could not get the base data set."));
  }
  // What the refresh could not merge by itself is for the user; undecided,
  // it is asked again before the upload.
  std::vector<std::string> merged;
  //: the button that applies the choices about other editors' changes
  ResolveConcurrentChanges(MetConflicts(FSession), tr("Apply"), merged);
}

bool TDatabaseCommands::ResolveConcurrentChanges(const std::vector<TConcurrentChange>& changes,
                                                 const QString& purpose,
                                                 std::vector<std::string>& merged) {
  const bool ask = std::any_of(changes.begin(), changes.end(), AsksTheUser);
  std::vector<TConcurrentChoice> choices = KeepMine(changes);
  if (ask) {
    TConflictDialog dialog(changes, purpose, FWindow);
    if (dialog.Run() != QDialog::Accepted) return false;
    choices = dialog.Choices();
  }
  const std::vector<std::string> kept = ApplyConcurrentChanges(FSession, changes, choices);
  merged = DescribeMerged(changes);
  merged.insert(merged.end(), kept.begin(), kept.end());
  return true;
}

bool TDatabaseCommands::MergeOtherEditorsChanges(std::vector<std::string>& merged,
                                                 const TUploadSelection* chosen) {
  std::vector<TConcurrentChange> changes;
  TConcurrentCheckStats stats;
  try {
    TBusyCursor busy;
    changes = FindConcurrentChanges(FSession, &stats);
    if (chosen) {
      // Only what goes: the chosen objects and the server objects they hang on.
      std::set<std::pair<const TLKClass*, int32_t>> going;
      for (TTransactionNode* e : chosen->Entries()) {
        if (auto* d = dynamic_cast<TTransactionDelete*>(e)) {
          going.insert({d->TargetClass(), d->TargetID()});
          continue;
        }
        TMorvekObject* o = static_cast<TTransactionUpdate*>(e)->Instance();
        going.insert({o->ClassType(), o->ID()});
        if (auto* t = dynamic_cast<TTransmission*>(o)) o = t->Broadcast();
        if (auto* b = dynamic_cast<TBroadcast*>(o)) {
          going.insert({b->ClassType(), b->ID()});
          if (b->Station()) going.insert({b->Station()->ClassType(), b->Station()->ID()});
        }
      }
      changes.erase(std::remove_if(changes.begin(), changes.end(),
                                   [&](const TConcurrentChange& c) {
                                     return !going.count({c.Class, c.ID});
                                   }),
                    changes.end());
    }
  } catch (const EAPICallFailed& e) {
    ShowCallFailure(FWindow, e,
                    tr("Could not check what other editors changed meanwhile, so nothing was "
                       "uploaded."));
    return false;
  }
  //: the button that goes on with the upload once other editors' changes are decided
  if (!ResolveConcurrentChanges(changes, tr("Upload"), merged)) return false;
  if (stats.Unchecked > 0)
    merged.push_back(tr("%n change(s) were restored without the server's values they were made "
                        "against: what other editors changed since could not be checked.",
                        nullptr, int(stats.Unchecked))
                         .toStdString());
  return true;
}

void TDatabaseCommands::DatabaseUploadExecute() {
  Upload(nullptr);
}

void TDatabaseCommands::DatabaseUploadSelectedExecute() {
  std::vector<TTransactionNode*> chosen;
  if (auto* overview = FWindow->findChild<TTransactionOverview*>())
    chosen = overview->SelectedEntries();
  if (chosen.empty()) {
    FStatus.SetText(tr("Select the entries to upload in the transaction overview first."));
    return;
  }
  UploadEntries(chosen);
}

void TDatabaseCommands::UploadEntries(const std::vector<TTransactionNode*>& chosen) {
  Upload(&chosen);
}

namespace {

// The entries named by keys that the transaction still has: a merge may
// have replaced or dropped some.
std::vector<TTransactionNode*> EntriesOf(const TMorvekTransaction& transaction,
                                         const std::vector<TEntryKey>& keys) {
  std::vector<TTransactionNode*> out;
  for (TTransactionNode* e : transaction) {
    const TEntryKey k = EntryKeyOf(e);
    if (std::find(keys.begin(), keys.end(), k) != keys.end()) out.push_back(e);
  }
  return out;
}

} // namespace

void TDatabaseCommands::Upload(const std::vector<TTransactionNode*>* chosenEntries) {
  TCountsAfter counts(FStatus);
  if (!FCommands.MayStart()) return;
  // The chosen entries by key: merging may make an entry anew.
  std::vector<TEntryKey> keys;
  if (chosenEntries)
    for (TTransactionNode* e : *chosenEntries)
      if (FSession.Transaction().Contains(e)) keys.push_back(EntryKeyOf(e));
  std::vector<TTransactionNode*> chosen;
  const std::vector<TTransactionNode*>* only = nullptr;
  if (chosenEntries) {
    chosen = EntriesOf(FSession.Transaction(), keys);
    only = &chosen;
    if (chosen.empty()) return;
  }
  // Another editor's work is never silently reverted: merged in first.
  std::vector<std::string> merged;
  {
    std::optional<TUploadSelection> selection;
    if (only) selection = TUploadSelection::Of(FSession.Transaction(), *only);
    if (!MergeOtherEditorsChanges(merged, selection ? &*selection : nullptr)) return;
  }
  if (only) chosen = EntriesOf(FSession.Transaction(), keys);
  std::optional<size_t> notSent;
  if (!ReviewUpload(merged, only, notSent)) return;
  if (only) chosen = EntriesOf(FSession.Transaction(), keys);
  // The upload drops every object, and with them their tabs.
  const TTabsToReopen tabs = TTabsToReopen::Remember(FTabs);
  // Changes the upload form does not carry are gone after it: said so.
  std::optional<TUploadSelection> selection;
  if (only) selection = TUploadSelection::Of(FSession.Transaction(), *only);
  // The review counted them already (a large upload's is not read twice).
  if (!notSent)
    notSent =
        TReviewModel(FSession.Transaction(), {}, selection ? &*selection : nullptr, nullptr)
            .NotSentCount();
  std::string reopenError;
  TUploadOutcome outcome;
  try {
    TBusyCursor busy;
    TStatusDuringCall shown(FStatus,
                            tr("Uploading\u2026 This may take a while, please wait\u2026"));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    outcome = selection ? FSession.Uploader().UploadSelected(*selection)
                        : FSession.Uploader().UploadKeepingLaterWork();
    FUnsent.Journal()->Flush(); // what is left unsent, if anything
    if (outcome.RefreshError.empty() && !FUploadBeforeClose)
      reopenError = tabs.Reopen(FTabs, outcome.Created);
  } catch (const EAPICallFailed& e) {
    FStatus.SetText(tr("Upload failed."));
    ShowCallFailure(FWindow, e,
                    tr("The upload did not go through; the transaction is kept as it was."));
    return;
  } catch (...) {
    FStatus.SetText(tr("Upload failed."));
    throw;
  }
  // The server took the upload: that is reported as done, and what went
  // wrong after it on its own.
  QString reply = UTF8Text(outcome.Reply);
  if (*notSent > 0)
    reply += tr("\n\n%n change(s) were not sent: the server's import does not take a "
                "transmission's recording url or remarks.",
                nullptr, int(*notSent));
  if (outcome.HeldBack > 0)
    reply += tr("\n\n%n entries not selected stay unsent.", nullptr, int(outcome.HeldBack));
  // The bar says what happened behind the box, not the call's text.
  FStatus.SetText(tr("Upload successful."));
  ShowMessageBox(FWindow, TMessageKind::Information, tr("Upload successful"), reply);
  if (!reopenError.empty())
    FStatus.SetText(tr("Upload successful. Not every tab could be opened again: %1")
                        .arg(UTF8Text(reopenError)));
  if (!outcome.RefreshError.empty()) ShowError(FWindow, UTF8Text(outcome.RefreshError));
  if (outcome.Kept == 0) return;
  QString text = tr("%n change(s) made while the upload was under way were not part of it "
                   "and are still unsent.",
                   nullptr, int(outcome.Kept));
  // The sentences that follow each stand alone, one space apart.
  if (outcome.Unmapped > 0)
    text += QLatin1Char(' ') +
            tr("The server's reply did not name the ids of some new objects it created: their "
               "later changes stay on new objects, which uploading would create twice.");
  if (!outcome.Unplaced.empty()) {
    try {
      const std::string path = FUnsent.Journal()->Keep(outcome.Unplaced, FSession.LoggedInURL(),
                                                       FSession.LoggedInUser());
      //: "They": the changes the sentence before counts; %1 says why
      text += QLatin1Char(' ') + tr("They could not be placed again (%1); they were kept in %2 "
                                    "and will be offered after the next Connect.")
                                     .arg(UTF8Text(outcome.UnplacedError), UTF8Text(path));
    } catch (const std::exception& e) {
      //: "They": the changes the sentence before counts; %1 says why
      text +=
          QLatin1Char(' ') + tr("They could not be placed again (%1), nor kept on disk (%2).")
                                 .arg(UTF8Text(outcome.UnplacedError), QString::fromUtf8(e.what()));
    }
  }
  ShowError(FWindow, text);
}

bool TDatabaseCommands::ReviewUpload(const std::vector<std::string>& merged,
                                     const std::vector<TTransactionNode*>* chosen,
                                     std::optional<size_t>& notSent) {
  for (;;) {
    // Built from the transaction as it now is, typed input included; should
    // anything change while it is shown, it is shown again.
    const uint64_t stamp = FSession.Transaction().Stamp();
    std::optional<TUploadSelection> selection;
    if (chosen) selection = TUploadSelection::Of(FSession.Transaction(), *chosen);
    std::vector<TFinding> findings = ValidateTransaction(FSession.Transaction());
    if (selection)
      // What is not sent does not stop this upload.
      findings.erase(std::remove_if(findings.begin(), findings.end(),
                                    [&](const TFinding& f) {
                                      if (!f.Object) return false;
                                      const TTransactionNode* e =
                                          FSession.Transaction().FindUpdateEntry(f.Object);
                                      return !e || !selection->Contains(e);
                                    }),
                     findings.end());
    if (!UserState().value("upload/review", true).toBool()) {
      // Without the review only errors stop the upload.
      if (!HasErrors(findings)) return true;
      QString text = tr("The upload cannot start:");
      for (const TFinding& f : findings)
        if (f.Severity == TFindingSeverity::Error) text += "\n\u2022 " + UTF8Text(f.Text);
      ShowError(FWindow, text);
      return false;
    }
    TReviewDialog review(FSession, findings, FWindow, merged, selection ? &*selection : nullptr);
    switch (review.Run()) {
    case TReviewDialog::UploadChosen:
      if (FSession.Transaction().Stamp() != stamp) continue;
      if (review.Ready()) notSent = review.ChangesModel()->NotSentCount();
      return !HasErrors(findings);
    case TReviewDialog::EditChosen:
      if (TMorvekObject* o = review.ObjectToEdit()) FSession.EditObject(o);
      return false;
    default:
      return false;
    }
  }
}
