/*
 * Registers the properties both kinds of entry share, and reduces an entry to a key of kind, class
 * and id.
 */
#include "transaction/TransactionEntry.h"

#include "model/MorvekObject.h"

const TLKClass* TTransactionNode::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TTransactionNode>("TTransactionNode", TLKBaseObject::StaticClass())
          .String("Description", &TTransactionNode::Description)  // untranslated: a property name
          .String("Kind", &TTransactionNode::Kind)  // untranslated: a property name
          .String("TargetClassName", &TTransactionNode::TargetClassName)
          .Integer("TargetID", &TTransactionNode::TargetID)
          .Build();
  return cls;
}

TEntryKey EntryKeyOf(const TTransactionNode* entry) {
  // The flag keeps an update of id 7 unequal to a deletion of id 7 in the same class.
  if (auto* u = dynamic_cast<const TTransactionUpdate*>(entry))
    return {false, u->Instance()->ClassType(), u->Instance()->ID()};
  // Unchecked cast: whatever is not an update is taken for a deletion, so a third kind needs its
  // own branch above.
  auto* d = static_cast<const TTransactionDelete*>(entry);
  return {true, d->TargetClass(), d->TargetID()};
}
