#include "editors/StationList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

LK_IMPLEMENT_EDITOR(TStationList, TMorvekEditor)

TStationList::TStationList(QWidget* owner) : TMorvekEditor(owner) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  // The tool panel is never placed: a list has nothing to roll back or
  // delete.
  FTopPanel = new QWidget(this);
  FTopPanel->setObjectName("TopPanel");
  auto* row = new QHBoxLayout(FTopPanel);
  row->setContentsMargins(0, 0, 0, 0);
  FAddButton = MorvekSymbolButton("+", "Add station", FTopPanel);
  FAddButton->setObjectName("AddButton");
  FAddButton->setToolTip("Add a new station");
  row->addWidget(FAddButton);
  connect(FAddButton, &QPushButton::clicked, this,
          [this] { MorvekGuarded(this, [this] { AddStation(); }); });

  FStationTable = LKCreateEditor<TMorvekStationTable>(this);
  FStationTable->setObjectName("StationTable");
  FFilter = new TLKListFilter(FStationTable->ListView(), "stations", FTopPanel);
  row->addWidget(FFilter, 1);
  column->addWidget(FTopPanel);
  column->addWidget(FStationTable, 1);
}

void TStationList::BeginEdit(TLKBaseEditable* obj) {
  TMorvekEditor::BeginEdit(obj);
  FStationTable->SetSession(GetMorvekSession());
  FStationTable->BeginEdit(nullptr);
}

void TStationList::RefreshEditor() {
  TMorvekEditor::RefreshEditor();
  FStationTable->RefreshEditor();
}

void TStationList::DisableEditor() {
  FStationTable->DisableEditor();
  TMorvekEditor::DisableEditor();
}

void TStationList::EnableEditor() {
  TMorvekEditor::EnableEditor();
  FStationTable->EnableEditor();
}

void TStationList::AddStation() {
  TMorvekSession* session = GetMorvekSession();
  // The session names itself as the sender: the list is no object of the
  // model.
  session->EditObject(session->NewStation(), nullptr);
}

// ---------------------------------------------------------------------------
// TTransmissionClassList

LK_IMPLEMENT_EDITOR(TTransmissionClassList, TMorvekEditor)

TTransmissionClassList::TTransmissionClassList(QWidget* owner) : TMorvekEditor(owner) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  FClassTable = LKCreateEditor<TMorvekTransmissionClassTable>(this);
  FClassTable->setObjectName("ClassTable");
  FFilter = new TLKListFilter(FClassTable->ListView(), "transmission classes", this);
  column->addWidget(FFilter);
  column->addWidget(FClassTable, 1);
}

void TTransmissionClassList::BeginEdit(TLKBaseEditable* obj) {
  TMorvekEditor::BeginEdit(obj);
  FClassTable->SetSession(GetMorvekSession());
  FClassTable->BeginEdit(nullptr);
}

void TTransmissionClassList::RefreshEditor() {
  TMorvekEditor::RefreshEditor();
  FClassTable->RefreshEditor();
}

void TTransmissionClassList::DisableEditor() {
  FClassTable->DisableEditor();
  TMorvekEditor::DisableEditor();
}

void TTransmissionClassList::EnableEditor() {
  TMorvekEditor::EnableEditor();
  FClassTable->EnableEditor();
}
