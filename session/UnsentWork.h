// UnsentWork: unsent work read back from a journal (see JournalWriter) or
// from a transaction document, and applied to a session as local edits.
#pragma once

#include "framework/LKBase.h"
#include "framework/LKXML.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TMorvekSession;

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
