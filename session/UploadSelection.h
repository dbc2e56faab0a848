// UploadSelection: the entries of the transaction that an upload of some of
// them must send. A chosen entry takes along what the server needs with it:
// a new object's new owners (a new broadcast's new station; a new
// transmission's new broadcast and its new station), and a deletion's
// dependents that are deleted too (the server deletes a station with its
// broadcasts and their transmissions, so their own deletions go with it).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

class TMorvekTransaction;
class TTransactionNode;

class TUploadSelection {
public:
  // An entry that was not chosen but goes because another one needs it.
  struct TNeed {
    TTransactionNode* Entry;
    TTransactionNode* NeededBy; // the first entry found to need it
  };

  // What uploading chosen (entries of transaction, in any order; others are
  // ignored) sends. transaction must not change while the result is used.
  static TUploadSelection Of(const TMorvekTransaction& transaction,
                             const std::vector<TTransactionNode*>& chosen);

  // Chosen and needed entries, in the transaction's order (owners before
  // what hangs on them).
  const std::vector<TTransactionNode*>& Entries() const { return FEntries; }
  const std::vector<TNeed>& Added() const { return FAdded; }
  bool Contains(const TTransactionNode* entry) const { return FSet.count(entry) != 0; }
  bool Whole() const { return FWhole; } // every entry of the transaction goes
  bool empty() const { return FEntries.empty(); }
  size_t size() const { return FEntries.size(); }
  // The transaction document of just these entries.
  std::string WriteDocument() const;

private:
  std::vector<TTransactionNode*> FEntries;
  std::vector<TNeed> FAdded;
  std::unordered_set<const TTransactionNode*> FSet;
  bool FWhole = false;
};
