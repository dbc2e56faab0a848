/*
 * Registers a kind of message, loads its tables from XML into a list it owns and blocks deletion
 * while its user count is above zero. Loading runs the base reader first, then hands each table
 * element to LoadChild with the list.
 */
#include "model/TransmissionClass.h"

#include "framework/LKTranslate.h"

#include "model/LoadChild.h"

const TLKClass* TTransmissionClass::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TTransmissionClass>("TTransmissionClass", TMorvekObject::StaticClass())
          .DisplayName("transmission class")  // untranslated: a name for diagnostics and keys
          .XMLNodeName("transmission-class")
          .String("DisplayName", &TTransmissionClass::DisplayName,
                  &TTransmissionClass::SetDisplayName)
          .Build();
  return cls;
}

TTransmissionClassTable* TTransmissionClass::GetTable(int index) const {
  return FTables.Get(index);
}

// Compares pointers, so a different table object with equal contents gives false, as does null.
bool TTransmissionClass::HasTable(const TTransmissionClassTable* table) const {
  return table && FTables.IndexOf(table) >= 0;
}

void TTransmissionClass::Delete() {
  // Tested before the base Delete, so a refused call leaves the object as it was. With two users
  // it throws.
  if (FUsers > 0)
    throw ELKError(LKArgs(LKTranslate("TTransmissionClass",
                                      "The transmission class %1 cannot be deleted while %n loaded "
                                      "transmissions use it.",
                                      nullptr, FUsers),
                          {ToString()}));
  TMorvekObject::Delete();
}

void TTransmissionClass::LoadFromXML(TxmlNode* node, ILKLoaderContext* context) {
  TMorvekObject::LoadFromXML(node, context);
  for (TxmlNode* el : ChildElements(ChildElement(node, "tables"), "table"))
    LoadChild(FTables, el, context);
}
