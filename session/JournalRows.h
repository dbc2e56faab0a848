// JournalRows: what the journal database holds, as the session's work
// changes. It hears the changes (entries made and taken out, objects
// changed, bases set, everything dropped) and makes of them the rows a
// write changes. An entry's row is kept under the entry's order key, so the
// database reads back in the transaction's order without links between
// rows: a change writes the rows of the entries it touched, and nothing
// else. Only everything dropped (or ids moved without an edit) walks the
// whole transaction, and then writes it whole.
#pragma once

#include "session/JournalStore.h"
#include "session/JournalWriter.h"

#include <array>
#include <cstdint>
#include <set>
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
  // database that holds nothing of this work (new, or a write failed). A
  // batch is whole also when everything was dropped since.
  TJournalBatch Collect(const std::string& server, const std::string& user, int64_t savedUnix,
                        bool whole);

private:
  struct TRow {
    uint64_t Order = 0;
    size_t Hash = 0; // of the texts last written
    std::array<int32_t, 3> Ids{};                   // of an update's object and its parents
    std::array<const TMorvekObject*, 2> Parents{};  // whose ids its texts name
  };
  void Added(const TTransactionNode* entry);
  void Removed(const TTransactionNode* entry);
  void ObjectChanged(const TMorvekObject* object);
  // Makes entry's texts anew into the batch when they differ from those
  // written (or always); files the row under the parents it names.
  void Refresh(TTransactionNode* entry, TRow& row, TJournalBatch& batch, bool always);
  void Unfile(const TTransactionNode* entry, const TRow& row);
  void WholeRows(TJournalBatch& batch);
  void MarkRows(TJournalBatch& batch, bool whole);

  TMorvekSession& FSession;
  TJournalWriter FWriter;
  std::unordered_map<const TTransactionNode*, TRow> FRows;
  // The entries whose texts name an object as a parent, with the id named.
  struct TUnder {
    int32_t ID = 0;
    std::unordered_set<const TTransactionNode*> Entries;
  };
  std::unordered_map<const TMorvekObject*, TUnder> FUnder;
  // Heard since the last Collect.
  std::unordered_set<const TTransactionNode*> FAdded, FDirty;
  std::vector<int64_t> FDropped;
  bool FWalk = true, FExtrasStale = true;
  std::string FExtras;
  std::set<std::pair<int, int64_t>> FMarks; // (kind, id) written
  std::vector<TLKSubscription> FSubscriptions;
  std::string FLine, FObject; // scratch
};
