/*
 * Broadcast data flows one way here: copied out of the model, split into bars, measured for its
 * extent, fitted into a view, laid out as pixel rectangles. The way back from a pointer position
 * runs over indices: a rectangle names its bar, and the bar names its broadcast and frequency, so
 * these lists must come from the same pass. The view is the one piece of lasting state, and
 * fitting, zooming and panning all finish in Clamp. That call keeps the time and frequency spans
 * above zero, which the conversions, the layout and the tick functions rely on when they divide by
 * them.
 */
#include "schedule/MorvekSchedule.h"

#include "framework/LKTranslate.h"
#include "model/Station.h"
#include "transaction/MorvekValidation.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// C++ division rounds towards zero, which would put times before 1970 on the wrong day. Here -1 /
// 86400 gives -1, not 0, and FloorMod then gives 86399, the last second of the day before.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
int64_t FloorMod(int64_t a, int64_t b) {
  return a - FloorDiv(a, b) * b;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and
// back.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, so a leap day falls at the end of its year and shifts no later
  // month.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // The fraction yields the days before each month counted from March: 0 for March, 31 for April,
  // 61 for May.
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years, and 719468 moves day 0 from 0000-03-01 to
  // 1970-01-01. For 1970-01-01 the sum before it is 4 * 146097 + 135080 = 719468, so the result is
  // 0.
  return era * 146097 + doe - 719468;
}
void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on the final day of an
  // era alone: for doe 146096 the sum is 145999, giving year 399, where 146000 would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverse of the month formula in DaysFromCivil: day 30 gives 152 / 153 = 0, still March, and
  // day 31 gives 157 / 153 = 1, April.
  const int64_t mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year, so they belong to the next calendar year.
  y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

// The minus sign counts towards the printed width, hence one more for negative years: 5 becomes
// "0005" and -5 becomes "-0005".
std::string YearText(int64_t y) {
  char buf[32];
  std::snprintf(buf, sizeof buf, y >= 0 ? "%04" PRId64 : "%05" PRId64, y);
  return buf;
}
std::string TwoDigits(int64_t v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(v));
  return buf;
}
std::string DateText(int64_t seconds) {
  int64_t y, m, d;
  CivilFromDays(FloorDiv(seconds, ScheduleDay), y, m, d);
  return YearText(y) + "-" + TwoDigits(m) + "-" + TwoDigits(d);
}
// Expects 0 to 86399 and drops the seconds: 52200 gives "14:30".
std::string ClockText(int64_t secondOfDay) {
  return TwoDigits(secondOfDay / 3600) + ":" + TwoDigits(secondOfDay / 60 % 60);
}

// Seconds as a double, rounded and kept inside the 64-bit range.
int64_t Seconds(double t) {
  // Slightly below 2^63, about 9.223e18, because llround has no defined result for a value that
  // does not fit.
  constexpr double limit = 9.2e18;
  return static_cast<int64_t>(std::llround(std::clamp(t, -limit, limit)));
}

} // namespace

// ---------------------------------------------------------------------------
// Broadcasts and bars

TScheduleBroadcast ScheduleBroadcastOf(const TBroadcast& b) {
  TScheduleBroadcast out;
  out.ID = b.ID();
  out.Data = b.BroadcastType() == btData;
  out.Start = b.BroadcastStart();
  out.End = b.BroadcastEnd();
  out.OpenEnd = b.BroadcastEndUndefined();
  out.Confirmed = b.Confirmed();
  out.Frequencies.reserve(static_cast<size_t>(b.FrequencyCount()));
  for (int i = 0; i < b.FrequencyCount(); ++i) {
    const TFrequency* f = b.GetFrequency(i);
    out.Frequencies.push_back({f->Frequency(), f->Modulation()});
  }
  std::vector<TFinding> findings;
  // The findings decide the colouring too: ScheduleBars marks a bar as soon as one text arrives
  // here.
  CheckBroadcastValues(&b, findings);
  for (TFinding& f : findings)
    out.Problems.push_back(std::move(f.Text));
  return out;
}

// An end equal to the start does not count. Such a broadcast gives a bar of no length, which the
// layout widens to its minimum.
bool ScheduleEndsBeforeStart(const TBroadcast& b) {
  return !b.BroadcastEndUndefined() && b.BroadcastEnd() < b.BroadcastStart();
}

std::vector<TScheduleBroadcast> ScheduleOf(const TStation& station) {
  std::vector<TScheduleBroadcast> out;
  out.reserve(static_cast<size_t>(station.BroadcastCount()));
  for (int i = 0; i < station.BroadcastCount(); ++i)
    out.push_back(ScheduleBroadcastOf(*station.GetBroadcast(i)));
  return out;
}

std::vector<TScheduleBar> ScheduleBars(const std::vector<TScheduleBroadcast>& broadcasts,
                                       TScheduleFold fold) {
  std::vector<TScheduleBar> bars;
  size_t count = 0;
  for (const TScheduleBroadcast& b : broadcasts)
    count += b.Frequencies.size();
  // Only a guess at how many broadcasts cross midnight; more of them just make the vector grow.
  bars.reserve(fold == TScheduleFold::Day ? count + count / 4 : count);
  for (size_t i = 0; i < broadcasts.size(); ++i) {
    const TScheduleBroadcast& b = broadcasts[i];
    // With an open end, End is not read at all and both limits are the start. Otherwise the two
    // are put in order, so a bar has From <= To even when the broadcast ends before it starts.
    const int64_t lo = b.OpenEnd ? b.Start : std::min(b.Start, b.End);
    const int64_t hi = b.OpenEnd ? b.Start : std::max(b.Start, b.End);
    // Spans as [from, to] pairs; folded, a broadcast may give two.
    double spans[2][2];
    int n = 1;
    // Stays false when folded: an open end already fills the whole day there, so nothing has to
    // run on to the right edge.
    bool openEnd = false;
    if (fold == TScheduleFold::Timeline) {
      spans[0][0] = static_cast<double>(lo);
      spans[0][1] = static_cast<double>(hi);
      openEnd = b.OpenEnd;
    } else {
      // The difference of two 64-bit times can overflow: a day is enough.
      const bool wholeDay =
          b.OpenEnd || (hi - lo) >= ScheduleDay || (lo < 0 && hi > lo + ScheduleDay);
      if (wholeDay) {
        spans[0][0] = 0;
        spans[0][1] = ScheduleDay;
      } else {
        // Only the start is folded; the end follows from the length, so it may pass 86400. From
        // 23:00 to 01:00 gives from = 82800 and to = 90000, hence the bars 82800 to 86400 and 0 to
        // 3600.
        const int64_t from = FloorMod(lo, ScheduleDay);
        const int64_t to = from + (hi - lo);
        // An end exactly at midnight stays one bar up to 86400, without an empty second one at 0.
        if (to <= ScheduleDay) {
          spans[0][0] = static_cast<double>(from);
          spans[0][1] = static_cast<double>(to);
        } else {
          spans[0][0] = static_cast<double>(from);
          spans[0][1] = ScheduleDay;
          spans[1][0] = 0;
          spans[1][1] = static_cast<double>(to - ScheduleDay);
          n = 2;
        }
      }
    }
    for (size_t f = 0; f < b.Frequencies.size(); ++f)
      for (int s = 0; s < n; ++s) {
        TScheduleBar bar;
        // Both halves of a broadcast split at midnight carry the same two indices, so pointing at
        // either leads to the same broadcast.
        bar.Broadcast = static_cast<int>(i);
        bar.Frequency = static_cast<int>(f);
        bar.From = spans[s][0];
        bar.To = spans[s][1];
        bar.Hz = b.Frequencies[f].Hz;
        bar.OpenEnd = openEnd;
        bar.Data = b.Data;
        bar.Marked = !b.Problems.empty();
        bars.push_back(bar);
      }
  }
  return bars;
}

TScheduleExtent ScheduleExtentOf(const std::vector<TScheduleBar>& bars, TScheduleFold fold) {
  TScheduleExtent e;
  // Starting from reversed infinities lets the first bar set both ends. If no bar is above 0 Hz,
  // f0 stays above f1, F0 and F1 remain 0, and Fit then leaves the frequency range alone.
  double t0 = std::numeric_limits<double>::infinity(), t1 = -t0;
  double f0 = t0, f1 = -t0;
  // An open end is shown as far as the station's broadcasts usually run:
  // the present would squeeze an old schedule into a sliver, and the start
  // alone shows a few minutes of an empty plot.
  double openRun = ScheduleOpenEndRun;
  for (const TScheduleBar& b : bars)
    if (!b.OpenEnd) openRun = std::max(openRun, b.To - b.From);
  for (const TScheduleBar& b : bars) {
    t0 = std::min(t0, b.From);
    // Needs the final openRun, hence the separate loop before. If the longest closed bar lasts
    // 7200 s, an open one from 1000 reaches to 8200.
    t1 = std::max(t1, b.OpenEnd ? b.From + openRun : b.To);
    if (b.Hz > 0) {
      f0 = std::min(f0, static_cast<double>(b.Hz));
      f1 = std::max(f1, static_cast<double>(b.Hz));
    }
  }
  if (bars.empty()) return e;
  e.Empty = false;
  e.T0 = t0;
  e.T1 = t1;
  if (fold == TScheduleFold::Day) {
    e.T0 = 0;
    e.T1 = ScheduleDay;
  }
  if (f0 <= f1) {
    e.F0 = f0;
    e.F1 = f1;
  }
  return e;
}

// ---------------------------------------------------------------------------
// The view

namespace {
constexpr double MaxHz = 3e9;     // above every 32-bit frequency
constexpr double MaxTime = 1e14;  // about three million years either way
// Values below 1 count as 1, so zero and negative frequencies give 0 and not an infinite or
// undefined logarithm.
double SafeLog(double v) {
  return std::log10(std::max(v, TScheduleView::MinLogHz));
}
} // namespace

// Times outside the range map outside the plot; cutting them off is left to the layout.
double TScheduleView::X(double t) const {
  return Left + (t - T0) / (T1 - T0) * Width;
}

// Pixels count downwards while frequency counts upwards, so the fraction is taken off the bottom
// edge: F0 lies at Top + Height, F1 at Top.
double TScheduleView::Y(double hz) const {
  double frac;
  if (LogFrequency) {
    if (hz < MinLogHz) return Top + Height;
    frac = (SafeLog(hz) - SafeLog(F0)) / (SafeLog(F1) - SafeLog(F0));
  } else {
    frac = (hz - F0) / (F1 - F0);
  }
  return Top + Height - frac * Height;
}

double TScheduleView::TimeAt(double x) const {
  return T0 + (x - Left) / Width * (T1 - T0);
}

// Inverse of Y on either scale; the logarithmic one interpolates between exponents, so equal pixel
// distances are equal ratios.
double TScheduleView::HzAt(double y) const {
  const double frac = (Top + Height - y) / Height;
  if (LogFrequency) return std::pow(10.0, SafeLog(F0) + frac * (SafeLog(F1) - SafeLog(F0)));
  return F0 + frac * (F1 - F0);
}

namespace {
// How much a span of data grows so that margin pixels of length stay free
// on either side, besides share of the span; the margins take at most a
// third of the length.
double Widened(double span, double share, double margin, double length) {
  // With a span of 100, share 0.04, margin 20 and length 400, free is 0.1 and the result is
  // max(108, 111.1) = 111.1. The cap of a third limits growth through the margins to 1.5 times the
  // span, even in a tiny plot.
  const double free = std::clamp(2 * margin / std::max(length, 1.0), 0.0, 1.0 / 3);
  return std::max(span * (1 + 2 * share), span / (1 - free));
}
} // namespace

void TScheduleView::Fit(const TScheduleExtent& e, TScheduleFold fold, double marginX,
                        double marginY) {
  // Set before the Clamp at the end, which reads them. LogFrequency, Width and Height must be set
  // before Fit is called, as the scale and the margins depend on them.
  TMin = fold == TScheduleFold::Day ? 0 : -MaxTime;
  TMax = fold == TScheduleFold::Day ? ScheduleDay : MaxTime;
  if (fold == TScheduleFold::Day) {
    T0 = 0;
    T1 = ScheduleDay;
  } else if (!e.Empty) {
    // A lone moment has no length, so MinSpan stands in for it. An empty extent on the timeline
    // skips this and keeps the time range shown so far.
    const double span = Widened(std::max(e.T1 - e.T0, MinSpan), 0.04, marginX, Width);
    const double mid = (e.T0 + e.T1) / 2;
    T0 = mid - span / 2;
    T1 = mid + span / 2;
  }
  if (!e.Empty && e.F1 > 0) {
    if (LogFrequency) {
      const double l0 = SafeLog(std::max(e.F0, MinLogHz)), l1 = SafeLog(e.F1);
      const double span = Widened(std::max(l1 - l0, 0.0), 0, marginY, Height);
      // Grows by a factor of at least 1.3 on each side, so a single frequency gets a range too:
      // 1000 Hz alone is shown from about 769 to 1300 Hz.
      const double grow = std::max((span - (l1 - l0)) / 2, std::log10(1.3));
      F0 = std::max(std::pow(10.0, l0 - grow), MinLogHz);
      F1 = std::pow(10.0, l1 + grow);
    } else {
      // At least a fifth of the highest frequency is shown. With 5000000 Hz alone and no pixel
      // margin, data is 1000000 and the span 1160000, so the range is 4420000 to 5580000.
      const double data = std::max(e.F1 - e.F0, std::max(MinHzSpan, e.F1 * 0.2));
      const double span = Widened(data, 0.08, marginY, Height);
      const double mid = (e.F0 + e.F1) / 2;
      F0 = mid - span / 2;
      F1 = mid + span / 2;
      // No frequency below 0 Hz: the room below moves up, and the lowest
      // bar keeps its margin.
      if (F0 < 0) {
        // F1 must move first, while F0 still holds the overshoot: -200 to 1000 becomes 0 to 1200.
        F1 -= F0;
        F0 = 0;
      }
    }
  }
  Clamp();
}

void TScheduleView::Clamp() {
  // hi is kept at least MinSpan above lo, so the clamps below get bounds in the right order.
  const double lo = std::max(TMin, -MaxTime), hi = std::max(std::min(TMax, MaxTime), lo + MinSpan);
  const double maxSpan = std::min(MaxSpan, hi - lo);
  if (!(T1 > T0)) T1 = T0 + MinSpan;
  double span = std::clamp(T1 - T0, MinSpan, maxSpan);
  // Moves the middle and keeps the span, so panning against a limit stops without zooming. Folded
  // at full span, both bounds are 43200 and the view stays at 0 to 86400.
  const double mid = std::clamp((T0 + T1) / 2, lo + span / 2, hi - span / 2);
  T0 = mid - span / 2;
  T1 = mid + span / 2;
  if (LogFrequency) {
    F0 = std::clamp(F0, MinLogHz, MaxHz);
    F1 = std::clamp(F1, MinLogHz, MaxHz);
    // Both ends may have been clamped to the same value. F1 is raised first, then F0 is derived
    // from it, so the ratio of 1.01 also holds at the ceiling, where F1 cannot rise and F0 has to
    // give way.
    if (F1 < F0 * 1.01) F1 = std::min(F0 * 1.01, MaxHz), F0 = F1 / 1.01;
  } else {
    F0 = std::clamp(F0, 0.0, MaxHz);
    F1 = std::clamp(F1, 0.0, MaxHz);
    if (F1 - F0 < MinHzSpan) F1 = std::min(F0 + MinHzSpan, MaxHz), F0 = F1 - MinHzSpan;
  }
  // The conversions, ZoomTime and Pan divide by the size.
  if (Width < 1) Width = 1;
  if (Height < 1) Height = 1;
}

void TScheduleView::ZoomTime(double factor, double x) {
  // Written as a negation so that a NaN factor is turned away along with zero and negative ones.
  if (!(factor > 0)) return;
  // Time and fraction are both taken from the old range, before T0 changes. With 0 to 86400 over
  // 800 pixels, x = 200 and factor 2, t is 21600 and frac 0.25, so the range becomes 10800 to
  // 54000 and 21600 is still at x = 200.
  const double t = TimeAt(x);
  const double frac = (x - Left) / Width;
  const double span = std::clamp((T1 - T0) / factor, MinSpan, MaxSpan);
  T0 = t - frac * span;
  T1 = T0 + span;
  Clamp();
}

void TScheduleView::ZoomFrequency(double factor, double y) {
  if (!(factor > 0)) return;
  // Measured from the bottom edge, where F0 lies.
  const double frac = (Top + Height - y) / Height;
  if (LogFrequency) {
    // Zooms the exponents, not the frequencies: 100 to 10000 Hz, zoomed by 2 at mid-height,
    // becomes about 316 to 3162 Hz.
    const double l = SafeLog(HzAt(y));
    const double span = std::max((SafeLog(F1) - SafeLog(F0)) / factor, std::log10(1.01));
    F0 = std::pow(10.0, l - frac * span);
    F1 = std::pow(10.0, l + (1 - frac) * span);
  } else {
    const double f = HzAt(y);
    const double span = std::max((F1 - F0) / factor, MinHzSpan);
    F0 = f - frac * span;
    F1 = F0 + span;
  }
  Clamp();
}

void TScheduleView::Pan(double dx, double dy) {
  // The content follows the pointer, so a drag to the right brings in earlier times, and a drag
  // downwards higher frequencies.
  const double dt = dx / Width * (T1 - T0);
  T0 -= dt;
  T1 -= dt;
  if (LogFrequency) {
    const double dl = dy / Height * (SafeLog(F1) - SafeLog(F0));
    const double l0 = SafeLog(F0) + dl, l1 = SafeLog(F1) + dl;
    // A step that would carry either end past a limit is dropped whole. Clamping just one end
    // would change the ratio, and so the zoom.
    if (std::pow(10.0, l0) >= MinLogHz && std::pow(10.0, l1) <= MaxHz) {
      F0 = std::pow(10.0, l0);
      F1 = std::pow(10.0, l1);
    }
  } else {
    double df = dy / Height * (F1 - F0);
    df = std::clamp(df, -F0, MaxHz - F1); // the span stays as it is at a limit
    F0 += df;
    F1 += df;
  }
  Clamp();
}

// ---------------------------------------------------------------------------
// Layout and hit-testing

void LayOutScheduleBars(const std::vector<TScheduleBar>& bars, const TScheduleView& view,
                        double barHeight, double minWidth, std::vector<TScheduleRect>& out) {
  out.clear();
  const double left = view.Left, right = view.Left + view.Width;
  const double top = view.Top, bottom = view.Top + view.Height;
  const double half = barHeight / 2;
  const double scaleX = view.Width / (view.T1 - view.T0);
  for (size_t i = 0; i < bars.size(); ++i) {
    const TScheduleBar& b = bars[i];
    double x0 = left + (b.From - view.T0) * scaleX;
    double x1 = b.OpenEnd ? right : left + (b.To - view.T0) * scaleX;
    // Done before the visibility test, so a very short bar just outside the edge can still show.
    // An open bar starting beyond the right edge has x1 below x0 at first and gets its width here
    // as well.
    if (x1 - x0 < minWidth) {
      const double mid = (x0 + x1) / 2;
      x0 = mid - minWidth / 2;
      x1 = mid + minWidth / 2;
    }
    if (x1 < left || x0 > right) continue;
    // Far off-screen ends would overflow the painter's coordinates.
    x0 = std::max(x0, left - minWidth);
    x1 = std::min(x1, right + minWidth);
    // Such a frequency has no place on the scale, so the centre is put half a bar above the bottom
    // edge and the whole bar stays visible.
    const bool floor = b.Hz <= 0 || (view.LogFrequency && b.Hz < TScheduleView::MinLogHz);
    const double y = floor ? bottom - half : view.Y(b.Hz);
    if (y + half < top || y - half > bottom) continue;
    // Bars outside the view are skipped, so a rectangle's position in out is not its bar's index;
    // the index is stored with it.
    out.push_back({x0, y - half, x1 - x0, barHeight, static_cast<int>(i)});
  }
}

int ScheduleHitTest(const std::vector<TScheduleRect>& rects, double x, double y, double slop) {
  int best = -1;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (size_t i = rects.size(); i-- > 0;) {
    const TScheduleRect& r = rects[i];
    if (x < r.X - slop || x > r.X + r.W + slop || y < r.Y - slop || y > r.Y + r.H + slop)
      continue;
    const double d = std::abs(y - (r.Y + r.H / 2));
    // Strictly nearer, while walking from the last rectangle to the first: on a tie the one drawn
    // on top wins. Only the vertical distance counts.
    if (d < bestDistance) {
      bestDistance = d;
      best = r.Bar;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------
// Ticks

std::vector<TScheduleTick> ScheduleTimeTicks(const TScheduleView& view, TScheduleFold fold,
                                             double minSpacing, double labelSpacing) {
  std::vector<TScheduleTick> ticks;
  // Without a closer label spacing both limits are equal, and the search for closer steps at the
  // end finds none.
  labelSpacing = labelSpacing > 0 ? std::min(labelSpacing, minSpacing) : minSpacing;
  const double perSecond = view.Width / (view.T1 - view.T0);
  // A view without width or with an empty time range gets no ticks, and no endless search for a
  // step.
  if (!(perSecond > 0) || !std::isfinite(perSecond)) return ticks;
  enum TKind { Second, Month, Year };
  struct TStep {
    TKind Kind;
    int64_t N;
    double Approx; // seconds
  };
  // Must stay in ascending order of Approx, as both searches walk it by index. Months and years
  // use mean lengths, good enough to choose a step; the ticks themselves come from the calendar.
  static const std::vector<TStep> steps = [] {
    std::vector<TStep> s;
    for (int64_t n : {60, 120, 300, 600, 900, 1800, 3600, 7200, 10800, 21600, 43200, 86400,
                      2 * 86400, 7 * 86400, 14 * 86400})
      s.push_back({Second, n, static_cast<double>(n)});
    for (int64_t n : {1, 2, 3, 6})
      s.push_back({Month, n, n * 30.436875 * 86400});
    for (int64_t p = 1; p <= 100000000; p *= 10)
      for (int64_t m : {1, 2, 5})
        s.push_back({Year, m * p, static_cast<double>(m * p) * 365.2425 * 86400});
    return s;
  }();
  size_t wished = steps.size() - 1;
  for (size_t i = 0; i < steps.size(); ++i) {
    const TStep& s = steps[i];
    if (fold == TScheduleFold::Day && (s.Kind != Second || s.N > 21600)) {
      // An index into the list above, so inserting or removing a step before 43200 has to change
      // it too.
      wished = 10; // 12 hours: 00:00, 12:00, 24:00
      break;
    }
    // With 800 pixels for a day and minSpacing 80, two hours take 67 pixels and three hours 100,
    // so three hours is chosen.
    if (s.Approx * perSecond >= minSpacing) {
      wished = i;
      break;
    }
  }
  const double t0 = view.T0, t1 = view.T1;
  auto ticksOf = [&](const TStep* step) {
    ticks.clear();
    constexpr size_t MaxTicks = 2000;
    if (step->Kind == Second) {
      // Weeks begin on Mondays (1970-01-05).
      const int64_t offset = step->N == 7 * 86400 || step->N == 14 * 86400 ? 4 * 86400 : 0;
      // Adding N - 1 before the floor division rounds up to the first multiple not before t0: for
      // 3601 and hourly steps (3601 + 3599) / 3600 = 2, a tick at 7200.
      const int64_t first = FloorDiv(Seconds(std::ceil(t0)) - offset + step->N - 1, step->N);
      for (int64_t k = first; ticks.size() < MaxTicks; ++k) {
        const int64_t t = k * step->N + offset;
        if (static_cast<double>(t) > t1) break;
        std::string label;
        // The end of the folded day needs its own label, as its second of the day is 0 and would
        // read "00:00".
        if (fold == TScheduleFold::Day)
          label = t >= ScheduleDay ? "24:00" : ClockText(FloorMod(t, ScheduleDay));
        else if (step->N >= 86400 || FloorMod(t, ScheduleDay) == 0)
          label = DateText(t);
        else
          label = ClockText(FloorMod(t, ScheduleDay));
        ticks.push_back({static_cast<double>(t), std::move(label)});
      }
    } else if (step->Kind == Month) {
      int64_t y, m, d;
      CivilFromDays(FloorDiv(Seconds(t0), ScheduleDay), y, m, d);
      // Months counted through from year 0, so a step can cross a year's end: 2010-03 is 24122.
      // With a step of 6 the next line adds 4, giving 24126, which is 2010-07.
      int64_t index = y * 12 + (m - 1);
      index += FloorMod(-index, step->N); // up to a multiple of the step
      for (; ticks.size() < MaxTicks; index += step->N) {
        const int64_t year = FloorDiv(index, 12), month = FloorMod(index, int64_t{12}) + 1;
        const int64_t t = DaysFromCivil(year, month, 1) * ScheduleDay;
        // The month of t0 usually began before t0, so the first candidate can lie left of the
        // view.
        if (static_cast<double>(t) < t0) continue;
        if (static_cast<double>(t) > t1) break;
        ticks.push_back({static_cast<double>(t), YearText(year) + "-" + TwoDigits(month)});
      }
    } else {
      int64_t y, m, d;
      CivilFromDays(FloorDiv(Seconds(t0), ScheduleDay), y, m, d);
      // Rounds up to a multiple of the step: 2013 with a step of 5 becomes 2015.
      y += FloorMod(-y, step->N);
      for (; ticks.size() < MaxTicks; y += step->N) {
        const int64_t t = DaysFromCivil(y, 1, 1) * ScheduleDay;
        if (static_cast<double>(t) < t0) continue;
        if (static_cast<double>(t) > t1) break;
        ticks.push_back({static_cast<double>(t), YearText(y)});
      }
    }
  };
  // ticksOf empties the list on each call, so a closer step replaces the ticks of the wider one
  // and does not mix with them.
  ticksOf(&steps[wished]);
  // Fewer than three: closer steps, as long as their labels stand apart.
  for (size_t i = wished;
       ticks.size() < 3 && i-- > 0 && steps[i].Approx * perSecond >= labelSpacing;)
    ticksOf(&steps[i]);
  return ticks;
}

std::vector<TScheduleTick> ScheduleFrequencyTicks(const TScheduleView& view, double minSpacing,
                                                  double labelSpacing) {
  std::vector<TScheduleTick> ticks;
  labelSpacing = labelSpacing > 0 ? std::min(labelSpacing, minSpacing) : minSpacing;
  auto add = [&](double hz) {
    ticks.push_back({hz, ScheduleKHz(static_cast<int64_t>(std::llround(hz)))});
  };
  if (view.LogFrequency) {
    const double perDecade = view.Height / (SafeLog(view.F1) - SafeLog(view.F0));
    const int d0 = static_cast<int>(std::floor(SafeLog(view.F0)));
    const int d1 = static_cast<int>(std::ceil(SafeLog(view.F1)));
    // From 1 to 2 is the narrowest gap of the series, 0.301 of a decade against 0.398 from 2 to 5;
    // if it fits, all do.
    const bool between = std::log10(2.0) * perDecade >= minSpacing; // 5 to 10 is as close
    int every = 1;
    while (every * perDecade < minSpacing && every < 10)
      ++every;
    for (int d = d0; d <= d1; ++d) {
      // Counts from 10^0 and not from the lower edge, so the same powers stay labelled while
      // panning.
      if (d % every != 0) continue;
      for (double m : {1.0, 2.0, 5.0}) {
        if (m != 1.0 && !between) continue;
        const double hz = m * std::pow(10.0, d);
        if (hz >= view.F0 && hz <= view.F1 && hz >= 1) add(hz);
      }
    }
    // A narrow range may hold hardly any of these values, so the evenly spaced steps below take
    // over.
    if (ticks.size() >= 3) return ticks;
    ticks.clear();
  }
  // Steps of 1, 2, 5 times a power of ten; checked at the top of the range,
  // where a logarithmic scale packs them closest.
  std::vector<double> steps;
  for (double p = 1; p <= 1e10; p *= 10)
    for (double m : {1.0, 2.0, 5.0})
      steps.push_back(m * p);
  auto spacing = [&](double step) { return std::abs(view.Y(view.F1 - step) - view.Y(view.F1)); };
  auto ticksOf = [&](double step) {
    ticks.clear();
    // Starts at the first multiple of the step inside the range: from 4420000 with a step of
    // 200000, at 4600000. The limit of 1000 bounds the list when the step is tiny against the
    // range.
    for (double hz = std::ceil(view.F0 / step) * step; hz <= view.F1 && ticks.size() < 1000;
         hz += step)
      if (!view.LogFrequency || hz >= 1) add(hz);
  };
  size_t wished = 0;
  // Stops at the last step even if that is still too close, so wished remains a valid index.
  while (wished + 1 < steps.size() && spacing(steps[wished]) < minSpacing)
    ++wished;
  ticksOf(steps[wished]);
  // Fewer than three: closer steps, as long as their labels stand apart.
  for (size_t i = wished; ticks.size() < 3 && i-- > 0 && spacing(steps[i]) >= labelSpacing;)
    ticksOf(steps[i]);
  return ticks;
}

// ---------------------------------------------------------------------------
// Texts

std::string ScheduleKHz(int64_t hz) {
  const bool negative = hz < 0;
  // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in int64_t.
  const uint64_t a = negative ? 0 - static_cast<uint64_t>(hz) : static_cast<uint64_t>(hz);
  std::string text = (negative ? "-" : "") + std::to_string(a / 1000);
  if (uint64_t rest = a % 1000) {
    char buf[8];
    // Leading zeros must stay, or 4625050 Hz would read "4625.5" and not "4625.05". The rest is
    // not 0 here, so stripping zeros stops before the text is empty.
    std::snprintf(buf, sizeof buf, "%03u", static_cast<unsigned>(rest));
    std::string digits = buf;
    while (digits.back() == '0')
      digits.pop_back();
    text += "." + digits;
  }
  return text;
}

std::string ScheduleDescription(const TScheduleBroadcast& b) {
  // The bar's tool tip: each line one text, so that a translator sees it whole.
  std::string text;
  if (b.Data)
    text = b.Confirmed ? LKTranslate("TMorvekSchedule", "Broadcast %1 (data, confirmed)")
                       : LKTranslate("TMorvekSchedule", "Broadcast %1 (data)");
  else
    text = b.Confirmed ? LKTranslate("TMorvekSchedule", "Broadcast %1 (continuous, confirmed)")
                       : LKTranslate("TMorvekSchedule", "Broadcast %1 (continuous)");
  // The number is filled in after the choice of text, so the four variants share this one call.
  text = LKArgs(text, {std::to_string(b.ID)});
  text += "\n" + LKArgs(LKTranslate("TMorvekSchedule", "Start: %1"), {MorvekFormatUnixTime(b.Start)});
  text += "\n" + (b.OpenEnd ? LKTranslate("TMorvekSchedule", "End: open")
                            : LKArgs(LKTranslate("TMorvekSchedule", "End: %1"),
                                     {MorvekFormatUnixTime(b.End)}));
  std::string frequencies;
  for (size_t i = 0; i < b.Frequencies.size(); ++i) {
    const TScheduleFrequency& f = b.Frequencies[i];
    //: a frequency in the bar's tool tip; %2 is its modulation, if any
    const std::string one = f.Modulation.empty()
                                ? LKArgs(LKTranslate("TMorvekSchedule", "%1 kHz"), {ScheduleKHz(f.Hz)})
                                : LKArgs(LKTranslate("TMorvekSchedule", "%1 kHz %2"),
                                         {ScheduleKHz(f.Hz), f.Modulation});
    frequencies += (i ? ", " : "") + one;
  }
  text += "\n" + (b.Frequencies.empty()
                      ? LKTranslate("TMorvekSchedule", "Frequencies: none")
                      : LKArgs(LKTranslate("TMorvekSchedule", "Frequencies: %1"), {frequencies}));
  // The texts of the checks are added as they are, one per line, after the values they refer to.
  for (const std::string& p : b.Problems)
    text += "\n" + p;
  return text;
}
