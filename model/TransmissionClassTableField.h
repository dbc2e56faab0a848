// TransmissionClassTableField: one field of a table, its number, name, kind
// and length.
#pragma once

#include "framework/LKPropertyGrid.h"
#include "model/MorvekObject.h"

#include <cstdint>
#include <string>

// -1 is representable: a Kind text that names no value.
enum TFieldKind : int32_t { fkCodeword = 0, fkNumber = 1, fkText = 2, fkOther = 3 };
const TLKEnumTypeInfo* TypeInfoOfFieldKind();

class TTransmissionClassTableField : public TMorvekObject {
  LK_DECLARE_CLASS()
public:
  int32_t Number() const { return FNumber; }
  void SetNumber(int32_t v) { FNumber = v; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& v) { FName = v; }
  TFieldKind Kind() const { return FKind; }
  void SetKind(TFieldKind v) { FKind = v; }
  int32_t MaxLength() const { return FMaxLength; }
  void SetMaxLength(int32_t v) { FMaxLength = v; }

  void LoadFromXML(TxmlNode* node, ILKLoaderContext* context) override;

protected:
  ~TTransmissionClassTableField() override = default;

private:
  int32_t FNumber = 0;
  std::string FName;
  TFieldKind FKind = fkCodeword;
  int32_t FMaxLength = 0;
};
