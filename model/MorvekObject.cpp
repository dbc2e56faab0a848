#include "model/MorvekObject.h"

namespace {

// One counter for every class: local ids are unique within the process.
int32_t GLocalIDCounter = -1;

} // namespace

// ---------------------------------------------------------------------------
// TExtendedString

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
  if (FForeignLang.empty()) return;
  TxmlNode* foreign = parent->AddChild(elementName);
  foreign->SetAttribute("lang", FForeignLang);
  foreign->SetContent(FForeignValue);
}

// ---------------------------------------------------------------------------
// TMorvekObject

const TLKClass* TMorvekObject::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TMorvekObject>("TMorvekObject", TLKBaseObject::StaticClass())
          .Boolean("Changed", &TMorvekObject::Changed, &TMorvekObject::SetChanged)
          .Stored(false)
          .Integer("ID", &TMorvekObject::ID, LKInt32Setter(&TMorvekObject::SetID))
          .Build();
  return cls;
}

TMorvekObject::TMorvekObject() = default;

void TMorvekObject::SetChanged(bool value) {
  if (value == FChanged) return;
  FChanged = value;
  OnChange.Fire(this);
}

void TMorvekObject::NotifyChange() {
  FChanged = true;
  TLKBaseObject::NotifyChange();
}

void TMorvekObject::NotifyLoaded() {
  OnChange.Fire(this);
}

void TMorvekObject::AssignLocalID() {
  FID = GLocalIDCounter--;
}

int32_t TMorvekObject::NextLocalID() {
  return GLocalIDCounter;
}

void TMorvekObject::LoadFromXML(TxmlNode* node, ILKLoaderContext* context) {
  auto* morvekContext = dynamic_cast<IMorvekContext*>(context);
  if (!morvekContext) RaiseNeedsToFinalize("IMorvekContext");
  FContext = morvekContext;
  TLKBaseObject::LoadFromXML(node, context);
  FChanged = false;
}

void TMorvekObject::Delete() {
  Free();
}

void TMorvekObject::ExportToXML(TxmlNode* node) {
  node->AddChild("export-not-implemented");
}

std::string TMorvekObject::XMLNodeName() const {
  const std::string& name = ClassType()->XMLNodeName;
  if (name.empty())
    throw ELKError(LKFormat("%s has no XML node name: it is never uploaded.", ClassName()));
  return name;
}

// ---------------------------------------------------------------------------
// Helpers of the readers

int64_t ReadUnixTime(TxmlNode* parent, const std::string& childName) {
  TxmlNode* child = ChildElement(parent, childName);
  if (!child) return 0;
  int64_t v = 0;
  // Signed 64 bits: times after January 2038 must survive a load.
  return LKTryParseInt64(child->GetAttribute("unix"), v) ? v : 0;
}

TxmlNodeArray ChildElements(TxmlNode* node, const std::string& name) {
  return node ? node->FindChildren(name) : TxmlNodeArray();
}

TxmlNode* ChildElement(TxmlNode* node, const std::string& name) {
  return node ? node->FindChild(name) : nullptr;
}
