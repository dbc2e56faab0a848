/*
 * Reads and writes properties through the Getter and Setter of their PropInfo, converting between
 * the value at hand and the variant alternative that the property's kind calls for. Typed getters
 * call the Getter and coerce the result. Typed setters, except the one for QWord, end in
 * SetVariantProp, which turns text into a number, flag or ordinal first and calls the Setter last.
 * Input that is refused therefore throws before the object is touched.
 */
#include "framework/LKPropertyAccess.h"

#include "framework/LKBaseObject.h"
#include "framework/LKPropertyText.h"
#include "framework/LKUtils.h"
#include "framework/LKXML.h"

#include <sstream>

namespace {

// Coerces any alternative to an integer. A fraction is cut towards zero (-2.7 gives -2), text
// gives the code of its first byte ("A" gives 65), and an empty variant or an object gives 0.
int64_t AsInt(const TLKVariant& v) {
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  // A value above INT64_MAX turns negative but keeps its bits, so casting back to uint64_t
  // restores it.
  if (auto* u = std::get_if<uint64_t>(&v)) return static_cast<int64_t>(*u);
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto* d = std::get_if<double>(&v)) return static_cast<int64_t>(*d);
  if (auto* s = std::get_if<std::string>(&v))
    return s->empty() ? 0 : static_cast<unsigned char>((*s)[0]);
  return 0;
}

// Calling an empty std::function would throw std::bad_function_call; this names the property
// instead.
void RequireSetter(const PropInfo& prop) {
  // untranslated: a programming fault, never read in normal use
  if (!prop.HasSetter()) throw EPropertyError(LKFormat("Property %s is read-only", prop.Name));
}

} // namespace

TLKVariant GetVariantProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  return prop.Getter(obj);
}

// Text for an enumeration, set, number or flag is resolved first and comes back here as a non-text
// value, so the recursion ends after one more pass.
void SetVariantProp(TLKBaseEditable& obj, const PropInfo& prop, const TLKVariant& value) {
  RequireSetter(prop);
  if (auto* text = std::get_if<std::string>(&value)) {
    switch (prop.Kind) {
    case PropKind::Enumeration:
      return SetEnumProp(obj, prop, *text);
    case PropKind::Set:
      return SetSetProp(obj, prop, *text);
    case PropKind::Integer:
    case PropKind::Int64:
    case PropKind::QWord:
    case PropKind::Float:
    case PropKind::Boolean:
      // LKPropertyValue returns a number or flag for these five kinds, never text, and throws when
      // the text does not parse.
      return SetVariantProp(obj, prop, LKPropertyValue(*text, prop));
    default:
      break;
    }
  }
  // Normalise the value to the alternative the property's kind expects.
  if (LKIsTextKind(prop.Kind)) {
    // Text kinds take any value in its text form, so the integer 12 is stored as "12".
    prop.Setter(obj, TLKVariant(VariantToString(value)));
    return;
  }
  switch (prop.Kind) {
  case PropKind::Integer:
  case PropKind::Int64:
  case PropKind::Enumeration:
  case PropKind::Set:
    prop.Setter(obj, TLKVariant(AsInt(value)));
    return;
  case PropKind::QWord:
    prop.Setter(obj, TLKVariant(static_cast<uint64_t>(AsInt(value))));
    return;
  case PropKind::Boolean:
    prop.Setter(obj, TLKVariant(AsInt(value) != 0));
    return;
  case PropKind::Float: {
    // A double must bypass AsInt, which would cut off its fraction.
    if (std::holds_alternative<double>(value))
      prop.Setter(obj, value);
    else
      prop.Setter(obj, TLKVariant(static_cast<double>(AsInt(value))));
    return;
  }
  case PropKind::Class: {
    // Anything that is not an object pointer, an empty variant included, sets the property to
    // null.
    auto* o = std::get_if<TLKBaseObject*>(&value);
    prop.Setter(obj, TLKVariant(o ? *o : static_cast<TLKBaseObject*>(nullptr)));
    return;
  }
  default:
    // untranslated: a programming fault, never read in normal use
    throw EPropertyError(LKFormat("Property %s cannot be set generically", prop.Name));
  }
}

int64_t GetOrdProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  return AsInt(prop.Getter(obj));
}
void SetOrdProp(TLKBaseEditable& obj, const PropInfo& prop, int64_t value) {
  SetVariantProp(obj, prop, TLKVariant(value));
}
int64_t GetInt64Prop(const TLKBaseEditable& obj, const PropInfo& prop) {
  return AsInt(prop.Getter(obj));
}
void SetInt64Prop(TLKBaseEditable& obj, const PropInfo& prop, int64_t value) {
  SetVariantProp(obj, prop, TLKVariant(value));
}
uint64_t GetQWordProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  TLKVariant v = prop.Getter(obj);
  if (auto* u = std::get_if<uint64_t>(&v)) return *u;
  return static_cast<uint64_t>(AsInt(v));
}
// Hands the setter a uint64_t directly, without the conversion by kind that SetVariantProp does.
void SetQWordProp(TLKBaseEditable& obj, const PropInfo& prop, uint64_t value) {
  RequireSetter(prop);
  prop.Setter(obj, TLKVariant(value));
}
double GetFloatProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  TLKVariant v = prop.Getter(obj);
  if (auto* d = std::get_if<double>(&v)) return *d;
  return static_cast<double>(AsInt(v));
}
void SetFloatProp(TLKBaseEditable& obj, const PropInfo& prop, double value) {
  SetVariantProp(obj, prop, TLKVariant(value));
}
std::string GetStrProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  return VariantToString(prop.Getter(obj));
}
void SetStrProp(TLKBaseEditable& obj, const PropInfo& prop, const std::string& value) {
  SetVariantProp(obj, prop, TLKVariant(value));
}

// Ordinals index EnumNames from 0. One without a name is given as its number: with three names,
// ordinal 3 reads "3".
std::string GetEnumProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  int64_t ord = GetOrdProp(obj, prop);
  if (ord < 0 || ord >= static_cast<int64_t>(prop.EnumNames.size())) return std::to_string(ord);
  return prop.EnumNames[static_cast<size_t>(ord)];
}

// Takes names only, and the first match wins; a number in text form is refused unless it is itself
// a name.
void SetEnumProp(TLKBaseEditable& obj, const PropInfo& prop, const std::string& valueName) {
  for (size_t i = 0; i < prop.EnumNames.size(); ++i)
    if (LKSameText(prop.EnumNames[i], valueName)) {
      SetOrdProp(obj, prop, static_cast<int64_t>(i));
      return;
    }
  throw EPropertyError(
      // untranslated: a programming fault, never read in normal use
      LKFormat("Unknown enumeration value \"%s\" for property %s", valueName, prop.Name));
}

// Element i is bit i of the mask: with names A, B, C a mask of 5 gives "A,C". Bits without a name
// are left out.
std::string GetSetProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  int64_t mask = GetOrdProp(obj, prop);
  std::string out;
  // Stopping at 63 elements keeps the shift clear of the sign bit of int64_t; SetSetProp has the
  // same limit.
  for (size_t i = 0; i < prop.EnumNames.size() && i < 63; ++i)
    if (mask & (int64_t(1) << i)) {
      if (!out.empty()) out += ',';
      out += prop.EnumNames[i];
    }
  return out;
}

// Reads a comma-separated list, with or without brackets: for names A, B, C the text "[A, C]"
// gives 1 | 4 = 5. Empty text gives 0, the empty set.
void SetSetProp(TLKBaseEditable& obj, const PropInfo& prop, const std::string& names) {
  int64_t mask = 0;
  std::stringstream ss(names);
  std::string item;
  while (std::getline(ss, item, ',')) {
    // Strips blanks and brackets at both ends of the item; one made of nothing else, as between
    // two commas, is skipped.
    size_t b = item.find_first_not_of(" []"), e = item.find_last_not_of(" []");
    if (b == std::string::npos) continue;
    item = item.substr(b, e - b + 1);
    bool found = false;
    for (size_t i = 0; i < prop.EnumNames.size() && i < 63; ++i)
      if (LKSameText(prop.EnumNames[i], item)) {
        mask |= int64_t(1) << i;
        found = true;
      }
    if (!found)
      // untranslated: a programming fault, never read in normal use
      throw EPropertyError(LKFormat("Unknown set element \"%s\" for property %s", item, prop.Name));
  }
  // Set once, after every name was found, so an unknown name leaves the old set in place.
  SetOrdProp(obj, prop, mask);
}

TLKBaseObject* GetObjectProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  TLKVariant v = prop.Getter(obj);
  auto* o = std::get_if<TLKBaseObject*>(&v);
  return o ? *o : nullptr;
}

void SetObjectProp(TLKBaseEditable& obj, const PropInfo& prop, TLKBaseObject* value) {
  SetVariantProp(obj, prop, TLKVariant(value));
}

// The visitor needs an overload for each alternative of TLKVariant. An empty variant and a null
// object both give empty text.
std::string VariantToString(const TLKVariant& v) {
  struct V {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(uint64_t u) const { return std::to_string(u); }
    std::string operator()(double d) const { return LKFloatToString(d); }
    // untranslated: the stored form of a flag
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(TLKBaseObject* o) const { return o ? o->ToString() : std::string(); }
  };
  return std::visit(V{}, v);
}
