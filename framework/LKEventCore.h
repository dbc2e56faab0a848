// LKEventCore: the handlers of an event list and their identity; the part of
// a list that outlives it while a firing or a handle needs it.
#pragma once

#include "framework/LKSubscription.h"
#include "framework/LKUtils.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

// Identity of a handler bound to an object: the object and the member
// function. Subscribing the same handler twice makes one registration, which
// goes when the last handle to it goes.
struct TLKHandlerKey {
  const void* Object = nullptr;
  std::array<unsigned char, 16> Code{};
  bool operator==(const TLKHandlerKey&) const = default;

  template <class C, class M> static TLKHandlerKey Of(const C* obj, M method) {
    static_assert(sizeof(M) <= 16, "method pointer too large");
    TLKHandlerKey k;
    k.Object = obj;
    std::memcpy(k.Code.data(), &method, sizeof(M));
    return k;
  }
};

namespace lk_detail {

// Handlers, in registration order, with the bookkeeping of re-entrant firing.
// A released handler is marked dead at once (so a running firing does not
// call it again) and leaves the vector when no firing runs; ids grow, so a
// handler is found by binary search.
template <class Fn> class TListCore final : public TListCoreBase {
public:
  struct Handler {
    uint64_t Id;
    bool Keyed;
    TLKHandlerKey Key;
    const void* Filter;
    int Refs;
    bool Dead;
    bool Lingering; // released during a firing: still counted until it ends
    Fn Call;
  };

  explicit TListCore(bool queueAdditions) : QueueAdditions(queueAdditions) {}

  uint64_t Add(const TLKHandlerKey* key, Fn fn, const void* filter) {
    if (key) {
      for (auto* list : {&Handlers, &Pending})
        for (Handler& h : *list)
          if (!h.Dead && h.Keyed && h.Key == *key && h.Filter == filter) {
            ++h.Refs;
            return h.Id;
          }
    }
    if (Depth > 0 && !QueueAdditions)
      // untranslated: a programming fault, never read in normal use
      throw EInvalidOperation("Cannot register handler in event list while it is being called.");
    Handler h{NextId++, key != nullptr, key ? *key : TLKHandlerKey{}, filter, 1, false,
              false,    std::move(fn)};
    (Depth > 0 ? Pending : Handlers).push_back(std::move(h));
    return NextId - 1;
  }

  void Release(uint64_t id) override {
    if (!Alive) return;
    Handler* h = Find(id);
    if (!h || --h->Refs > 0) return;
    Kill(*h);
  }
  bool Holds(uint64_t id) const override {
    const Handler* h = const_cast<TListCore*>(this)->Find(id);
    return Alive && h && !h->Dead;
  }

  // Removes every live registration of the handler, whatever its handles.
  // Asked for during a firing, it precedes the additions queued meanwhile,
  // which it therefore leaves alone.
  void RemoveKey(const TLKHandlerKey& key) {
    for (Handler& h : Handlers)
      if (!h.Dead && h.Keyed && h.Key == key) Kill(h);
  }

  size_t Live() const { return Handlers.size() - DeadCount; }

  // Called when the outermost firing ends: dead handlers leave, queued ones
  // join.
  void Settle() {
    if (DeadCount > 0) {
      std::erase_if(Handlers, [](const Handler& h) { return h.Dead; });
      DeadCount = 0;
    }
    std::erase_if(Pending, [](const Handler& h) { return h.Dead; });
    for (Handler& h : Pending)
      Handlers.push_back(std::move(h));
    Pending.clear();
  }

  std::vector<Handler> Handlers;
  std::vector<Handler> Pending; // added during a firing
  size_t DeadCount = 0;         // dead handlers still in Handlers
  int Depth = 0;
  int Suspended = 0;
  bool Alive = true;
  const bool QueueAdditions;

private:
  Handler* Find(uint64_t id) {
    auto byId = [](const Handler& h, uint64_t v) { return h.Id < v; };
    for (auto* list : {&Handlers, &Pending}) {
      auto it = std::lower_bound(list->begin(), list->end(), id, byId);
      if (it != list->end() && it->Id == id) return &*it;
    }
    return nullptr;
  }
  void Kill(Handler& h) {
    if (h.Dead) return;
    h.Dead = true;
    h.Refs = 0;
    const bool queued = &h >= Pending.data() && &h < Pending.data() + Pending.size();
    if (queued) return; // never active: Settle drops it
    ++DeadCount;
    h.Lingering = Depth > 0;
    if (Depth == 0) {
      h.Call = nullptr; // free captured state now
      // Compact once dead handlers are the majority: removal stays O(1)
      // amortised however many handlers a list has.
      if (DeadCount * 2 > Handlers.size()) Settle();
    }
  }

  uint64_t NextId = 1;
};

} // namespace lk_detail
