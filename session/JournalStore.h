// JournalStore: the journal of the current work as a small SQLite database,
// so that a change writes only the pieces it touched. It holds the pieces of
// the journal document (see JournalWriter): a header (server, user, saved
// time), one row per transaction entry (its element and, for an update, its
// object's element) under the entry's order key, the locally created objects
// without an entry of their own, and a row per deleted mark. Read back, the
// rows make exactly the document the writer makes of the same work.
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
  struct TRow {
    int64_t ID = 0;     // the entry's order key: rows read back in its order
    std::string Line;   // the entry's element
    std::string Object; // an update's object element; "" for a deletion
  };
  std::vector<TRow> Put;     // rows new or changed
  std::vector<int64_t> Drop; // rows gone
  std::optional<std::string> Extras; // the local objects without an entry, when changed
  // Deleted marks by kind (the order the journal lists the kinds in) and id.
  struct TMark {
    int Kind = 0;
    int64_t ID = 0;
    std::string Line; // its element
  };
  std::vector<TMark> PutMarks;
  std::vector<TMark> DropMarks; // Line unused
  // The bytes of text the batch carries.
  size_t Size() const;
};

class TJournalStore {
public:
  // Opens the database at path, made (private to the user) when missing.
  // Raises EJournalError when it cannot be opened or is not a journal of
  // this version. A journal of the earlier layout is emptied into this one:
  // only a whole batch may follow.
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
  bool FEmpty = false; // holds nothing of any work: a whole batch must come
};

// Whether path names a journal database (rather than a journal document).
bool IsJournalDatabase(const std::string& path);
// The journal document of the journal at path, of either kind. Raises
// EJournalError when it cannot be read.
std::string ReadJournalText(const std::string& path);
// The file SQLite keeps beside a database while a transaction is under way
// (or was cut by a kill): it goes wherever the database goes.
std::string JournalDatabaseSidecar(const std::string& path);
