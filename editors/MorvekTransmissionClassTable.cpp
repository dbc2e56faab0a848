#include "editors/MorvekTransmissionClassTable.h"

#include "editors/MorvekRowRollback.h"

LK_IMPLEMENT_EDITOR(TMorvekTransmissionClassTable, TMorvekRTTITable)

TMorvekTransmissionClassTable::TMorvekTransmissionClassTable(QWidget* owner)
    : TMorvekRTTITable(owner, TTransmissionClass::StaticClass()) {
  TMorvekRowRollback::Offer(this);
}

const TLKClass* TMorvekTransmissionClassTable::GetObjectClass() const {
  return TTransmissionClass::StaticClass();
}

void TMorvekTransmissionClassTable::CreateColumns() {
  SetColumns({{"ID", "ID"}, {"Display Name", "DisplayName"}});
}

void TMorvekTransmissionClassTable::Populate() {
  AddObjects(RequireMorvekSession()->TransmissionClasses().Items());
}
