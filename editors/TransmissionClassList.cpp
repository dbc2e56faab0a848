/*
 * Stacks a search field over a table of transmission classes; the table is created first because
 * the filter is bound to its list view, though the layout then places the filter on top.
 */
#include "editors/TransmissionClassList.h"

#include <QVBoxLayout>

LK_IMPLEMENT_EDITOR(TTransmissionClassList, TMorvekEditor)

TTransmissionClassList::TTransmissionClassList(QWidget* owner) : TMorvekListEditor(owner) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  FClassTable = LKCreateEditor<TMorvekTransmissionClassTable>(this);
  FClassTable->setObjectName("ClassTable");
  SetListTable(FClassTable);
  FFilter = new TLKListFilter(
      FClassTable->ListView(), tr("transmission classes"),
      [](int total) { return tr("%1 of %2 transmission class(es)", nullptr, total); }, this);
  column->addWidget(FFilter);
  column->addWidget(FClassTable, 1);
}

