/*
 * Answers ancestry and property questions on a class handle by walking the parent chain or the
 * property table.
 */
#include "framework/LKClass.h"

#include "framework/LKUtils.h"

bool TLKClass::InheritsFrom(const TLKClass* base) const {
  for (const TLKClass* c = this; c; c = c->Parent)
    if (c == base) return true;
  return false;
}

const PropInfo* TLKClass::FindProp(std::string_view name) const {
  // The first match wins, so for a name declared again in a descendant the ancestor's entry is
  // found.
  for (auto& p : Props)
    if (LKSameText(p.Name, name)) return &p;
  return nullptr;
}
