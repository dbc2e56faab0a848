// The id-indexed container that owns every loaded or new object of one class.
#pragma once

#include "framework/LKBase.h"
#include "framework/LKIntMap.h"

#include <functional>
#include <list>
#include <unordered_map>

template <class T> class TManagedContainer {
public:
  using THandler = std::function<void(TLKBaseEditable*)>;

  // onRemoved runs when a held object is being destroyed (after it has left
  // the container), onChanged when a held object reports a change.
  TManagedContainer(THandler onRemoved = nullptr, THandler onChanged = nullptr)
      : FByID(1024), FDeletedMarks(1024), FOnItemRemoved(std::move(onRemoved)),
        FOnItemChanged(std::move(onChanged)) {}
  ~TManagedContainer() { Clear(true); }
  TManagedContainer(const TManagedContainer&) = delete;
  TManagedContainer& operator=(const TManagedContainer&) = delete;

  // Every object held, in the order of adding. Owned.
  const std::list<T*>& Items() const { return FItems; }
  size_t Count() const { return FItems.size(); }
  bool Contains(const T* obj) const { return FIndex.count(const_cast<T*>(obj)) != 0; }
  T* First() const { return FItems.empty() ? nullptr : FItems.front(); }

  // The object filed under id (positive ids; 0 for an object read without
  // one), or none.
  T* Find(int32_t id) const { return FByID.Get(id); }
  // The held object with that id, also a local (negative) one, or none.
  T* FindHeld(int32_t id) const {
    if (id >= 0) return FByID.Get(id);
    auto it = FByLocalID.find(id);
    // An object that took a server id without being filed anew no longer
    // answers to its old one.
    return it != FByLocalID.end() && it->second->ID() == id ? it->second : nullptr;
  }
  // The size of the id map (it grows to the highest id filed + 1).
  int32_t IDMapSize() const { return FByID.Count(); }
  bool IsMarkedDeleted(int32_t id) const { return FDeletedMarks.Get(id); }
  void MarkDeleted(int32_t id, bool deleted) {
    if (id > 0) FDeletedMarks.Put(id, deleted);
  }
  void ClearDeletedMarks() { FDeletedMarks.Reset(1024); }
  const TLKIntMap<bool>& DeletedMarks() const { return FDeletedMarks; }

  // Re-fires the property changes of all held objects. The objects are
  // watched for it from the first subscription on (usually nobody
  // subscribes): a watch costs memory on each of many thousand objects.
  class TPropChanges {
  public:
    explicit TPropChanges(TManagedContainer& owner) : FOwner(owner) {}
    template <class... A> TLKSubscription Add(A&&... args) {
      TLKSubscription s = FList.Add(std::forward<A>(args)...);
      FOwner.WatchPropChanges();
      return s;
    }
    template <class... A> void Fire(A&&... args) { FList.Fire(std::forward<A>(args)...); }
    size_t Count() const { return FList.Count(); }

  private:
    TManagedContainer& FOwner;
    TLKPropChangeEventList FList;
  };
  TPropChanges PropChanges{*this};

  bool Holds(const T* obj) const { return FIndex.count(const_cast<T*>(obj)) != 0; }

  // Holds obj and files it under its id when that is positive.
  void Add(T* obj) {
    TEntry& e = FIndex[obj];
    e.Position = FItems.insert(FItems.end(), obj);
    AttachItem(obj, e);
    if (obj->ID() < 0) {
      FByLocalID[obj->ID()] = obj;
      e.LocalKey = obj->ID();
    }
    if (obj->ID() > 0) {
      FileUnder(obj, obj->ID());
      FDeletedMarks.Put(obj->ID(), false);
    }
  }

  // Files a held object under id (an object read without an id is found
  // under 0). The object must hold that id: the map never names an object
  // under an id it does not carry.
  void FileUnder(T* obj, int32_t id) {
    auto it = FIndex.find(obj);
    if (it == FIndex.end() || obj->ID() != id || id < 0) return;
    Unfile(obj, it->second);
    FByID.Put(id, obj);
    it->second.FiledUnder = id;
  }

  // Lets the object go without freeing it.
  void Remove(T* obj) {
    auto it = FIndex.find(obj);
    if (it == FIndex.end()) return;
    Unfile(obj, it->second);
    FItems.erase(it->second.Position);
    FIndex.erase(it); // the entry's subscriptions go with it
  }

  // Lets every object go (and frees it when asked); deleted marks stay.
  void Clear(bool freeObjects) {
    std::list<T*> items = std::move(FItems);
    FItems.clear();
    FIndex.clear();
    FByID.Reset(1024);
    FByLocalID.clear();
    if (freeObjects)
      for (T* obj : items)
        obj->Free();
  }

private:
  struct TEntry {
    typename std::list<T*>::iterator Position;
    int32_t FiledUnder = -1;
    int32_t LocalKey = 0; // the local id it is found by, 0 for none
    TLKSubscription Destroyed, PropChanged, Changed;
  };

  // Clears exactly the key the object was filed under.
  void Unfile(T* obj, TEntry& e) {
    if (e.FiledUnder >= 0 && FByID.Get(e.FiledUnder) == obj) FByID.Put(e.FiledUnder, nullptr);
    e.FiledUnder = -1;
    if (e.LocalKey < 0) {
      auto it = FByLocalID.find(e.LocalKey);
      if (it != FByLocalID.end() && it->second == obj) FByLocalID.erase(it);
      e.LocalKey = 0;
    }
  }

  void AttachItem(T* obj, TEntry& e) {
    // One destruction handler does both steps in order: the object leaves
    // the container, then OnItemRemoved runs.
    e.Destroyed = obj->OnDestruction.Add([this](TLKBaseEditable* s) {
      Remove(static_cast<T*>(s));
      if (FOnItemRemoved) FOnItemRemoved(s);
    });
    if (FWatchingProps) WatchProps(obj, e);
    e.Changed = obj->OnChange.Add([this](TLKBaseEditable* s) {
      if (FOnItemChanged) FOnItemChanged(s);
    });
  }

  void WatchProps(T* obj, TEntry& e) {
    e.PropChanged = obj->OnPropUpdate.Add(
        [this](TLKBaseEditable* s, const std::string& n, const PropInfo* p, const TLKVariant& o,
               const TLKVariant& v) { PropChanges.Fire(s, n, p, o, v); });
  }
  void WatchPropChanges() {
    if (FWatchingProps) return;
    FWatchingProps = true;
    for (auto& [obj, e] : FIndex)
      WatchProps(obj, e);
  }

  bool FWatchingProps = false;
  std::list<T*> FItems;
  std::unordered_map<T*, TEntry> FIndex;
  TLKIntMap<T*> FByID;           // id -> object
  // Local ids are negative and few next to the server's, but thousands of
  // new objects must not make each look-up a walk of the container.
  std::unordered_map<int32_t, T*> FByLocalID;
  TLKIntMap<bool> FDeletedMarks; // positive id -> deleted locally
  THandler FOnItemRemoved;
  THandler FOnItemChanged;
};
