/*
 * Turns a list of broadcasts into an interactive chart. ScheduleBars makes bars from the
 * broadcasts for the current fold, and LayOut places them through FView as rectangles, which
 * painting and hit testing share. A rectangle holds an index into FBars and a bar an index into
 * FBroadcasts, so the three must be renewed together. Changes of the view end in ViewMoved, which
 * drops the cached rectangles, repaints and signals. Code that works in pixels calls PlaceView
 * first, so that FView knows the current plot area.
 */
#include "editors/ScheduleChart.h"

#include "editors/ScheduleChartPainter.h"
#include "editors/ScheduleChartWatch.h"

#include <QApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgGenerator>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Zoom per wheel notch or key press.
constexpr double ZoomStep = 1.25;

} // namespace

// ---------------------------------------------------------------------------
// TScheduleChart

TScheduleChart::TScheduleChart(QWidget* parent) : QWidget(parent) {
  setObjectName("ScheduleChart");
  setAccessibleName(tr("Schedule chart"));
  setAccessibleDescription(tr("Broadcasts as bars: time across, frequency up"));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // Qt then skips erasing the background, so painting has to cover the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The chart starts on the timeline, so the other view is the folded one, spanning a single day.
  FOtherView.T0 = 0;
  FOtherView.T1 = ScheduleDay;
}

TScheduleChart::~TScheduleChart() = default;

QSize TScheduleChart::sizeHint() const {
  const QFontMetrics fm(font());
  return {fm.horizontalAdvance('M') * 60, fm.height() * 20};
}

QSize TScheduleChart::minimumSizeHint() const {
  const QFontMetrics fm(font());
  return {fm.horizontalAdvance('M') * 24, fm.height() * 8};
}

void TScheduleChart::SetBroadcasts(std::vector<TScheduleBroadcast> broadcasts) {
  FBroadcasts = std::move(broadcasts);
  FBars = ScheduleBars(FBroadcasts, FFold);
  // An empty list leaves FFitted false, so the fit waits for the first list that yields bars.
  // Later lists keep the view, and therefore send no ViewChanged.
  if (!FFitted && !FBars.empty()) {
    FitAll();
    return;
  }
  FRectsValid = false;
  update();
}

void TScheduleChart::SetFold(TScheduleFold fold) {
  if (fold == FFold) return;
  FFold = fold;
  // View and fitted flag are swapped as a pair, so going back to a fold finds its zoom again. A
  // fold not yet fitted gets its first fit below, once the bars are rebuilt for it.
  std::swap(FView, FOtherView);
  std::swap(FFitted, FOtherFitted);
  FBars = ScheduleBars(FBroadcasts, FFold);
  if (!FFitted)
    FitAll();
  else
    ViewMoved();
}

void TScheduleChart::SetLogFrequency(bool on) {
  if (on == FView.LogFrequency) return;
  // Frequencies fit again on the new scale; times stay.
  const TScheduleExtent extent = ScheduleExtentOf(FBars, FFold);
  PlaceView(size());
  const QSizeF margin = Painter().FitMargin();
  // Both folds share the scale, so both views are refitted. The extent comes from the current
  // fold's bars, but Fit's times are thrown away by restoring t0 and t1, which leaves its
  // frequency range.
  for (TScheduleView* v : {&FView, &FOtherView}) {
    const double t0 = v->T0, t1 = v->T1;
    v->LogFrequency = on;
    // PlaceView updates FView alone; the hidden view needs the plot height as well before Fit can
    // turn the pixel margin into frequencies.
    v->Height = FView.Height;
    v->Fit(extent,
           v == &FView ? FFold
                       : (FFold == TScheduleFold::Day ? TScheduleFold::Timeline
                                                      : TScheduleFold::Day),
           margin.width(), margin.height());
    v->T0 = t0;
    v->T1 = t1;
    v->Clamp();
  }
  ViewMoved();
}

void TScheduleChart::FitAll() {
  PlaceView(size());
  const QSizeF margin = Painter().FitMargin();
  FView.Fit(ScheduleExtentOf(FBars, FFold), FFold, margin.width(), margin.height());
  FFitted = !FBars.empty();
  ViewMoved();
}

void TScheduleChart::ZoomTime(double factor) {
  PlaceView(size());
  FView.ZoomTime(factor, FView.Left + FView.Width / 2);
  ViewMoved();
}

void TScheduleChart::SetView(double t0, double t1, double f0, double f1) {
  FView.T0 = t0;
  FView.T1 = t1;
  FView.F0 = f0;
  FView.F1 = f1;
  FView.Clamp();
  // A range set by the caller counts as fitted, so the next SetBroadcasts does not replace it.
  FFitted = true;
  ViewMoved();
}

void TScheduleChart::SetSelectedID(std::optional<int32_t> id) {
  if (id == FSelected) return;
  // Selection does not move bars, so the cached rectangles stay valid.
  FSelected = id;
  update();
}

void TScheduleChart::ViewMoved() {
  FRectsValid = false;
  update();
  Q_EMIT ViewChanged();
}

QRectF TScheduleChart::PlotRect(const QSize& size) const {
  return Painter().PlotRect(FView, size);
}

TScheduleChartPainter TScheduleChart::Painter() const {
  return TScheduleChartPainter(font(), palette());
}

// Sets the pixel area only; the time and frequency ranges are untouched.
void TScheduleChart::PlaceView(const QSize& size) {
  const QRectF plot = PlotRect(size);
  FView.Left = plot.left();
  FView.Top = plot.top();
  FView.Width = plot.width();
  FView.Height = plot.height();
}

void TScheduleChart::LayOut(const QSize& size) {
  // The cache notices a new size by itself, but not new bars or a moved view: whoever changes
  // those must clear FRectsValid.
  if (FRectsValid && FRectsSize == size) return;
  PlaceView(size);
  LayOutScheduleBars(FBars, FView, Painter().BarHeight(), Painter().MinBarWidth(), FRects);
  FRectsValid = true;
  FRectsSize = size;
}

const std::vector<TScheduleRect>& TScheduleChart::Rects() {
  LayOut(size());
  return FRects;
}

int TScheduleChart::BroadcastAt(const QPointF& pos) {
  LayOut(size());
  const int bar = ScheduleHitTest(FRects, pos.x(), pos.y(), 3);
  return bar < 0 ? -1 : FBars[static_cast<size_t>(bar)].Broadcast;
}

std::optional<QPointF> TScheduleChart::BarCentre(int32_t id, int frequency) {
  LayOut(size());
  for (const TScheduleRect& r : FRects) {
    const TScheduleBar& bar = FBars[static_cast<size_t>(r.Bar)];
    if (FBroadcasts[static_cast<size_t>(bar.Broadcast)].ID == id && bar.Frequency == frequency) {
      // The visible part's middle.
      const double x0 = std::max(r.X, FView.Left);
      // With the plot from 60 to 560, a bar at X -50 and 200 wide is cut to 60..150, giving a
      // centre of 105. The height is not cut.
      const double x1 = std::min(r.X + r.W, FView.Left + FView.Width);
      return QPointF((x0 + x1) / 2, r.Y + r.H / 2);
    }
  }
  return std::nullopt;
}

void TScheduleChart::Paint(QPainter& p, const QSize& size) {
  // The widget's own size uses (and keeps) its layout; another size (an
  // export) is laid out apart, leaving the widget's as it is.
  TScheduleView view;
  std::vector<TScheduleRect> own;
  const std::vector<TScheduleRect>* rects = &own;
  if (size == this->size()) {
    LayOut(size);
    view = FView;
    rects = &FRects;
  } else {
    // Works on a copy of the view and a local list, so an export at another size does not disturb
    // what the mouse is tested against.
    const QRectF plot = PlotRect(size);
    view = FView;
    view.Left = plot.left();
    view.Top = plot.top();
    view.Width = plot.width();
    view.Height = plot.height();
    LayOutScheduleBars(FBars, view, Painter().BarHeight(), Painter().MinBarWidth(), own);
  }
  Painter().Paint(p, size, {FBroadcasts, FBars, FFold, FSelected}, view, *rects);
}

bool TScheduleChart::Export(const QString& fileName, QString& error) {
  // The picture as shown; a chart too small or never shown comes out at a
  // usual size.
  const QSize size =
      width() >= 300 && height() >= 200 && isVisible() ? this->size() : QSize(1200, 700);
  if (fileName.endsWith(".svg", Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setFileName(fileName);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(logicalDpiY()); // text as large as on the screen
    // The picture's own title and description, which viewers show.
    svg.setTitle(tr("Schedule"));
    svg.setDescription(tr("Broadcasts by time (UTC) and frequency (kHz)"));
    QPainter p;
    if (!p.begin(&svg)) {
      error = tr("Could not write '%1'.").arg(fileName);
      return false;
    }
    Paint(p, size);
    p.end();
    // begin() succeeding does not prove the picture reached the disk, so the finished file is
    // checked for content after end().
    if (QFileInfo(fileName).size() <= 0) {
      error = tr("Could not write '%1'.").arg(fileName);
      return false;
    }
    return true;
  }
  const qreal ratio = std::max<qreal>(1, devicePixelRatioF());
  // At a ratio of 2, a 1200 by 700 chart gets 2400 by 1400 pixels, while Paint still works in 1200
  // by 700 units.
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  {
    // The inner block ends the painter before the image is written.
    QPainter p(&image);
    Paint(p, size);
  }
  QImageWriter writer(fileName, "png");
  if (!writer.write(image)) {
    error = tr("Could not write '%1': %2").arg(fileName, writer.errorString());
    return false;
  }
  return true;
}

bool TScheduleChart::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const int i = BroadcastAt(help->pos());
    if (i >= 0)
      QToolTip::showText(help->globalPos(),
                         Q(ScheduleDescription(FBroadcasts[static_cast<size_t>(i)])), this);
    else // how to work the chart, wherever there is no bar
      QToolTip::showText(help->globalPos(),
                         tr("Wheel: zoom time. Shift+wheel, or the wheel over the kHz labels: "
                            "zoom frequency.\nDrag: move. Home: show all.\nClick a bar: select "
                            "its row. Double click: open the broadcast."),
                         this);
    return true;
  }
  return QWidget::event(e);
}

void TScheduleChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Paint(p, size());
}

void TScheduleChart::resizeEvent(QResizeEvent*) {
  FRectsValid = false;
}

void TScheduleChart::showEvent(QShowEvent*) {
  Q_EMIT TScheduleChartWatch::Instance()->ShowingChanged();
}

void TScheduleChart::hideEvent(QHideEvent*) {
  Q_EMIT TScheduleChartWatch::Instance()->ShowingChanged();
}

void TScheduleChart::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  FPress = e->position();
  FLast = e->position();
  FDragged = false;
}

void TScheduleChart::mouseMoveEvent(QMouseEvent* e) {
  // FPress is set only between a left press and its release, so plain hovering, which mouse
  // tracking reports, stops here.
  if (!FPress || !(e->buttons() & Qt::LeftButton)) return;
  if (!FDragged &&
      (e->position() - *FPress).manhattanLength() < QApplication::startDragDistance())
    return;
  if (!FDragged) setCursor(Qt::ClosedHandCursor);
  FDragged = true;
  PlaceView(size());
  const QPointF d = e->position() - FLast;
  // FLast stays at the press point until the drag threshold is passed, so the first pan covers the
  // whole distance and the chart does not lag behind the pointer.
  FLast = e->position();
  FView.Pan(d.x(), d.y());
  ViewMoved();
}

void TScheduleChart::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !FPress) return QWidget::mouseReleaseEvent(e);
  FPress.reset();
  // A drag ends without a click, so moving the chart changes no selection.
  if (FDragged) {
    unsetCursor();
    FDragged = false;
    return;
  }
  const int i = BroadcastAt(e->position());
  if (i < 0) {
    Q_EMIT EmptyClicked();
    return;
  }
  const int32_t id = FBroadcasts[static_cast<size_t>(i)].ID;
  // Selected before the signal, so a receiver already reads the new SelectedID.
  SetSelectedID(id);
  Q_EMIT BroadcastClicked(id);
}

// Qt sends this in place of the second press. FPress stays empty, so the release that follows
// gives no second BroadcastClicked.
void TScheduleChart::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(e);
  const int i = BroadcastAt(e->position());
  if (i >= 0) Q_EMIT BroadcastActivated(FBroadcasts[static_cast<size_t>(i)].ID);
}

void TScheduleChart::wheelEvent(QWheelEvent* e) {
  const QPoint delta = e->angleDelta();
  const int notches = delta.y() != 0 ? delta.y() : delta.x(); // Shift may turn it sideways
  if (notches == 0) return;
  // One wheel notch is 120: 120 gives 1.25, 240 gives 1.5625 and -120 gives 0.8. Smaller steps of
  // fine wheels scale in proportion.
  const double factor = std::pow(ZoomStep, notches / 120.0);
  PlaceView(size());
  const QPointF pos = e->position();
  // Shift, or the wheel over the frequency labels, zooms frequency.
  if ((e->modifiers() & Qt::ShiftModifier) || pos.x() < FView.Left)
    FView.ZoomFrequency(factor, pos.y());
  else
    FView.ZoomTime(factor, pos.x());
  FFitted = true;
  ViewMoved();
  e->accept();
}

void TScheduleChart::keyPressEvent(QKeyEvent* e) {
  PlaceView(size());
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  switch (e->key()) {
  case Qt::Key_Plus:
  case Qt::Key_Equal:
    FView.ZoomTime(ZoomStep, FView.Left + FView.Width / 2);
    break;
  case Qt::Key_Minus:
    FView.ZoomTime(1 / ZoomStep, FView.Left + FView.Width / 2);
    break;
  case Qt::Key_Left:
    // Same sign as dragging right: the bars move right and earlier times come into view.
    FView.Pan(FView.Width / 10, 0);
    break;
  case Qt::Key_Right:
    FView.Pan(-FView.Width / 10, 0);
    break;
  case Qt::Key_Up:
    if (shift)
      FView.ZoomFrequency(ZoomStep, FView.Top + FView.Height / 2);
    else
      FView.Pan(0, FView.Height / 10);
    break;
  case Qt::Key_Down:
    if (shift)
      FView.ZoomFrequency(1 / ZoomStep, FView.Top + FView.Height / 2);
    else
      FView.Pan(0, -FView.Height / 10);
    break;
  case Qt::Key_Home:
  case Qt::Key_0:
    FitAll();
    // FitAll has already called ViewMoved; going on would signal ViewChanged twice.
    return;
  default:
    // Unhandled keys go to the base class and leave the view alone, so ViewMoved is skipped.
    return QWidget::keyPressEvent(e);
  }
  ViewMoved();
}
