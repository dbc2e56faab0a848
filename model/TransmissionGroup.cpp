/*
 * Holds a group's items and fills them from XML according to a table. Loading asks the context for
 * the table by name, builds one item per field and then deals the item elements out in document
 * order. The table is borrowed, while the items are owned.
 */
#include "model/TransmissionGroup.h"

const TLKClass* TTransmissionGroup::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TTransmissionGroup>("TTransmissionGroup", TMorvekObject::StaticClass())
          .Integer("ClassTableID", &TTransmissionGroup::ClassTableID,
                   LKInt32Setter(&TTransmissionGroup::SetClassTableID))
          .Object("ClassTable", &TTransmissionClassTable::StaticClass,
                  &TTransmissionGroup::ClassTable, &TTransmissionGroup::SetClassTable)
          .Build();
  return cls;
}

TTransmissionGroup::~TTransmissionGroup() {
  FClassTable = nullptr;
  FItems.FreeAll();
}

void TTransmissionGroup::ForgetTable() {
  // FClassTableID stays, so the group still records which table it had.
  FClassTable = nullptr;
  for (TTransmissionItem* item : FItems.Items())
    item->SetField(nullptr);
}

void TTransmissionGroup::SetClassTable(TTransmissionClassTable* table) {
  // A call with the present table must not reach RebuildItems, which would discard the values
  // already held.
  if (!table || table == FClassTable) return;
  FClassTable = table;
  FClassTableID = table->ID();
  RebuildItems();
}

void TTransmissionGroup::RebuildItems() {
  FItems.FreeAll();
  if (!FClassTable) return;
  for (int i = 0; i < FClassTable->FieldCount(); ++i) {
    auto item = LKMake<TTransmissionItem>();
    item->SetField(FClassTable->GetField(i));
    FItems.Append(std::move(item));
  }
}

TTransmissionItem* TTransmissionGroup::GetItem(int index) const {
  return FItems.Get(index);
}

void TTransmissionGroup::LoadFromXML(TxmlNode* node, ILKLoaderContext* context) {
  // Tested before the base reader runs, so an unsuitable context is reported before the group
  // changes.
  auto* tables = dynamic_cast<IMorvekTransmissionContext*>(context);
  if (!tables) RaiseNeedsToFinalize("IMorvekTransmissionContext");
  TMorvekObject::LoadFromXML(node, context);
  SetClassTable(tables->FindTable(node->GetAttribute("name")));
  // Needed because SetClassTable does nothing for an unchanged table; without it a second load
  // would keep old values.
  RebuildItems();
  size_t fieldIndex = 0;
  // Elements A, B with a language and C give: A fills item 0, B becomes the foreign value of item
  // 0, C fills item 1.
  TTransmissionItem* current = nullptr;
  for (TxmlNode* el : ChildElements(node, "item")) {
    const std::string lang = el->GetAttribute("lang");
    // A plain item, and the first item whatever its attributes, fills the
    // next field; an item with a language renders the current one.
    if (lang.empty() || !current) {
      // With two fields, a third plain element meets index 2 and is an error; too few elements
      // leave the last items empty.
      if (fieldIndex >= static_cast<size_t>(FItems.Count()))
        LKListIndexError(static_cast<long long>(fieldIndex));
      current = FItems.Get(static_cast<int>(fieldIndex++));
      current->Value().SetSimpleValue(el->GetContent());
    } else {
      current->Value().SetForeignLang(lang);
      current->Value().SetForeignValue(el->GetContent());
    }
  }
}
