#include "transaction/TransactionUpdate.h"

#include "model/MorvekObject.h"
#include "transaction/RefuseGenericConstructor.h"

const TLKClass* TTransactionUpdate::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TTransactionUpdate>("TTransactionUpdate", TTransactionNode::StaticClass())
          .DisplayName("update")
          .Factory(RefuseGenericConstructor<TTransactionUpdate>("TTransactionUpdate"))
          .Object(
              "Instance", &TMorvekObject::StaticClass,  // untranslated: a property name
              [](const TTransactionUpdate& u) { return static_cast<TLKBaseObject*>(u.Instance()); })
          .Build();
  return cls;
}

TTransactionUpdate::TTransactionUpdate(TMorvekObject* instance) : FInstance(instance) {
  // untranslated: a programming fault, never read in normal use
  if (!instance) throw ELKError(LKFormat("Cannot create %s without a valid instance.", "update"));
}

std::string TTransactionUpdate::ToString() const {
  // untranslated: a programming fault, never read in normal use
  return LKFormat("Update %s", FInstance->ToString());
}

std::string TTransactionUpdate::GetTargetClassName() const {
  return FInstance->TypeDisplayName();
}

int32_t TTransactionUpdate::GetTargetID() const {
  return FInstance->ID();
}

void TTransactionUpdate::WriteEntry(TxmlNode* root) {
  const std::string& name = FInstance->ClassType()->XMLNodeName;
  if (name.empty())
    // untranslated: a programming fault, never read in normal use
    throw ELKError(LKFormat("%s cannot be part of a transaction.", FInstance->ClassName()));
  FInstance->ExportToXML(root->AddChild(name));
}
