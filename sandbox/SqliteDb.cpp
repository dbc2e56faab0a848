/*
 * Wraps an SQLite connection, its prepared statements and a savepoint in objects that release them
 * on destruction, and turns SQLite error codes into SqliteError. A statement is prepared on
 * construction, bound, then stepped, with columns read while a row is current. Statements and
 * savepoints hold a reference to the SqliteDb, which must outlive them.
 */
#include "sandbox/SqliteDb.h"

#include <sqlite3.h>

namespace morvek::sandbox {

SqliteDb::SqliteDb(const std::string& path) {
  // NOMUTEX turns off SQLite's own locking of the connection, so callers must keep two threads
  // from using it at once.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle, which carries the message and has to be closed
    // here, since the destructor doesn't run when a constructor throws.
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqliteError(rc, "cannot open database " + path + ": " + message);
  }
  // Later errors then carry the detailed code, for example 787 for a foreign key violation instead
  // of the general 19.
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 5000);
}

SqliteDb::~SqliteDb() {
  sqlite3_close_v2(db_);
}

void SqliteDb::Exec(const char* sql) {
  char* error = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    throw SqliteError(rc, message);
  }
}

std::int64_t SqliteDb::LastInsertId() const {
  return sqlite3_last_insert_rowid(db_);
}

int SqliteDb::Changes() const {
  return sqlite3_changes(db_);
}

void SqliteDb::Fail(int code, std::string_view what) const {
  throw SqliteError(code, std::string(what) + ": " + sqlite3_errmsg(db_));
}

SqliteStmt::SqliteStmt(SqliteDb& db, std::string_view sql) : db_(db) {
  int rc =
      sqlite3_prepare_v2(db.Handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) db.Fail(rc, "prepare");
}

SqliteStmt::~SqliteStmt() {
  sqlite3_finalize(stmt_);
}

SqliteStmt& SqliteStmt::Bind(int index, std::int64_t value) {
  int rc = sqlite3_bind_int64(stmt_, index, value);
  if (rc != SQLITE_OK) db_.Fail(rc, "bind");
  return *this;
}

SqliteStmt& SqliteStmt::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before Step.
  int rc = sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                             SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) db_.Fail(rc, "bind");
  return *this;
}

SqliteStmt& SqliteStmt::BindNull(int index) {
  int rc = sqlite3_bind_null(stmt_, index);
  if (rc != SQLITE_OK) db_.Fail(rc, "bind");
  return *this;
}

SqliteStmt& SqliteStmt::Bind(int index, std::optional<std::int64_t> value) {
  return value ? Bind(index, *value) : BindNull(index);
}

bool SqliteStmt::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  db_.Fail(rc, "step");
}

void SqliteStmt::Run() {
  while (Step()) {
  }
}

void SqliteStmt::Reset() {
  // sqlite3_reset keeps the old bindings; clearing them makes a parameter that isn't bound again
  // NULL instead of a leftover value.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool SqliteStmt::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t SqliteStmt::Int(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

std::string SqliteStmt::Text(int column) const {
  // Fetch the text before the byte count: the call may convert the value, and the count then
  // matches the converted form. SQL NULL gives a null pointer and so an empty string; IsNull tells
  // the two apart.
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

int SqliteStmt::ColumnCount() const {
  return sqlite3_column_count(stmt_);
}

bool SqliteStmt::ReadOnly() const {
  return sqlite3_stmt_readonly(stmt_) != 0;
}

SqliteSavepoint::SqliteSavepoint(SqliteDb& db) : db_(db) {
  db_.Exec("SAVEPOINT morvek_import");
}

SqliteSavepoint::~SqliteSavepoint() {
  if (!open_) return;
  try {
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE has to follow to
    // remove it.
    db_.Exec("ROLLBACK TO morvek_import");
    db_.Exec("RELEASE morvek_import");
  } catch (const SqliteError&) {
    // Nothing sensible is left to do in a destructor; SQLite rolls back
    // an unfinished transaction when the connection closes.
  }
}

void SqliteSavepoint::Commit() {
  // If RELEASE throws, open_ is still true and the destructor rolls back. Inside an outer
  // transaction, the changes become permanent only when that one commits.
  db_.Exec("RELEASE morvek_import");
  open_ = false;
}

} // namespace morvek::sandbox
