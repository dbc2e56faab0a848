#include "model/TransmissionClassTable.h"

#include "model/LoadChild.h"

const TLKClass* TTransmissionClassTable::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TTransmissionClassTable>("TTransmissionClassTable",
                                               TMorvekObject::StaticClass())
          .String("TableName", &TTransmissionClassTable::TableName,
                  &TTransmissionClassTable::SetTableName)
          .String("DisplayName", &TTransmissionClassTable::DisplayName,
                  &TTransmissionClassTable::SetDisplayName)
          .String("XMLGroupClass", &TTransmissionClassTable::XMLGroupClass,
                  &TTransmissionClassTable::SetXMLGroupClass)
          .Boolean("InUse", &TTransmissionClassTable::InUse)
          // Tables belong to their class. A reply element that asked the
          // generic reader for a new table (a group's ClassTable child) would
          // make one that no one owns; without a factory it is refused.
          .NoFactory()
          .Build();
  return cls;
}

TTransmissionClassTableField* TTransmissionClassTable::GetField(int index) const {
  return FFields.Get(index);
}

void TTransmissionClassTable::LoadFromXML(TxmlNode* node, ILKLoaderContext* context) {
  TMorvekObject::LoadFromXML(node, context);
  for (TxmlNode* el : ChildElements(ChildElement(node, "fields"), "field"))
    LoadChild(FFields, el, context);
}
