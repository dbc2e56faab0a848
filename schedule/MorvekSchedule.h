// MorvekSchedule: a station's broadcasts as the schedule chart draws them,
// without Qt: one bar per broadcast and frequency over time (or folded onto
// one UTC day), marked where the review's checks find fault; the mapping of
// times and frequencies to the plot, its tick marks, and which bar lies
// under a point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TBroadcast;
class TStation;

constexpr int64_t ScheduleDay = 86400;

struct TScheduleFrequency {
  int32_t Hz = 0;
  std::string Modulation;
};

// One broadcast, copied: the chart never holds on to the model's objects.
struct TScheduleBroadcast {
  int32_t ID = 0;
  bool Data = false; // else continuous
  int64_t Start = 0;
  int64_t End = 0;
  bool OpenEnd = false; // no known end
  bool Confirmed = false;
  std::vector<TScheduleFrequency> Frequencies;
  // What the review's checks say of it (ends before it starts, 0 Hz, a
  // frequency listed twice); empty when nothing.
  std::vector<std::string> Problems;
};

TScheduleBroadcast ScheduleBroadcastOf(const TBroadcast& b);
// It has an end, and that end is before its start: the problem the chart,
// the broadcast list and the End field mark.
bool ScheduleEndsBeforeStart(const TBroadcast& b);
// The broadcasts listed in the station now (loaded or made), in list order.
std::vector<TScheduleBroadcast> ScheduleOf(const TStation& station);

enum class TScheduleFold {
  Timeline, // Unix seconds across
  Day       // the second of the UTC day across, 0 to 86400
};

// One bar: a broadcast on one of its frequencies over [From, To].
struct TScheduleBar {
  int Broadcast = 0; // index into the broadcasts
  int Frequency = 0; // index into its frequencies
  double From = 0, To = 0;
  int32_t Hz = 0;
  bool OpenEnd = false; // runs on to the right edge (timeline only)
  bool Data = false;
  bool Marked = false;
};

// The bars of the broadcasts, in broadcast and frequency order. A broadcast
// ending before it starts spans from its end to its start. Folded onto a
// day, a broadcast of a day or more (or without end) fills the whole day,
// one that runs over midnight gives two bars (to 24 h, and from 0 h on).
// A broadcast without frequency has no bar.
std::vector<TScheduleBar> ScheduleBars(const std::vector<TScheduleBroadcast>& broadcasts,
                                       TScheduleFold fold);

// How long an open end is taken to run when the range to show all is
// found, unless the broadcasts with an end run longer: the longest of them.
constexpr double ScheduleOpenEndRun = 3600;

// Time and frequency ranges that show every bar; an open end runs on for
// the longest of the bars with an end, at least ScheduleOpenEndRun.
struct TScheduleExtent {
  double T0 = 0, T1 = 0;   // seconds
  double F0 = 0, F1 = 0;   // Hz, over the bars above 0 Hz
  bool Empty = true;
};
TScheduleExtent ScheduleExtentOf(const std::vector<TScheduleBar>& bars, TScheduleFold fold);

// The plot: time [T0, T1] across its width, frequency [F0, F1] up its
// height, on a linear or a logarithmic scale.
struct TScheduleView {
  double T0 = 0, T1 = ScheduleDay;
  double F0 = 1000, F1 = 30000000;
  bool LogFrequency = false;
  // How far time may be panned: the whole day when folded onto one.
  double TMin = -1e14, TMax = 1e14;
  double Left = 0, Top = 0, Width = 1, Height = 1;

  // Limits of the time span shown: a few minutes to some centuries.
  static constexpr double MinSpan = 300;
  static constexpr double MaxSpan = 500.0 * 365.2425 * ScheduleDay;
  // The smallest frequency span (Hz) and the lowest frequency of a
  // logarithmic scale.
  static constexpr double MinHzSpan = 100;
  static constexpr double MinLogHz = 1;

  double X(double t) const;
  double Y(double hz) const; // frequencies at or below the scale's floor sit at the bottom edge
  double TimeAt(double x) const;
  double HzAt(double y) const;
  // Shows extent with a small margin on each side, at least marginX and
  // marginY pixels of the plot's size (Width, Height) but no more than a
  // sixth of it each; folded onto a day, the whole day (and time stays
  // within it).
  void Fit(const TScheduleExtent& extent, TScheduleFold fold, double marginX = 0,
           double marginY = 0);
  // Zooms time by factor (above 1: in) keeping the time under x in place,
  // within the span limits.
  void ZoomTime(double factor, double x);
  void ZoomFrequency(double factor, double y);
  // Moves the content by dx, dy pixels (a drag).
  void Pan(double dx, double dy);
  // Keeps the spans within their limits and the log scale above its floor.
  void Clamp();
};

// A bar as laid out in the plot, in pixels.
struct TScheduleRect {
  double X = 0, Y = 0, W = 0, H = 0;
  int Bar = 0;
};

// The rectangles of the bars that show in the view, in bar order. Bars are
// barHeight tall around their frequency and at least minWidth wide; an open
// end runs to the right edge; a bar at or below the scale's floor sits on
// the bottom edge.
void LayOutScheduleBars(const std::vector<TScheduleBar>& bars, const TScheduleView& view,
                        double barHeight, double minWidth, std::vector<TScheduleRect>& out);

// The bar under (x, y): the last laid out (drawn on top) whose rectangle,
// widened by slop pixels, holds the point; among several, the one whose
// centre line is nearest. -1 when none.
int ScheduleHitTest(const std::vector<TScheduleRect>& rects, double x, double y, double slop);

struct TScheduleTick {
  double Value = 0;
  std::string Label;
};

// Ticks on calendar boundaries (minutes, hours, days, months, years) at least
// minSpacing pixels apart over the view's time range; labels "2010",
// "2010-03", "2010-03-14", or "14:30" with midnights as their date. Folded
// onto a day, hours and minutes only ("00:00" to "24:00"). When that gives
// fewer than three, closer steps down to labelSpacing pixels (0: none
// closer) give more where there is room for them.
std::vector<TScheduleTick> ScheduleTimeTicks(const TScheduleView& view, TScheduleFold fold,
                                             double minSpacing, double labelSpacing = 0);
// Ticks over the view's frequency range at least minSpacing pixels apart,
// labelled in kHz: steps of 1, 2 or 5 times a power of ten on a linear
// scale; powers of ten (with 2 and 5 times them where there is room) on a
// logarithmic one. Fewer than three: closer steps, down to labelSpacing
// pixels apart, as for time.
std::vector<TScheduleTick> ScheduleFrequencyTicks(const TScheduleView& view, double minSpacing,
                                                  double labelSpacing = 0);

// A frequency in kHz, without trailing zeros: 4625000 -> "4625", 4625500 ->
// "4625.5".
std::string ScheduleKHz(int64_t hz);
// What the chart tells of a broadcast when pointed at: its id and type, its
// times, its frequencies with modulations, its problems; one per line.
std::string ScheduleDescription(const TScheduleBroadcast& b);
