// TransmissionClass: the formats of messages. A class has tables, each the
// layout of one kind of group; a table lists its fields in order.
#pragma once

#include "framework/LKPropertyGrid.h"
#include "model/MorvekObject.h"

#include <cstdint>
#include <string>
#include <vector>

class TTransmissionClassTableField;

// -1 is representable: a Kind text that names no value.
enum TFieldKind : int32_t { fkCodeword = 0, fkNumber = 1, fkText = 2, fkOther = 3 };
const TLKEnumTypeInfo* TypeInfoOfFieldKind();

class TTransmissionClass : public TMorvekObject {
  LK_DECLARE_CLASS()
public:
  TTransmissionClass() = default;

  const std::string& DisplayName() const { return FDisplayName; }
  void SetDisplayName(const std::string& v) { FDisplayName = v; }

  std::string ToString() const override { return FDisplayName; }

  int TableCount() const { return FTables.Count(); }
  TTransmissionClassTable* GetTable(int index) const;
  // Whether that very table object belongs to the class.
  bool HasTable(const TTransmissionClassTable* table) const;
  // The loaded transmissions that use the class.
  int UserCount() const { return FUsers; }

  // Reads the element's tables into those held (by id), appending new ones.
  void LoadFromXML(TxmlNode* node, ILKLoaderContext* context) override;
  // Refused while loaded transmissions use the class: their groups and
  // items refer to its tables and fields.
  void Delete() override;

protected:
  ~TTransmissionClass() override = default;

private:
  friend class TTransmission;
  std::string FDisplayName;
  TLKOwnedList<TTransmissionClassTable> FTables;
  int FUsers = 0;
};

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
  TTransmissionClassTableField* GetField(int index) const;

  void LoadFromXML(TxmlNode* node, ILKLoaderContext* context) override;

protected:
  ~TTransmissionClassTable() override = default;

private:
  std::string FTableName;
  std::string FDisplayName;
  std::string FXMLGroupClass;
  TLKOwnedList<TTransmissionClassTableField> FFields;
};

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
