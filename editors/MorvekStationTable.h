// MorvekStationTable: every station of the session, one row each.
#pragma once

#include "editors/MorvekRTTITable.h"

class TMorvekStationTable : public TMorvekRTTITable {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  const TLKClass* GetObjectClass() const override;
  void CreateColumns() override;
  void Populate() override;

protected:
  explicit TMorvekStationTable(QWidget* owner);
};
