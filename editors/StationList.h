// StationList: the content of the "Stations" tab: every station of the
// session in a table, with a button that creates a new one.
#pragma once

#include "editors/MorvekListEditor.h"
#include "editors/MorvekStationTable.h"
#include "framework/widgets/LKListFilter.h"

class TStationList : public TMorvekListEditor {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  // Creates a station and asks the session to have it edited.
  void AddStation();

  TMorvekStationTable* StationTable() const { return FStationTable; }
  TLKListFilter* Filter() const { return FFilter; }
  QPushButton* AddButton() const { return FAddButton; }

protected:
  explicit TStationList(QWidget* owner);

private:
  QWidget* FTopPanel;
  QPushButton* FAddButton;
  TMorvekStationTable* FStationTable;
  TLKListFilter* FFilter;
};
