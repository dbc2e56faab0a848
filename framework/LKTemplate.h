// LKTemplate: a named template object that other objects follow.
#pragma once

#include "framework/LKBaseObject.h"

#include <string>

// A named template object; other objects follow it in every property they
// have not changed themselves.
class TLKTemplate : public TLKBaseObject {
  LK_DECLARE_CLASS()
public:
  std::string Name = "Nameless template";  // untranslated: a name for diagnostics and keys
  const std::string& GetName() const { return Name; }
  void SetName(const std::string& n) { Name = n; }

protected:
  ~TLKTemplate() override = default;
};
