/*
 * Keeps the unsent entries in FEntries, which owns them by ascending order key, while FIndex,
 * FUpdates and FDeletes hold plain pointers to the same entries for lookup. Entries come in
 * through List and leave through RemoveEntry or Clear, which keep these maps in step. The bases
 * live in maps of their own and outlast the entries, so removing an entry or clearing the list
 * leaves them in place. Changes to the entries, and to the base of a listed one, raise FStamp.
 */
#include "transaction/MorvekTransaction.h"

#include "model/MorvekObject.h"

#include <algorithm>

TMorvekTransaction::~TMorvekTransaction() {
  Clear();
}

TTransactionUpdate* TMorvekTransaction::FindUpdateEntry(const TMorvekObject* object) const {
  auto it = FUpdates.find(object);
  return it == FUpdates.end() ? nullptr : it->second;
}

TTransactionDelete* TMorvekTransaction::FindDeleteEntry(const TLKClass* cls, int32_t id) const {
  auto it = FDeletes.find({cls, id});
  return it == FDeletes.end() ? nullptr : it->second;
}

TTransactionNode* TMorvekTransaction::NextEntry(const TTransactionNode* entry) const {
  auto it = FIndex.find(entry);
  if (it == FIndex.end()) return nullptr;
  // The first key above the entry's own. Keys may have gaps after removals: with 2, 5 and 9
  // listed, the entry after 5 is the one at 9.
  auto next = FEntries.upper_bound(it->second);
  return next == FEntries.end() ? nullptr : next->second.get();
}

uint64_t TMorvekTransaction::Order(const TTransactionNode* entry) const {
  // While its removal is announced the entry is already out of FIndex, so its former key comes
  // from here and a listener can still tell where it stood.
  if (entry && entry == FLeaving) return FLeavingOrder;
  auto it = FIndex.find(entry);
  return it == FIndex.end() ? 0 : it->second;
}

void TMorvekTransaction::List(TLKOwned<TTransactionNode> entry, uint64_t order, bool putBack) {
  ++FStamp;
  TTransactionNode* raw = entry.get();
  // A key that is 0 or in use is replaced by a fresh one. With FLastOrder at 7, order 0 becomes 8,
  // while a free 3 stays 3 and lands between its old neighbours.
  if (order == 0 || FEntries.count(order)) order = ++FLastOrder;
  // A key put back from above the last one raises the counter too, so a later new entry still
  // sorts behind it.
  FLastOrder = std::max(FLastOrder, order);
  // A new entry is announced before it is in FEntries and FIndex, so during this call Order gives
  // 0 and NextEntry gives none for it.
  if (!putBack) OnEntryAdded.Fire(nullptr, raw);
  FEntries.emplace(order, std::move(entry));
  FIndex[raw] = order;
  // Told once in its place: a view puts it where it belongs.
  if (putBack) OnEntryAdded.Fire(nullptr, raw);
}

TTransactionUpdate* TMorvekTransaction::MakeUpdateEntry(TMorvekObject* object, uint64_t order,
                                                        bool putBack) {
  // An object has at most one update entry; if there is one, order and putBack have no effect and
  // nothing is announced.
  if (TTransactionUpdate* existing = FindUpdateEntry(object)) return existing;
  TLKOwned<TTransactionUpdate> entry(new TTransactionUpdate(object));
  TTransactionUpdate* raw = entry.get();
  // Entered before List announces it, so a listener that looks the object up finds this entry, and
  // one that asks to add it gets this one and not a second.
  FUpdates[object] = raw;
  List(std::move(entry), order, putBack);
  return raw;
}

TTransactionDelete* TMorvekTransaction::MakeDeleteEntry(const TLKClass* cls, int32_t id,
                                                        uint64_t order, bool putBack) {
  if (TTransactionDelete* existing = FindDeleteEntry(cls, id)) return existing;
  TLKOwned<TTransactionDelete> entry(new TTransactionDelete(cls, id));
  TTransactionDelete* raw = entry.get();
  FDeletes[{cls, id}] = raw;
  List(std::move(entry), order, putBack);
  return raw;
}

TTransactionUpdate* TMorvekTransaction::AddUpdateEntry(TMorvekObject* object) {
  return MakeUpdateEntry(object, 0, false);
}

TTransactionDelete* TMorvekTransaction::AddDeleteEntry(const TLKClass* cls, int32_t id) {
  return MakeDeleteEntry(cls, id, 0, false);
}

TTransactionUpdate* TMorvekTransaction::PutBackUpdateEntry(TMorvekObject* object,
                                                           uint64_t order) {
  return MakeUpdateEntry(object, order, true);
}

TTransactionDelete* TMorvekTransaction::PutBackDeleteEntry(const TLKClass* cls, int32_t id,
                                                           uint64_t order) {
  return MakeDeleteEntry(cls, id, order, true);
}

void TMorvekTransaction::RemoveEntry(TTransactionNode* entry) {
  ++FStamp;
  auto it = FIndex.find(entry);
  if (it == FIndex.end()) return;
  // Out of every list before it is announced: whoever reacts must not find
  // it listed any more.
  const uint64_t order = it->second;
  auto listed = FEntries.find(order);
  // Holds the entry until the function returns: the casts below and the listeners of
  // OnEntryRemoved still use it.
  TLKOwned<TTransactionNode> owned = std::move(listed->second);
  FEntries.erase(listed);
  FIndex.erase(it);
  if (auto* update = dynamic_cast<TTransactionUpdate*>(entry))
    FUpdates.erase(update->Instance());
  else if (auto* del = dynamic_cast<TTransactionDelete*>(entry))
    FDeletes.erase({del->TargetClass(), del->TargetID()});
  // Restores the previous leaving entry on every way out, an exception included. Saving the old
  // values lets a listener remove another entry: after the inner call, Order answers for the outer
  // one again. Declared after owned, it is destroyed first, so FLeaving no longer points to the
  // entry when that is freed.
  struct TLeft {
    TMorvekTransaction& T;
    const TTransactionNode* Was;
    uint64_t WasOrder;
    ~TLeft() {
      T.FLeaving = Was;
      T.FLeavingOrder = WasOrder;
    }
  } left{*this, FLeaving, FLeavingOrder};
  FLeaving = entry;
  FLeavingOrder = order;
  OnEntryRemoved.Fire(nullptr, entry);
}

void TMorvekTransaction::Clear() {
  ++FStamp;
  // Moved aside so that every list is empty before the first entry is freed. FLastOrder is not
  // reset, so keys given before are not given to new entries afterwards.
  TList entries = std::move(FEntries);
  FEntries.clear();
  FIndex.clear();
  FUpdates.clear();
  FDeletes.clear();
  entries.clear(); // frees them
  OnReshaped.Fire();
}

std::shared_ptr<const TLKValues> TMorvekTransaction::Base(const TMorvekObject* object) const {
  auto it = FBases.find(object);
  return it == FBases.end() ? nullptr : it->second;
}

void TMorvekTransaction::SetBase(const TMorvekObject* object,
                                 std::shared_ptr<const TLKValues> values) {
  if (values)
    FBases[object] = std::move(values);
  else
    FBases.erase(object);
  // A pending change carries its base: the work written of it changed.
  if (FUpdates.count(object)) ++FStamp;
  OnBaseChanged.Fire(object);
}

const TMorvekTransaction::TDeletedBase* TMorvekTransaction::DeletedBase(const TLKClass* cls,
                                                                       int32_t id) const {
  auto it = FDeletedBases.find({cls, id});
  return it == FDeletedBases.end() ? nullptr : &it->second;
}

void TMorvekTransaction::SetDeletedBase(const TLKClass* cls, int32_t id, TDeletedBase base) {
  // The former record goes first, from both maps, since emplace below would not replace it. Its
  // own ParentID finds the list to clean: if id 42 moves from parent 7 to 9, it must leave the
  // list of 7.
  auto it = FDeletedBases.find({cls, id});
  if (it != FDeletedBases.end()) {
    auto under = FDeletedUnder.find({cls, it->second.ParentID});
    if (under != FDeletedUnder.end()) {
      auto& ids = under->second;
      ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
      if (ids.empty()) FDeletedUnder.erase(under);
    }
    FDeletedBases.erase(it);
  }
  // A base without Values only forgets the old record.
  if (base.Values) {
    // ParentID has to be read before base is moved into the map on the next line. A parent of 0
    // means none and is not indexed.
    if (base.ParentID != 0) FDeletedUnder[{cls, base.ParentID}].push_back(id);
    FDeletedBases.emplace(std::make_pair(cls, id), std::move(base));
  }
  if (FDeletes.count({cls, id})) ++FStamp;
  OnDeletedBaseChanged.Fire(cls, id);
}

std::vector<int32_t> TMorvekTransaction::DeletedUnder(const TLKClass* cls, int32_t parent,
                                                      bool onlyWithParent) const {
  std::vector<int32_t> out;
  auto under = FDeletedUnder.find({cls, parent});
  if (under == FDeletedUnder.end()) return out;
  // The at() relies on every id in FDeletedUnder having a record in FDeletedBases; SetDeletedBase
  // and ForgetBases change both together, and at() would throw if they parted.
  for (int32_t id : under->second)
    if (!onlyWithParent || FDeletedBases.at({cls, id}).WithParent) out.push_back(id);
  return out;
}

std::string TMorvekTransaction::WriteDocument() const {
  TxmlDocument doc;
  doc.Root()->SetName("morvek-transaction");
  for (const auto& [order, entry] : FEntries)
    entry->WriteEntry(doc.Root());
  return doc.SaveToString();
}
