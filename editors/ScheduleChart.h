// ScheduleChart: a station's schedule as a picture. TScheduleChart draws
// the broadcasts as bars, time (UTC) across and frequency (kHz) up, or
// folded onto one UTC day; it zooms, pans, tells what is under the pointer
// and exports itself as PNG or SVG. How a picture of it is drawn is
// TScheduleChartPainter's.
#pragma once

#include "editors/ScheduleChartPainter.h"
#include "session/MorvekSession.h"
#include "schedule/MorvekSchedule.h"

#include <QColor>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

class TScheduleChart : public QWidget {
  Q_OBJECT
public:
  explicit TScheduleChart(QWidget* parent = nullptr);
  ~TScheduleChart() override;

  // Shows these broadcasts. The view stays where it is, except the first
  // time there is something to show: then it shows all.
  void SetBroadcasts(std::vector<TScheduleBroadcast> broadcasts);
  const std::vector<TScheduleBroadcast>& Broadcasts() const { return FBroadcasts; }
  const std::vector<TScheduleBar>& Bars() const { return FBars; }

  TScheduleFold Fold() const { return FFold; }
  // Each fold keeps its own view.
  void SetFold(TScheduleFold fold);
  bool LogFrequency() const { return FView.LogFrequency; }
  void SetLogFrequency(bool on);
  // Shows every bar.
  void FitAll();
  void ZoomTime(double factor); // around the middle
  const TScheduleView& View() const { return FView; }
  // Sets time and frequency ranges (kept within their limits).
  void SetView(double t0, double t1, double f0, double f1);

  // The broadcast drawn as selected, by id; none for no selection.
  std::optional<int32_t> SelectedID() const { return FSelected; }
  void SetSelectedID(std::optional<int32_t> id);

  // The plot area within a picture of this size.
  QRectF PlotRect(const QSize& size) const;
  // The bars as laid out in the widget now.
  const std::vector<TScheduleRect>& Rects();
  // The index in Broadcasts() of the broadcast under pos, or -1.
  int BroadcastAt(const QPointF& pos);
  // Where the middle of a bar of broadcast id on its frequency index lies
  // in the widget; none when it is not in view.
  std::optional<QPointF> BarCentre(int32_t id, int frequency = 0);

  // Draws the chart into a picture of size (the widget's paint, and export).
  void Paint(QPainter& painter, const QSize& size);
  // Writes the chart as PNG, or as SVG when the name ends in ".svg";
  // false with the reason in error when it could not be written.
  bool Export(const QString& fileName, QString& error);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

Q_SIGNALS:
  void BroadcastClicked(int32_t id);
  void BroadcastActivated(int32_t id);
  // Clicked where there is no bar.
  void EmptyClicked();
  void ViewChanged();

protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

private:
  // Lays the view out for a picture of size; true when it changed.
  void PlaceView(const QSize& size);
  void LayOut(const QSize& size);
  void ViewMoved();
  // Draws in the widget's font and colours as they are now.
  TScheduleChartPainter Painter() const;

  std::vector<TScheduleBroadcast> FBroadcasts;
  std::vector<TScheduleBar> FBars;
  TScheduleFold FFold = TScheduleFold::Timeline;
  TScheduleView FView;
  TScheduleView FOtherView; // of the other fold
  bool FFitted = false, FOtherFitted = false;
  std::optional<int32_t> FSelected;
  std::vector<TScheduleRect> FRects;
  bool FRectsValid = false;
  QSize FRectsSize;
  std::optional<QPointF> FPress;
  QPointF FLast;
  bool FDragged = false;
};
