/*
 * Lists the session's transmission classes in the generic object table, by ID and display name;
 * unlike the station table, its constructor offers neither deletion nor rollback.
 */
#include "editors/MorvekTransmissionClassTable.h"

#include <QCoreApplication>

LK_IMPLEMENT_EDITOR(TMorvekTransmissionClassTable, TMorvekRTTITable)

TMorvekTransmissionClassTable::TMorvekTransmissionClassTable(QWidget* owner)
    : TMorvekRTTITable(owner, TTransmissionClass::StaticClass()) {}

const TLKClass* TMorvekTransmissionClassTable::GetObjectClass() const {
  return TTransmissionClass::StaticClass();
}

// The second string is a property name and must stay as it is when a caption is reworded.
void TMorvekTransmissionClassTable::CreateColumns() {
  // The captions are translated where the columns are made.
  SetColumns("TMorvekTransmissionClassTable",
             {{QT_TRANSLATE_NOOP("TMorvekTransmissionClassTable", "ID"), "ID"},
              {QT_TRANSLATE_NOOP("TMorvekTransmissionClassTable", "Display Name"), "DisplayName"}});
}

void TMorvekTransmissionClassTable::Populate() {
  AddObjects(RequireMorvekSession()->TransmissionClasses().Items());
}
