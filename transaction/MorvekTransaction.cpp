#include "transaction/MorvekTransaction.h"

#include "model/MorvekObject.h"

#include <algorithm>
#include <unordered_set>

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
  auto next = std::next(it->second);
  return next == FEntries.end() ? nullptr : next->get();
}

void TMorvekTransaction::Append(TLKOwned<TTransactionNode> entry, bool announce) {
  ++FStamp;
  TTransactionNode* raw = entry.get();
  if (announce) OnEntryAdded.Fire(nullptr, raw);
  FIndex[raw] = FEntries.insert(FEntries.end(), std::move(entry));
}

TTransactionUpdate* TMorvekTransaction::MakeUpdateEntry(TMorvekObject* object, bool announce) {
  if (TTransactionUpdate* existing = FindUpdateEntry(object)) return existing;
  TLKOwned<TTransactionUpdate> entry(new TTransactionUpdate(object));
  TTransactionUpdate* raw = entry.get();
  FUpdates[object] = raw;
  Append(std::move(entry), announce);
  return raw;
}

TTransactionDelete* TMorvekTransaction::MakeDeleteEntry(const TLKClass* cls, int32_t id,
                                                        bool announce) {
  if (TTransactionDelete* existing = FindDeleteEntry(cls, id)) return existing;
  TLKOwned<TTransactionDelete> entry(new TTransactionDelete(cls, id));
  TTransactionDelete* raw = entry.get();
  FDeletes[{cls, id}] = raw;
  Append(std::move(entry), announce);
  return raw;
}

TTransactionUpdate* TMorvekTransaction::AddUpdateEntry(TMorvekObject* object) {
  return MakeUpdateEntry(object, true);
}

TTransactionDelete* TMorvekTransaction::AddDeleteEntry(const TLKClass* cls, int32_t id) {
  return MakeDeleteEntry(cls, id, true);
}

void TMorvekTransaction::RemoveEntry(TTransactionNode* entry) {
  ++FStamp;
  auto it = FIndex.find(entry);
  if (it == FIndex.end()) return;
  // Out of every list before it is announced: whoever reacts must not find
  // it listed any more.
  TLKOwned<TTransactionNode> owned = std::move(*it->second);
  FEntries.erase(it->second);
  FIndex.erase(it);
  if (auto* update = dynamic_cast<TTransactionUpdate*>(entry))
    FUpdates.erase(update->Instance());
  else if (auto* del = dynamic_cast<TTransactionDelete*>(entry))
    FDeletes.erase({del->TargetClass(), del->TargetID()});
  OnEntryRemoved.Fire(nullptr, entry);
}

void TMorvekTransaction::Restore(const std::vector<TEntryKey>& keys, bool removeOnly,
                                 const std::function<TMorvekObject*(const TEntryKey&)>& objectOf) {
  std::unordered_set<TEntryKey, TEntryKeyHash> wanted(keys.begin(), keys.end());
  std::vector<TTransactionNode*> gone;
  std::unordered_map<TEntryKey, TTransactionNode*, TEntryKeyHash> kept;
  for (const auto& e : FEntries) {
    const TEntryKey k = EntryKeyOf(e.get());
    if (wanted.count(k))
      kept.emplace(k, e.get());
    else
      gone.push_back(e.get());
  }
  for (TTransactionNode* e : gone)
    RemoveEntry(e);
  if (removeOnly) return;
  // The entries in the order of keys: kept ones move, missing ones are made
  // (at the end, then moved).
  TList order;
  std::vector<TTransactionNode*> made;
  for (const TEntryKey& k : keys) {
    auto it = kept.find(k);
    TTransactionNode* e = nullptr;
    if (it != kept.end()) {
      e = it->second;
    } else if (k.Delete) {
      e = MakeDeleteEntry(k.Class, k.ID, false);
      made.push_back(e);
    } else if (TMorvekObject* obj = objectOf(k)) {
      e = MakeUpdateEntry(obj, false);
      made.push_back(e);
    } else {
      continue;
    }
    auto at = FIndex.find(e);
    order.splice(order.end(), FEntries, at->second); // iterators stay valid
  }
  FEntries.splice(FEntries.begin(), order);
  ++FStamp;
  OnReshaped.Fire();
  // Told once in their place: a view puts each where it belongs.
  for (TTransactionNode* e : made)
    OnEntryAdded.Fire(nullptr, e);
}

void TMorvekTransaction::Clear() {
  ++FStamp;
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
  OnBaseChanged.Fire(object);
}

const TMorvekTransaction::TDeletedBase* TMorvekTransaction::DeletedBase(const TLKClass* cls,
                                                                       int32_t id) const {
  auto it = FDeletedBases.find({cls, id});
  return it == FDeletedBases.end() ? nullptr : &it->second;
}

void TMorvekTransaction::SetDeletedBase(const TLKClass* cls, int32_t id, TDeletedBase base) {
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
  if (base.Values) {
    if (base.ParentID != 0) FDeletedUnder[{cls, base.ParentID}].push_back(id);
    FDeletedBases.emplace(std::make_pair(cls, id), std::move(base));
  }
  OnDeletedBaseChanged.Fire(cls, id);
}

std::vector<int32_t> TMorvekTransaction::DeletedUnder(const TLKClass* cls, int32_t parent,
                                                      bool onlyWithParent) const {
  std::vector<int32_t> out;
  auto under = FDeletedUnder.find({cls, parent});
  if (under == FDeletedUnder.end()) return out;
  for (int32_t id : under->second)
    if (!onlyWithParent || FDeletedBases.at({cls, id}).WithParent) out.push_back(id);
  return out;
}

std::string TMorvekTransaction::WriteDocument() const {
  TxmlDocument doc;
  doc.Root()->SetName("morvek-transaction");
  for (const auto& entry : FEntries)
    entry->WriteEntry(doc.Root());
  return doc.SaveToString();
}
