/*
 * Registers the properties of a table's field and reads the field from XML. A kind arrives as
 * text, gets the prefix fk and is looked up in the enumeration's names, where its position is the
 * value.
 */
#include "model/TransmissionClassTableField.h"

const TLKEnumTypeInfo* TypeInfoOfFieldKind() {
  // The names must stand in value order, from fkCodeword at 0 to fkOther at 3, because LoadFromXML
  // casts a position straight to the enumeration.
  static const TLKEnumTypeInfo info{
      "TFieldKind", fkCodeword, fkOther, {"fkCodeword", "fkNumber", "fkText", "fkOther"}};
  return &info;
}

const TLKClass* TTransmissionClassTableField::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TTransmissionClassTableField>("TTransmissionClassTableField",
                                                    TMorvekObject::StaticClass())
          // untranslated: a property or element name
          .Integer("Number", &TTransmissionClassTableField::Number,
                   LKInt32Setter(&TTransmissionClassTableField::SetNumber))
          // untranslated: a property or element name
          .String("Name", &TTransmissionClassTableField::Name,
                  &TTransmissionClassTableField::SetName)
          // untranslated: a property or element name
          .Enumeration("Kind", TypeInfoOfFieldKind()->Names, &TTransmissionClassTableField::Kind,
                       &TTransmissionClassTableField::SetKind)
          .Stored(false)
          .Integer("MaxLength", &TTransmissionClassTableField::MaxLength,
                   LKInt32Setter(&TTransmissionClassTableField::SetMaxLength))
          .Build();
  return cls;
}

void TTransmissionClassTableField::LoadFromXML(TxmlNode* node, ILKLoaderContext* context) {
  TMorvekObject::LoadFromXML(node, context);
  // Set after the base reader, so this lookup alone decides the kind: a missing element or an
  // unknown text leaves -1.
  FKind = static_cast<TFieldKind>(-1);
  if (TxmlNode* kind = ChildElement(node, "Kind")) {  // untranslated: a property or element name
    // The text Number becomes fkNumber, found at index 1.
    const std::string name = "fk" + kind->GetContent();
    const auto& names = TypeInfoOfFieldKind()->Names;
    for (size_t i = 0; i < names.size(); ++i)
      if (LKSameText(names[i], name)) FKind = static_cast<TFieldKind>(i);
  }
}
