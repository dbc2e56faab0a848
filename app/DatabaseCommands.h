// DatabaseCommands: the three commands of the tool bar. Connect logs in
// with the login bar's values and brings back kept work; Refresh gets the
// base data set and asks about what it could not merge; Upload merges what
// other editors changed, shows what it will send, sends it and opens the
// object tabs again.
#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;
class TCommandRunner;
class TEditorTabs;
class TLoginBar;
class TMorvekSession;
class TStatusLine;
class TUnsentWorkKeeper;
class TTransactionNode;
class TUploadSelection;
struct TConcurrentChange;

class TDatabaseCommands : public QObject {
  Q_OBJECT
public:
  TDatabaseCommands(QWidget* window, TMorvekSession& session, TCommandRunner& commands,
                    TStatusLine& status, TLoginBar& login, TEditorTabs& tabs,
                    TUnsentWorkKeeper& unsent);

  // The commands' actions, on bar and then a separator. Those that need a
  // login are disabled until there is one.
  void CreateActions(QToolBar* bar);
  // The Database menu with the same actions, placed before the Window menu
  // (after the Edit menu, which is there by then).
  QMenu* CreateMenu(QMenuBar* bar);
  QAction* LoginConnect() const { return FLoginConnect; }
  QAction* DatabaseRefresh() const { return FDatabaseRefresh; }
  QAction* DatabaseUpload() const { return FDatabaseUpload; }
  QAction* DatabaseUploadSelected() const { return FDatabaseUploadSelected; }

  void LoginConnectExecute();
  void DatabaseRefreshExecute();
  void DatabaseUploadExecute();
  // Uploads the entries chosen in the transaction overview and what they
  // need; the rest stays unsent.
  void DatabaseUploadSelectedExecute();
  // The same for chosen entries of the transaction.
  void UploadEntries(const std::vector<TTransactionNode*>& chosen);
  // The upload the close guard offers: the window goes, so no tab opens
  // again after it.
  void UploadBeforeClose();

private:
  // Shows what the upload will send (and merged, what was taken from other
  // editors) and what the checks found; true when the upload may go ahead.
  // chosen: the entries of a partial upload (none: all). notSent: how many
  // changes the upload will not carry, as the review counted them (left as
  // it was when no review was shown).
  bool ReviewUpload(const std::vector<std::string>& merged,
                    const std::vector<TTransactionNode*>* chosen, std::optional<size_t>& notSent);
  // Compares the transaction's objects with the server's now and merges
  // what other editors changed, asking about conflicts; false when the user
  // cancelled or the check failed (nothing changed then). chosen: only
  // those of a partial upload are looked at.
  bool MergeOtherEditorsChanges(std::vector<std::string>& merged,
                                const TUploadSelection* chosen = nullptr);
  // The upload of every entry (chosen: none) or of the chosen ones.
  void Upload(const std::vector<TTransactionNode*>* chosen);
  bool ResolveConcurrentChanges(const std::vector<TConcurrentChange>& changes,
                                const QString& purpose, std::vector<std::string>& merged);

  QWidget* FWindow;
  TMorvekSession& FSession;
  TCommandRunner& FCommands;
  TStatusLine& FStatus;
  TLoginBar& FLogin;
  TEditorTabs& FTabs;
  TUnsentWorkKeeper& FUnsent;
  bool FUploadBeforeClose = false;
  // The status line said once that no secret store took the password.
  bool FToldPasswordNotRemembered = false;
  QAction* FLoginConnect = nullptr;
  QAction* FDatabaseRefresh = nullptr;
  QAction* FDatabaseUpload = nullptr;
  QAction* FDatabaseUploadSelected = nullptr;
};
