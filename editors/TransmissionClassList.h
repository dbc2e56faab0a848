// TransmissionClassList: the content of the "Transmission classes" tab:
// every transmission class of the session, with a search field.
#pragma once

#include "editors/MorvekListEditor.h"
#include "editors/MorvekTransmissionClassTable.h"
#include "framework/widgets/LKListFilter.h"

class TTransmissionClassList : public TMorvekListEditor {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  TMorvekTransmissionClassTable* ClassTable() const { return FClassTable; }
  TLKListFilter* Filter() const { return FFilter; }

protected:
  explicit TTransmissionClassList(QWidget* owner);

private:
  TMorvekTransmissionClassTable* FClassTable;
  TLKListFilter* FFilter;
};
