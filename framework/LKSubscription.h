// LKSubscription: the handle a subscription to an event list yields.
//
// Subscribing to an event list yields a TLKSubscription: a move-only handle
// that unsubscribes when it goes, so a handler can never outlive the object
// that holds the handle. A handle outliving its list is harmless.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace lk_detail {

// The part of a list that outlives it while a firing or a handle needs it.
class TListCoreBase {
public:
  virtual ~TListCoreBase() = default;
  virtual void Release(uint64_t id) = 0;
  virtual bool Holds(uint64_t id) const = 0;
};

} // namespace lk_detail

class [[nodiscard]] TLKSubscription {
public:
  TLKSubscription() = default;
  TLKSubscription(std::weak_ptr<lk_detail::TListCoreBase> list, uint64_t id)
      : FList(std::move(list)), FID(id) {}
  TLKSubscription(TLKSubscription&& other) noexcept
      : FList(std::move(other.FList)), FID(std::exchange(other.FID, 0)) {}
  TLKSubscription& operator=(TLKSubscription&& other) noexcept {
    if (this != &other) {
      Reset();
      FList = std::move(other.FList);
      FID = std::exchange(other.FID, 0);
    }
    return *this;
  }
  TLKSubscription(const TLKSubscription&) = delete;
  TLKSubscription& operator=(const TLKSubscription&) = delete;
  ~TLKSubscription() { Reset(); }

  // Unsubscribes. During a firing of the list the handler is not called
  // again; it leaves the list when the outermost firing ends.
  void Reset() noexcept {
    if (FID == 0) return;
    if (auto list = FList.lock()) list->Release(FID);
    FList.reset();
    FID = 0;
  }
  // Whether the handler is still registered.
  bool Active() const {
    auto list = FList.lock();
    return list && FID != 0 && list->Holds(FID);
  }

private:
  std::weak_ptr<lk_detail::TListCoreBase> FList;
  uint64_t FID = 0;
};
