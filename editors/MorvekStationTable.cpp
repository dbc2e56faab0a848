/*
 * Supplies what the generic object table needs to list stations: the class of its rows, the
 * columns, and the session's stations as rows. The constructor also hands the table to the
 * deletion and rollback helpers.
 */
#include "editors/MorvekStationTable.h"

#include "editors/MorvekRowDeletion.h"
#include "editors/MorvekRowRollback.h"

#include <QCoreApplication>

LK_IMPLEMENT_EDITOR(TMorvekStationTable, TMorvekRTTITable)

TMorvekStationTable::TMorvekStationTable(QWidget* owner)
    : TMorvekRTTITable(owner, TStation::StaticClass()) {
  TMorvekRowDeletion::Offer(this);
  TMorvekRowRollback::Offer(this);
}

const TLKClass* TMorvekStationTable::GetObjectClass() const {
  return TStation::StaticClass();
}

// Pairs a caption with the property the column reads, so "EnigmaID" shows EnigmaIdentifier.
// QT_TRANSLATE_NOOP marks a caption for translation but returns it unchanged.
void TMorvekStationTable::CreateColumns() {
  // The captions are translated where the columns are made.
  SetColumns("TMorvekStationTable",
             {{QT_TRANSLATE_NOOP("TMorvekStationTable", "ID"), "ID"},
              {QT_TRANSLATE_NOOP("TMorvekStationTable", "EnigmaID"), "EnigmaIdentifier"},
              {QT_TRANSLATE_NOOP("TMorvekStationTable", "MorvekID"), "MorvekIdentifier"},
              // untranslated: the property name
              {QT_TRANSLATE_NOOP("TMorvekStationTable", "Nickname"), "Nickname"},
              // untranslated: the property name
              {QT_TRANSLATE_NOOP("TMorvekStationTable", "Description"), "Description"}});
}

void TMorvekStationTable::Populate() {
  AddObjects(RequireMorvekSession()->Stations().Items());
}
