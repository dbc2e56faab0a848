// SecretStore: the remembered password, kept in the desktop's secret store
// rather than in the configuration file.
//
// Every call answers later, through its callback: a desktop store can be
// slow, can hang in D-Bus or can show a prompt, and none of that may hold up
// the window or the exit. A store that is missing, unreachable or locked is
// not an error: lookups then find nothing and writes answer false, so the
// password is simply not remembered. Nothing here ever logs a password or
// puts one in a message.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class ISecretStore {
public:
  // The password found, or none (no entry, or no store answered).
  using TFound = std::function<void(std::optional<std::string>)>;
  // True when the store did what was asked.
  using TDone = std::function<void(bool)>;

  virtual ~ISecretStore() = default;
  // Looks up the password remembered for user. An implementation may answer
  // at once (inside the call) or later on the thread its owner chose; an
  // empty callback is allowed for every call.
  virtual void Lookup(const std::string& user, TFound found) = 0;
  // Remembers password for user, replacing an earlier one.
  virtual void Store(const std::string& user, const std::string& password, TDone done) = 0;
  // Forgets the password of user (an absent entry counts as success).
  virtual void Clear(const std::string& user, TDone done) = 0;
  // Forgets every password of this program, whatever the user.
  virtual void ClearAll(TDone done) = 0;
};

// No store at all, for programs that must never touch the desktop's (the
// build's screenshot, the benchmarks): nothing is found, nothing is kept,
// and answers come at once.
class TNoSecretStore : public ISecretStore {
public:
  void Lookup(const std::string&, TFound found) override {
    if (found) found(std::nullopt);
  }
  void Store(const std::string&, const std::string&, TDone done) override {
    if (done) done(false);
  }
  void Clear(const std::string&, TDone done) override {
    if (done) done(true);
  }
  void ClearAll(TDone done) override {
    if (done) done(true);
  }
};

// The Secret Service (gnome-keyring, KWallet, ...) through libsecret. Items
// use the schema "org.morvek.editor.Password" with the attributes
// "application" (the program's name) and "user", and are stored in the
// default collection.
//
// The calls run asynchronously on one worker thread with its own main
// context; each is cancelled when its time limit passes. Answers are handed
// to the delivery (SetDelivery), which runs them on the owner's thread;
// answers that come before a delivery is set wait for it.
//
// Without a session bus (no DBUS_SESSION_BUS_ADDRESS and no
// $XDG_RUNTIME_DIR/bus) nothing is asked at all: D-Bus would otherwise
// start a bus daemon of its own (autolaunch), and the calls answer "no
// store" at once.
class TSecretStore : public ISecretStore {
public:
  // Runs an answer on the owner's thread. Called on the worker thread.
  using TDelivery = std::function<void(std::function<void()>)>;

  // How long a lookup or a clear may take.
  static constexpr std::chrono::milliseconds DefaultTimeLimit{5000};
  // A store into a default collection that does not exist yet makes the
  // desktop ask the user for a new keyring's password: that prompt is given
  // time to be answered.
  static constexpr std::chrono::milliseconds DefaultStoreTimeLimit{120000};

  // application keys the items; tests pass their own name so they never
  // meet the program's entries.
  explicit TSecretStore(std::string application = "morvek-editor",
                        std::chrono::milliseconds timeLimit = DefaultTimeLimit,
                        std::chrono::milliseconds storeTimeLimit = DefaultStoreTimeLimit);
  // Shuts down (see Shutdown).
  ~TSecretStore() override;
  TSecretStore(const TSecretStore&) = delete;
  TSecretStore& operator=(const TSecretStore&) = delete;

  void Lookup(const std::string& user, TFound found) override;
  void Store(const std::string& user, const std::string& password, TDone done) override;
  void Clear(const std::string& user, TDone done) override;
  void ClearAll(TDone done) override;

  // Where answers run from now on; answers already waiting go to it at once.
  void SetDelivery(TDelivery delivery);
  // Ends the store for this run: calls still pending get up to grace to
  // finish, then they are cancelled. No answer is delivered once this has
  // returned, and later calls answer nothing. Waits at most grace plus a
  // few tens of milliseconds: a call stuck in D-Bus is left behind, never
  // waited for.
  void Shutdown(std::chrono::milliseconds grace = std::chrono::milliseconds(150));

  // Whether a session bus can be reached without starting one.
  static bool SessionBusPresent();

  const std::string& Application() const { return FApplication; }

  struct TWorker;

private:
  std::string FApplication;
  std::chrono::milliseconds FTimeLimit;
  std::chrono::milliseconds FStoreTimeLimit;
  // Shared with the worker thread, which may outlive this object when a
  // call never returns.
  std::shared_ptr<TWorker> FWorker;
};
