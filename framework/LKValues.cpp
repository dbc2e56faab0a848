/*
 * Works on an object's values through the table its class keeps, reading and writing by the
 * table's getters and setters. A captured list carries no names: position i belongs to table entry
 * i, so lists may only be combined with the class they came from. Text conversion serves storage,
 * while descriptions pair captions with text for people.
 */
#include "framework/LKValues.h"

#include "framework/LKBaseEditable.h"
#include "framework/LKUtils.h"
#include "framework/LKTranslate.h"
#include "framework/LKXML.h"

#include <type_traits>

TLKValues LKCaptureValues(const TLKBaseEditable& obj) {
  const std::vector<TLKValueInfo>& table = obj.ClassType()->Values;
  TLKValues out;
  out.reserve(table.size());
  for (const TLKValueInfo& v : table)
    out.push_back(v.Get(obj));
  return out;
}

// Reads each value again just before comparing, so a change caused by an earlier setter is seen.
// Entries without a setter are skipped, as are those past the end of a shorter list.
void LKRestoreValues(TLKBaseEditable& obj, const TLKValues& values) {
  const std::vector<TLKValueInfo>& table = obj.ClassType()->Values;
  // In table order: a later value may depend on an earlier one (a
  // transmission's groups on its class).
  for (size_t i = 0; i < table.size() && i < values.size(); ++i)
    if (table[i].Set && table[i].Get(obj) != values[i]) table[i].Set(obj, values[i]);
}

// A position missing from either list counts as different: with three table entries and a list of
// two, the third is reported. The pointers lead into the class's own table.
std::vector<const TLKValueInfo*> LKDifferentValues(const TLKClass* cls, const TLKValues& a,
                                                   const TLKValues& b) {
  std::vector<const TLKValueInfo*> out;
  for (size_t i = 0; i < cls->Values.size(); ++i)
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) out.push_back(&cls->Values[i]);
  return out;
}

std::string LKValueText(const TLKVariant& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // The types are told apart at compile time; an alternative not named here becomes empty
        // text.
        if constexpr (std::is_same_v<V, std::string>)
          return v;
        else if constexpr (std::is_same_v<V, bool>)
          return v ? "True" : "False";  // untranslated: the stored form of a flag
        else if constexpr (std::is_same_v<V, int64_t> || std::is_same_v<V, uint64_t>)
          return std::to_string(v);
        else if constexpr (std::is_same_v<V, double>)
          return LKFloatToString(v);
        else
          return std::string();
      },
      value);
}

std::string LKValueCaption(const std::string& caption) {
  return LKTranslate("TProperty", caption.c_str());
}

// The type held by like decides how text is read; its value is ignored. For a flag, anything but
// the exact "True" reads as false.
TLKVariant LKValueFromText(const TLKVariant& like, const std::string& text) {
  // untranslated: the stored form of a flag
  if (std::holds_alternative<bool>(like)) return TLKVariant(text == "True");
  if (std::holds_alternative<int64_t>(like)) {
    int64_t v = 0;
    // Outer white space and one leading plus are accepted, so " +42 " gives 42; "12x" or a number
    // beyond 64 bits throws.
    if (!LKTryParseInt64(text, v)) throw EConvertError(LKArgs(LKTranslate("EConvertError", "\"%1\" is an invalid integer"), {text}));
    return TLKVariant(v);
  }
  return TLKVariant(text);
}

TLKValueInfo::TPairs LKDescribeValues(const TLKBaseEditable& obj, const TLKValues& values) {
  const TLKClass* cls = obj.ClassType();
  TLKValueInfo::TPairs out;
  for (size_t i = 0; i < cls->Values.size() && i < values.size(); ++i) {
    const TLKValueInfo& info = cls->Values[i];
    // A describer may return several pairs or none, so positions in the result need not match the
    // table.
    if (info.Describe) {
      for (auto& pair : info.Describe(obj, values[i]))
        out.push_back(std::move(pair));
    } else {
      out.emplace_back(info.Caption, LKValueText(values[i]));
    }
  }
  return out;
}

TLKVariant LKOtherValue(const TLKValueInfo& info, const TLKBaseEditable& obj, const TLKVariant& v) {
  if (info.Other) return info.Other(obj, v);
  if (const auto* b = std::get_if<bool>(&v)) return TLKVariant(!*b);
  // 100 becomes 3700, for example. Kinds not handled here come back unchanged, so the result is
  // not sure to differ from v.
  if (const auto* i = std::get_if<int64_t>(&v)) return TLKVariant(*i + 3600);
  // untranslated: a stored value
  if (const auto* s = std::get_if<std::string>(&v)) return TLKVariant(*s + " (other)");
  return v;
}

// The match is exact, including case, and the first entry of that name wins.
const TLKValueInfo* LKFindValue(const TLKClass* cls, std::string_view name) {
  for (const TLKValueInfo& v : cls->Values)
    if (v.Name == name) return &v;
  return nullptr;
}
