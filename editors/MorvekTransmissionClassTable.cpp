#include "editors/MorvekTransmissionClassTable.h"

LK_IMPLEMENT_EDITOR(TMorvekTransmissionClassTable, TMorvekRTTITable)

TMorvekTransmissionClassTable::TMorvekTransmissionClassTable(QWidget* owner)
    : TMorvekRTTITable(owner, TTransmissionClass::StaticClass()) {}

const TLKClass* TMorvekTransmissionClassTable::GetObjectClass() const {
  return TTransmissionClass::StaticClass();
}

void TMorvekTransmissionClassTable::CreateColumns() {
  SetColumns({{"ID", "ID"}, {"Display Name", "DisplayName"}});
}

void TMorvekTransmissionClassTable::Populate() {
  AddObjects(RequireMorvekSession()->TransmissionClasses().Items());
}
