// LKNodeEventList: the event list of node notifications, filtered by class.
#pragma once

#include "framework/LKEventList.h"

#include <functional>

class TLKBaseEditable;
class TLKBaseObject;
struct TLKClass;

// Node notifications (source, object), filtered by the object's class.
// Subscriptions made while the list fires take effect when the outermost
// firing ends.
class TLKNodeEventList
    : public lk_detail::TEventListBase<std::function<void(TLKBaseEditable*, TLKBaseObject*)>,
                                       true> {
public:
  using Callback = std::function<void(TLKBaseEditable*, TLKBaseObject*)>;

  template <class C, class O>
  TLKSubscription Add(C* obj, void (C::*method)(TLKBaseEditable*, O*), const TLKClass* filter) {
    TLKHandlerKey key = TLKHandlerKey::Of(obj, method);
    return Subscribe(
        &key,
        [obj, method](TLKBaseEditable* s, TLKBaseObject* o) {
          (obj->*method)(s, static_cast<O*>(o));
        },
        filter);
  }
  TLKSubscription Add(Callback fn, const TLKClass* filter) {
    return Subscribe(nullptr, std::move(fn), filter);
  }
  // Removes every registration of obj's method, whatever its filter.
  template <class C, class O> void RemoveAll(C* obj, void (C::*method)(TLKBaseEditable*, O*)) {
    if (FCore) FCore->RemoveKey(TLKHandlerKey::Of(obj, method));
  }

  void Fire(TLKBaseEditable* source, TLKBaseObject* object);
};
