/*
 * Gives persisted objects their destruction notice, a link to a template whose property changes
 * they follow, and XML reading and writing driven by the property table of their class. Saving and
 * loading walk the same kind of PropInfo entries: plain values pass as text, objects recurse into
 * elements of their own. A template is written as an id, and on loading that id is handed to the
 * loader context instead of being resolved here.
 */
#include "framework/LKBaseObject.h"

#include "framework/LKClassBuilder.h"
#include "framework/LKClassRegistry.h"
#include "framework/LKPropertyAccess.h"
#include "framework/LKPropertyText.h"
#include "framework/LKTemplate.h"
#include "framework/LKUtils.h"
#include "framework/LKXML.h"

#include <cstdint>
#include <optional>
#include <string>

const TLKClass* TLKBaseObject::StaticClass() {
  // Template is not stored as an element because it travels in the template attribute. Its entry
  // is still needed: LoadFromXML passes it to the context with the id.
  static const TLKClass* cls =
      TLKClassBuilder<TLKBaseObject>("TLKBaseObject", TLKBaseEditable::StaticClass())
          // untranslated: a property or element name
          .Object("Template", &TLKTemplate::StaticClass, &TLKBaseObject::Template,
                  &TLKBaseObject::SetTemplate)
          .Stored(false)
          .Build();
  return cls;
}

TLKBaseObject::TLKBaseObject() = default;

TLKBaseObject::~TLKBaseObject() {
  SetTemplate(nullptr);
}

void TLKBaseObject::Free() {
  // Subscribers run before the delete starts, while the derived parts of the object still exist.
  BeforeDestruction();
  delete this;
}

void TLKBaseObject::BeforeDestruction() {
  if (FDestructionAnnounced) return;
  // Set before the event fires, so a nested call returns early and OnDestruction goes out at most
  // once.
  FDestructionAnnounced = true;
  OnDestruction.Fire(this);
}

void TLKBaseObject::SetTemplate(TLKTemplate* t) {
  // The old template's subscriptions end before the new one is stored; a null t only detaches. The
  // template is referenced, not owned: nothing here frees it.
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
  // Looked up by name in this object's own table, as the sender's entry may belong to another
  // class.
  const PropInfo* own = ClassType()->FindProp(name);
  if (!own || !own->HasSetter()) return;
  // The object follows its template only while it still holds the template's former value. When
  // the template goes from 5 to 7, an object holding 5 takes 7, and one holding 6 keeps it.
  if (GetVariantProp(*this, *own) == oldValue) SetVariantProp(*this, *own, newValue);
}

void TLKBaseObject::OnTemplateDestruction(TLKBaseEditable*) {
  SetTemplate(nullptr);
}

void TLKBaseObject::NotifyChange() {
  OnChange.Fire(this);
}

void TLKBaseObject::NotifyPropChange(const std::string& name, const TLKVariant& oldValue,
                                     const TLKVariant& newValue) {
  // A name missing from the table fires nothing.
  const PropInfo* p = ClassType()->FindProp(name);
  if (p) OnPropUpdate.Fire(this, name, p, oldValue, newValue);
}

void TLKBaseObject::RaiseNeedsToFinalize(const std::string& iface) const {
  // untranslated: a programming fault, never read in normal use
  throw ELKContextError(LKFormat("%s needs %s to finalize.", ClassName(), iface));
}

void TLKBaseObject::RaiseNeedsToLoad(const std::string& iface) const {
  // untranslated: a programming fault, never read in normal use
  throw ELKContextError(LKFormat("%s needs %s to load.", ClassName(), iface));
}

void TLKBaseObject::LoadFromFile(const std::string& fileName) {
  TxmlDocument doc;
  doc.LoadFromFile(fileName);
  // Without a context, a root element that names a template ends in ELKContextError.
  LoadFromXML(doc.Root(), nullptr);
}

void TLKBaseObject::LoadFromStream(std::istream& stream) {
  TxmlDocument doc;
  doc.LoadFromStream(&stream);
  LoadFromXML(doc.Root(), nullptr);
}

void TLKBaseObject::SaveToFile(const std::string& fileName) {
  TxmlDocument doc;
  // The root is named after the class without its first letter, so TLKTemplate becomes LKTemplate.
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

void TLKBaseObject::LoadFromXML(TxmlNode* node, ILKLoaderContext* context) {
  const TLKClass* cls = ClassType();
  uint64_t templateId = 0;
  // A missing or unreadable id counts as 0, which means no template.
  if (!LKTryParseUInt64(node->GetAttribute("template"), templateId)) templateId = 0;
  if (templateId == 0) {
    SetTemplate(nullptr);
  } else {
    if (!context) RaiseNeedsToLoad("ILKLoaderContext");
    // untranslated: a property or element name
    context->RegisterFinalization(this, cls->FindProp("Template"), templateId);
  }

  for (auto& childPtr : node->Children()) {
    TxmlNode* child = childPtr.get();
    if (child->NodeType() != ntElement) continue;
    // An element marked this way is passed over even if its name matches a property.
    if (child->GetAttribute("noprop") == "noprop") continue;
    const PropInfo* p = cls->FindProp(child->GetName());
    // Unknown names are skipped silently. The stored rule is asked of the object as loaded so far,
    // so a predicate may depend on elements read earlier.
    if (!p || !p->IsStored(*this)) continue;
    // A read-only object property goes on, since its existing object can be filled in place; other
    // read-only properties cannot be set.
    if (!p->HasSetter() && p->Kind != PropKind::Class) continue;
    if (p->Kind == PropKind::Class) {
      LoadObjectProperty(*p, child, context);
      continue;
    }
    if (!LKHasStoredText(p->Kind))
      throw ELKXMLInvalidProperty(
          // untranslated: a programming fault, never read in normal use
          LKFormat("XML node for invalid property '%s'.", child->GetName()));
    TLKVariant value;
    try {
      value = LKPropertyValue(child->GetContent(), *p);
    } catch (const EPropertyError&) {
      // A number or a flag that does not read is passed over, the property
      // keeping its value: one bad element does not cost the whole document.
      // A name that is no enumeration value or set element still stops the
      // load, when it is set below.
      continue;
    }
    SetVariantProp(*this, *p, value);
  }
}

void TLKBaseObject::LoadObjectProperty(const PropInfo& p, TxmlNode* child,
                                       ILKLoaderContext* context) {
  if (!p.ClassType() || !p.ClassType()->InheritsFrom(TLKBaseObject::StaticClass())) return;
  if (!p.HasSetter()) {
    // The existing object is filled and the class attribute is not consulted. If the property
    // holds null, the element is ignored.
    if (TLKBaseObject* cur = GetObjectProp(*this, p)) cur->LoadFromXML(child, context);
    return;
  }
  std::string className = child->GetAttribute("class");
  const TLKClass* found = FindClass(className);
  // untranslated: a programming fault, never read in normal use
  if (!found) throw ELKXMLInvalidProperty(LKFormat("Unknown class: '%s'.", className));
  // A known class that does not fit the property is passed over, whereas an unknown name has
  // already thrown above.
  if (!found->InheritsFrom(p.ClassType())) return;
  TLKBaseObject* created = found->Factory ? found->Factory() : nullptr;
  if (!created)
    throw ELKCoreError(LKFormat(
        // untranslated: a programming fault, never read in normal use
        "Constructor was unable to create class which was found previously ('%s').", found->Name));
  // Handed to the setter first, so the content is read into an object that is already in place.
  SetObjectProp(*this, p, created);
  created->LoadFromXML(child, context);
}

void TLKBaseObject::SaveToXML(TxmlNode* node) {
  // LoadObjectProperty reads this attribute to decide which class to create.
  node->SetAttribute("class", ClassName());
  // The address serves as the id. It is not 0 for a template that is set, which fits LoadFromXML
  // reading 0 as none.
  if (FTemplate)
    node->SetAttribute(
        "template", std::to_string(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(FTemplate))));
  for (const PropInfo& p : ClassType()->Props) {
    if (!p.IsStored(*this)) continue;
    if (!p.HasSetter() && p.Kind != PropKind::Class) continue;
    if (p.Kind == PropKind::Unknown) continue;
    switch (p.Kind) {
    case PropKind::Integer:
    case PropKind::Char:
    case PropKind::Enumeration:
    case PropKind::Set: {
      // A Char property is read as a string, so its ordinal is the first byte taken as unsigned:
      // byte 0xE9 gives 233, an empty string 0.
      int64_t ord = p.Kind == PropKind::Char ? [&] {
        std::string s = GetStrProp(*this, p);
        return s.empty() ? int64_t(0) : int64_t(static_cast<unsigned char>(s[0]));
      }()
                                             : GetOrdProp(*this, p);
      // A value equal to the declared default is left out, and loading then keeps what the
      // constructor set. The two must agree: with a default of 5 and a constructor value of 3, a
      // saved 5 would come back as 3.
      if (p.Default != LKNoDefault && ord == p.Default) continue;
      break;
    }
    default:
      break;
    }
    if (p.Kind == PropKind::Class) {
      if (!p.ClassType() || !p.ClassType()->InheritsFrom(TLKBaseObject::StaticClass())) continue;
      // The child element is added only when there is an object, so a null property leaves no
      // trace.
      if (TLKBaseObject* o = GetObjectProp(*this, p)) o->SaveToXML(node->FindOrAddChild(p.Name));
      continue;
    }
    if (std::optional<std::string> text = LKPropertyText(*this, p, TLKTextUse::Stored))
      node->FindOrAddChild(p.Name)->SetContent(*text);
  }
}
