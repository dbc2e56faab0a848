// SecretStore: the remembered password, kept in the desktop's secret store
// rather than in the configuration file.
//
// A store that is missing, unreachable or locked is not an error: lookups
// then find nothing and writes report false, so the password is simply not
// remembered. Nothing here ever logs a password or puts one in a message.
#pragma once

#include <optional>
#include <string>

class ISecretStore {
public:
  virtual ~ISecretStore() = default;
  // The password remembered for user, if the store is reachable and has one.
  virtual std::optional<std::string> Lookup(const std::string& user) = 0;
  // Remembers password for user, replacing an earlier one. False when the
  // store could not take it.
  virtual bool Store(const std::string& user, const std::string& password) = 0;
  // Forgets the password of user. False when the store could not be asked
  // (an absent entry counts as success).
  virtual bool Clear(const std::string& user) = 0;
  // Forgets every password of this program, whatever the user.
  virtual bool ClearAll() = 0;
};

// The Secret Service (gnome-keyring, KWallet, ...) through libsecret. Items
// use the schema "org.morvek.editor.Password" with the attributes
// "application" (the program's name) and "user", and are stored in the
// default collection. The calls are synchronous; without a session bus they
// fail at once.
class TSecretStore : public ISecretStore {
public:
  // application keys the items; tests pass their own name so they never
  // meet the program's entries.
  explicit TSecretStore(std::string application = "morvek-editor");

  std::optional<std::string> Lookup(const std::string& user) override;
  bool Store(const std::string& user, const std::string& password) override;
  bool Clear(const std::string& user) override;
  bool ClearAll() override;

  const std::string& Application() const { return FApplication; }

private:
  std::string FApplication;
};
