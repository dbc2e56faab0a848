// JournalWriter: unsent work written to disk. A journal holds everything
// needed to rebuild the session's transaction (its entries in order, the
// upload form of every changed object, the locally created objects with
// their references to one another and to their parents, the deleted marks),
// so that a crash, a kill or a careless close loses nothing.
#pragma once

#include "framework/LKBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TMorvekSession;
class TMorvekTransaction;
class TMorvekObject;
class TTransactionNode;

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
  // The pieces of a journal, as Write puts them together: an entry's element
  // in the transaction and (for an update) its object's element ("" for a
  // deletion).
  void EntryTexts(const TMorvekTransaction& t, TTransactionNode* entry, std::string& line,
                  std::string& object);
  // The elements of the locally created objects without an entry of their
  // own, in the order Write puts them after the others. Walks every loaded
  // object.
  std::string LocalsWithoutEntry(TMorvekSession& session);
  // The object's text is made anew next time (its base was replaced: a new
  // record may take the old one's address).
  void Forget(const TMorvekObject* object) { FCache.erase(object); }

private:
  std::string WriteEntries(TMorvekSession& session, const std::vector<TTransactionNode*>* only,
                           const std::string& server, const std::string& user, int64_t savedUnix);
  struct TCached {
    std::string Text;                // the object's element
    std::string EntryLine;           // its update entry's element
    uint64_t Written = 0;            // the journal it was last written into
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

// The journal document's beginning, up to its objects' elements.
std::string JournalHead(const std::string& server, const std::string& user, int64_t savedUnix);
// The elements of the session's deleted marks.
std::string MarksText(TMorvekSession& session);
