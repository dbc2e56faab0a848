// MorvekTransmissionClassTable: every transmission class of the session,
// one row each.
#pragma once

#include "editors/MorvekRTTITable.h"

class TMorvekTransmissionClassTable : public TMorvekRTTITable {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  const TLKClass* GetObjectClass() const override;
  void CreateColumns() override;
  void Populate() override;

protected:
  explicit TMorvekTransmissionClassTable(QWidget* owner);
};
