#include "editors/MorvekTransmissionTable.h"

#include "editors/MorvekRowDeletion.h"
#include "editors/MorvekRowRollback.h"
#include "editors/MorvekUnixTime.h"

#include <utility>

LK_IMPLEMENT_EDITOR(TMorvekTransmissionTable, TMorvekRTTITable)

TMorvekTransmissionTable::TMorvekTransmissionTable(QWidget* owner) : TMorvekChildTable(owner) {
  TMorvekRowDeletion::Offer(this);
  TMorvekRowRollback::Offer(this);
}

void TMorvekTransmissionTable::CreateColumns() {
  SetColumns({{"ID", "ID"},
              {"ClassID", "ClassID"},
              {"Callsign", "SimpleCallsign"},
              {"F.Callsign", "ForeignCallsign"},
              {"Timestamp", "Timestamp"},
              {"RecordingURL", "RecordingURL"},
              {"Remarks", "Remarks"}});
}

std::string TMorvekTransmissionTable::FormatCellText(int32_t column, std::string text) {
  return column == 4 ? MorvekTimeCellText(std::move(text), false) : text;
}
