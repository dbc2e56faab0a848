#include "editors/ScheduleChartPainter.h"

#include "editors/ScheduleChartColours.h"
#include "model/MorvekObject.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// A frequency tick in kHz in the locale's digits and grouping, with as many
// decimals as the tick's own label has ("4625.5": one).
QString KHzLabel(const TScheduleTick& tick) {
  const size_t dot = tick.Label.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(tick.Label.size() - dot - 1);
  return QLocale().toString(std::round(tick.Value) / 1000.0, 'f', decimals);
}

// Spacing of ticks, in lines of text: the wish, and the least at which
// labels still stand apart (taken when the wish leaves fewer than three).
constexpr double HzTickLines = 1.8;
constexpr double HzLabelLines = 1.15;

} // namespace

TScheduleChartPainter::TScheduleChartPainter(const QFont& font, const QPalette& palette)
    : FFont(font), FPalette(palette) {}

QColor TScheduleChartPainter::DataColour() const {
  return TScheduleChartColours::Data(FPalette);
}
QColor TScheduleChartPainter::ContinuousColour() const {
  return TScheduleChartColours::Continuous(FPalette);
}
QColor TScheduleChartPainter::ProblemColour() const {
  return TScheduleChartColours::Problem(FPalette);
}

double TScheduleChartPainter::MinBarWidth() const {
  return std::max(4.0, std::round(QFontMetricsF(FFont).height() * 0.35));
}

std::vector<TScheduleTick> TScheduleChartPainter::TimeTicks(const TScheduleView& view,
                                                            TScheduleFold fold) const {
  const QFontMetricsF fm(FFont);
  const double em = fm.horizontalAdvance('M');
  const double widest = fm.horizontalAdvance(fold == TScheduleFold::Day ? "00:00" : "0000-00-00");
  return ScheduleTimeTicks(view, fold, widest + em * 1.5, widest + em * 0.6);
}

std::vector<TScheduleTick> TScheduleChartPainter::FrequencyTicks(const TScheduleView& view) const {
  const double line = QFontMetricsF(FFont).height();
  return ScheduleFrequencyTicks(view, line * HzTickLines, line * HzLabelLines);
}

QSizeF TScheduleChartPainter::FitMargin() const {
  const QFontMetricsF fm(FFont);
  return {MinBarWidth() + fm.horizontalAdvance('M') * 0.5, (BarHeight() + fm.height()) / 2 + 2};
}

double TScheduleChartPainter::BarHeight() const {
  return std::max(4.0, std::round(QFontMetricsF(FFont).height() * 0.5));
}

QRectF TScheduleChartPainter::PlotRect(const TScheduleView& view, const QSize& size) const {
  const QFontMetricsF fm(FFont);
  const double line = fm.height();
  const double em = fm.horizontalAdvance('M');
  const double top = line * 2.2;               // the legend and "kHz"
  const double bottom = line * 3.1;            // tick labels and the axis title
  // The frequency labels decide the left margin: lay them out once for
  // the plot's height.
  TScheduleView v = view;
  v.Top = top;
  v.Height = std::max(1.0, size.height() - top - bottom);
  double labels = fm.horizontalAdvance(QLocale().toString(10000));
  for (const TScheduleTick& t : FrequencyTicks(v))
    labels = std::max(labels, fm.horizontalAdvance(KHzLabel(t)));
  const double left = labels + em;
  const double right = em * 2.5; // half a date label may stand past the last tick
  return QRectF(left, top, std::max(1.0, size.width() - left - right),
                std::max(1.0, size.height() - top - bottom));
}

void TScheduleChartPainter::Paint(QPainter& p, const QSize& size, const TScene& scene,
                                  const TScheduleView& view,
                                  const std::vector<TScheduleRect>& rects) const {
  const QRectF plot(view.Left, view.Top, view.Width, view.Height);
  const QPalette& pal = FPalette;
  const QColor text = TScheduleChartColours::Text(pal);
  // Marks drawn over the plot (the open ends' arrows) stand out from its
  // background.
  const QColor onBase = TScheduleChartColours::Readable({text}, pal.color(QPalette::Base));
  const QColor problem = ProblemColour();
  const QColor grid = pal.color(QPalette::Mid).lighter(130);
  p.setFont(FFont);
  const QFontMetricsF fm(FFont);
  const double line = fm.height();
  const double em = fm.horizontalAdvance('M');

  p.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), pal.color(QPalette::Window));
  p.fillRect(plot, pal.color(QPalette::Base));

  // Grid and tick labels.
  const auto timeTicks = TimeTicks(view, scene.Fold);
  const auto hzTicks = FrequencyTicks(view);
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
    const QString label = KHzLabel(t);
    const double w = fm.horizontalAdvance(label);
    const double y = std::clamp(view.Y(t.Value) + fm.ascent() / 2 - fm.descent() / 2,
                                plot.top() + fm.ascent() / 2, plot.bottom() + fm.ascent() / 2);
    p.drawText(QPointF(plot.left() - w - em * 0.4, y), label);
  }

  // The bars: one fill per colour, problems and the selection over them.
  p.save();
  p.setClipRect(plot);
  QVector<QRectF> data, continuous, marked, selected, openEnds;
  data.reserve(static_cast<qsizetype>(rects.size()));
  continuous.reserve(static_cast<qsizetype>(rects.size()));
  for (const TScheduleRect& r : rects) {
    const TScheduleBar& bar = scene.Bars[static_cast<size_t>(r.Bar)];
    const QRectF rect(r.X, r.Y, r.W, r.H);
    (bar.Data ? data : continuous).append(rect);
    if (bar.Marked) marked.append(rect);
    if (bar.OpenEnd && r.X + r.W >= plot.right()) openEnds.append(rect);
    if (scene.Selected && scene.Broadcasts[static_cast<size_t>(bar.Broadcast)].ID == *scene.Selected)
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
    QColor tint = problem;
    tint.setAlpha(110);
    p.setPen(QPen(problem, 2));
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
    p.fillPath(head, onBase);
  }
  p.setRenderHint(QPainter::Antialiasing, false);
  if (!selected.isEmpty()) {
    p.setPen(QPen(TScheduleChartColours::Selection(pal), 2));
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
  //: the unit of the frequency axis
  const QString kHz = tr("kHz");
  p.drawText(QPointF(std::max(0.0, plot.left() - fm.horizontalAdvance(kHz) - em * 0.4),
                     line * 0.4 + fm.ascent()),
             kHz);
  QString timeTitle;
  if (scene.Fold == TScheduleFold::Day) {
    timeTitle = tr("Time of day (UTC), every broadcast folded onto one day");
  } else {
    timeTitle = tr("UTC, %1 to %2")
                    .arg(Q(MorvekFormatUnixTime(static_cast<int64_t>(std::floor(view.T0)))),
                         Q(MorvekFormatUnixTime(static_cast<int64_t>(std::ceil(view.T1)))));
  }
  p.drawText(QPointF(plot.left(), plot.bottom() + line * 1.8 + fm.ascent()),
             fm.elidedText(timeTitle, Qt::ElideRight, plot.width()));

  // The legend, in the top margin.
  double x = plot.left() + em;
  const double swatchY = line * 0.4;
  auto swatch = [&](const QColor& fill, bool marked, const QString& caption) {
    const QRectF box(x, swatchY + line * 0.2, em * 1.4, line * 0.6);
    if (x + box.width() + em * 0.4 + fm.horizontalAdvance(caption) > size.width()) return;
    p.fillRect(box, fill);
    if (marked) {
      QColor tint = problem;
      tint.setAlpha(110);
      p.setPen(QPen(problem, 2));
      p.setBrush(tint);
      p.drawRect(box);
      p.setBrush(Qt::NoBrush);
    }
    p.setPen(text);
    p.drawText(QPointF(box.right() + em * 0.4, swatchY + fm.ascent()), caption);
    x = box.right() + em * 0.4 + fm.horizontalAdvance(caption) + em * 1.5;
  };
  //: a broadcast type, as in the legend of the chart
  swatch(DataColour(), false, tr("Data"));
  //: a broadcast type, as in the legend of the chart
  swatch(ContinuousColour(), false, tr("Continuous"));
  //: the legend's mark of a broadcast whose data has a problem
  swatch(pal.color(QPalette::Base), true, tr("Problem"));
  if (scene.Fold == TScheduleFold::Timeline) {
    //: %1 is the arrow that marks a broadcast without an end
    const QString caption = tr("%1 no end").arg(QString::fromUtf8("\u25B6"));
    if (x + fm.horizontalAdvance(caption) <= size.width())
      p.drawText(QPointF(x, swatchY + fm.ascent()), caption);
  }

  QString empty;
  if (scene.Broadcasts.empty())
    empty = tr("No broadcasts to show.");
  else if (scene.Bars.empty())
    empty = tr("None of the broadcasts has a frequency.");
  if (!empty.isEmpty()) {
    p.setPen(TScheduleChartColours::Placeholder(pal));
    p.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, empty);
  }
}
