// MorvekBroadcastTable: the broadcasts of one station, one row each.
#pragma once

#include "editors/MorvekChildTable.h"

// How a station and its broadcasts reach each other.
struct TMorvekStationBroadcasts {
  using Owner = TStation;
  using Child = TBroadcast;
  static TStation* OwnerOf(const TBroadcast& b) { return b.Station(); }
  static int Count(const TStation& s) { return s.BroadcastCount(); }
  static TBroadcast* At(const TStation& s, int index) { return s.GetBroadcast(index); }
  static void Load(TStation& s) { s.LoadBroadcasts(); }
};

class TMorvekBroadcastTable : public TMorvekChildTable<TMorvekStationBroadcasts> {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  void CreateColumns() override;
  std::string FormatCellText(int32_t column, std::string text) override;

  TStation* OwnerStation() const { return OwnerObject(); }

  // The column of the broadcasts' ends (marked where one is before its
  // start).
  static constexpr int EndColumn = 3;

protected:
  explicit TMorvekBroadcastTable(QWidget* owner);
};
