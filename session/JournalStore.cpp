#include "session/JournalStore.h"

#include "session/JournalWriter.h"

#include "framework/LKTranslate.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace {

// Tells the editor's journal databases from any other SQLite file, and
// their layout's version from a later one.
constexpr int kApplicationID = 0x4d6f726a; // "Morj"
// RequireLayout takes a database with this number to have the tables of kTables, so the number
// must change whenever their shape does.
constexpr int kLayoutVersion = 2;
// Entries linked to the next one; read still, written no more.
constexpr int kLinkedLayout = 1;

// An INTEGER PRIMARY KEY is SQLite's rowid itself, so entries read back by id without a sort.
// meta's value has no type, which lets the saved time stay an integer beside the texts. A mark
// needs kind and id together as its key, because two kinds may hold the same id.
constexpr const char* kTables = // untranslated: SQL
    "CREATE TABLE meta(key TEXT PRIMARY KEY, value NOT NULL);"
    "CREATE TABLE entry(id INTEGER PRIMARY KEY, line TEXT NOT NULL, object TEXT NOT NULL);"
    "CREATE TABLE mark(kind INTEGER NOT NULL, id INTEGER NOT NULL, line TEXT NOT NULL,"
    " PRIMARY KEY(kind, id)) WITHOUT ROWID;";

// A prepared statement, finalized on every path.
class TStatement {
public:
  TStatement(sqlite3* db, const char* sql) : FDb(db) {
    // A failed prepare leaves the statement null, so nothing leaks although a constructor that
    // throws never reaches the destructor.
    if (sqlite3_prepare_v2(db, sql, -1, &FStmt, nullptr) != SQLITE_OK)
      throw EJournalError(sqlite3_errmsg(db));
  }
  ~TStatement() { sqlite3_finalize(FStmt); }
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;
  TStatement& Bind(int i, int64_t v) {
    sqlite3_bind_int64(FStmt, i, v);
    return *this;
  }
  // SQLITE_STATIC makes SQLite keep the pointer, not a copy: v must live until Run has stepped the
  // statement. A temporary such as std::string("server") in Apply lasts to the end of its full
  // expression, so Bind and Run must stay chained in one.
  TStatement& Bind(int i, const std::string& v) {
    sqlite3_bind_text(FStmt, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    return *this;
  }
  bool Step() {
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) throw EJournalError(sqlite3_errmsg(FDb));
    return false;
  }
  // For statements that return no rows. The reset makes the statement ready for the next row, and
  // clearing the bindings drops the pointers to the caller's strings. When Step throws, both are
  // skipped and the destructor finalizes the statement.
  void Run() {
    Step();
    sqlite3_reset(FStmt);
    sqlite3_clear_bindings(FStmt);
  }
  int64_t Int(int c) const { return sqlite3_column_int64(FStmt, c); }
  bool IsText(int c) const { return sqlite3_column_type(FStmt, c) == SQLITE_TEXT; }
  // Columns count from 0, while Bind's parameters count from 1. The text is fetched before its
  // length, since fetching may convert the value and change its byte count. An SQL NULL gives an
  // empty string.
  std::string Text(int c) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, c));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(FStmt, c))) : std::string();
  }

private:
  sqlite3* FDb;
  sqlite3_stmt* FStmt = nullptr;
};

int PragmaInt(sqlite3* db, const char* sql) {
  TStatement s(db, sql);
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

// With create, a missing file is made empty, which SQLite takes as an empty database; an existing
// one keeps its contents, as nothing truncates it. Without create a missing file is an error.
// NOMUTEX means that two threads must not use the connection at once.
sqlite3* Open(const std::string& path, bool create) {
  if (create) {
    // Made private before SQLite opens it; its rollback journal takes the
    // same mode.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
      //: %1 is a file's path, %2 the system's reason
      throw EJournalError(
          LKArgs(LKTranslate("TJournalStore", "Could not make the journal '%1': %2"),
                 {path, std::strerror(errno)}));
    ::close(fd);
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  // SQLite usually hands out a connection even when opening fails. Its message belongs to that
  // connection, so it is copied before the close.
  if (rc != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw EJournalError(message);
  }
  sqlite3_extended_result_codes(db, 1);
  return db;
}

// For scripts with their own BEGIN and COMMIT: a failure midway would leave the transaction open,
// hence the rollback. The message is copied first, because the rollback replaces the connection's
// last error.
void ExecAll(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw EJournalError(message);
  }
}

// The layout of a journal database: made in a new one (and in one of the
// earlier layout, emptied; true then), checked in any other. Returns its
// version.
int RequireLayout(sqlite3* db, bool mayMake, bool& emptied) {
  emptied = false;
  // untranslated: SQL, here and below
  const int app = PragmaInt(db, "PRAGMA application_id");
  const int version = PragmaInt(db, "PRAGMA user_version"); // untranslated: SQL
  // untranslated: SQL
  if (app == 0 && version == 0 && PragmaInt(db, "SELECT count(*) FROM sqlite_master") == 0) {
    if (!mayMake)
      throw EJournalError(LKTranslate("TJournalStore", "the journal database is empty"));
    // untranslated: SQL
    ExecAll(db, LKFormat("BEGIN;%sPRAGMA application_id=%d; PRAGMA user_version=%d; COMMIT;",
                         kTables, kApplicationID, kLayoutVersion));
    return kLayoutVersion;
  }
  if (app != kApplicationID)
    throw EJournalError(LKTranslate("TJournalStore", "not a journal of unsent changes"));
  // Only the writer converts. A reader passes mayMake as false, so a version 1 database falls
  // through to the return below and keeps its rows. The drop, the new tables and the new number
  // commit together, so a kill leaves one layout or the other complete.
  if (version == kLinkedLayout && mayMake) {
    // untranslated: SQL
    ExecAll(db, LKFormat("BEGIN; DROP TABLE entry; DROP TABLE meta;%sPRAGMA user_version=%d; "
                         "COMMIT;",
                         kTables, kLayoutVersion));
    emptied = true;
    return kLayoutVersion;
  }
  if (version != kLayoutVersion && version != kLinkedLayout)
    //: %1 is the number of the journal's layout
    throw EJournalError(
        LKArgs(LKTranslate("TJournalStore", "the journal is of another version (%1)"),
               {std::to_string(version)}));
  return version;
}

} // namespace

// Ids and drops add nothing. A 4-byte server, a 3-byte user and one row with a 30-byte line and a
// 100-byte object make 137.
size_t TJournalBatch::Size() const {
  size_t n = Server.size() + User.size() + (Extras ? Extras->size() : 0);
  for (const TRow& r : Put)
    n += r.Line.size() + r.Object.size();
  for (const TMark& m : PutMarks)
    n += m.Line.size();
  return n;
}

TJournalStore::TJournalStore(const std::string& path) : FPath(path) {
  FDb = Open(path, true);
  try {
    sqlite3_busy_timeout(FDb, 2000);
    // Each commit is on the disk before it returns: a kill or power cut
    // after it loses nothing of it. (untranslated: SQL)
    Exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
    RequireLayout(FDb, true, FEmpty);
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the connection is closed here.
    sqlite3_close(FDb);
    throw;
  }
}

TJournalStore::~TJournalStore() {
  sqlite3_close(FDb);
}

void TJournalStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(FDb, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(FDb);
    sqlite3_free(error);
    Fail(message);
  }
}

void TJournalStore::Fail(const std::string& what) const {
  throw EJournalError(what);
}

void TJournalStore::Apply(const TJournalBatch& batch) {
  // A partial batch holds only the touched rows; on an emptied database it would pass for the
  // whole work.
  if (FEmpty && !batch.Whole)
    Fail(LKTranslate("TJournalStore", "the journal database holds nothing of this work yet"));
  // untranslated: SQL, here and in the statements below
  Exec("BEGIN IMMEDIATE");
  // BEGIN stands outside the try: if it fails, there is no transaction to roll back. IMMEDIATE
  // takes the write lock there, before any row changes.
  try {
    if (batch.Whole)
      Exec("DELETE FROM entry; DELETE FROM meta; DELETE FROM mark"); // untranslated: SQL
    TStatement meta(FDb,
                    "INSERT OR REPLACE INTO meta(key, value) VALUES(?1, ?2)"); // untranslated: SQL
    meta.Bind(1, std::string("server")).Bind(2, batch.Server).Run();
    meta.Bind(1, std::string("user")).Bind(2, batch.User).Run();
    meta.Bind(1, std::string("saved")).Bind(2, batch.Saved).Run();
    // Unset extras leave the stored text alone; set ones replace it, even with an empty text.
    if (batch.Extras) meta.Bind(1, std::string("extras")).Bind(2, *batch.Extras).Run();
    // Drops run before puts, here and for the marks: an id in both lists, say 40, ends up with its
    // new row.
    if (!batch.Drop.empty()) {
      TStatement drop(FDb, "DELETE FROM entry WHERE id = ?1"); // untranslated: SQL
      for (int64_t id : batch.Drop)
        drop.Bind(1, id).Run();
    }
    if (!batch.Put.empty()) {
      // untranslated: SQL
      TStatement put(FDb, "INSERT OR REPLACE INTO entry(id, line, object) VALUES(?1, ?2, ?3)");
      for (const TJournalBatch::TRow& r : batch.Put)
        put.Bind(1, r.ID).Bind(2, r.Line).Bind(3, r.Object).Run();
    }
    if (!batch.DropMarks.empty()) {
      TStatement drop(FDb, "DELETE FROM mark WHERE kind = ?1 AND id = ?2"); // untranslated: SQL
      for (const TJournalBatch::TMark& m : batch.DropMarks)
        drop.Bind(1, static_cast<int64_t>(m.Kind)).Bind(2, m.ID).Run();
    }
    if (!batch.PutMarks.empty()) {
      // untranslated: SQL
      TStatement put(FDb, "INSERT OR REPLACE INTO mark(kind, id, line) VALUES(?1, ?2, ?3)");
      for (const TJournalBatch::TMark& m : batch.PutMarks)
        put.Bind(1, static_cast<int64_t>(m.Kind)).Bind(2, m.ID).Bind(3, m.Line).Run();
    }
    Exec("COMMIT");
  } catch (...) {
    sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  // Reached only after the commit, so a failed whole batch leaves the demand for one standing.
  FEmpty = false;
}

std::string TJournalStore::ReadText(const std::string& path) {
  sqlite3* db = Open(path, false);
  // Closes the connection on every way out. The statements live inside the try block and are
  // finalized before it, as sqlite3_close needs.
  struct TClose {
    sqlite3* Db;
    ~TClose() { sqlite3_close(Db); }
  } close{db};
  std::string server, user, extras, marks, objects, lines;
  int64_t saved = 0, head = 0;
  bool hasHead = false;
  int version = kLayoutVersion;
  // The earlier layout: rows linked from the first one.
  std::unordered_map<int64_t, std::pair<int64_t, std::pair<std::string, std::string>>> linked;
  try {
    sqlite3_busy_timeout(db, 2000);
    bool emptied = false;
    version = RequireLayout(db, false, emptied);
    {
      TStatement check(db, "PRAGMA quick_check"); // untranslated: SQL
      // A sound database answers with the single row "ok"; otherwise the first row already names a
      // problem.
      if (!check.Step() || check.Text(0) != "ok")
        throw EJournalError(LKTranslate("TJournalStore", "the database is damaged"));
    }
    TStatement meta(db, "SELECT key, value FROM meta"); // untranslated: SQL
    // "head" and "marks" are keys Apply does not write; they serve the earlier layout. Unknown
    // keys are skipped.
    while (meta.Step()) {
      const std::string key = meta.Text(0);
      if (key == "server") server = meta.Text(1);
      else if (key == "user") user = meta.Text(1);
      else if (key == "saved") saved = meta.Int(1);
      else if (key == "head") head = meta.Int(1), hasHead = true;
      else if (key == "extras") extras = meta.Text(1);
      else if (key == "marks") marks = meta.Text(1);
    }
    if (version == kLinkedLayout) {
      TStatement entries(db, "SELECT id, next, line, object FROM entry"); // untranslated: SQL
      while (entries.Step())
        linked[entries.Int(0)] = {entries.Int(1), {entries.Text(2), entries.Text(3)}};
    } else {
      // Lines and objects are gathered apart, because the document lists all objects before the
      // transaction.
      TStatement entries(db, "SELECT line, object FROM entry ORDER BY id"); // untranslated: SQL
      while (entries.Step()) {
        lines += entries.Text(0);
        objects += entries.Text(1);
      }
      TStatement marked(db, "SELECT line FROM mark ORDER BY kind, id"); // untranslated: SQL
      while (marked.Step())
        marks += marked.Text(0);
    }
  } catch (const EJournalError& e) {
    //: %1 is a file's path, %2 why it cannot be read
    throw EJournalError(
        LKArgs(LKTranslate("TJournalStore", "The journal database '%1' cannot be read: %2"),
               {path, e.what()}));
  }
  if (version == kLinkedLayout) {
    if (!hasHead && !linked.empty())
      //: %1 is a file's path
      throw EJournalError(LKArgs(
          LKTranslate("TJournalStore", "The journal database '%1' has no first entry"), {path}));
    // Follows the links until id 0. With head 5 and links 5 to 9, 9 to 2 and 2 to 0, the order is
    // 5, 9, 2. A link from 9 back to 5 fails the insert into seen, so a loop raises an error
    // instead of running forever.
    std::unordered_set<int64_t> seen;
    for (int64_t at = head; at != 0;) {
      auto it = linked.find(at);
      if (it == linked.end() || !seen.insert(at).second)
        //: %1 is a file's path
        throw EJournalError(
            LKArgs(LKTranslate("TJournalStore", "The journal database '%1' is "
                                                "damaged: its entries do not follow"),
                   {path}));
      objects += it->second.second.second;
      lines += it->second.second.first;
      at = it->second.first;
    }
    // A row that the chain never reached, such as a fourth one beside those three, would otherwise
    // be lost silently.
    if (seen.size() != linked.size())
      //: %1 is a file's path
      throw EJournalError(
          LKArgs(LKTranslate("TJournalStore", "The journal database '%1' is "
                                              "damaged: an entry is out of the order"),
                 {path}));
  }
  // JournalHead ends with the objects element open; the entries' objects and the extras fill it
  // before it is closed below.
  std::string out = JournalHead(server, user, saved);
  out += objects;
  out += extras;
  // untranslated: the journal's file text, here and below
  out += "  </objects>\n  <transaction>\n";
  out += lines;
  out += "  </transaction>\n  <marks>\n"; // untranslated: the journal's file text
  out += marks;
  out += "  </marks>\n</morvek-journal>\n"; // untranslated: the journal's file text
  return out;
}

bool IsJournalDatabase(const std::string& path) {
  // Judged by the name's ending alone, case included: "a.db" is a database, "a.DB" and a bare
  // ".db" are not.
  return path.size() > 3 && path.compare(path.size() - 3, 3, ".db") == 0;
}

std::string JournalDatabaseSidecar(const std::string& path) {
  // SQLite forms this name itself, as "work.db-journal" for "work.db", so the suffix must stay
  // exactly this.
  return path + "-journal";
}

std::string ReadJournalText(const std::string& path) {
  if (IsJournalDatabase(path)) return TJournalStore::ReadText(path);
  std::ifstream in(path, std::ios::binary);
  //: %1 is a file's path
  if (!in) throw EJournalError(LKArgs(LKTranslate("TJournalStore", "Could not read '%1'"), {path}));
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
