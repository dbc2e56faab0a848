// LKIntMap: a map from non-negative integer keys to values, addressed like a
// growable array. The session's id-indexed containers and the enumeration
// value registry are built on it.
#pragma once

#include "framework/LKUtils.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

template <class V> class TLKIntMap {
public:
  // Keys below this limit live in a plain array; the few keys above it (ids a
  // server may hand out freely) are kept aside, so one huge key never makes
  // the map allocate billions of empty entries.
  static constexpr int64_t DenseLimit = int64_t(1) << 20;

  explicit TLKIntMap(int64_t capacity = 0) { Reset(capacity); }

  // The entry for key; empty for a negative key or one beyond the entries.
  V Get(int64_t key) const {
    if (key < 0 || key >= FCount) return V{};
    if (key < static_cast<int64_t>(FDense.size())) return FDense[static_cast<size_t>(key)];
    auto it = FSparse.find(key);
    return it == FSparse.end() ? V{} : it->second;
  }

  // Sets the entry for key, first growing the map to key + 1 entries when the
  // key lies beyond them.
  void Put(int64_t key, V value) {
    // untranslated: a programming fault, never read in normal use
    if (key < 0) throw EListError(LKFormat("Invalid key '%lld'.", static_cast<long long>(key)));
    if (key >= FCount) Resize(key + 1);
    if (key < static_cast<int64_t>(FDense.size())) {
      FDense[static_cast<size_t>(key)] = value;
    } else if (value == V{}) {
      FSparse.erase(key);
    } else {
      FSparse[key] = value;
    }
  }

  // Resizes the map to capacity entries, all empty. The only way to shrink it.
  void Reset(int64_t capacity) {
    FSparse.clear();
    FDense.clear();
    Resize(std::max<int64_t>(capacity, 0));
  }

  // Calls f(key, value) for every entry that is not empty, keys ascending.
  template <class F> void ForEach(F f) const {
    for (size_t i = 0; i < FDense.size(); ++i)
      if (!(FDense[i] == V{})) f(static_cast<int64_t>(i), FDense[i]);
    std::vector<int64_t> keys;
    for (auto& [k, v] : FSparse)
      keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    for (int64_t k : keys)
      f(k, FSparse.at(k));
  }

  // Number of entries (empty ones included).
  int64_t Count() const { return FCount; }

private:
  void Resize(int64_t count) {
    FCount = count;
    FDense.resize(static_cast<size_t>(std::min(count, DenseLimit)), V{});
  }

  int64_t FCount = 0;
  std::vector<V> FDense;
  std::unordered_map<int64_t, V> FSparse;
};
