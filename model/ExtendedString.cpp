/*
 * The setters call OnChange once the new value is stored and stay silent when it is the same;
 * Clear calls it even if all three were already empty.
 */
#include "model/ExtendedString.h"

void TExtendedString::Changed() {
  if (OnChange) OnChange(this);
}

void TExtendedString::SetSimpleValue(const std::string& s) {
  if (s == FSimpleValue) return;
  FSimpleValue = s;
  Changed();
}

void TExtendedString::SetForeignValue(const std::string& s) {
  if (s == FForeignValue) return;
  FForeignValue = s;
  Changed();
}

void TExtendedString::SetForeignLang(const std::string& s) {
  if (s == FForeignLang) return;
  FForeignLang = s;
  Changed();
}

void TExtendedString::Clear() {
  FSimpleValue.clear();
  FForeignValue.clear();
  FForeignLang.clear();
  Changed();
}

void TExtendedString::WriteToXML(TxmlNode* parent, const std::string& elementName) const {
  parent->AddChild(elementName)->SetContent(FSimpleValue);
  // The tag alone decides: foreign text without one is left out.
  if (FForeignLang.empty()) return;
  TxmlNode* foreign = parent->AddChild(elementName);
  foreign->SetAttribute("lang", FForeignLang);
  foreign->SetContent(FForeignValue);
}
