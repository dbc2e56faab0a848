// The id-indexed container that owns every loaded or new object of one class.
#pragma once

#include "framework/LKBase.h"
#include "framework/LKIntMap.h"

#include <functional>
#include <list>
#include <unordered_map>

template <class T> class TManagedContainer {
public:
  TManagedContainer() : ByID(1024), DeletedMarks(1024) {}
  ~TManagedContainer() { Clear(true); }
  TManagedContainer(const TManagedContainer&) = delete;
  TManagedContainer& operator=(const TManagedContainer&) = delete;

  // Every object held, in the order of adding. Owned.
  const std::list<T*>& Items() const { return FItems; }
  size_t Count() const { return FItems.size(); }
  bool Contains(const T* obj) const { return FIndex.count(const_cast<T*>(obj)) != 0; }
  T* First() const { return FItems.empty() ? nullptr : FItems.front(); }

  TLKIntMap<T*> ByID;           // positive id -> object
  TLKIntMap<bool> DeletedMarks; // positive id -> deleted locally
  std::function<void(TLKBaseEditable*)> OnItemRemoved;
  std::function<void(TLKBaseEditable*)> OnItemChanged;
  TLKPropChangeEventList PropChanges; // re-fires property changes of all items

  void Add(T* obj) {
    FIndex[obj] = FItems.insert(FItems.end(), obj);
    if (obj->ID() > 0) {
      ByID.Put(obj->ID(), obj);
      DeletedMarks.Put(obj->ID(), false);
    }
    AttachItem(obj);
  }

  // Lets the object go without freeing it.
  void Remove(T* obj) {
    DetachItem(obj);
    // Loaders keep an object read without an id under 0: clear that too, or
    // the map would point at a freed object.
    if (obj->ID() >= 0 && ByID.Get(obj->ID()) == obj) ByID.Put(obj->ID(), nullptr);
    auto it = FIndex.find(obj);
    if (it != FIndex.end()) {
      FItems.erase(it->second);
      FIndex.erase(it);
    }
  }

  // Detaches every object (and frees it when asked); deleted marks stay.
  void Clear(bool freeObjects) {
    std::list<T*> items = std::move(FItems);
    FItems.clear();
    FIndex.clear();
    ByID.Reset(1024);
    for (T* obj : items) {
      DetachItem(obj);
      if (freeObjects) obj->Free();
    }
  }

private:
  static inline const char kDestroyTag = 0, kChangedTag = 0, kPropTag = 0;

  void AttachItem(T* obj) {
    // One destruction handler does both steps in order: the object leaves
    // Items and ByID, then OnItemRemoved runs. (A handler whose removal is
    // asked for during a firing is not called any more, so the two cannot be
    // separate subscriptions: leaving detaches the second.)
    obj->OnDestruction.Add(TLKHandlerKey::Tagged(this, &kDestroyTag), [this](TLKBaseEditable* s) {
      Remove(static_cast<T*>(s));
      if (OnItemRemoved) OnItemRemoved(s);
    });
    obj->OnPropUpdate.Add(TLKHandlerKey::Tagged(this, &kPropTag),
                          [this](TLKBaseEditable* s, const std::string& n, const PropInfo* p,
                                 const TLKVariant& o,
                                 const TLKVariant& v) { PropChanges.Fire(s, n, p, o, v); });
    obj->OnChange.Add(TLKHandlerKey::Tagged(this, &kChangedTag), [this](TLKBaseEditable* s) {
      if (OnItemChanged) OnItemChanged(s);
    });
  }

  void DetachItem(T* obj) {
    obj->OnDestruction.Remove(TLKHandlerKey::Tagged(this, &kDestroyTag));
    obj->OnPropUpdate.Remove(TLKHandlerKey::Tagged(this, &kPropTag));
    obj->OnChange.Remove(TLKHandlerKey::Tagged(this, &kChangedTag));
  }

  std::list<T*> FItems;
  std::unordered_map<T*, typename std::list<T*>::iterator> FIndex;
};
