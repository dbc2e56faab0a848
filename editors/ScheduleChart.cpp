#include "editors/ScheduleChart.h"

#include "editors/ScheduleChartWatch.h"

#include <QApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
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
  setAccessibleName("Schedule chart");
  setAccessibleDescription("Broadcasts as bars: time across, frequency up");
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  FOtherView.T0 = 0;
  FOtherView.T1 = ScheduleDay;
}

TScheduleChart::~TScheduleChart() = default;

QColor TScheduleChart::DataColour() {
  return QColor(0x1f, 0x6f, 0xb4);
}
QColor TScheduleChart::ContinuousColour() {
  return QColor(0xe0, 0x82, 0x14);
}
QColor TScheduleChart::ProblemColour() {
  return QColor(0xd0, 0x1c, 0x1c);
}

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
  for (TScheduleView* v : {&FView, &FOtherView}) {
    const double t0 = v->T0, t1 = v->T1;
    v->LogFrequency = on;
    v->Fit(extent, v == &FView ? FFold
                               : (FFold == TScheduleFold::Day ? TScheduleFold::Timeline
                                                              : TScheduleFold::Day));
    v->T0 = t0;
    v->T1 = t1;
    v->Clamp();
  }
  ViewMoved();
}

void TScheduleChart::FitAll() {
  FView.Fit(ScheduleExtentOf(FBars, FFold), FFold);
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
  FFitted = true;
  ViewMoved();
}

void TScheduleChart::SetSelectedID(std::optional<int32_t> id) {
  if (id == FSelected) return;
  FSelected = id;
  update();
}

void TScheduleChart::ViewMoved() {
  FRectsValid = false;
  update();
  Q_EMIT ViewChanged();
}

double TScheduleChart::BarHeight() const {
  return std::max(4.0, std::round(QFontMetricsF(font()).height() * 0.5));
}

QRectF TScheduleChart::PlotRect(const QSize& size) const {
  const QFontMetricsF fm(font());
  const double line = fm.height();
  const double em = fm.horizontalAdvance('M');
  const double top = line * 2.2;               // the legend and "kHz"
  const double bottom = line * 3.1;            // tick labels and the axis title
  // The frequency labels decide the left margin: lay them out once for
  // the plot's height.
  TScheduleView v = FView;
  v.Top = top;
  v.Height = std::max(1.0, size.height() - top - bottom);
  double labels = fm.horizontalAdvance("00000");
  for (const TScheduleTick& t : ScheduleFrequencyTicks(v, line * 1.8))
    labels = std::max(labels, fm.horizontalAdvance(Q(t.Label)));
  const double left = labels + em;
  const double right = em * 2.5; // half a date label may stand past the last tick
  return QRectF(left, top, std::max(1.0, size.width() - left - right),
                std::max(1.0, size.height() - top - bottom));
}

void TScheduleChart::PlaceView(const QSize& size) {
  const QRectF plot = PlotRect(size);
  FView.Left = plot.left();
  FView.Top = plot.top();
  FView.Width = plot.width();
  FView.Height = plot.height();
}

void TScheduleChart::LayOut(const QSize& size) {
  if (FRectsValid && FRectsSize == size) return;
  PlaceView(size);
  LayOutScheduleBars(FBars, FView, BarHeight(), 2, FRects);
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
    const QRectF plot = PlotRect(size);
    view = FView;
    view.Left = plot.left();
    view.Top = plot.top();
    view.Width = plot.width();
    view.Height = plot.height();
    LayOutScheduleBars(FBars, view, BarHeight(), 2, own);
  }
  const QRectF plot(view.Left, view.Top, view.Width, view.Height);
  const QPalette pal = palette();
  const QColor text = pal.color(QPalette::WindowText);
  const QColor grid = pal.color(QPalette::Mid).lighter(130);
  p.setFont(font());
  const QFontMetricsF fm(font());
  const double line = fm.height();
  const double em = fm.horizontalAdvance('M');

  p.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), pal.color(QPalette::Window));
  p.fillRect(plot, pal.color(QPalette::Base));

  // Grid and tick labels.
  const QString widest = FFold == TScheduleFold::Day ? "00:00" : "0000-00-00";
  const auto timeTicks = ScheduleTimeTicks(view, FFold, fm.horizontalAdvance(widest) + em * 1.5);
  const auto hzTicks = ScheduleFrequencyTicks(view, line * 1.8);
  p.setPen(QPen(grid, 0));
  for (const TScheduleTick& t : timeTicks) {
    const double x = std::round(view.X(t.Value)) + 0.5;
    p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
  }
  for (const TScheduleTick& t : hzTicks) {
    const double y = std::round(view.Y(t.Value)) + 0.5;
    p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
  }
  p.setPen(text);
  double lastRight = -1e9;
  for (const TScheduleTick& t : timeTicks) {
    const QString label = Q(t.Label);
    const double w = fm.horizontalAdvance(label);
    const double x = std::clamp(view.X(t.Value) - w / 2, 0.0, size.width() - w);
    if (x < lastRight + em * 0.5) continue; // never on top of the one before
    // Low enough to clear the lowest frequency label.
    p.drawText(QPointF(x, plot.bottom() + fm.ascent() + line * 0.6), label);
    lastRight = x + w;
  }
  for (const TScheduleTick& t : hzTicks) {
    const QString label = Q(t.Label);
    const double w = fm.horizontalAdvance(label);
    const double y = std::clamp(view.Y(t.Value) + fm.ascent() / 2 - fm.descent() / 2,
                                plot.top() + fm.ascent() / 2, plot.bottom() + fm.ascent() / 2);
    p.drawText(QPointF(plot.left() - w - em * 0.4, y), label);
  }

  // The bars: one fill per colour, problems and the selection over them.
  p.save();
  p.setClipRect(plot);
  QVector<QRectF> data, continuous, marked, selected, openEnds;
  data.reserve(static_cast<qsizetype>(rects->size()));
  continuous.reserve(static_cast<qsizetype>(rects->size()));
  for (const TScheduleRect& r : *rects) {
    const TScheduleBar& bar = FBars[static_cast<size_t>(r.Bar)];
    const QRectF rect(r.X, r.Y, r.W, r.H);
    (bar.Data ? data : continuous).append(rect);
    if (bar.Marked) marked.append(rect);
    if (bar.OpenEnd && r.X + r.W >= plot.right()) openEnds.append(rect);
    if (FSelected && FBroadcasts[static_cast<size_t>(bar.Broadcast)].ID == *FSelected)
      selected.append(rect);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(ContinuousColour());
  p.drawRects(continuous);
  p.setBrush(DataColour());
  p.drawRects(data);
  if (!marked.isEmpty()) {
    // A red frame and a red tint (no pattern brush: SVG readers differ on
    // patterns).
    QColor tint = ProblemColour();
    tint.setAlpha(110);
    p.setPen(QPen(ProblemColour(), 2));
    p.setBrush(tint);
    for (QRectF& r : marked)
      r.adjust(-1, -1, 1, 1);
    p.drawRects(marked);
  }
  // An open end: an arrow head at the right edge, where the bar runs on.
  p.setRenderHint(QPainter::Antialiasing, true);
  for (const QRectF& r : openEnds) {
    const double h = r.height() + 4;
    QPainterPath head;
    head.moveTo(plot.right(), r.center().y());
    head.lineTo(plot.right() - h, r.center().y() - h / 2 - 1);
    head.lineTo(plot.right() - h, r.center().y() + h / 2 + 1);
    head.closeSubpath();
    p.fillPath(head, text);
  }
  p.setRenderHint(QPainter::Antialiasing, false);
  if (!selected.isEmpty()) {
    p.setPen(QPen(pal.color(QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    for (QRectF& r : selected)
      r.adjust(-2, -2, 2, 2);
    p.drawRects(selected);
  }
  p.restore();

  p.setPen(text);
  p.setBrush(Qt::NoBrush);
  p.drawRect(plot.adjusted(-0.5, -0.5, 0.5, 0.5));

  // Axis titles: kHz above the frequency labels, the time range under the
  // time labels.
  p.drawText(QPointF(std::max(0.0, plot.left() - fm.horizontalAdvance("kHz") - em * 0.4),
                     line * 0.4 + fm.ascent()),
             "kHz");
  QString timeTitle;
  if (FFold == TScheduleFold::Day) {
    timeTitle = "Time of day (UTC), every broadcast folded onto one day";
  } else {
    timeTitle = QString("UTC, %1 to %2")
                    .arg(Q(MorvekFormatUnixTime(static_cast<int64_t>(std::floor(view.T0)))),
                         Q(MorvekFormatUnixTime(static_cast<int64_t>(std::ceil(view.T1)))));
  }
  p.drawText(QPointF(plot.left(), plot.bottom() + line * 1.8 + fm.ascent()),
             fm.elidedText(timeTitle, Qt::ElideRight, plot.width()));

  // The legend, in the top margin.
  double x = plot.left() + em;
  const double swatchY = line * 0.4;
  auto swatch = [&](const QColor& fill, bool problem, const QString& caption) {
    const QRectF box(x, swatchY + line * 0.2, em * 1.4, line * 0.6);
    if (x + box.width() + em * 0.4 + fm.horizontalAdvance(caption) > size.width()) return;
    p.fillRect(box, fill);
    if (problem) {
      QColor tint = ProblemColour();
      tint.setAlpha(110);
      p.setPen(QPen(ProblemColour(), 2));
      p.setBrush(tint);
      p.drawRect(box);
      p.setBrush(Qt::NoBrush);
    }
    p.setPen(text);
    p.drawText(QPointF(box.right() + em * 0.4, swatchY + fm.ascent()), caption);
    x = box.right() + em * 0.4 + fm.horizontalAdvance(caption) + em * 1.5;
  };
  swatch(DataColour(), false, "Data");
  swatch(ContinuousColour(), false, "Continuous");
  swatch(pal.color(QPalette::Base), true, "Problem");
  if (FFold == TScheduleFold::Timeline) {
    const QString caption = QString::fromUtf8("\u25B6 no end");
    if (x + fm.horizontalAdvance(caption) <= size.width())
      p.drawText(QPointF(x, swatchY + fm.ascent()), caption);
  }

  QString empty;
  if (FBroadcasts.empty())
    empty = "No broadcasts to show.";
  else if (FBars.empty())
    empty = "None of the broadcasts has a frequency.";
  if (!empty.isEmpty()) {
    p.setPen(pal.color(QPalette::PlaceholderText));
    p.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, empty);
  }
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
    svg.setTitle("Schedule");
    svg.setDescription("Broadcasts by time (UTC) and frequency (kHz)");
    QPainter p;
    if (!p.begin(&svg)) {
      error = QString("Could not write '%1'.").arg(fileName);
      return false;
    }
    Paint(p, size);
    p.end();
    if (QFileInfo(fileName).size() <= 0) {
      error = QString("Could not write '%1'.").arg(fileName);
      return false;
    }
    return true;
  }
  const qreal ratio = std::max<qreal>(1, devicePixelRatioF());
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  {
    QPainter p(&image);
    Paint(p, size);
  }
  QImageWriter writer(fileName, "png");
  if (!writer.write(image)) {
    error = QString("Could not write '%1': %2").arg(fileName, writer.errorString());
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
                         "Wheel: zoom time. Shift+wheel, or the wheel over the kHz labels: zoom "
                         "frequency.\nDrag: move. Home: show all.\nClick a bar: select its row. "
                         "Double click: open the broadcast.",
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
  if (!FPress || !(e->buttons() & Qt::LeftButton)) return;
  if (!FDragged &&
      (e->position() - *FPress).manhattanLength() < QApplication::startDragDistance())
    return;
  if (!FDragged) setCursor(Qt::ClosedHandCursor);
  FDragged = true;
  PlaceView(size());
  const QPointF d = e->position() - FLast;
  FLast = e->position();
  FView.Pan(d.x(), d.y());
  ViewMoved();
}

void TScheduleChart::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !FPress) return QWidget::mouseReleaseEvent(e);
  FPress.reset();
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
  SetSelectedID(id);
  Q_EMIT BroadcastClicked(id);
}

void TScheduleChart::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(e);
  const int i = BroadcastAt(e->position());
  if (i >= 0) Q_EMIT BroadcastActivated(FBroadcasts[static_cast<size_t>(i)].ID);
}

void TScheduleChart::wheelEvent(QWheelEvent* e) {
  const QPoint delta = e->angleDelta();
  const int notches = delta.y() != 0 ? delta.y() : delta.x(); // Shift may turn it sideways
  if (notches == 0) return;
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
    return;
  default:
    return QWidget::keyPressEvent(e);
  }
  ViewMoved();
}
