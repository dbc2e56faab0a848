#include "model/TransmissionClass.h"

#include <algorithm>

namespace {

// Loads a child element into the owning list. A child the list already holds
// under the element's id is read again in place, so a class fetched again
// does not list its tables (or a table its fields) twice, and groups that
// refer to a table keep a valid reference. Any other element makes a new
// child; one whose load fails is freed, so the list only holds complete
// children.
template <class T>
void LoadChild(TLKOwnedList<T>& list, TxmlNode* element, ILKLoaderContext* context) {
  if (TxmlNode* idNode = ChildElement(element, "ID")) {
    int64_t id = 0;
    if (LKTryParseInt64(idNode->GetContent(), id) && id > 0)
      for (T* held : list.Items())
        if (held->ID() == id) {
          held->LoadFromXML(element, context);
          return;
        }
  }
  auto child = LKMake<T>();
  child->LoadFromXML(element, context);
  list.Append(std::move(child));
}

} // namespace

const TLKEnumTypeInfo* TypeInfoOfFieldKind() {
  static const TLKEnumTypeInfo info{
      "TFieldKind", fkCodeword, fkOther, {"fkCodeword", "fkNumber", "fkText", "fkOther"}};
  return &info;
}

// ---------------------------------------------------------------------------
// TTransmissionClass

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

// ---------------------------------------------------------------------------
// TTransmissionClassTable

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

// ---------------------------------------------------------------------------
// TTransmissionClassTableField

const TLKClass* TTransmissionClassTableField::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TTransmissionClassTableField>("TTransmissionClassTableField",
                                                    TMorvekObject::StaticClass())
          .Integer("Number", &TTransmissionClassTableField::Number,
                   LKInt32Setter(&TTransmissionClassTableField::SetNumber))
          .String("Name", &TTransmissionClassTableField::Name,
                  &TTransmissionClassTableField::SetName)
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
  FKind = static_cast<TFieldKind>(-1);
  if (TxmlNode* kind = ChildElement(node, "Kind")) {
    const std::string name = "fk" + kind->GetContent();
    const auto& names = TypeInfoOfFieldKind()->Names;
    for (size_t i = 0; i < names.size(); ++i)
      if (LKSameText(names[i], name)) FKind = static_cast<TFieldKind>(i);
  }
}
