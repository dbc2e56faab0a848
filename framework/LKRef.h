// LKRef: a reference to a base object one does not own.
#pragma once

#include "framework/LKBaseObject.h"
#include "framework/LKSubscription.h"

// A reference to an object one does not own: it becomes none when the
// object is destroyed. Not copyable or movable: the watch is bound to it.
template <class T> class TLKRef {
public:
  TLKRef() = default;
  explicit TLKRef(T* obj) { Set(obj); }
  TLKRef(const TLKRef&) = delete;
  TLKRef& operator=(const TLKRef&) = delete;

  T* Get() const { return FObj; }
  operator T*() const { return FObj; }
  T* operator->() const { return FObj; }
  void Set(T* obj) {
    if (obj == FObj) return;
    FGone.Reset();
    FObj = obj;
    if (FObj) FGone = FObj->OnDestruction.Add([this](TLKBaseEditable*) { FObj = nullptr; });
  }
  TLKRef& operator=(T* obj) {
    Set(obj);
    return *this;
  }

private:
  T* FObj = nullptr;
  TLKSubscription FGone;
};
