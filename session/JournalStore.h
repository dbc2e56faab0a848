// JournalStore: the journal of the current work as a small SQLite database,
// so that a change writes only the pieces it touched. It holds the pieces of
// the journal document (see JournalWriter): a header (server, user, saved
// time), one row per transaction entry (its element and, for an update, its
// object's element) linked to the next one, the locally created objects
// without an entry of their own, and the deleted marks. Read back, the rows
// make exactly the document the writer makes of the same work.
//
// Every batch is one SQLite transaction with a synced rollback journal: a
// kill or a power cut leaves the previous batch or this one, never a mix.
#pragma once

#include "session/UnsentWork.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// What one write changes in a journal database.
struct TJournalBatch {
  bool Whole = false; // replaces everything the database holds
  std::string Server, User;
  int64_t Saved = 0;
  int64_t Head = 0; // the first entry's row; 0: none
  struct TRow {
    int64_t ID = 0;
    int64_t Next = 0; // the next entry's row; 0: the last
    std::string Line;   // the entry's element
    std::string Object; // an update's object element; "" for a deletion
  };
  std::vector<TRow> Put;     // rows new or changed
  std::vector<int64_t> Drop; // rows gone
  std::optional<std::string> Extras; // the local objects without an entry, when changed
  std::optional<std::string> Marks;  // the deleted marks' elements, when changed
  // The bytes of text the batch carries.
  size_t Size() const;
};

class TJournalStore {
public:
  // Opens the database at path, made (private to the user) when missing.
  // Raises EJournalError when it cannot be opened or is not a journal of
  // this version.
  explicit TJournalStore(const std::string& path);
  ~TJournalStore();
  TJournalStore(const TJournalStore&) = delete;
  TJournalStore& operator=(const TJournalStore&) = delete;

  const std::string& Path() const { return FPath; }
  // Writes batch in one transaction; raises EJournalError (nothing of it
  // written) when it fails.
  void Apply(const TJournalBatch& batch);

  // The journal document the database at path holds. Raises EJournalError
  // when it is damaged or of another version.
  static std::string ReadText(const std::string& path);

private:
  void Exec(const char* sql);
  [[noreturn]] void Fail(const std::string& what) const;
  std::string FPath;
  sqlite3* FDb = nullptr;
};

// Whether path names a journal database (rather than a journal document).
bool IsJournalDatabase(const std::string& path);
// The journal document of the journal at path, of either kind. Raises
// EJournalError when it cannot be read.
std::string ReadJournalText(const std::string& path);
// The file SQLite keeps beside a database while a transaction is under way
// (or was cut by a kill): it goes wherever the database goes.
std::string JournalDatabaseSidecar(const std::string& path);
