// MorvekTransaction: the unsent work of a session, which one upload sends.
// It owns the entries in the order they were made (an update per changed
// object, a deletion per deleted server object), finds them by object and by
// deleted id, keeps the server's values of every loaded object (the base
// that changes are compared with), and counts every change of the unsent
// work in a stamp. It writes the transaction document.
#pragma once

#include "transaction/TransactionEntry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TMorvekObject;

class TMorvekTransaction {
  // By order key: ascending in list order. A key is never given twice, so an
  // entry put back with the key it had lands where it was.
  using TList = std::map<uint64_t, TLKOwned<TTransactionNode>>;

public:
  TMorvekTransaction() = default;
  ~TMorvekTransaction();
  TMorvekTransaction(const TMorvekTransaction&) = delete;
  TMorvekTransaction& operator=(const TMorvekTransaction&) = delete;

  // --- the entries, in the order they were made
  class const_iterator {
  public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = TTransactionNode*;
    using difference_type = std::ptrdiff_t;
    using pointer = TTransactionNode* const*;
    using reference = TTransactionNode*;
    const_iterator() = default;
    explicit const_iterator(TList::const_iterator it) : FIt(it) {}
    TTransactionNode* operator*() const { return FIt->second.get(); }
    const_iterator& operator++() {
      ++FIt;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++FIt;
      return was;
    }
    const_iterator& operator--() {
      --FIt;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return FIt == o.FIt; }

  private:
    TList::const_iterator FIt;
  };
  const_iterator begin() const { return const_iterator(FEntries.begin()); }
  const_iterator end() const { return const_iterator(FEntries.end()); }
  size_t size() const { return FEntries.size(); }
  TTransactionNode* front() const { return FEntries.begin()->second.get(); }
  TTransactionNode* back() const { return FEntries.rbegin()->second.get(); }
  bool empty() const { return FEntries.empty(); }
  bool Contains(const TTransactionNode* entry) const { return FIndex.count(entry) != 0; }
  // The entry after entry; none for the last one and for one not (yet)
  // listed (a view puts a new entry before it, or at the end).
  TTransactionNode* NextEntry(const TTransactionNode* entry) const;
  // The entry's order key: ascending in list order, kept for as long as it
  // is listed (and while its removal is announced); 0 for one not listed.
  uint64_t Order(const TTransactionNode* entry) const;

  TTransactionUpdate* FindUpdateEntry(const TMorvekObject* object) const;
  TTransactionDelete* FindDeleteEntry(const TLKClass* cls, int32_t id) const;
  // Each returns the entry there is, or makes one at the end.
  TTransactionUpdate* AddUpdateEntry(TMorvekObject* object);
  TTransactionDelete* AddDeleteEntry(const TLKClass* cls, int32_t id);
  // Takes the entry out of every list, announces it and frees it.
  void RemoveEntry(TTransactionNode* entry);
  // Puts an entry that was listed with order back in its place (undo and
  // redo), announced once it is there; the entry there is stays where it is.
  // An order of 0, or one taken, puts it at the end.
  TTransactionUpdate* PutBackUpdateEntry(TMorvekObject* object, uint64_t order);
  TTransactionDelete* PutBackDeleteEntry(const TLKClass* cls, int32_t id, uint64_t order);
  // Every entry goes, unannounced (the session drops everything).
  void Clear();

  // An entry is about to be listed (or, put back, is listed in its place); an entry has left every list and is about to be freed. The
  // source is none.
  TLKNodeEventList OnEntryAdded, OnEntryRemoved;
  // Told without a notice per entry: everything was dropped (Clear,
  // ForgetBases), or ids moved (IdsMoved).
  TLKGenericEventList<> OnReshaped;
  // A base was set or forgotten: an object's, or a deleted object's (by its
  // class and id).
  TLKGenericEventList<const TMorvekObject*> OnBaseChanged;
  TLKGenericEventList<const TLKClass*, int32_t> OnDeletedBaseChanged;

  // --- the stamp: grows with every change that may alter the unsent work
  // (an edit, an entry made or taken out, a pending change's base set, a
  // deleted mark, everything dropped); whoever keeps a copy of the work compares stamps.
  uint64_t Stamp() const { return FStamp; }
  void Touch() { ++FStamp; }
  // Listed objects took other ids without an edit (an upload's new objects
  // took the server's): told as a reshape, so kept texts are made anew.
  void IdsMoved() {
    ++FStamp;
    OnReshaped.Fire();
  }

  // --- the base: the server's values of an object as its last load left
  // them; none for a local object or one never loaded. One shared record per
  // object, which the history keeps too.
  std::shared_ptr<const TLKValues> Base(const TMorvekObject* object) const;
  // none forgets the object's base.
  void SetBase(const TMorvekObject* object, std::shared_ptr<const TLKValues> values);
  // The base of an object deleted locally, kept by its class and id while
  // the object is gone (its deletion may be undone and redone), with its
  // parent (a broadcast's station, a transmission's broadcast).
  struct TDeletedBase {
    std::shared_ptr<const TLKValues> Values;
    int32_t ParentID = 0;
    // It went only because its parent was deleted (not on its own): keeping
    // the parent keeps it too.
    bool WithParent = false;
  };
  const TDeletedBase* DeletedBase(const TLKClass* cls, int32_t id) const;
  void SetDeletedBase(const TLKClass* cls, int32_t id, TDeletedBase base);
  // The ids of deleted objects of cls whose base names parent as theirs:
  // all of them, or only those that went only with it.
  std::vector<int32_t> DeletedUnder(const TLKClass* cls, int32_t parent, bool onlyWithParent) const;
  void ForgetBases() {
    FBases.clear();
    FDeletedBases.clear();
    FDeletedUnder.clear();
    if (!FEntries.empty()) ++FStamp; // the entries' bases went with them
    OnReshaped.Fire();
  }

  // --- the document: "morvek-transaction" with one element per entry, in
  // order. An object that cannot be exported raises before anything is
  // written.
  std::string WriteDocument() const;

private:
  // Lists entry under order (0: at the end): announced before, or (put
  // back) once it is in its place.
  void List(TLKOwned<TTransactionNode> entry, uint64_t order, bool putBack);
  TTransactionUpdate* MakeUpdateEntry(TMorvekObject* object, uint64_t order, bool putBack);
  TTransactionDelete* MakeDeleteEntry(const TLKClass* cls, int32_t id, uint64_t order,
                                      bool putBack);

  struct TDeleteKeyHash {
    size_t operator()(const std::pair<const TLKClass*, int32_t>& k) const {
      return std::hash<const void*>()(k.first) * 31u + std::hash<int32_t>()(k.second);
    }
  };
  TList FEntries;
  std::unordered_map<const TTransactionNode*, uint64_t> FIndex; // its order key
  uint64_t FLastOrder = 0;
  // The entry whose removal is being announced, with the key it had.
  const TTransactionNode* FLeaving = nullptr;
  uint64_t FLeavingOrder = 0;
  std::unordered_map<const TMorvekObject*, TTransactionUpdate*> FUpdates;
  std::unordered_map<std::pair<const TLKClass*, int32_t>, TTransactionDelete*, TDeleteKeyHash>
      FDeletes;
  std::unordered_map<const TMorvekObject*, std::shared_ptr<const TLKValues>> FBases;
  std::unordered_map<std::pair<const TLKClass*, int32_t>, TDeletedBase, TDeleteKeyHash>
      FDeletedBases;
  // The deleted ids of a class by the parent their base names.
  std::unordered_map<std::pair<const TLKClass*, int32_t>, std::vector<int32_t>, TDeleteKeyHash>
      FDeletedUnder;
  uint64_t FStamp = 0;
};
