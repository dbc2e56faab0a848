// DependentList: the list of dependents an object watches without owning.
#pragma once

// The list marks its owner changed: TMorvekObject must be complete.
#include "model/MorvekObject.h"

#include <algorithm>
#include <vector>

// The dependents an object lists without owning them (a station's
// broadcasts, a broadcast's transmissions). Each is watched: a destroyed
// dependent leaves the list, and one the owner made itself also marks the
// owner changed.
template <class T> class TDependentList {
public:
  explicit TDependentList(TMorvekObject* owner) : FOwner(owner) {}
  TDependentList(const TDependentList&) = delete;
  TDependentList& operator=(const TDependentList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  T* Get(int index) const {
    if (index < 0 || index >= Count()) LKListIndexError(index);
    return FItems[static_cast<size_t>(index)].Obj;
  }
  std::vector<T*> Items() const {
    std::vector<T*> out;
    out.reserve(FItems.size());
    for (auto& i : FItems)
      out.push_back(i.Obj);
    return out;
  }

  // Lists the loaded dependents in place of the current ones, each once: a
  // context that appended one twice must not make a cascade free it twice.
  void Assign(const std::vector<T*>& loaded) {
    Clear();
    for (T* d : loaded)
      if (d && IndexOf(d) < 0) Watch(d, false);
  }
  // Lists a dependent the owner made itself.
  void AddCreated(T* d) { Watch(d, true); }
  // Lists d again (undo brought it back) at position (the end past it);
  // created as when it was first listed: made by the owner (local) or
  // loaded.
  void Relist(T* d, bool created, int position = -1) {
    if (!d || IndexOf(d) >= 0) return;
    Watch(d, created);
    if (position >= 0 && static_cast<size_t>(position) < FItems.size() - 1)
      std::rotate(FItems.begin() + position, FItems.end() - 1, FItems.end());
  }
  // Stops watching every dependent and empties the list; they stay alive.
  void Clear() { FItems.clear(); }

private:
  struct TItem {
    T* Obj;
    TLKSubscription Gone;
  };
  int IndexOf(const T* d) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i].Obj == d) return static_cast<int>(i);
    return -1;
  }
  void Watch(T* d, bool created) {
    TLKSubscription gone = d->OnDestruction.Add([this, created](TLKBaseEditable* sender) {
      int i = IndexOf(static_cast<T*>(sender));
      if (i < 0) return;
      FItems.erase(FItems.begin() + i);
      if (created) FOwner->NotifyChange();
    });
    FItems.push_back(TItem{d, std::move(gone)});
  }

  TMorvekObject* FOwner;
  std::vector<TItem> FItems;
};
