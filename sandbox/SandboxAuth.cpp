/*
 * Derives and checks password hashes with OpenSSL and keeps a table of login sessions.
 * HashPassword and VerifyPassword share Pbkdf2, and the record carries the salt and iteration
 * count that the second needs to repeat the work of the first. Session ids come from the same
 * RandomHex as the salts. SessionTable guards its map with one mutex, and an id lapses once it has
 * gone unused for longer than the idle time.
 */
#include "sandbox/SandboxAuth.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace morvek::sandbox {
namespace {

constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

std::string ToHex(const unsigned char* data, size_t size) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out += hex[data[i] >> 4];
    out += hex[data[i] & 15];
  }
  return out;
}

std::string Pbkdf2(const std::string& password, const std::string& salt, int iterations) {
  unsigned char out[kHashBytes];
  // The salt goes in as its hex text, 32 characters for 16 random bytes, not decoded; stored
  // hashes match only while that stays so.
  if (iterations < 1 || PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                                          reinterpret_cast<const unsigned char*>(salt.data()),
                                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                                          kHashBytes, out) != 1)
    throw std::runtime_error("password hashing failed");
  return ToHex(out, kHashBytes);
}

} // namespace

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1)
    throw std::runtime_error("the random number generator failed");
  return ToHex(buffer.data(), bytes);
}

UserRecord HashPassword(const std::string& password, int iterations) {
  UserRecord record;
  record.salt = RandomHex(kSaltBytes);
  record.iterations = iterations;
  record.hash = Pbkdf2(password, record.salt, iterations);
  return record;
}

bool VerifyPassword(const UserRecord& record, const std::string& password) {
  std::string hash = Pbkdf2(password, record.salt, record.iterations);
  // CRYPTO_memcmp reads the same count from both buffers, so the lengths must be found equal
  // first.
  return hash.size() == record.hash.size() &&
         CRYPTO_memcmp(hash.data(), record.hash.data(), hash.size()) == 0;
}

std::string SessionTable::Create(std::int64_t userId) {
  std::string id = RandomHex(32);
  std::lock_guard lock(mutex_);
  auto now = Clock::now();
  // Check removes just the id it is asked about, so ids nobody presents again are cleared here.
  DropExpired(now);
  sessions_[id] = Entry{userId, now};
  return id;
}

std::optional<std::int64_t> SessionTable::Check(const std::string& id) {
  std::lock_guard lock(mutex_);
  auto it = sessions_.find(id);
  if (it == sessions_.end()) return std::nullopt;
  auto now = Clock::now();
  if (now - it->second.lastUse > idle_) {
    sessions_.erase(it);
    return std::nullopt;
  }
  it->second.lastUse = now;
  return it->second.user;
}

void SessionTable::Clear() {
  std::lock_guard lock(mutex_);
  sessions_.clear();
}

// Needs mutex_ held by the caller; it must not lock again, as std::mutex is not recursive.
void SessionTable::DropExpired(Clock::time_point now) {
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    if (now - it->second.lastUse > idle_)
      it = sessions_.erase(it);
    else
      ++it;
  }
}

} // namespace morvek::sandbox
