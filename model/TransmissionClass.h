// TransmissionClass: the format of a kind of message. A class has tables,
// each the layout of one kind of group; a table lists its fields in order.
// Gives the table and field classes too (included below).
#pragma once

#include "model/MorvekObject.h"

#include <string>

class TTransmissionClassTable;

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

// The class's list of tables needs only their declaration; the tables are
// given to every includer of this header.
#include "model/TransmissionClassTable.h"
