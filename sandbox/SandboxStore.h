// The sandbox's SQLite database: schema, seed data, users and the helpers
// that tests and the fuzz target use to look at it. None of these methods
// lock; the server serialises every use of one store with its own mutex.
#pragma once

#include "sandbox/SqliteDb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvek::sandbox {

struct UserRecord {
  std::int64_t id = 0;
  std::string salt;
  std::string hash;
  int iterations = 0;
};

class SandboxStore {
public:
  // Opens the file (":memory:" for a private in-memory database) and creates
  // the schema in a new, empty database. Throws SqliteError when the file is
  // not a database of this server.
  explicit SandboxStore(const std::string& path);

  SqliteDb& Db() { return db_; }

  // True when there are no stations, transmission classes and modulations.
  bool IsEmpty();
  // Adds the sample stations, classes and modulations (in one transaction).
  void Seed();
  // Adds n generated stations (without broadcasts) in one transaction.
  void AddSyntheticStations(int n);

  std::optional<UserRecord> FindUser(const std::string& name);
  // Creates the user or replaces its salt, hash and iteration count.
  void PutUser(const std::string& name, const UserRecord& record);

  // SHA-256 (hex) over every row of every data table and the id sequences;
  // equal digests mean equal contents. Users are not part of it.
  std::string ContentDigest();

  // Runs one read-only statement with text parameters and returns its rows
  // as text (NULL as an empty string). Refuses statements that write.
  std::vector<std::vector<std::string>> Query(const std::string& sql,
                                              const std::vector<std::string>& params = {});

private:
  void CreateSchema();

  SqliteDb db_;
};

} // namespace morvek::sandbox
