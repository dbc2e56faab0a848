// TransmissionItem: the value of one field in a transmission's group.
#pragma once

#include "model/MorvekObject.h"

class TTransmissionClassTableField;

class TTransmissionItem : public TMorvekObject {
  LK_DECLARE_CLASS()
public:
  TExtendedString& Value() { return FValue; }
  const TExtendedString& Value() const { return FValue; }
  TTransmissionClassTableField* Field() const { return FField; }
  void SetField(TTransmissionClassTableField* field) { FField = field; }

  // Items are read by their group.
  void LoadFromXML(TxmlNode*, ILKLoaderContext*) override {}
  void ExportToXML(TxmlNode* node) override;

protected:
  ~TTransmissionItem() override = default;

private:
  TExtendedString FValue;
  TTransmissionClassTableField* FField = nullptr; // not owned
};
