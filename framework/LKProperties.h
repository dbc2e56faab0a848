// LKProperties: what a property table is made of. A property's kind and
// value as the generic accessors see them, one property (PropInfo), and one
// value of an object as people see it (TLKValueInfo).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class TLKBaseEditable;
class TLKBaseObject;
struct TLKClass;

// A property value as the generic accessors see it. Integers, enumerations
// (by ordinal) and sets (as bit masks) are int64_t; QWord is uint64_t.
using TLKVariant =
    std::variant<std::monostate, int64_t, uint64_t, double, bool, std::string, TLKBaseObject*>;

enum class PropKind {
  Integer,
  Int64,
  QWord,
  Char,
  WideChar,
  UnicodeChar,
  Enumeration,
  Boolean,
  Float,
  Set,
  String,
  WideString,
  UnicodeString,
  Class,
  // Kinds the serialiser refuses.
  Method,
  Variant,
  Array,
  Record,
  Interface,
  Object,
  DynArray,
  ProcVar,
  Unknown
};

// The kinds whose values are text: one character, or a string, of any width.
constexpr bool LKIsCharKind(PropKind kind) {
  return kind == PropKind::Char || kind == PropKind::WideChar || kind == PropKind::UnicodeChar;
}
constexpr bool LKIsTextKind(PropKind kind) {
  return LKIsCharKind(kind) || kind == PropKind::String || kind == PropKind::WideString ||
         kind == PropKind::UnicodeString;
}

enum class TLKStoredRule { Always, Never, Predicate };

constexpr int32_t LKNoDefault = INT32_MIN;

struct PropInfo {
  std::string Name;
  PropKind Kind = PropKind::Unknown;
  std::vector<std::string> EnumNames; // value names of an enumeration or of a set's elements
  const TLKClass* (*ClassTypeFn)() = nullptr; // declared class of a Class property
  std::function<TLKVariant(const TLKBaseEditable&)> Getter;
  std::function<void(TLKBaseEditable&, const TLKVariant&)> Setter; // empty: read-only
  TLKStoredRule Stored = TLKStoredRule::Always;
  std::function<bool(const TLKBaseEditable&)> StoredPredicate;
  int32_t Default = LKNoDefault;
  int Index = 0;

  bool HasSetter() const { return static_cast<bool>(Setter); }
  const TLKClass* ClassType() const { return ClassTypeFn ? ClassTypeFn() : nullptr; }
  bool IsStored(const TLKBaseEditable& obj) const;
};

// One value of an object as people see and edit it: what undo puts back,
// what the journal keeps, what a review compares. Most are one property;
// some gather several properties or a list of owned parts into one value (a
// broadcast's end, its frequencies), encoded as text by the class.
struct TLKValueInfo {
  using TPairs = std::vector<std::pair<std::string, std::string>>;
  std::string Name;    // the property it stands for, else a name of its own
  std::string Caption; // what people call it: "Start time"
  std::function<TLKVariant(const TLKBaseEditable&)> Get;
  std::function<void(TLKBaseEditable&, const TLKVariant&)> Set;
  // The value as people read it, in the object's terms (a class id by the
  // class's name): (Caption, text), or one pair per part of a value made of
  // several (a transmission's groups).
  std::function<TPairs(const TLKBaseEditable&, const TLKVariant&)> Describe;
  // Part of the object's upload form; else only the journal keeps it.
  bool Uploaded = true;
  // A value other than v that the object takes: how a test walks every
  // value without knowing it. By default by kind (text, number, flag).
  std::function<TLKVariant(const TLKBaseEditable&, const TLKVariant&)> Other;
};
