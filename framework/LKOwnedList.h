// LKOwnedList: an ordered list of owned base objects.
#pragma once

#include "framework/LKBaseObject.h"
#include "framework/LKOwnership.h"
#include "framework/LKSubscription.h"
#include "framework/LKUtils.h"

#include <functional>
#include <utility>
#include <vector>

// An ordered list of owned base objects. A child freed by someone else
// leaves the list (and OnChildGone is told); the list frees the rest when it
// goes. Each child is freed exactly once: it leaves the list before it is
// freed.
template <class T> class TLKOwnedList {
public:
  explicit TLKOwnedList(std::function<void(T*)> onChildGone = nullptr)
      : FOnChildGone(std::move(onChildGone)) {}
  ~TLKOwnedList() { FreeAll(); }
  TLKOwnedList(const TLKOwnedList&) = delete;
  TLKOwnedList& operator=(const TLKOwnedList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  T* Get(int index) const {
    if (index < 0 || index >= Count()) LKListIndexError(index);
    return FItems[static_cast<size_t>(index)].Obj;
  }
  int IndexOf(const T* obj) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i].Obj == obj) return static_cast<int>(i);
    return -1;
  }
  std::vector<T*> Items() const {
    std::vector<T*> out;
    out.reserve(FItems.size());
    for (auto& i : FItems)
      out.push_back(i.Obj);
    return out;
  }

  T* Append(TLKOwned<T> obj) {
    T* raw = obj.release();
    FItems.push_back(Item{raw, Watch(raw)});
    return raw;
  }
  // Takes a child out; the caller owns it then.
  TLKOwned<T> Extract(T* obj) {
    int i = IndexOf(obj);
    if (i < 0) return nullptr;
    FItems.erase(FItems.begin() + i);
    return TLKOwned<T>(obj);
  }
  // Moves the child at from so that it ends at to.
  void Move(int from, int to) {
    if (from < 0 || from >= Count()) LKListIndexError(from);
    if (to < 0 || to >= Count()) LKListIndexError(to);
    Item item = std::move(FItems[static_cast<size_t>(from)]);
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, std::move(item));
  }
  // Frees every child; OnChildGone is not told.
  void FreeAll() {
    std::vector<Item> items;
    items.swap(FItems);
    for (Item& i : items) {
      i.Gone.Reset();
      i.Obj->Free();
    }
  }

private:
  struct Item {
    T* Obj;
    TLKSubscription Gone;
  };
  TLKSubscription Watch(T* obj) {
    return obj->OnDestruction.Add([this](TLKBaseEditable* sender) {
      auto* gone = static_cast<T*>(sender);
      int i = IndexOf(gone);
      if (i < 0) return;
      FItems.erase(FItems.begin() + i); // resets the watch: deferred, the list is firing
      if (FOnChildGone) FOnChildGone(gone);
    });
  }

  std::vector<Item> FItems;
  std::function<void(T*)> FOnChildGone;
};
