/*
 * Finds a visible chart among root's descendants, passing over one behind another tab, and creates
 * the shared watch on first use.
 */
#include "editors/ScheduleChartWatch.h"

#include "editors/ScheduleChart.h"

TScheduleChartWatch* TScheduleChartWatch::Instance() {
  static auto* watch = new TScheduleChartWatch();
  return watch;
}

TScheduleChart* TScheduleChartWatch::ShowingIn(QWidget* root) {
  if (!root) return nullptr;
  for (TScheduleChart* chart : root->findChildren<TScheduleChart*>())
    if (chart->isVisible()) return chart;
  return nullptr;
}
