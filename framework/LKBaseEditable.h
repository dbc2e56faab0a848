// LKBaseEditable: the root of the library's objects, and the declaration
// every class makes of its handle.
#pragma once

#include <string>

struct TLKClass;

#define LK_DECLARE_CLASS()                                                                         \
public:                                                                                            \
  static const TLKClass* StaticClass();                                                            \
  const TLKClass* ClassType() const override {                                                     \
    return StaticClass();                                                                          \
  }                                                                                                \
                                                                                                   \
private:

// Root of the library's objects.
class TLKBaseEditable {
public:
  virtual ~TLKBaseEditable() = default;
  static const TLKClass* StaticClass();
  virtual const TLKClass* ClassType() const { return StaticClass(); }
  std::string ClassName() const;
  bool InheritsFrom(const TLKClass* cls) const;

  // Display name; the base form is the type name, '@' and the address.
  virtual std::string ToString() const;
  std::string TypeDisplayName() const;
};
