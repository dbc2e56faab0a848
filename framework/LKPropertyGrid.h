// LKPropertyGrid: the enumeration registry. It keeps display names and
// descriptions attached to single values of enumeration types, so a user
// interface can offer "Data" with an explanatory sentence instead of an
// identifier. Built on a small hash map keyed by unsigned 64-bit integers.
#pragma once

#include "framework/LKIntMap.h"
#include "framework/LKUtils.h"

#include <cinttypes>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Facts about an enumeration type. A type is identified by the address of its
// (static) record.
struct TLKEnumTypeInfo {
  std::string Name;
  int64_t Low = 0;
  int64_t High = -1;
  std::vector<std::string> Names; // value identifiers, from Low upwards
};

// One registered value.
struct TLKEnumValueMetadata {
  const TLKEnumTypeInfo* EnumType = nullptr;
  int64_t Value = 0;
  std::string Caption;
  std::string Description;
};
using PLKEnumValueMetadata = TLKEnumValueMetadata*;

// A hash map from unsigned 64-bit keys to references (not owned), with a
// fixed number of buckets; the bucket of a key is key mod bucket count. Get
// and Add write diagnostic lines to standard output.
template <class V> class TLKIntHashMap {
  static_assert(std::is_pointer_v<V>, "TLKIntHashMap holds references");

public:
  explicit TLKIntHashMap(size_t bucketCount) {
    // untranslated: a programming fault, never read in normal use
    if (bucketCount == 0) throw ELKError("TLKIntHashMap needs at least one bucket.");
    FBuckets.resize(bucketCount);
  }
  TLKIntHashMap(const TLKIntHashMap&) = delete;
  TLKIntHashMap& operator=(const TLKIntHashMap&) = delete;

  V Get(uint64_t key) const {
    const auto& bucket = FBuckets[BucketOf(key)];
    if (!bucket) {
      std::cout << "List not found." << std::endl;  // untranslated: a diagnostic on standard output
      return nullptr;
    }
    for (const TEntry& e : *bucket)
      if (e.Key == key) return e.Value;
    std::cout << "Key not found." << std::endl;  // untranslated: a diagnostic on standard output
    return nullptr;
  }

  void Add(uint64_t key, V value) {
    // untranslated: a diagnostic on standard output
    std::cout << "\nassigning " << Hex16(reinterpret_cast<uintptr_t>(value)) << " to " << Hex16(key)
              << "\n";
    std::cout.flush();
    auto& bucket = FBuckets[BucketOf(key)];
    if (!bucket) bucket = std::make_unique<std::vector<TEntry>>();
    for (const TEntry& e : *bucket)
      // untranslated: a diagnostic on standard output
      if (e.Key == key) throw EListError("Duplicte key: " + std::to_string(key));
    std::cout << "k=" << Hex16(key) << std::endl;
    bucket->push_back({key, value});
  }

  void Remove(uint64_t key) {
    auto& bucket = FBuckets[BucketOf(key)];
    if (!bucket) return;
    for (auto it = bucket->begin(); it != bucket->end(); ++it)
      if (it->Key == key) {
        bucket->erase(it);
        return;
      }
  }

  bool ContainsKey(uint64_t key) const {
    const auto& bucket = FBuckets[BucketOf(key)];
    if (!bucket) return false;
    for (const TEntry& e : *bucket)
      if (e.Key == key) return true;
    return false;
  }

  // Frees every entry and every bucket.
  void Clear() {
    for (auto& b : FBuckets)
      b.reset();
  }

  size_t BucketCount() const { return FBuckets.size(); }

private:
  struct TEntry {
    uint64_t Key;
    V Value;
  };
  size_t BucketOf(uint64_t key) const { return static_cast<size_t>(key % FBuckets.size()); }
  static std::string Hex16(uint64_t v) { return LKFormat("%016" PRIX64, v); }

  std::vector<std::unique_ptr<std::vector<TEntry>>> FBuckets;
};

// The process-wide registry of enumeration value descriptions. Records live
// until the process ends; a record handed out stays valid even after a later
// registration of the same value replaces it.
void RegisterEnumValueMetadata(const TLKEnumTypeInfo* enumType, int64_t value,
                               const std::string& caption, const std::string& description);
PLKEnumValueMetadata GetEnumValueMetadata(const TLKEnumTypeInfo* enumType, int64_t value);
std::string GetEnumValueCaption(const TLKEnumTypeInfo* enumType, int64_t value);
std::string GetEnumValueDescription(const TLKEnumTypeInfo* enumType, int64_t value);
