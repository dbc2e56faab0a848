#include "editors/StationList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

LK_IMPLEMENT_EDITOR(TStationList, TMorvekEditor)

TStationList::TStationList(QWidget* owner) : TMorvekListEditor(owner) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  // The tool panel is never placed: a list has nothing to roll back or
  // delete.
  FTopPanel = new QWidget(this);
  FTopPanel->setObjectName("TopPanel");
  auto* row = new QHBoxLayout(FTopPanel);
  row->setContentsMargins(0, 0, 0, 0);
  FAddButton = MorvekSymbolButton("+", tr("Add station"), FTopPanel);
  FAddButton->setObjectName("AddButton");
  FAddButton->setToolTip(tr("Add a new station"));
  row->addWidget(FAddButton);
  connect(FAddButton, &QPushButton::clicked, this,
          [this] { MorvekGuarded(this, [this] { AddStation(); }); });

  FStationTable = LKCreateEditor<TMorvekStationTable>(this);
  FStationTable->setObjectName("StationTable");
  SetListTable(FStationTable);
  FFilter = new TLKListFilter(
      FStationTable->ListView(), tr("stations"),
      [](int total) { return tr("%1 of %2 station(s)", nullptr, total); }, FTopPanel);
  row->addWidget(FFilter, 1);
  column->addWidget(FTopPanel);
  column->addWidget(FStationTable, 1);
}

// Leaves the table alone: creating the station and opening it both go through the session.
void TStationList::AddStation() {
  TMorvekSession* session = GetMorvekSession();
  // The session names itself as the sender: the list is no object of the
  // model.
  session->EditObject(session->NewStation(), nullptr);
}
