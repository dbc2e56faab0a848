// LKClass: the class handle, one per class of the library's objects.
#pragma once

#include "framework/LKProperties.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Class handle: the class-level facts of a class (name, ancestry, factory,
// display names, property table). One per class, made once.
struct TLKClass {
  std::string Name;
  const TLKClass* Parent = nullptr;
  std::function<TLKBaseObject*()> Factory; // the argument-less virtual constructor
  std::string DisplayName;                 // TypeDisplayName
  std::string XMLNodeName;                 // element name of the upload form; empty: none
  std::vector<PropInfo> Props;             // ancestors' first, in index order
  std::vector<TLKValueInfo> Values;        // ancestors' first, in the order people read them

  bool InheritsFrom(const TLKClass* base) const;         // true for the class itself too
  const PropInfo* FindProp(std::string_view name) const; // ASCII case ignored
  std::string TypeDisplayName() const { return DisplayName; }
  std::string XMLRootName() const { return Name.size() > 1 ? Name.substr(1) : std::string(); }
};
