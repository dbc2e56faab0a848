// RefuseGenericConstructor: the factory of the entry classes.
#pragma once

#include "framework/LKBase.h"

#include <functional>

// Entries are made only with their own constructors; the class factory's
// argument-less form is refused.
template <class T> std::function<TLKBaseObject*()> RefuseGenericConstructor(const char* name) {
  return [name]() -> TLKBaseObject* {
    // untranslated: a programming fault, never read in normal use
    throw ELKError(LKFormat("Cannot create instance of %s using the generic constructor.", name));
  };
}
