/*
 * Implements the two kinds of transaction entry and the key that identifies one. An update points
 * at its live object and asks it for id and names on each call, while a deletion keeps just a
 * class handle and an id and so needs no object. Both constructors refuse null, which lets the
 * other methods use the pointer untested. Each kind writes itself as one element under the root it
 * is given.
 */
#include "transaction/TransactionEntry.h"

#include "model/MorvekObject.h"

namespace {
// Entries are made only with their own constructors; the class factory's
// argument-less form is refused.
template <class T> std::function<TLKBaseObject*()> RefuseGenericConstructor(const char* name) {
  // The lambda keeps the pointer, not a copy of the text, so name must outlive the factory; the
  // string literals passed below do.
  return [name]() -> TLKBaseObject* {
    throw ELKError(LKFormat("Cannot create instance of %s using the generic constructor.", name));
  };
}
} // namespace

const TLKClass* TTransactionNode::StaticClass() {
  // The local static is built once, on the first call, and the parent's class is built before it
  // because it is an argument of the builder.
  static const TLKClass* cls =
      TLKClassBuilder<TTransactionNode>("TTransactionNode", TLKBaseObject::StaticClass())
          .String("Description", &TTransactionNode::Description)
          .String("Kind", &TTransactionNode::Kind)
          .String("TargetClassName", &TTransactionNode::TargetClassName)
          .Integer("TargetID", &TTransactionNode::TargetID)
          .Build();
  return cls;
}

const TLKClass* TTransactionDelete::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TTransactionDelete>("TTransactionDelete", TTransactionNode::StaticClass())
          .DisplayName("delete")
          .Factory(RefuseGenericConstructor<TTransactionDelete>("TTransactionDelete"))
          // A class handle is no object: it is published by its name.
          .String("TargetClass", [](const TTransactionDelete& d) { return d.TargetClass()->Name; })
          .Build();
  return cls;
}

const TLKClass* TTransactionUpdate::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TTransactionUpdate>("TTransactionUpdate", TTransactionNode::StaticClass())
          .DisplayName("update")
          .Factory(RefuseGenericConstructor<TTransactionUpdate>("TTransactionUpdate"))
          .Object(
              "Instance", &TMorvekObject::StaticClass,
              [](const TTransactionUpdate& u) { return static_cast<TLKBaseObject*>(u.Instance()); })
          .Build();
  return cls;
}

TTransactionDelete::TTransactionDelete(const TLKClass* targetClass, int32_t targetID)
    : FTargetClass(targetClass), FTargetID(targetID) {
  if (!targetClass)
    throw ELKError(LKFormat("Cannot create %s without a valid instance.", "delete"));
}

std::string TTransactionDelete::ToString() const {
  return LKFormat("Delete %s object with id %d", FTargetClass->TypeDisplayName(), FTargetID);
}

std::string TTransactionDelete::GetTargetClassName() const {
  return FTargetClass->TypeDisplayName();
}

void TTransactionDelete::WriteEntry(TxmlNode* root) {
  // Tested before AddChild, so a refused deletion leaves the root as it was.
  if (FTargetClass->XMLNodeName.empty())
    throw ELKError(LKFormat("%s cannot be part of a transaction.", FTargetClass->Name));
  TxmlNode* node = root->AddChild("delete");
  node->SetAttribute("type", FTargetClass->XMLNodeName);
  node->SetAttribute("id", std::to_string(FTargetID));
}

TTransactionUpdate::TTransactionUpdate(TMorvekObject* instance) : FInstance(instance) {
  if (!instance) throw ELKError(LKFormat("Cannot create %s without a valid instance.", "update"));
}

std::string TTransactionUpdate::ToString() const {
  return LKFormat("Update %s", FInstance->ToString());
}

std::string TTransactionUpdate::GetTargetClassName() const {
  return FInstance->TypeDisplayName();
}

// Read from the object each time, so if its id changes, the entry's id and any key made from then
// on change with it.
int32_t TTransactionUpdate::GetTargetID() const {
  return FInstance->ID();
}

void TTransactionUpdate::WriteEntry(TxmlNode* root) {
  const std::string& name = FInstance->ClassType()->XMLNodeName;
  // A class without an element name is refused before a child is added; otherwise the object fills
  // in the new element itself.
  if (name.empty())
    throw ELKError(LKFormat("%s cannot be part of a transaction.", FInstance->ClassName()));
  FInstance->ExportToXML(root->AddChild(name));
}

TEntryKey EntryKeyOf(const TTransactionNode* entry) {
  // The key holds no pointer to the entry or its object, so it stays usable after both are gone.
  // The flag keeps an update and a deletion of the same class and id 12 apart.
  if (auto* u = dynamic_cast<const TTransactionUpdate*>(entry))
    return {false, u->Instance()->ClassType(), u->Instance()->ID()};
  // This cast is unchecked and relies on every entry that is not an update being a deletion; a
  // third kind would need its own branch before it.
  auto* d = static_cast<const TTransactionDelete*>(entry);
  return {true, d->TargetClass(), d->TargetID()};
}
