// MorvekJournal: unsent work on disk. The journal holds everything needed to
// rebuild the session's transaction (its entries in order, the upload form of
// every changed object, the locally created objects with their references to
// one another and to their parents, the deleted marks), so that a crash, a
// kill or a careless close loses nothing. The same machinery applies a
// transaction document (an upload saved to a file) as local edits.
#pragma once

#include "session/MorvekSession.h"
#include "session/UploadReply.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

// A journal or transaction file that cannot be read; the message names the
// line where it can.
class EJournalError : public ELKError {
public:
  using ELKError::ELKError;
};

struct TJournalSummary {
  std::string Server; // the API URL the work belongs to
  std::string User;   // the user name it belongs to
  int64_t Saved = 0;  // when it was written, Unix seconds (0: unknown)
  size_t Changes = 0; // entries of the transaction
  // Changes of server objects without the server's values they were made
  // against (written before they were kept): other editors' changes since
  // cannot be told apart from them.
  size_t WithoutBase = 0;
};

// The document of a transaction as "Save transaction as…" writes it: the
// upload document, with the server's values each change was made against
// (a "base" element in each changed server object's element and deletion),
// so that work opened later merges with what other editors did meanwhile.
std::string WriteTransactionFile(const TMorvekTransaction& transaction);

// The journal document of the session's unsent work. Never holds a password.
std::string WriteJournal(TMorvekSession& session, const std::string& server,
                         const std::string& user, int64_t savedUnix);

// Writes journals again and again: the text of an object that has not
// changed since the last journal is reused, so a journal of many entries
// costs little more than copying it.
class TJournalWriter {
public:
  TJournalWriter() = default;
  TJournalWriter(const TJournalWriter&) = delete;
  TJournalWriter& operator=(const TJournalWriter&) = delete;
  std::string Write(TMorvekSession& session, const std::string& server, const std::string& user,
                    int64_t savedUnix);
  // A journal of only these entries (and the locally created objects they
  // need), without deleted marks.
  std::string WriteOnly(TMorvekSession& session, const std::vector<TTransactionNode*>& entries,
                        const std::string& server, const std::string& user, int64_t savedUnix);

private:
  std::string WriteEntries(TMorvekSession& session, const std::vector<TTransactionNode*>* only,
                           const std::string& server, const std::string& user,
                           int64_t savedUnix);
  struct TCached {
    std::string Text;      // the object's element
    std::string EntryLine; // its update entry's element
    uint64_t Written = 0;  // the journal it was last written into
    const TLKValues* Base = nullptr; // the base written with it
    std::array<int32_t, 3> Ids{};    // its own and its parents' ids written with it
    TLKSubscription Changed, Gone;
  };
  TCached& Fragment(TMorvekObject* o, const std::shared_ptr<const TLKValues>& base);
  std::unordered_map<const TMorvekObject*, std::unique_ptr<TCached>> FCache;
  uint64_t FGeneration = 0;
  size_t FLastSize = 0;
};

// The file name of the journal for a server and a user (within the data
// directory): one journal per pair.
std::string JournalFileName(const std::string& server, const std::string& user);

// Unsent work read back from a journal or from a transaction document.
class TUnsentWork {
public:
  // Both raise EJournalError for a file that is not what it should be
  // (not well-formed, truncated, of a newer format, with values that do not
  // read, with an entry listed twice or an object both changed and deleted,
  // with changes of a transmission class); nothing is kept of such a file.
  // A deletion keeps its object away, whether or not a mark says so.
  static TUnsentWork FromJournal(const std::string& text);
  static TUnsentWork FromTransactionDocument(const std::string& text);

  const TJournalSummary& Summary() const { return FSummary; }

  // Rebuilds the work in session as local edits. First fetches what it needs
  // (the base data set when no station is loaded, the broadcasts and
  // transmissions of the objects' parents) and marks the deleted ids; then
  // creates the locally created objects anew (with fresh local ids, their
  // references kept), applies the stored values, and makes the entries in
  // their order. A changed server object the server no longer has is held
  // all the same (with the values it was made against), for the upload to
  // ask about. Objects whose parent cannot be found, or gone objects without
  // the values they were made against, are left out; the returned lines say
  // which (empty: everything was placed). A failing request raises before
  // anything was applied.
  struct TApplying {
    // What only another editor changed since the work was made is taken at
    // once, as a refresh takes it; otherwise the work comes back exactly as
    // it was, and the next refresh or upload merges it.
    bool TakeTheirs = false;
    // Nothing is applied (EJournalError) when anything could not be placed.
    bool AllOrNothing = false;
  };
  std::vector<std::string> ApplyTo(TMorvekSession& session, TApplying how) const;
  std::vector<std::string> ApplyTo(TMorvekSession& session) const { return ApplyTo(session, {}); }

  struct TRecord {
    std::string Type;      // "station", "broadcast", "transmission"
    int32_t ID = 0;        // negative: created locally
    int32_t StationID = 0; // a broadcast's or transmission's station (0: not known)
    int32_t BroadcastID = 0;
    TxmlNode* Form = nullptr; // the upload form (plus journal-only values)
    TxmlNode* Base = nullptr; // the server's values it was made against, if kept
  };
  struct TEntry {
    bool Delete = false;
    std::string Type;
    int32_t ID = 0;
    TxmlNode* Base = nullptr; // a deletion's: the server's values when deleted
    int32_t Parent = 0;
    bool WithParent = false; // deleted only because its parent was
  };

private:
  void CountWithoutBase();
  // Raises EJournalError when something could not be placed in session.
  void RequirePlaceable(TMorvekSession& session) const;
  std::shared_ptr<TxmlDocument> FDocument;
  TJournalSummary FSummary;
  std::vector<TRecord> FRecords;
  std::vector<TEntry> FEntries;
  std::vector<std::pair<std::string, int32_t>> FMarks;
};

// An upload that keeps what changed while it was under way. The session's
// upload sends the transaction as it was when the upload began and then
// drops every object; an edit made while the request waited (a field whose
// editing ended as a dialog took the focus, say) is not on the server. Such
// changes are moved onto the objects as the server now holds them (new
// objects the upload created under the ids its reply names) and stay
// unsent, as local edits.
struct TUploadOutcome {
  std::string Reply;
  // The server ids of the new objects the upload created, as far as they
  // can be trusted: from a reply that arrived whole, and none of them an id
  // the session already knew.
  TCreatedIDs Created;
  // The refresh after the upload failed (the upload itself is done).
  std::string RefreshError;
  // Changes made while the upload was under way, kept unsent.
  size_t Kept = 0;
  // Of those, changes of new objects whose server ids the reply did not
  // name: they stay new objects, and the server may hold them twice.
  size_t Unmapped = 0;
  // The journal of the kept changes when they could not be placed again (a
  // request failed): the host keeps it on disk. "" otherwise.
  std::string Unplaced;
  std::string UnplacedError;
};
// Raises what UploadTransaction raises before the server accepted the
// document (nothing changed then).
TUploadOutcome UploadKeepingLaterWork(TMorvekSession& session);
