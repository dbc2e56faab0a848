/*
 * Reads and writes persisted objects through the property table of their class. Loading walks the
 * XML elements and looks each one up in the table, while saving walks the table and adds the
 * elements. Both use the generic accessors, which turn text, ordinals and numbers into the variant
 * alternative a setter expects. A nested object is created from the class name in its element, so
 * its class must be registered before the load. Events tie an object to its template and announce
 * its end. The value functions treat an object as a list of variants, matched by position to its
 * class's value table.
 */
#include "framework/LKBase.h"

#include "framework/LKPropertyText.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Changes only A to Z, by adding 32 ('A' is 65, 'a' is 97). Every other byte passes as it is, so
// accented letters compare by exact bytes and no locale plays a part.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

} // namespace

// Equal lengths turn the prefix test into a comparison of the whole text; without that check
// "NameList" would match "Name".
bool LKSameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && LKStartsWithText(a, b);
}

bool LKStartsWithText(std::string_view text, std::string_view prefix) {
  // Keeps text[i] in range below, as the loop runs to the prefix's length. An empty prefix matches
  // any text.
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  return true;
}

// ---------------------------------------------------------------------------
// PropInfo and class handles

bool PropInfo::IsStored(const TLKBaseEditable& obj) const {
  switch (Stored) {
  case TLKStoredRule::Always:
    return true;
  case TLKStoredRule::Never:
    return false;
  case TLKStoredRule::Predicate:
    // An empty predicate counts as not stored; calling it would throw.
    return StoredPredicate && StoredPredicate(obj);
  }
  return false;
}

// Starts at the class itself, so a class inherits from itself. A null base gives false, because
// the walk ends before it would compare null.
bool TLKClass::InheritsFrom(const TLKClass* base) const {
  for (const TLKClass* c = this; c; c = c->Parent)
    if (c == base) return true;
  return false;
}

// The first match wins, and the builder copies the parent's properties in front, so an inherited
// entry is found before one of the same name declared later. The result points into Props and
// holds only while that vector does not grow.
const PropInfo* TLKClass::FindProp(std::string_view name) const {
  for (auto& p : Props)
    if (LKSameText(p.Name, name)) return &p;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Node event lists

void TLKNodeEventList::Fire(TLKBaseEditable* source, TLKBaseObject* object) {
  // With no object there is no class to test, so only handlers registered without a filter are
  // called.
  const TLKClass* cls = object ? object->ClassType() : nullptr;
  FireIf(
      [cls](const void* filter) {
        // The list keeps its filter as an untyped pointer; here it is a class handle. A handler
        // filtered on a base class also hears of objects of its descendants.
        return !filter || (cls && cls->InheritsFrom(static_cast<const TLKClass*>(filter)));
      },
      source, object);
}

// ---------------------------------------------------------------------------
// TLKBaseEditable

const TLKClass* TLKBaseEditable::StaticClass() {
  // Built on the first call, so classes in other files can use it as a parent whatever the order
  // of static initialisation. Handles are compared by address and are never deleted.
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
  // The address is padded to 16 hex digits: an object at 0x7F10 ends in "@0000000000007F10".
  return LKFormat("%s@%016" PRIX64, TypeDisplayName(),
                  static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)));
}

// ---------------------------------------------------------------------------
// TLKBaseObject

const TLKClass* TLKBaseObject::StaticClass() {
  // Not stored, so the property loops of loading and saving pass it by; the template travels as
  // the "template" attribute instead. The entry must still exist, because LoadFromXML hands it to
  // the context to set the template later.
  static const TLKClass* cls =
      TLKClassBuilder<TLKBaseObject>("TLKBaseObject", TLKBaseEditable::StaticClass())
          .Object("Template", &TLKTemplate::StaticClass, &TLKBaseObject::Template,
                  &TLKBaseObject::SetTemplate)
          .Stored(false)
          .Build();
  return cls;
}

const TLKClass* TLKTemplate::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TLKTemplate>("TLKTemplate", TLKBaseObject::StaticClass())
          .String("Name", &TLKTemplate::GetName, &TLKTemplate::SetName)
          .Build();
  return cls;
}

void TLKFree::operator()(TLKBaseObject* o) const {
  if (o) o->Free();
}

TLKBaseObject::TLKBaseObject() = default;

TLKBaseObject::~TLKBaseObject() {
  SetTemplate(nullptr);
}

// The announcement comes before delete because BeforeDestruction is virtual: here it still reaches
// the derived class and handlers see a whole object, while in the base destructor the derived part
// is already gone.
void TLKBaseObject::Free() {
  BeforeDestruction();
  delete this;
}

void TLKBaseObject::BeforeDestruction() {
  if (FDestructionAnnounced) return;
  // Set before firing, so a handler that leads back here does not announce the end a second time.
  FDestructionAnnounced = true;
  OnDestruction.Fire(this);
}

// Drops the watches on the old template first, so it can no longer change or clear this object.
// Nothing is copied from the new template; only its later changes are followed. Null just stops
// the following.
void TLKBaseObject::SetTemplate(TLKTemplate* t) {
  FTemplateGone.Reset();
  FTemplateChanged.Reset();
  FTemplate = t;
  if (FTemplate) {
    FTemplateGone = FTemplate->OnDestruction.Add(this, &TLKBaseObject::OnTemplateDestruction);
    FTemplateChanged = FTemplate->OnPropUpdate.Add(this, &TLKBaseObject::OnTemplateChange);
  }
}

void TLKBaseObject::OnTemplateChange(TLKBaseEditable*, const std::string& name, const PropInfo*,
                                     const TLKVariant& oldValue, const TLKVariant& newValue) {
  // The template may be of another class, so the property is looked up by name in this object's
  // own table, and the sender's entry is not used.
  const PropInfo* own = ClassType()->FindProp(name);
  if (!own || !own->HasSetter()) return;
  // A value equal to the template's old one counts as not changed here. When the template goes
  // from 5 to 8, an object holding 5 follows to 8 and one holding 6 keeps 6.
  if (GetVariantProp(*this, *own) == oldValue) SetVariantProp(*this, *own, newValue);
}

void TLKBaseObject::OnTemplateDestruction(TLKBaseEditable*) {
  // Runs while the template is still firing, and resets the very subscription being called; the
  // list allows this, as it calls a copy and removes the handler afterwards.
  SetTemplate(nullptr);
}

void TLKBaseObject::NotifyChange() {
  OnChange.Fire(this);
}

void TLKBaseObject::NotifyPropChange(const std::string& name, const TLKVariant& oldValue,
                                     const TLKVariant& newValue) {
  const PropInfo* p = ClassType()->FindProp(name);
  // A name missing from the table is dropped silently. OnChange is not fired from here.
  if (p) OnPropUpdate.Fire(this, name, p, oldValue, newValue);
}

void TLKBaseObject::RaiseNeedsToFinalize(const std::string& iface) const {
  throw ELKContextError(LKFormat("%s needs %s to finalize.", ClassName(), iface));
}

void TLKBaseObject::RaiseNeedsToLoad(const std::string& iface) const {
  throw ELKContextError(LKFormat("%s needs %s to load.", ClassName(), iface));
}

void TLKBaseObject::LoadFromFile(const std::string& fileName) {
  TxmlDocument doc;
  doc.LoadFromFile(fileName);
  // Without a context, a template id other than 0 on the root or on a nested object that is loaded
  // makes the load throw.
  LoadFromXML(doc.Root(), nullptr);
}

void TLKBaseObject::LoadFromStream(std::istream& stream) {
  TxmlDocument doc;
  doc.LoadFromStream(&stream);
  LoadFromXML(doc.Root(), nullptr);
}

void TLKBaseObject::SaveToFile(const std::string& fileName) {
  TxmlDocument doc;
  // The root element is the class name without its first letter, so TLKTemplate is saved under
  // "LKTemplate".
  doc.Root()->SetName(XMLRootName());
  SaveToXML(doc.Root());
  doc.SaveToFile(fileName);
}

void TLKBaseObject::SaveToStream(std::ostream& stream) {
  TxmlDocument doc;
  doc.Root()->SetName(XMLRootName());
  SaveToXML(doc.Root());
  doc.SaveToStream(stream);
}

// The elements drive the load, so a property without one keeps its present value. Saving leaves
// out values equal to their default, which means the object must start with those defaults. An
// exception part way leaves the properties already set as they are.
void TLKBaseObject::LoadFromXML(TxmlNode* node, ILKLoaderContext* context) {
  const TLKClass* cls = ClassType();
  uint64_t templateId = 0;
  // Text that does not parse counts as id 0, meaning no template.
  if (!LKTryParseUInt64(node->GetAttribute("template"), templateId)) templateId = 0;
  if (templateId == 0) {
    SetTemplate(nullptr);
  } else {
    if (!context) RaiseNeedsToLoad("ILKLoaderContext");
    // The id is the template's address when it was saved, useful only as a key. The context gets
    // the object, the property and the id, to join them later.
    context->RegisterFinalization(this, cls->FindProp("Template"), templateId);
  }

  for (auto& childPtr : node->Children()) {
    TxmlNode* child = childPtr.get();
    if (child->NodeType() != ntElement) continue;
    // Marks an element that is not a property, so it is passed over even if its name matches one.
    if (child->GetAttribute("noprop") == "noprop") continue;
    const PropInfo* p = cls->FindProp(child->GetName());
    // A stored predicate is asked about the object as loaded so far, so its answer can depend on
    // elements that came earlier. Unknown names are skipped.
    if (!p || !p->IsStored(*this)) continue;
    // A read-only object property passes, because its existing object can be filled in place; any
    // other read-only property cannot be loaded.
    if (!p->HasSetter() && p->Kind != PropKind::Class) continue;
    switch (p->Kind) {
    case PropKind::Integer:
    case PropKind::Int64: {
      int64_t v;
      if (LKTryParseInt64(child->GetContent(), v)) SetOrdProp(*this, *p, v);
      break;
    }
    case PropKind::QWord: {
      uint64_t v;
      if (LKTryParseUInt64(child->GetContent(), v)) SetQWordProp(*this, *p, v);
      break;
    }
    case PropKind::Char:
    case PropKind::String:
    case PropKind::WideChar:
    case PropKind::WideString:
    case PropKind::UnicodeChar:
    case PropKind::UnicodeString:
      SetStrProp(*this, *p, child->GetContent());
      break;
    case PropKind::Enumeration:
      SetEnumProp(*this, *p, child->GetContent());
      break;
    case PropKind::Set:
      SetSetProp(*this, *p, child->GetContent());
      break;
    case PropKind::Float:
      SetFloatProp(*this, *p, child->GetContentFloat());
      break;
    case PropKind::Boolean: {
      std::string t = child->GetContent();
      // "1" and "true" in any case mean true; all other text, empty included, means false.
      SetVariantProp(*this, *p, TLKVariant(t == "1" || LKSameText(t, "true")));
      break;
    }
    case PropKind::Class: {
      if (!p->ClassType() || !p->ClassType()->InheritsFrom(TLKBaseObject::StaticClass())) break;
      if (!p->HasSetter()) {
        // A read-only object is loaded where it stands, so the class attribute is not consulted;
        // if there is none, the element is ignored.
        if (TLKBaseObject* cur = GetObjectProp(*this, *p)) cur->LoadFromXML(child, context);
        break;
      }
      std::string className = child->GetAttribute("class");
      // Class names must match exactly, unlike property names, where case is ignored.
      const TLKClass* found = FindClass(className);
      if (!found) throw ELKXMLInvalidProperty(LKFormat("Unknown class: '%s'.", className));
      // Tested before construction, so a known class of the wrong type is skipped without leaving
      // an object to free.
      if (!found->InheritsFrom(p->ClassType())) break;
      TLKBaseObject* created = found->Factory ? found->Factory() : nullptr;
      if (!created)
        throw ELKCoreError(
            LKFormat("Constructor was unable to create class which was found previously ('%s').",
                     found->Name));
      // The new object is given to its owner before its own content is read, so its properties are
      // set while it is already attached.
      SetObjectProp(*this, *p, created);
      created->LoadFromXML(child, context);
      break;
    }
    default:
      throw ELKXMLInvalidProperty(
          LKFormat("XML node for invalid property '%s'.", child->GetName()));
    }
  }
}

void TLKBaseObject::SaveToXML(TxmlNode* node) {
  node->SetAttribute("class", ClassName());
  if (FTemplate)
    node->SetAttribute(
        "template", std::to_string(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(FTemplate))));
  for (const PropInfo& p : ClassType()->Props) {
    if (!p.IsStored(*this)) continue;
    // The same two filters as in LoadFromXML, so no element is written that loading would pass
    // over for them.
    if (!p.HasSetter() && p.Kind != PropKind::Class) continue;
    if (p.Kind == PropKind::Unknown) continue;
    switch (p.Kind) {
    case PropKind::Integer:
    case PropKind::Char:
    case PropKind::Enumeration:
    case PropKind::Set: {
      // Brings the four kinds to one number for the default test. A character counts as the code
      // of its first byte, and empty text as 0.
      int64_t ord = p.Kind == PropKind::Char ? [&] {
        std::string s = GetStrProp(*this, p);
        return s.empty() ? int64_t(0) : int64_t(static_cast<unsigned char>(s[0]));
      }()
                                             : GetOrdProp(*this, p);
      // With a default of 0, a property holding 0 gets no element. LKNoDefault switches this off,
      // so the value is then written whatever it is.
      if (p.Default != LKNoDefault && ord == p.Default) continue;
      break;
    }
    default:
      break;
    }
    if (p.Kind == PropKind::Class) {
      if (!p.ClassType() || !p.ClassType()->InheritsFrom(TLKBaseObject::StaticClass())) continue;
      if (TLKBaseObject* o = GetObjectProp(*this, p)) o->SaveToXML(node->FindOrAddChild(p.Name));
      continue;
    }
    // No text means no element at all, whereas empty text still writes an empty element.
    if (std::optional<std::string> text = LKPropertyText(*this, p, TLKTextUse::Stored))
      node->FindOrAddChild(p.Name)->SetContent(*text);
  }
}

// ---------------------------------------------------------------------------
// Generic access

namespace {

// Fractions are cut towards zero (2.9 gives 2, -2.9 gives -2). Text gives the code of its first
// byte, so "12" would give 49; SetVariantProp therefore parses text for number kinds before it
// gets here. No value and objects give 0.
int64_t AsInt(const TLKVariant& v) {
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  if (auto* u = std::get_if<uint64_t>(&v)) return static_cast<int64_t>(*u);
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto* d = std::get_if<double>(&v)) return static_cast<int64_t>(*d);
  if (auto* s = std::get_if<std::string>(&v))
    return s->empty() ? 0 : static_cast<unsigned char>((*s)[0]);
  return 0;
}

void RequireSetter(const PropInfo& prop) {
  if (!prop.HasSetter()) throw EPropertyError(LKFormat("Property %s is read-only", prop.Name));
}

} // namespace

TLKVariant GetVariantProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  return prop.Getter(obj);
}

// Works in two steps: text for a kind that is not text is translated first, then the value is
// brought to the one alternative the kind's setter reads. Setters made by the class builder use
// std::get, which throws on any other alternative.
void SetVariantProp(TLKBaseEditable& obj, const PropInfo& prop, const TLKVariant& value) {
  RequireSetter(prop);
  if (auto* text = std::get_if<std::string>(&value)) {
    switch (prop.Kind) {
    case PropKind::Enumeration:
      return SetEnumProp(obj, prop, *text);
    case PropKind::Set:
      return SetSetProp(obj, prop, *text);
    case PropKind::Integer:
    case PropKind::Int64:
    case PropKind::QWord:
    case PropKind::Float:
    case PropKind::Boolean:
      // The parsed value goes through this function again, so it must no longer be text, or the
      // call would come back to this line.
      return SetVariantProp(obj, prop, LKPropertyValue(*text, prop));
    default:
      break;
    }
  }
  // Normalise the value to the alternative the property's kind expects.
  switch (prop.Kind) {
  case PropKind::Integer:
  case PropKind::Int64:
  case PropKind::Enumeration:
  case PropKind::Set:
    prop.Setter(obj, TLKVariant(AsInt(value)));
    return;
  case PropKind::QWord:
    // The trip through int64_t keeps all 64 bits, so values above the signed range survive.
    prop.Setter(obj, TLKVariant(static_cast<uint64_t>(AsInt(value))));
    return;
  case PropKind::Boolean:
    prop.Setter(obj, TLKVariant(AsInt(value) != 0));
    return;
  case PropKind::Float: {
    if (std::holds_alternative<double>(value))
      prop.Setter(obj, value);
    else
      prop.Setter(obj, TLKVariant(static_cast<double>(AsInt(value))));
    return;
  }
  case PropKind::Char:
  case PropKind::String:
  case PropKind::WideChar:
  case PropKind::WideString:
  case PropKind::UnicodeChar:
  case PropKind::UnicodeString:
    prop.Setter(obj, TLKVariant(VariantToString(value)));
    return;
  case PropKind::Class: {
    auto* o = std::get_if<TLKBaseObject*>(&value);
    // A value that holds no object sets the property to null.
    prop.Setter(obj, TLKVariant(o ? *o : static_cast<TLKBaseObject*>(nullptr)));
    return;
  }
  default:
    throw EPropertyError(LKFormat("Property %s cannot be set generically", prop.Name));
  }
}

int64_t GetOrdProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  return AsInt(prop.Getter(obj));
}
void SetOrdProp(TLKBaseEditable& obj, const PropInfo& prop, int64_t value) {
  SetVariantProp(obj, prop, TLKVariant(value));
}
int64_t GetInt64Prop(const TLKBaseEditable& obj, const PropInfo& prop) {
  return AsInt(prop.Getter(obj));
}
void SetInt64Prop(TLKBaseEditable& obj, const PropInfo& prop, int64_t value) {
  SetVariantProp(obj, prop, TLKVariant(value));
}
uint64_t GetQWordProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  TLKVariant v = prop.Getter(obj);
  // Read directly when the alternative fits; the fallback covers getters that return another kind.
  if (auto* u = std::get_if<uint64_t>(&v)) return *u;
  return static_cast<uint64_t>(AsInt(v));
}
void SetQWordProp(TLKBaseEditable& obj, const PropInfo& prop, uint64_t value) {
  // This setter bypasses SetVariantProp, so it needs its own read-only check.
  RequireSetter(prop);
  prop.Setter(obj, TLKVariant(value));
}
double GetFloatProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  TLKVariant v = prop.Getter(obj);
  if (auto* d = std::get_if<double>(&v)) return *d;
  return static_cast<double>(AsInt(v));
}
void SetFloatProp(TLKBaseEditable& obj, const PropInfo& prop, double value) {
  SetVariantProp(obj, prop, TLKVariant(value));
}
std::string GetStrProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  return VariantToString(prop.Getter(obj));
}
void SetStrProp(TLKBaseEditable& obj, const PropInfo& prop, const std::string& value) {
  SetVariantProp(obj, prop, TLKVariant(value));
}

std::string GetEnumProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  int64_t ord = GetOrdProp(obj, prop);
  // An ordinal without a name is returned as its number: with three names, ordinal 3 gives "3".
  if (ord < 0 || ord >= static_cast<int64_t>(prop.EnumNames.size())) return std::to_string(ord);
  return prop.EnumNames[static_cast<size_t>(ord)];
}

// The position of the name is the ordinal, so EnumNames must list the values in order from 0. An
// unknown name throws and leaves the property alone.
void SetEnumProp(TLKBaseEditable& obj, const PropInfo& prop, const std::string& valueName) {
  for (size_t i = 0; i < prop.EnumNames.size(); ++i)
    if (LKSameText(prop.EnumNames[i], valueName)) {
      SetOrdProp(obj, prop, static_cast<int64_t>(i));
      return;
    }
  throw EPropertyError(
      LKFormat("Unknown enumeration value \"%s\" for property %s", valueName, prop.Name));
}

// Bit i stands for name i: with names A, B, C the mask 5 gives "A,C". Only bits 0 to 62 are used,
// which keeps clear of the sign bit.
std::string GetSetProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  int64_t mask = GetOrdProp(obj, prop);
  std::string out;
  for (size_t i = 0; i < prop.EnumNames.size() && i < 63; ++i)
    if (mask & (int64_t(1) << i)) {
      if (!out.empty()) out += ',';
      out += prop.EnumNames[i];
    }
  return out;
}

void SetSetProp(TLKBaseEditable& obj, const PropInfo& prop, const std::string& names) {
  int64_t mask = 0;
  std::stringstream ss(names);
  std::string item;
  while (std::getline(ss, item, ',')) {
    // Brackets and spaces are trimmed from each item, so "[A, C]" splits into "[A" and " C]" and
    // yields A and C, mask 1 + 4 = 5.
    size_t b = item.find_first_not_of(" []"), e = item.find_last_not_of(" []");
    // An item of nothing but spaces and brackets is skipped, so "[]" sets the empty set.
    if (b == std::string::npos) continue;
    item = item.substr(b, e - b + 1);
    bool found = false;
    for (size_t i = 0; i < prop.EnumNames.size() && i < 63; ++i)
      if (LKSameText(prop.EnumNames[i], item)) {
        mask |= int64_t(1) << i;
        found = true;
      }
    if (!found)
      throw EPropertyError(LKFormat("Unknown set element \"%s\" for property %s", item, prop.Name));
  }
  // Reached only when every item was known, so a bad name leaves the old set untouched.
  SetOrdProp(obj, prop, mask);
}

TLKBaseObject* GetObjectProp(const TLKBaseEditable& obj, const PropInfo& prop) {
  TLKVariant v = prop.Getter(obj);
  auto* o = std::get_if<TLKBaseObject*>(&v);
  return o ? *o : nullptr;
}

void SetObjectProp(TLKBaseEditable& obj, const PropInfo& prop, TLKBaseObject* value) {
  SetVariantProp(obj, prop, TLKVariant(value));
}

std::string VariantToString(const TLKVariant& v) {
  struct V {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(uint64_t u) const { return std::to_string(u); }
    std::string operator()(double d) const { return LKFloatToString(d); }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(TLKBaseObject* o) const { return o ? o->ToString() : std::string(); }
  };
  return std::visit(V{}, v);
}

// ---------------------------------------------------------------------------
// Class registry: RS-hashed table of 193 buckets plus the ordered list.

namespace {

// Table finds a class by name or alias. List holds the classes registered under their own name, in
// order of registration, for walking through subclasses.
struct TClassRegistry {
  static constexpr size_t Buckets = 193;
  std::vector<std::pair<std::string, const TLKClass*>> Table[Buckets];
  std::vector<const TLKClass*> List;

  static size_t RSHash(const std::string& s) {
    uint32_t a = 63689, b = 378551, h = 0;
    for (unsigned char c : s) {
      // Unsigned arithmetic wraps at 32 bits by definition, so the hash is well defined for text
      // of any length. "A" gives 65, and so bucket 65.
      h = h * a + c;
      a *= b;
    }
    return h % Buckets;
  }
};

// Null until the first registration. Lookups before that find nothing instead of failing.
TClassRegistry*& Registry() {
  static TClassRegistry* r = nullptr;
  return r;
}

} // namespace

void RegisterClass(const TLKClass* cls, const std::string& alias) {
  auto*& reg = Registry();
  if (!reg) {
    static TClassRegistry instance;
    reg = &instance;
  }
  const std::string& key = alias.empty() ? cls->Name : alias;
  auto& bucket = reg->Table[TClassRegistry::RSHash(key)];
  bool replaced = false;
  // A key registered again points to the newer class from then on.
  for (auto& e : bucket)
    if (e.first == key) {
      e.second = cls;
      replaced = true;
    }
  if (!replaced) bucket.emplace_back(key, cls);
  // Aliases stay out of List and a class enters it once, so GetRegisteredSubclasses does not
  // report duplicates.
  if (alias.empty() && std::find(reg->List.begin(), reg->List.end(), cls) == reg->List.end())
    reg->List.push_back(cls);
}

const TLKClass* FindClass(const std::string& name) {
  auto* reg = Registry();
  if (!reg) return nullptr;
  for (auto& e : reg->Table[TClassRegistry::RSHash(name)])
    if (e.first == name) return e.second;
  return nullptr;
}

// Appends to the list without clearing it, and includes base itself if it is registered.
void GetRegisteredSubclasses(const TLKClass* base, std::vector<const TLKClass*>& list) {
  auto* reg = Registry();
  if (!reg) return;
  for (auto* c : reg->List)
    if (c->InheritsFrom(base)) list.push_back(c);
}

// Throws for an unknown class or one without a factory, such as an abstract class. The object must
// be freed through Free().
TLKBaseObject* TLKObjectFactory::CreateInstance(const std::string& className) {
  const TLKClass* cls = FindClass(className);
  if (!cls) throw EClassNotFound(LKFormat("TLKBaseClass '%s' not found.", className));
  if (!cls->Factory)
    throw ELKCoreError(LKFormat(
        "Constructor was unable to create class which was found previously ('%s').", className));
  return cls->Factory();
}

// ---------------------------------------------------------------------------
// Values

TLKValues LKCaptureValues(const TLKBaseEditable& obj) {
  // Entry i of the result belongs to entry i of the class's value table; restoring, comparing and
  // describing all rely on that.
  const std::vector<TLKValueInfo>& table = obj.ClassType()->Values;
  TLKValues out;
  out.reserve(table.size());
  for (const TLKValueInfo& v : table)
    out.push_back(v.Get(obj));
  return out;
}

// Values without a setter or already equal are left alone, so their setters do not run. Each
// comparison reads the object afresh, and so sees what earlier setters changed.
void LKRestoreValues(TLKBaseEditable& obj, const TLKValues& values) {
  const std::vector<TLKValueInfo>& table = obj.ClassType()->Values;
  // In table order: a later value may depend on an earlier one (a
  // transmission's groups on its class).
  for (size_t i = 0; i < table.size() && i < values.size(); ++i)
    if (table[i].Set && table[i].Get(obj) != values[i]) table[i].Set(obj, values[i]);
}

// A value missing from either list counts as different: with a table of three and lists of three
// and two, the third is reported. The results point into the class's table.
std::vector<const TLKValueInfo*> LKDifferentValues(const TLKClass* cls, const TLKValues& a,
                                                   const TLKValues& b) {
  std::vector<const TLKValueInfo*> out;
  for (size_t i = 0; i < cls->Values.size(); ++i)
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) out.push_back(&cls->Values[i]);
  return out;
}

// Unlike VariantToString, gives empty text for an object instead of its display name.
std::string LKValueText(const TLKVariant& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string>)
          return v;
        else if constexpr (std::is_same_v<V, bool>)
          return v ? "True" : "False";
        else if constexpr (std::is_same_v<V, int64_t> || std::is_same_v<V, uint64_t>)
          return std::to_string(v);
        else if constexpr (std::is_same_v<V, double>)
          return LKFloatToString(v);
        else
          return std::string();
      },
      value);
}

// The value passed as like only selects the type. A flag is true for exactly "True", as
// LKValueText writes it; types other than flag and int64_t come back as text.
TLKVariant LKValueFromText(const TLKVariant& like, const std::string& text) {
  if (std::holds_alternative<bool>(like)) return TLKVariant(text == "True");
  if (std::holds_alternative<int64_t>(like)) {
    int64_t v = 0;
    if (!LKTryParseInt64(text, v)) throw EConvertError(LKFormat("\"%s\" is an invalid integer", text));
    return TLKVariant(v);
  }
  return TLKVariant(text);
}

TLKValueInfo::TPairs LKDescribeValues(const TLKBaseEditable& obj, const TLKValues& values) {
  const TLKClass* cls = obj.ClassType();
  TLKValueInfo::TPairs out;
  for (size_t i = 0; i < cls->Values.size() && i < values.size(); ++i) {
    const TLKValueInfo& info = cls->Values[i];
    // A description may give several pairs for one value, so positions in the result need not
    // match those in values.
    if (info.Describe) {
      for (auto& pair : info.Describe(obj, values[i]))
        out.push_back(std::move(pair));
    } else {
      out.emplace_back(info.Caption, LKValueText(values[i]));
    }
  }
  return out;
}

// The class's own rule comes first. Otherwise true becomes false, 10 becomes 3610 and "x" becomes
// "x (other)"; other kinds are returned unchanged.
TLKVariant LKOtherValue(const TLKValueInfo& info, const TLKBaseEditable& obj, const TLKVariant& v) {
  if (info.Other) return info.Other(obj, v);
  if (const auto* b = std::get_if<bool>(&v)) return TLKVariant(!*b);
  if (const auto* i = std::get_if<int64_t>(&v)) return TLKVariant(*i + 3600);
  if (const auto* s = std::get_if<std::string>(&v)) return TLKVariant(*s + " (other)");
  return v;
}

// Compares names exactly, unlike FindProp, which ignores case.
const TLKValueInfo* LKFindValue(const TLKClass* cls, std::string_view name) {
  for (const TLKValueInfo& v : cls->Values)
    if (v.Name == name) return &v;
  return nullptr;
}
