#include "framework/LKPropertyGrid.h"

#include "framework/LKTranslate.h"

#include <deque>

namespace {

using TValueMap = TLKIntMap<PLKEnumValueMetadata>;

struct TEnumRegistry {
  TLKIntHashMap<TValueMap*> Types{3079};
  // Owners of the per-type maps and of every record ever registered: records
  // stay valid until the process ends, also after being replaced.
  std::deque<TValueMap> Maps;
  std::deque<TLKEnumValueMetadata> Records;
};

TEnumRegistry& Registry() {
  // Never freed: values may be read while the process shuts down.
  static TEnumRegistry* registry = new TEnumRegistry;
  return *registry;
}

// The registry exists from start-up on, before the model registers values.
[[maybe_unused]] const bool RegistryCreated = (Registry(), true);

uint64_t KeyOf(const TLKEnumTypeInfo* t) {
  return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t));
}

// value - low without overflow; false when the difference does not fit.
bool IndexOf(const TLKEnumTypeInfo* t, int64_t value, int64_t& index) {
  return !__builtin_sub_overflow(value, t->Low, &index);
}

} // namespace

void RegisterEnumValueMetadata(const TLKEnumTypeInfo* enumType, int64_t value,
                               const std::string& caption, const std::string& description) {
  // untranslated: a programming fault, never read in normal use
  if (!enumType) throw ELKError("Cannot register enum value metadata for nil type.");
  TEnumRegistry& reg = Registry();
  TValueMap* map = reg.Types.Get(KeyOf(enumType));
  if (!map) {
    int64_t slots = 0;
    if (enumType->High >= enumType->Low &&
        !__builtin_sub_overflow(enumType->High, enumType->Low, &slots) && slots < INT64_MAX)
      ++slots;
    else
      slots = 0;
    map = &reg.Maps.emplace_back(slots);
    reg.Types.Add(KeyOf(enumType), map);
  }
  int64_t index;
  if (!IndexOf(enumType, value, index))
    // Only a value far below the low bound overflows; it is as invalid as any.
    index = INT64_MIN;
  // Put checks the index before the record is kept, so a refused value
  // registers nothing.
  if (index < 0) map->Put(index, nullptr);
  TLKEnumValueMetadata& rec = reg.Records.emplace_back();
  rec.EnumType = enumType;
  rec.Value = value;
  rec.Caption = caption;
  rec.Description = description;
  map->Put(index, &rec);
}

PLKEnumValueMetadata GetEnumValueMetadata(const TLKEnumTypeInfo* enumType, int64_t value) {
  if (!enumType) return nullptr;
  TValueMap* map = Registry().Types.Get(KeyOf(enumType));
  if (!map) return nullptr;
  int64_t index;
  if (!IndexOf(enumType, value, index)) return nullptr;
  return map->Get(index);
}

std::string GetEnumValueCaption(const TLKEnumTypeInfo* enumType, int64_t value) {
  PLKEnumValueMetadata m = GetEnumValueMetadata(enumType, value);
  // In the user's words: the registered texts are marked in the context of
  // the type's name.
  return m ? LKTranslate(enumType->Name.c_str(), m->Caption.c_str()) : std::string();
}

std::string GetEnumValueDescription(const TLKEnumTypeInfo* enumType, int64_t value) {
  PLKEnumValueMetadata m = GetEnumValueMetadata(enumType, value);
  return m ? LKTranslate(enumType->Name.c_str(), m->Description.c_str()) : std::string();
}
