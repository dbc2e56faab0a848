// LKEventList: event lists, the generic ones and what every list shares.
#pragma once

#include "framework/LKEventCore.h"
#include "framework/LKProperties.h"
#include "framework/LKSubscription.h"

#include <functional>
#include <memory>
#include <string>

class TLKBaseEditable;
struct PropInfo;

namespace lk_detail {

// What the generic and the node lists share: the core, made on first use
// (most objects' lists are never subscribed to), firing, suspension.
template <class Fn, bool QueueAdditions> class TEventListBase {
public:
  TEventListBase() = default;
  ~TEventListBase() {
    // A list destroyed by one of its own handlers: the running firing stops
    // at once instead of walking freed handlers; handles become inert.
    if (FCore) FCore->Alive = false;
  }
  TEventListBase(const TEventListBase&) = delete;
  TEventListBase& operator=(const TEventListBase&) = delete;

  void Suspend() { ++Core().Suspended; }
  void Resume() {
    if (FCore && FCore->Suspended > 0) --FCore->Suspended;
  }
  // Registrations, those whose removal waits for the end of a firing
  // included.
  size_t Count() const {
    if (!FCore) return 0;
    size_t n = 0;
    for (auto& h : FCore->Handlers)
      if (!h.Dead || (h.Lingering && FCore->Depth > 0)) ++n;
    return n;
  }
  int Depth() const { return FCore ? FCore->Depth : 0; }

protected:
  TListCore<Fn>& Core() {
    if (!FCore) FCore = std::make_shared<TListCore<Fn>>(QueueAdditions);
    return *FCore;
  }

  TLKSubscription Subscribe(const TLKHandlerKey* key, Fn fn, const void* filter) {
    uint64_t id = Core().Add(key, std::move(fn), filter);
    return TLKSubscription(std::weak_ptr<TListCoreBase>(FCore), id);
  }

  // Calls every live handler that accepts; handlers added meanwhile wait for
  // the end of the outermost firing.
  template <class Accept, class... A> void FireIf(Accept accept, A&&... args) {
    std::shared_ptr<TListCore<Fn>> core = FCore; // the list may go during the firing
    if (!core || core->Suspended > 0) return;
    ++core->Depth;
    struct Guard {
      TListCore<Fn>& C;
      ~Guard() {
        if (--C.Depth == 0 && C.Alive) C.Settle();
      }
    } guard{*core};
    const size_t count = core->Handlers.size();
    for (size_t i = 0; i < count && core->Alive; ++i) {
      auto& h = core->Handlers[i];
      if (h.Dead || !accept(h.Filter)) continue;
      Fn fn = h.Call; // a copy: the handler may release itself
      fn(args...);
    }
  }

  std::shared_ptr<TListCore<Fn>> FCore;
};

} // namespace lk_detail

// Subscribing during a firing throws.
template <class... Args>
class TLKGenericEventList : public lk_detail::TEventListBase<std::function<void(Args...)>, false> {

public:
  using Callback = std::function<void(Args...)>;

  // A member function of obj. Subscribing it again while subscribed adds no
  // second registration.
  template <class C> TLKSubscription Add(C* obj, void (C::*method)(Args...)) {
    TLKHandlerKey key = TLKHandlerKey::Of(obj, method);
    return this->Subscribe(
        &key, [obj, method](Args... a) { (obj->*method)(a...); }, nullptr);
  }
  // Any callable; every call makes a registration of its own.
  TLKSubscription Add(Callback fn) { return this->Subscribe(nullptr, std::move(fn), nullptr); }

  void Fire(Args... args) {
    this->FireIf([](const void*) { return true; }, args...);
  }
};

using TLKEventList = TLKGenericEventList<TLKBaseEditable*>;
using TLKPropChangeEventList =
    TLKGenericEventList<TLKBaseEditable*, const std::string&, const PropInfo*, const TLKVariant&,
                        const TLKVariant&>;
