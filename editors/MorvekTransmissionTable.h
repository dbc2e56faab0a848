// MorvekTransmissionTable: the transmissions of one broadcast, one row each.
#pragma once

#include "editors/MorvekChildTable.h"

// How a broadcast and its transmissions reach each other.
struct TMorvekBroadcastTransmissions {
  using Owner = TBroadcast;
  using Child = TTransmission;
  static TBroadcast* OwnerOf(const TTransmission& t) { return t.Broadcast(); }
  static int Count(const TBroadcast& b) { return b.TransmissionCount(); }
  static TTransmission* At(const TBroadcast& b, int index) { return b.GetTransmission(index); }
  static void Load(TBroadcast& b) { b.LoadTransmissions(); }
};

class TMorvekTransmissionTable : public TMorvekChildTable<TMorvekBroadcastTransmissions> {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  void CreateColumns() override;
  std::string FormatCellText(int32_t column, std::string text) override;

  TBroadcast* OwnerBroadcast() const { return OwnerObject(); }
  // The text of the class column: the name of the transmission class with
  // that id.
  std::string ClassCellText(std::string id) const;

protected:
  explicit TMorvekTransmissionTable(QWidget* owner);
};
