/*
 * Works out which transaction entries must travel together and writes them as one document. The
 * chosen entries start a queue; each entry taken from it may pull in others, which are queued in
 * turn until nothing new turns up. The set of entries already taken keeps each from being handled
 * twice and ends the search.
 */
#include "session/UploadSelection.h"

#include "model/libMorvek.h"
#include "transaction/MorvekTransaction.h"

#include <deque>

TUploadSelection TUploadSelection::Of(const TMorvekTransaction& transaction,
                                      const std::vector<TTransactionNode*>& chosen) {
  TUploadSelection out;
  std::deque<TTransactionNode*> queue;
  std::unordered_set<const TTransactionNode*> chosenSet;
  for (TTransactionNode* e : chosen)
    if (transaction.Contains(e) && out.FSet.insert(e).second) {
      chosenSet.insert(e);
      queue.push_back(e);
    }
  // Only the first entry to need another is recorded as its reason; chosen entries are in the set
  // already and so never count as added.
  auto need = [&](TTransactionNode* entry, TTransactionNode* by) {
    if (!entry || !out.FSet.insert(entry).second) return;
    out.FAdded.push_back({entry, by});
    queue.push_back(entry);
  };
  while (!queue.empty()) {
    TTransactionNode* e = queue.front();
    queue.pop_front();
    if (auto* u = dynamic_cast<TTransactionUpdate*>(e)) {
      // An owner the server does not have yet is created in the same
      // document, or the reference to its local id is refused.
      std::vector<TMorvekObject*> owners;
      if (auto* t = dynamic_cast<TTransmission*>(u->Instance())) {
        owners.push_back(t->Broadcast());
        if (t->Broadcast()) owners.push_back(t->Broadcast()->Station());
      } else if (auto* b = dynamic_cast<TBroadcast*>(u->Instance())) {
        owners.push_back(b->Station());
      }
      // A negative id marks a locally created owner; edits of an owner the server already has stay
      // behind unless chosen.
      for (TMorvekObject* o : owners)
        if (o && o->ID() < 0) need(transaction.FindUpdateEntry(o), e);
    } else if (auto* d = dynamic_cast<TTransactionDelete*>(e)) {
      // The server deletes what hangs on a deleted object with it: left
      // behind, those deletions would name objects it no longer has.
      const TLKClass* child = d->TargetClass() == TStation::StaticClass()     ? TBroadcast::StaticClass()
                              : d->TargetClass() == TBroadcast::StaticClass() ? TTransmission::StaticClass()
                                                                               : nullptr;
      if (!child) continue;
      // One level per step: a station's deletion queues those of its broadcasts, and each of these
      // then queues its transmissions'.
      for (int32_t id : transaction.DeletedUnder(child, d->TargetID(), false))
        need(transaction.FindDeleteEntry(child, id), e);
    }
  }
  // The queue finds a new broadcast before the station it needs, so the order is taken from the
  // transaction instead.
  for (TTransactionNode* e : transaction)
    if (out.FSet.count(e)) out.FEntries.push_back(e);
  out.FWhole = out.FEntries.size() == transaction.size();
  return out;
}

std::string TUploadSelection::WriteDocument() const {
  TxmlDocument doc;
  doc.Root()->SetName("morvek-transaction");
  for (TTransactionNode* entry : FEntries)
    entry->WriteEntry(doc.Root());
  return doc.SaveToString();
}
