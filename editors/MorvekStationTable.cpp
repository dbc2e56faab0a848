#include "editors/MorvekStationTable.h"

#include "editors/MorvekRowDeletion.h"
#include "editors/MorvekRowRollback.h"

LK_IMPLEMENT_EDITOR(TMorvekStationTable, TMorvekRTTITable)

TMorvekStationTable::TMorvekStationTable(QWidget* owner)
    : TMorvekRTTITable(owner, TStation::StaticClass()) {
  TMorvekRowDeletion::Offer(this);
  TMorvekRowRollback::Offer(this);
}

const TLKClass* TMorvekStationTable::GetObjectClass() const {
  return TStation::StaticClass();
}

void TMorvekStationTable::CreateColumns() {
  SetColumns({{"ID", "ID"},
              {"EnigmaID", "EnigmaIdentifier"},
              {"MorvekID", "MorvekIdentifier"},
              {"Nickname", "Nickname"},
              {"Description", "Description"}});
}

void TMorvekStationTable::Populate() {
  AddObjects(RequireMorvekSession()->Stations().Items());
}
