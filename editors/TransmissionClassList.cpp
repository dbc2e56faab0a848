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
  FFilter = new TLKListFilter(FClassTable->ListView(), "transmission classes", this);
  column->addWidget(FFilter);
  column->addWidget(FClassTable, 1);
}

