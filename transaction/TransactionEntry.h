// TransactionEntry: TTransactionNode, the base of a transaction's entries,
// and the key that names an entry across its going and coming back. Gives
// the two kinds of entry too (included below): one per changed object (its
// update) and one per deleted server object (its deletion).
#pragma once

#include "framework/LKBase.h"

#include <cstdint>
#include <functional>
#include <string>

class TTransactionNode : public TLKBaseObject {
  LK_DECLARE_CLASS()
public:
  std::string Description() const { return GetDescription(); }
  std::string Kind() const { return GetKind(); }
  std::string TargetClassName() const { return GetTargetClassName(); }
  int32_t TargetID() const { return GetTargetID(); }

  virtual std::string GetDescription() const { return ToString(); }
  virtual std::string GetKind() const { return TypeDisplayName(); }
  virtual std::string GetTargetClassName() const = 0;
  virtual int32_t GetTargetID() const = 0;
  // Appends the entry's element to the transaction document's root.
  virtual void WriteEntry(TxmlNode* root) = 0;

protected:
  ~TTransactionNode() override = default;
};

// What identifies a transaction entry.
struct TEntryKey {
  bool Delete = false;
  const TLKClass* Class = nullptr; // the target class, or the instance's class
  int32_t ID = 0;
  bool operator==(const TEntryKey& o) const {
    return Delete == o.Delete && Class == o.Class && ID == o.ID;
  }
};
struct TEntryKeyHash {
  size_t operator()(const TEntryKey& k) const {
    return std::hash<const void*>()(k.Class) * 31u + std::hash<int32_t>()(k.ID) * 2u +
           (k.Delete ? 1u : 0u);
  }
};
TEntryKey EntryKeyOf(const TTransactionNode* entry);

// Both kinds of entry derive from TTransactionNode and need it complete.
#include "transaction/TransactionDelete.h"
#include "transaction/TransactionUpdate.h"
