// ScheduleChartPainter: how a schedule chart looks: its margins, the height
// of its bars, its colours, and the drawing of one picture of it (on the
// screen or for an export). It keeps nothing between pictures: the chart
// widget holds what is shown and where.
#pragma once

#include "schedule/MorvekSchedule.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QPalette>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

class TScheduleChartPainter {
  Q_DECLARE_TR_FUNCTIONS(TScheduleChartPainter)

public:
  // What a picture shows.
  struct TScene {
    const std::vector<TScheduleBroadcast>& Broadcasts;
    const std::vector<TScheduleBar>& Bars;
    TScheduleFold Fold;
    std::optional<int32_t> Selected; // the broadcast drawn as selected, by id
  };

  // Draws in the widget's font and colours.
  TScheduleChartPainter(const QFont& font, const QPalette& palette);

  // The plot area within a picture of this size (the frequency labels of
  // view decide the left margin).
  QRectF PlotRect(const TScheduleView& view, const QSize& size) const;
  double BarHeight() const;
  // The least width of a bar: a broadcast of minutes in a view of years
  // stays one to see and to click.
  double MinBarWidth() const;
  // The room "show all" leaves between the outermost bars and the plot's
  // edges, in pixels across and up: a bar of the least width, and the
  // half of a bar and of a label, so that no bar hides on an edge.
  QSizeF FitMargin() const;
  // Draws the scene into a picture of size: view placed in it, and the bars
  // laid out there as rects.
  void Paint(QPainter& painter, const QSize& size, const TScene& scene, const TScheduleView& view,
             const std::vector<TScheduleRect>& rects) const;

  // The ticks drawn along each axis of view (placed in a picture): as far
  // apart as reads easily, closer when that would leave fewer than three.
  std::vector<TScheduleTick> TimeTicks(const TScheduleView& view, TScheduleFold fold) const;
  std::vector<TScheduleTick> FrequencyTicks(const TScheduleView& view) const;

  // Colours of the bars, readable on the palette's Base
  // (TScheduleChartColours).
  QColor DataColour() const;
  QColor ContinuousColour() const;
  QColor ProblemColour() const;

private:
  QFont FFont;
  QPalette FPalette;
};
