/*
 * Turns a property's value into text for a given use, and text back into a value. LKPropertyText
 * picks the form by kind and use and gives nullopt where a kind has no text for that use.
 * LKPropertyValue is the way back for numbers and flags, and SetVariantProp relies on it for text
 * input.
 */
#include "framework/LKPropertyText.h"

#include "framework/LKBaseObject.h"
#include "framework/LKPropertyAccess.h"
#include "framework/LKUtils.h"
#include "framework/LKXML.h"

#include <climits>
#include <cstdio>

std::optional<std::string> LKPropertyText(const TLKBaseEditable& obj, const PropInfo& prop,
                                          TLKTextUse use) {
  const bool stored = use == TLKTextUse::Stored;
  const bool shown = use == TLKTextUse::Shown;
  switch (prop.Kind) {
  // Names are used whatever the use, so these two kinds are settled before it is looked at.
  case PropKind::Enumeration:
    return GetEnumProp(obj, prop);
  case PropKind::Set:
    return GetSetProp(obj, prop);
  default:
    break;
  }
  // Every other kind is edited in its plain form: a flag as "True" or "False", a float without the
  // rounding below.
  if (use == TLKTextUse::Edited) return GetStrProp(obj, prop);
  if (LKIsCharKind(prop.Kind)) {
    // Shown as the code of its first byte, so "A" gives "65".
    if (shown) return std::to_string(GetOrdProp(obj, prop));
    return GetStrProp(obj, prop);
  }
  if (LKIsTextKind(prop.Kind)) {
    if (stored) return GetStrProp(obj, prop);
    TLKVariant v = GetVariantProp(obj, prop);
    if (auto* s = std::get_if<std::string>(&v)) return std::move(*s); // no second copy
    return VariantToString(v);
  }
  switch (prop.Kind) {
  case PropKind::Integer:
    return std::to_string(GetOrdProp(obj, prop));
  case PropKind::Int64:
    return std::to_string(shown ? GetInt64Prop(obj, prop) : GetOrdProp(obj, prop));
  case PropKind::QWord:
    if (shown) return std::nullopt;
    return std::to_string(GetQWordProp(obj, prop));
  case PropKind::Float: {
    if (stored) return LKFloatToString(GetFloatProp(obj, prop));
    char buf[64];
    // Four decimals are for reading only: 0.123456 shows as "0.1235", while the stored form above
    // is not rounded this way.
    std::snprintf(buf, sizeof buf, "%.4f", GetFloatProp(obj, prop));
    return std::string(buf);
  }
  case PropKind::Boolean:
    // Shown as 1 or 0. The stored form needs a getter that returns a bool, since std::get throws
    // on any other alternative.
    if (shown) return std::to_string(GetOrdProp(obj, prop));
    // untranslated: the stored form of a flag
    return std::string(std::get<bool>(GetVariantProp(obj, prop)) ? "True" : "False");
  case PropKind::Variant:
    if (stored) return std::nullopt;
    return VariantToString(GetVariantProp(obj, prop));
  case PropKind::Class:
    if (stored) return std::nullopt;
    // An object is shown as its address in decimal; null gives "0".
    return std::to_string(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(GetObjectProp(obj, prop))));
  default:
    return std::nullopt;
  }
}

// Must agree with LKPropertyText: true for exactly the kinds that give text when the use is
// Stored.
bool LKHasStoredText(PropKind kind) {
  switch (kind) {
  case PropKind::Integer:
  case PropKind::Int64:
  case PropKind::QWord:
  case PropKind::Enumeration:
  case PropKind::Boolean:
  case PropKind::Float:
  case PropKind::Set:
    return true;
  default:
    return LKIsTextKind(kind);
  }
}

namespace {
[[noreturn]] void RefuseText(const std::string& text, const char* what, const PropInfo& prop) {
  // untranslated: a programming fault, never read in normal use
  throw EPropertyError(LKFormat("\"%s\" is not a valid %s for %s.", text, what, prop.Name));
}
} // namespace

// Enumerations, sets and text kinds come back as the text itself; SetVariantProp looks up the
// names.
TLKVariant LKPropertyValue(const std::string& text, const PropInfo& prop) {
  switch (prop.Kind) {
  case PropKind::Integer: {
    int64_t v;
    // Parsed as 64 bits and then held to 32, so "2147483648" is refused here but accepted for
    // Int64.
    if (!LKTryParseInt64(text, v) || v < INT32_MIN || v > INT32_MAX)
      RefuseText(text, "integer", prop);
    return TLKVariant(v);
  }
  case PropKind::Int64: {
    int64_t v;
    if (!LKTryParseInt64(text, v)) RefuseText(text, "integer", prop);
    return TLKVariant(v);
  }
  case PropKind::QWord: {
    uint64_t v;
    // untranslated: part of a programming-fault text
    if (!LKTryParseUInt64(text, v)) RefuseText(text, "unsigned integer", prop);
    return TLKVariant(v);
  }
  case PropKind::Float: {
    double v;
    if (!LKTryParseFloat(text, v)) RefuseText(text, "number", prop);
    return TLKVariant(v);
  }
  case PropKind::Boolean:
    // Empty text is refused first because LKStrToBool would answer it with the default. Its
    // EConvertError is turned into the EPropertyError that the other kinds raise.
    try {
      // untranslated: part of a programming-fault text
      if (LKTrimControls(text).empty()) RefuseText(text, "Boolean", prop);
      return TLKVariant(LKStrToBool(text, false));
    } catch (const EConvertError&) {
      RefuseText(text, "Boolean", prop);  // untranslated: part of a programming-fault text
    }
  default:
    return TLKVariant(text);
  }
}
