// Passwords and sessions of the sandbox server. Passwords are kept only as
// PBKDF2-HMAC-SHA256 hashes with a random salt; session ids are random and
// live in memory only, so a restart logs everybody out.
#pragma once

#include "sandbox/SandboxStore.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace morvek::sandbox {

// Hex text of n random bytes from the OpenSSL generator; throws when the
// generator fails (an id must never be guessable).
std::string RandomHex(size_t bytes);

// A new salt and the hash of password (salt and hash as hex).
UserRecord HashPassword(const std::string& password, int iterations);
// Constant-time comparison of the hash of password with the record's.
bool VerifyPassword(const UserRecord& record, const std::string& password);

class SessionTable {
public:
  using Clock = std::chrono::steady_clock;

  // idle: how long an id stays valid without being used.
  explicit SessionTable(std::chrono::seconds idle) : idle_(idle) {}

  // A new session id for the user (64 hex digits).
  std::string Create(std::int64_t userId);
  // The user of a valid id, refreshing its idle time; none for unknown or
  // expired ids.
  std::optional<std::int64_t> Check(const std::string& id);
  void Clear();

private:
  struct Entry {
    std::int64_t user;
    Clock::time_point lastUse;
  };
  void DropExpired(Clock::time_point now);

  std::chrono::seconds idle_;
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> sessions_;
};

} // namespace morvek::sandbox
