/*
 * Sets up the broadcast list of a station: its columns, the row actions offered on it and the
 * texts of its cells. FormatCellText picks its case by column number, so the order in
 * CreateColumns, the cases there and EndColumn must change together.
 */
#include "editors/MorvekBroadcastTable.h"

#include "editors/MorvekBroadcastEndDelegate.h"
#include "editors/MorvekRowDeletion.h"
#include "editors/MorvekRowRollback.h"
#include "editors/MorvekUnixTime.h"

#include <utility>

#include <QCoreApplication>

LK_IMPLEMENT_EDITOR(TMorvekBroadcastTable, TMorvekRTTITable)

TMorvekBroadcastTable::TMorvekBroadcastTable(QWidget* owner) : TMorvekChildTable(owner) {
  TMorvekRowDeletion::Offer(this);
  TMorvekRowRollback::Offer(this);
  // The view does not take ownership of a column delegate; the list passed as its parent destroys
  // it.
  ListView()->setItemDelegateForColumn(EndColumn, new TMorvekBroadcastEndDelegate(ListView()));
}

void TMorvekBroadcastTable::CreateColumns() {
  // The captions are translated where the columns are made.
  SetColumns("TMorvekBroadcastTable",
             {{QT_TRANSLATE_NOOP("TMorvekBroadcastTable", "ID"), "ID"},
              //: the column that shows the broadcast's type (data or continuous)
              {QT_TRANSLATE_NOOP("TMorvekBroadcastTable", "Type"), "BroadcastType"},
              {QT_TRANSLATE_NOOP("TMorvekBroadcastTable", "Start"), "BroadcastStart"},
              {QT_TRANSLATE_NOOP("TMorvekBroadcastTable", "End"), "BroadcastEnd"}});
}

std::string TMorvekBroadcastTable::FormatCellText(int32_t column, std::string text) {
  switch (column) {
  case 1: {
    // The cell holds the identifier ("btContinous"); people read its caption.
    const TLKEnumTypeInfo* type = TypeInfoOfBroadcastType();
    // Names[i] belongs to the value Low + i: with Low 0, the second name has the value 1.
    for (size_t i = 0; i < type->Names.size(); ++i)
      if (type->Names[i] == text) return GetEnumValueCaption(type, type->Low + int64_t(i));
    // An unknown identifier loses its two-letter prefix: "btContinous" becomes "Continous".
    return text.size() > 2 ? text.substr(2) : std::string();
  }
  case 2:
    return MorvekTimeCellText(std::move(text), false);
  case EndColumn:
    return MorvekTimeCellText(std::move(text), true);
  default:
    return text;
  }
}
