// ExtendedString: a string with an optional rendering in a foreign script.
#pragma once

#include "framework/LKBase.h"

#include <functional>
#include <string>

// A string with an optional rendering in a foreign script and its language
// tag. Owned by the object whose property it is; changed, never replaced.
class TExtendedString {
public:
  TExtendedString() = default;
  TExtendedString(const TExtendedString&) = delete;
  TExtendedString& operator=(const TExtendedString&) = delete;

  const std::string& SimpleValue() const { return FSimpleValue; }
  const std::string& ForeignValue() const { return FForeignValue; }
  // Empty means there is no foreign rendering.
  const std::string& ForeignLang() const { return FForeignLang; }
  void SetSimpleValue(const std::string& s);
  void SetForeignValue(const std::string& s);
  void SetForeignLang(const std::string& s);
  // Empties all three values; OnChange is called once.
  void Clear();

  // Appends <elementName>plain</elementName> to parent and, only with a
  // foreign rendering, <elementName lang="…">foreign</elementName> after it.
  void WriteToXML(TxmlNode* parent, const std::string& elementName) const;

  std::function<void(TExtendedString*)> OnChange;

private:
  void Changed();
  std::string FSimpleValue;
  std::string FForeignValue;
  std::string FForeignLang;
};
