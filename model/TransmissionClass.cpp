#include "model/TransmissionClass.h"

#include "model/LoadChild.h"

const TLKClass* TTransmissionClass::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TTransmissionClass>("TTransmissionClass", TMorvekObject::StaticClass())
          .DisplayName("transmission class")
          .XMLNodeName("transmission-class")
          .String("DisplayName", &TTransmissionClass::DisplayName,
                  &TTransmissionClass::SetDisplayName)
          .Build();
  return cls;
}

TTransmissionClassTable* TTransmissionClass::GetTable(int index) const {
  return FTables.Get(index);
}

bool TTransmissionClass::HasTable(const TTransmissionClassTable* table) const {
  return table && FTables.IndexOf(table) >= 0;
}

void TTransmissionClass::Delete() {
  if (FUsers > 0)
    throw ELKError(LKFormat(
        "The transmission class %s cannot be deleted while %d loaded transmissions use it.",
        ToString(), FUsers));
  TMorvekObject::Delete();
}

void TTransmissionClass::LoadFromXML(TxmlNode* node, ILKLoaderContext* context) {
  TMorvekObject::LoadFromXML(node, context);
  for (TxmlNode* el : ChildElements(ChildElement(node, "tables"), "table"))
    LoadChild(FTables, el, context);
}
