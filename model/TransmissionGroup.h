// TransmissionGroup: one group of a transmission's contents, its items laid
// out by a table of the transmission's class.
#pragma once

#include "model/MorvekObject.h"
#include "model/TransmissionClass.h"
#include "model/TransmissionItem.h"

#include <cstdint>

class TTransmission;

class TTransmissionGroup : public TMorvekObject {
  LK_DECLARE_CLASS()
public:
  TTransmissionGroup() = default;

  int32_t ClassTableID() const { return FClassTableID; }
  void SetClassTableID(int32_t v) { FClassTableID = v; }
  TTransmissionClassTable* ClassTable() const { return FClassTable; }
  // A given, different table is stored, its id copied and the items rebuilt.
  void SetClassTable(TTransmissionClassTable* table);
  // One empty item per field of the table, in field order.
  void RebuildItems();

  int ItemCount() const { return FItems.Count(); }
  TTransmissionItem* GetItem(int index) const;

  // The context must be a transmission (IMorvekTransmissionContext).
  void LoadFromXML(TxmlNode* node, ILKLoaderContext* context) override;

protected:
  ~TTransmissionGroup() override;

private:
  friend class TTransmission;
  // The table's class is going: the table and its fields are forgotten,
  // the items keep their values.
  void ForgetTable();

  int32_t FClassTableID = 0;
  // Not owned: the table belongs to the transmission's class, which outlives
  // every transmission that uses it (see TTransmission::SetClassRef).
  TTransmissionClassTable* FClassTable = nullptr;
  TLKOwnedList<TTransmissionItem> FItems;
};
