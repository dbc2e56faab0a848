#include "transaction/TransactionDelete.h"

#include "transaction/RefuseGenericConstructor.h"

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

TTransactionDelete::TTransactionDelete(const TLKClass* targetClass, int32_t targetID)
    : FTargetClass(targetClass), FTargetID(targetID) {
  if (!targetClass)
    // untranslated: a programming fault, never read in normal use
    throw ELKError(LKFormat("Cannot create %s without a valid instance.", "delete"));
}

std::string TTransactionDelete::ToString() const {
  // untranslated: a programming fault, never read in normal use
  return LKFormat("Delete %s object with id %d", FTargetClass->TypeDisplayName(), FTargetID);
}

std::string TTransactionDelete::GetTargetClassName() const {
  return FTargetClass->TypeDisplayName();
}

void TTransactionDelete::WriteEntry(TxmlNode* root) {
  if (FTargetClass->XMLNodeName.empty())
    // untranslated: a programming fault, never read in normal use
    throw ELKError(LKFormat("%s cannot be part of a transaction.", FTargetClass->Name));
  TxmlNode* node = root->AddChild("delete");
  node->SetAttribute("type", FTargetClass->XMLNodeName);
  node->SetAttribute("id", std::to_string(FTargetID));
}
