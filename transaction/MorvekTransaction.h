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
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TMorvekObject;

class TMorvekTransaction {
  using TList = std::list<TLKOwned<TTransactionNode>>;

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
    TTransactionNode* operator*() const { return FIt->get(); }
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
  TTransactionNode* front() const { return FEntries.front().get(); }
  TTransactionNode* back() const { return FEntries.back().get(); }
  bool empty() const { return FEntries.empty(); }
  bool Contains(const TTransactionNode* entry) const { return FIndex.count(entry) != 0; }
  // The entry after entry; none for the last one and for one not (yet)
  // listed (a view puts a new entry before it, or at the end).
  TTransactionNode* NextEntry(const TTransactionNode* entry) const;

  TTransactionUpdate* FindUpdateEntry(const TMorvekObject* object) const;
  TTransactionDelete* FindDeleteEntry(const TLKClass* cls, int32_t id) const;
  // Each returns the entry there is, or makes one at the end.
  TTransactionUpdate* AddUpdateEntry(TMorvekObject* object);
  TTransactionDelete* AddDeleteEntry(const TLKClass* cls, int32_t id);
  // Takes the entry out of every list, announces it and frees it.
  void RemoveEntry(TTransactionNode* entry);
  // Makes the transaction hold exactly the entries keys, in that order,
  // keeping those that stay; with removeOnly, only drops those not in keys.
  // objectOf finds the object of an update key (none: the key is left out).
  // An entry made anew is announced once it is in its place.
  void Restore(const std::vector<TEntryKey>& keys, bool removeOnly,
               const std::function<TMorvekObject*(const TEntryKey&)>& objectOf);
  // Every entry goes, unannounced (the session drops everything).
  void Clear();

  // An entry is about to be listed (or, made anew by Restore, is listed in
  // its place); an entry has left every list and is about to be freed. The
  // source is none.
  TLKNodeEventList OnEntryAdded, OnEntryRemoved;
  // Told without a notice per entry: the entries took another order
  // (Restore), or everything was dropped (Clear, ForgetBases).
  TLKGenericEventList<> OnReshaped;
  // A base was set or forgotten: an object's, or a deleted object's (by its
  // class and id).
  TLKGenericEventList<const TMorvekObject*> OnBaseChanged;
  TLKGenericEventList<const TLKClass*, int32_t> OnDeletedBaseChanged;

  // --- the stamp: grows with every change that may alter the unsent work
  // (an edit, an entry made or taken out, a deleted mark, everything
  // dropped); whoever keeps a copy of the work compares stamps.
  uint64_t Stamp() const { return FStamp; }
  void Touch() { ++FStamp; }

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
    OnReshaped.Fire();
  }

  // --- the document: "morvek-transaction" with one element per entry, in
  // order. An object that cannot be exported raises before anything is
  // written.
  std::string WriteDocument() const;

private:
  // Lists entry at the end, announced before (unless announce is false).
  void Append(TLKOwned<TTransactionNode> entry, bool announce = true);
  TTransactionUpdate* MakeUpdateEntry(TMorvekObject* object, bool announce);
  TTransactionDelete* MakeDeleteEntry(const TLKClass* cls, int32_t id, bool announce);

  struct TDeleteKeyHash {
    size_t operator()(const std::pair<const TLKClass*, int32_t>& k) const {
      return std::hash<const void*>()(k.first) * 31u + std::hash<int32_t>()(k.second);
    }
  };
  TList FEntries;
  std::unordered_map<const TTransactionNode*, TList::iterator> FIndex;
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
