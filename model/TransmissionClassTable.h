// TransmissionClassTable: the layout of one kind of group, its fields in
// order.
#pragma once

#include "model/MorvekObject.h"
#include "model/TransmissionClassTableField.h"

#include <string>

// The order of the fields decides the order of a group's items: TTransmissionGroup makes one item
// per field, so field 0 lays out item 0.
class TTransmissionClassTable : public TMorvekObject {
  LK_DECLARE_CLASS()
public:
  TTransmissionClassTable() = default;

  const std::string& TableName() const { return FTableName; }
  void SetTableName(const std::string& v) { FTableName = v; }
  const std::string& DisplayName() const { return FDisplayName; }
  void SetDisplayName(const std::string& v) { FDisplayName = v; }
  const std::string& XMLGroupClass() const { return FXMLGroupClass; }
  void SetXMLGroupClass(const std::string& v) { FXMLGroupClass = v; }
  bool InUse() const { return false; }

  std::string ToString() const override { return FDisplayName; }

  int FieldCount() const { return FFields.Count(); }
  // The table keeps ownership; items store this pointer without owning it.
  TTransmissionClassTableField* GetField(int index) const;

  void LoadFromXML(TxmlNode* node, ILKLoaderContext* context) override;

protected:
  // Protected, so outside code can neither delete a table directly nor put one on the stack.
  ~TTransmissionClassTable() override = default;

private:
  std::string FTableName;
  std::string FDisplayName;
  std::string FXMLGroupClass;
  // A pointer from GetField must not be used after its field has left this list.
  TLKOwnedList<TTransmissionClassTableField> FFields;
};
