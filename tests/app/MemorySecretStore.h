// A secret store in memory for the tests of the window and the settings:
// it answers at once, on the caller's thread, and can play a store that is
// not there.
#pragma once

#include "app/SecretStore.h"

#include <map>
#include <optional>
#include <string>

class TMemorySecretStore : public ISecretStore {
public:
  std::map<std::string, std::string> Entries;
  // False: every call fails and nothing is kept, as without a store.
  bool Available = true;

  void Lookup(const std::string& user, TFound found) override {
    auto it = Entries.find(user);
    if (found) found(Available && it != Entries.end() ? std::optional(it->second) : std::nullopt);
  }
  void Store(const std::string& user, const std::string& password, TDone done) override {
    if (Available) Entries[user] = password;
    if (done) done(Available);
  }
  void Clear(const std::string& user, TDone done) override {
    if (Available) Entries.erase(user);
    if (done) done(Available);
  }
  void ClearAll(TDone done) override {
    if (Available) Entries.clear();
    if (done) done(Available);
  }
};
