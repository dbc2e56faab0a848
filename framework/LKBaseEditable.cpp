/*
 * Gives the root of the object library its class handle, which has no parent and no properties.
 * Name and ancestry questions go through the virtual ClassType(), so a derived object answers for
 * its own class.
 */
#include "framework/LKBaseEditable.h"

#include "framework/LKClass.h"
#include "framework/LKUtils.h"

#include <cinttypes>
#include <cstdint>

const TLKClass* TLKBaseEditable::StaticClass() {
  static const TLKClass* cls = [] {
    auto* c = new TLKClass;
    c->Name = "TLKBaseEditable";
    c->DisplayName = c->Name;
    return c;
  }();
  return cls;
}

std::string TLKBaseEditable::ClassName() const {
  return ClassType()->Name;
}

bool TLKBaseEditable::InheritsFrom(const TLKClass* cls) const {
  return ClassType()->InheritsFrom(cls);
}

std::string TLKBaseEditable::TypeDisplayName() const {
  return ClassType()->TypeDisplayName();
}

std::string TLKBaseEditable::ToString() const {
  // The address is padded to 16 upper-case hex digits: 0x1A2B ends the text as @0000000000001A2B.
  return LKFormat("%s@%016" PRIX64, TypeDisplayName(),
                  static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)));
}
