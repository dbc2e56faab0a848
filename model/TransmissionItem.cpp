/*
 * Exports an item by letting its value write itself under the name item, and registers that value
 * as a property that is not stored.
 */
#include "model/TransmissionItem.h"

const TLKClass* TTransmissionItem::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TTransmissionItem>("TTransmissionItem", TMorvekObject::StaticClass())
          .Other("Value", PropKind::Class)  // untranslated: a property or element name
          .Stored(false)
          .Build();
  return cls;
}

void TTransmissionItem::ExportToXML(TxmlNode* node) {
  FValue.WriteToXML(node, "item");
}
