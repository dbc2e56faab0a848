// ScheduleChartWatch: tells whether a schedule chart is showing.
#pragma once

#include <QObject>

class QWidget;
class TScheduleChart;

// Tells the window when a schedule chart is shown or hidden (File › Export
// chart… is enabled while one is showing).
class TScheduleChartWatch : public QObject {
  Q_OBJECT
public:
  static TScheduleChartWatch* Instance();
  // The chart showing within root, if any.
  static TScheduleChart* ShowingIn(QWidget* root);
Q_SIGNALS:
  void ShowingChanged();
};
