// SchedulePage: the "Schedule" page of the station editor: the chart with
// its view controls and the list of problems under it, following the
// station's broadcasts through the session.
#pragma once

#include "editors/ScheduleChart.h"
#include "session/MorvekSession.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TMorvekBroadcastTable;

class TSchedulePage : public QWidget {
  Q_OBJECT
public:
  explicit TSchedulePage(QWidget* parent = nullptr);
  ~TSchedulePage() override;

  // Shows the station's broadcasts and follows them; a click on a bar
  // selects its row in table, a double click asks the session to edit it.
  void Bind(TMorvekSession* session, TStation* station, TMorvekBroadcastTable* table);
  void Unbind();
  // Reads the broadcasts again now (otherwise it happens once the current
  // event is done, after any change).
  void Rebuild();

  TScheduleChart* Chart() const { return FChart; }
  QComboBox* FoldBox() const { return FFoldBox; }
  QCheckBox* LogBox() const { return FLogBox; }
  QPushButton* FitButton() const { return FFitButton; }
  QListWidget* ProblemList() const { return FProblems; }
  QLabel* SummaryLabel() const { return FSummary; }

protected:
  void showEvent(QShowEvent*) override;

private:
  void Changed();
  TBroadcast* FindBroadcast(int32_t id) const;
  void SelectInTable(int32_t id);
  void Activate(int32_t id);
  void TableSelectionChanged();

  TMorvekSession* FSession = nullptr;
  TLKRef<TStation> FStation;
  TMorvekBroadcastTable* FTable = nullptr;
  TScheduleChart* FChart;
  QComboBox* FFoldBox;
  QCheckBox* FLogBox;
  QPushButton* FFitButton;
  QLabel* FSummary;
  QLabel* FProblemsCaption;
  QWidget* FProblemsBox;
  QListWidget* FProblems;
  bool FRebuildPending = false;
  bool FStale = false; // changed while hidden
  bool FSelecting = false;
  std::vector<TLKSubscription> FSubscriptions;
  QMetaObject::Connection FTableSelection;
};
