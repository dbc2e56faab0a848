// JournalRows: what the journal database holds, as the session's work
// changes. It hears the changes (entries made and taken out, objects
// changed, bases set, the order remade) and makes of them the rows a write
// changes; only a remade order (undo, redo, everything dropped) or an id
// that moved walks the whole transaction, and even then only rows that
// differ are written.
#pragma once

#include "session/JournalStore.h"
#include "session/JournalWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TMorvekSession;
class TTransactionNode;

class TJournalRows {
public:
  explicit TJournalRows(TMorvekSession& session);
  TJournalRows(const TJournalRows&) = delete;
  TJournalRows& operator=(const TJournalRows&) = delete;

  // The rows that changed since the last Collect; whole: every row, for a
  // database that holds nothing of this work (new, or a write failed).
  TJournalBatch Collect(const std::string& server, const std::string& user, int64_t savedUnix,
                        bool whole);

private:
  struct TRow {
    int64_t ID = 0;
    const TTransactionNode* Next = nullptr;
    std::array<int32_t, 3> Ids{}; // of an update's object and its parents
    std::string Line, Object;
  };
  void Added(const TTransactionNode* entry);
  void Removed(const TTransactionNode* entry);
  void ObjectChanged(const TMorvekObject* object);
  // Takes entry out of the mirrored order.
  void Unlink(const TTransactionNode* entry);
  // Puts entry into the mirrored order before next (none: at the end).
  void Link(const TTransactionNode* entry, const TTransactionNode* next);
  // Makes entry's texts anew; true when they differ from those written.
  bool Refresh(TTransactionNode* entry, TRow& row);
  void Walk();
  void Put(const TTransactionNode* entry);

  TMorvekSession& FSession;
  TJournalWriter FWriter;
  std::unordered_map<const TTransactionNode*, TRow> FRows;
  std::unordered_map<const TTransactionNode*, const TTransactionNode*> FPrev;
  const TTransactionNode* FHead = nullptr;
  const TTransactionNode* FTail = nullptr;
  int64_t FNextID = 1;
  // Heard since the last Collect.
  std::unordered_set<const TTransactionNode*> FAdded, FDirty, FPut;
  std::vector<int64_t> FDropped;
  bool FWalk = true, FHeadMoved = true;
  std::string FExtras, FMarks;
  std::vector<TLKSubscription> FSubscriptions;
  std::string FLine, FObject; // scratch
};
