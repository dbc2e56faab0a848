// Thin RAII layer over SQLite for the sandbox server. Every statement is
// prepared; values only ever travel as bound parameters.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace morvek::sandbox {

// An SQLite call failed; code is the extended result code.
class SqliteError : public std::runtime_error {
public:
  SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int Code() const { return code_; }

private:
  int code_;
};

class SqliteDb;

class SqliteStmt {
public:
  SqliteStmt(SqliteDb& db, std::string_view sql);
  ~SqliteStmt();
  SqliteStmt(const SqliteStmt&) = delete;
  SqliteStmt& operator=(const SqliteStmt&) = delete;

  // Parameters are 1-based, as in SQLite.
  SqliteStmt& Bind(int index, std::int64_t value);
  SqliteStmt& Bind(int index, std::string_view value);
  SqliteStmt& BindNull(int index);
  SqliteStmt& Bind(int index, std::optional<std::int64_t> value);

  // Advances to the next row; false when done. Throws on error.
  bool Step();
  // Runs a statement that returns no rows (or ignores them).
  void Run();
  void Reset();

  bool IsNull(int column) const;
  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  int ColumnCount() const;
  bool ReadOnly() const;

private:
  SqliteDb& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDb {
public:
  // Opens (or creates) the file; ":memory:" gives a private in-memory database.
  explicit SqliteDb(const std::string& path);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // Runs constant SQL text written in this program (never request input).
  void Exec(const char* sql);
  std::int64_t LastInsertId() const;
  int Changes() const;
  sqlite3* Handle() const { return db_; }
  [[noreturn]] void Fail(int code, std::string_view what) const;

private:
  sqlite3* db_ = nullptr;
};

// A savepoint that rolls back unless Commit is called; nests inside an
// enclosing transaction, so callers (the fuzz target) can wrap it.
class SqliteSavepoint {
public:
  explicit SqliteSavepoint(SqliteDb& db);
  ~SqliteSavepoint();
  SqliteSavepoint(const SqliteSavepoint&) = delete;
  SqliteSavepoint& operator=(const SqliteSavepoint&) = delete;
  void Commit();

private:
  SqliteDb& db_;
  bool open_ = true;
};

} // namespace morvek::sandbox
