#include "editors/MorvekTransmissionTable.h"

#include "editors/MorvekRowDeletion.h"
#include "editors/MorvekRowRollback.h"
#include "editors/MorvekUnixTime.h"

#include "framework/LKNumberText.h"

#include <climits>
#include <cstdint>
#include <utility>

#include <QCoreApplication>

LK_IMPLEMENT_EDITOR(TMorvekTransmissionTable, TMorvekRTTITable)

TMorvekTransmissionTable::TMorvekTransmissionTable(QWidget* owner) : TMorvekChildTable(owner) {
  TMorvekRowDeletion::Offer(this);
  TMorvekRowRollback::Offer(this);
}

void TMorvekTransmissionTable::CreateColumns() {
  // The captions are translated where the columns are made.
  SetColumns("TMorvekTransmissionTable",
             {{QT_TRANSLATE_NOOP("TMorvekTransmissionTable", "ID"), "ID"},
              //: the column of the transmission's class
              {QT_TRANSLATE_NOOP("TMorvekTransmissionTable", "Class"), "ClassID"},
              {QT_TRANSLATE_NOOP("TMorvekTransmissionTable", "Callsign"), "SimpleCallsign"},
              //: the column of the call sign's foreign rendering, abbreviated
              {QT_TRANSLATE_NOOP("TMorvekTransmissionTable", "F.Callsign"), "ForeignCallsign"},
              // untranslated: the property name
              {QT_TRANSLATE_NOOP("TMorvekTransmissionTable", "Timestamp"), "Timestamp"},
              // untranslated: the property name
              {QT_TRANSLATE_NOOP("TMorvekTransmissionTable", "RecordingURL"), "RecordingURL"},
              // untranslated: the property name
              {QT_TRANSLATE_NOOP("TMorvekTransmissionTable", "Remarks"), "Remarks"}});
}

std::string TMorvekTransmissionTable::FormatCellText(int32_t column, std::string text) {
  if (column == 4) return MorvekTimeCellText(std::move(text), false);
  if (column == 1) return ClassCellText(std::move(text));
  return text;
}

std::string TMorvekTransmissionTable::ClassCellText(std::string id) const {
  // The class's name, which the cell then sorts and filters by; the id of
  // a class the session does not hold stays.
  auto* session = dynamic_cast<TMorvekSession*>(Session());
  int64_t value = 0;
  if (!session || !LKTryParseInt64(id, value) || value < INT32_MIN || value > INT32_MAX) return id;
  const TTransmissionClass* cls = session->TransmissionClasses().Find(static_cast<int32_t>(value));
  return cls ? cls->ToString() : id;
}
