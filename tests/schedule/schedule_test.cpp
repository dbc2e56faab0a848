// The schedule chart's mapping without a display: broadcasts to bars (times,
// frequencies, open ends, folding onto a day, marks from the review's
// checks), the view's scales, layout and hit-testing, and tick labels.
#include "model/Station.h"
#include "schedule/MorvekSchedule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using ::testing::HasSubstr;

namespace {

// This is 14610 whole days of 86400 seconds, hence a midnight. Adding 14 * Hour therefore means
// 14:00, which the folded cases rely on.
constexpr int64_t T2010 = 1262304000; // 2010-01-01T00:00:00
constexpr int64_t Hour = 3600;

struct TFreq {
  int32_t Hz;
  const char* Modulation;
};

// A broadcast of the model, as the station editor holds them.
TLKOwned<TBroadcast> MakeBroadcast(int32_t id, int64_t start, int64_t end, bool openEnd,
                                   std::vector<TFreq> freqs, bool data = true) {
  // An open end is a flag of its own, so callers pass 0 as the end along with openEnd. Frequencies
  // are added in the given order, which is the order the expected bars and findings follow.
  TLKOwned<TBroadcast> b = LKMake<TBroadcast>();
  b->SetID(id);
  b->SetBroadcastStart(start);
  b->SetBroadcastEnd(end);
  b->SetBroadcastEndUndefined(openEnd);
  b->SetBroadcastType(data ? btData : btContinous);
  for (const TFreq& f : freqs) {
    TFrequency* frequency = b->NewFrequency();
    frequency->SetFrequency(f.Hz);
    frequency->SetModulation(f.Modulation);
  }
  return b;
}

// From and To are seconds since 1970 on the timeline, but seconds since midnight when folded onto
// a day.
struct TBarExpect {
  double From, To;
  int32_t Hz;
  bool OpenEnd, Marked;
};

// One broadcast and the bars it must give, in order: by frequency, and for a slot over midnight
// the evening part before the morning part.
struct TBarCase {
  const char* Name;
  int64_t Start, End;
  bool OpenEnd;
  std::vector<TFreq> Freqs;
  TScheduleFold Fold;
  std::vector<TBarExpect> Bars;
};

} // namespace

TEST(ScheduleBars, BroadcastsMapToBarsOnTheTimelineAndFoldedOntoADay) {
  using F = TScheduleFold;
  // The end of a folded day. A slot that reaches midnight ends here and not at 0, which would put
  // its end before its start.
  const double D = ScheduleDay;
  // Over midnight, 23:30 to 00:30 becomes 84600 to D and 0 to 1800. Before 1970, -3600 must fold
  // to 86400 - 3600 = 82800, 23:00, where a plain remainder would stay negative. The 64-bit case
  // spans -2^62 to 2^62 - 1, a difference of 2^63 - 1, the largest an int64_t holds. Marks belong
  // to the broadcast, so in the 0 Hz case the sound 5 MHz bar is marked too.
  const std::vector<TBarCase> cases = {
      {"half an hour on two frequencies",
       T2010, T2010 + 1800, false, {{5810000, "USB"}, {6855000, "AM"}}, F::Timeline,
       {{T2010, T2010 + 1800, 5810000, false, false}, {T2010, T2010 + 1800, 6855000, false, false}}},
      {"no end: runs on from its start",
       T2010, 0, true, {{4625000, "AM"}}, F::Timeline,
       {{T2010, T2010, 4625000, true, false}}},
      {"ending before it starts: from end to start, marked",
       T2010 + Hour, T2010, false, {{4625000, "AM"}}, F::Timeline,
       {{T2010, T2010 + Hour, 4625000, false, true}}},
      {"a frequency listed twice marks every bar of it",
       T2010, T2010 + 600, false, {{6507000, "CW"}, {6507000, "CW"}}, F::Timeline,
       {{T2010, T2010 + 600, 6507000, false, true}, {T2010, T2010 + 600, 6507000, false, true}}},
      {"the same frequency in two modulations is no problem",
       T2010, T2010 + 600, false, {{6507000, "CW"}, {6507000, "USB"}}, F::Timeline,
       {{T2010, T2010 + 600, 6507000, false, false}, {T2010, T2010 + 600, 6507000, false, false}}},
      {"0 Hz is marked",
       T2010, T2010 + 600, false, {{0, "AM"}, {5000000, "AM"}}, F::Timeline,
       {{T2010, T2010 + 600, 0, false, true}, {T2010, T2010 + 600, 5000000, false, true}}},
      {"no frequency, no bar", T2010, T2010 + 600, false, {}, F::Timeline, {}},
      {"folded: a slot keeps its time of day",
       T2010 + 400 * 86400 + 14 * Hour, T2010 + 400 * 86400 + 14 * Hour + 900, false,
       {{5810000, "USB"}}, F::Day,
       {{14 * Hour, 14 * Hour + 900, 5810000, false, false}}},
      {"folded: over midnight gives two bars",
       T2010 + 23 * Hour + 1800, T2010 + 24 * Hour + 1800, false, {{5810000, "USB"}}, F::Day,
       {{23 * Hour + 1800, D, 5810000, false, false}, {0, 1800, 5810000, false, false}}},
      {"folded: ending at midnight stays one bar",
       T2010 + 23 * Hour, T2010 + 24 * Hour, false, {{5810000, "USB"}}, F::Day,
       {{23 * Hour, D, 5810000, false, false}}},
      {"folded: a day or more fills the day",
       T2010 + 5 * Hour, T2010 + 29 * Hour, false, {{5810000, "USB"}}, F::Day,
       {{0, D, 5810000, false, false}}},
      {"folded: no end fills the day",
       T2010 + 5 * Hour, 0, true, {{5810000, "USB"}}, F::Day,
       {{0, D, 5810000, false, false}}},
      {"folded: before 1970 counts from that day's midnight",
       -Hour, -1800, false, {{5810000, "USB"}}, F::Day,
       {{23 * Hour, 23 * Hour + 1800, 5810000, false, false}}},
      {"folded: ending before it starts spans end to start, marked",
       T2010 + 2 * Hour, T2010 + Hour, false, {{5810000, "USB"}}, F::Day,
       {{Hour, 2 * Hour, 5810000, false, true}}},
      {"folded: the whole 64-bit range does not overflow",
       INT64_MIN / 2, INT64_MAX / 2, false, {{5810000, "USB"}}, F::Day,
       {{0, D, 5810000, false, false}}},
  };
  for (const TBarCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto b = MakeBroadcast(7, c.Start, c.End, c.OpenEnd, c.Freqs);
    const std::vector<TScheduleBar> bars = ScheduleBars({ScheduleBroadcastOf(*b)}, c.Fold);
    // Stops the case on a wrong count, because the loop indexes both lists with the same i.
    ASSERT_EQ(bars.size(), c.Bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
      SCOPED_TRACE(i);
      // Broadcast is the position in the list handed to ScheduleBars, here 0 for the sole entry,
      // and not the model's ID 7.
      EXPECT_EQ(bars[i].Broadcast, 0);
      EXPECT_DOUBLE_EQ(bars[i].From, c.Bars[i].From);
      EXPECT_DOUBLE_EQ(bars[i].To, c.Bars[i].To);
      EXPECT_EQ(bars[i].Hz, c.Bars[i].Hz);
      EXPECT_EQ(bars[i].OpenEnd, c.Bars[i].OpenEnd);
      EXPECT_EQ(bars[i].Marked, c.Bars[i].Marked);
      EXPECT_TRUE(bars[i].Data);
    }
  }
}

TEST(ScheduleBars, ABroadcastCarriesItsValuesAndTheChecksFindings) {
  // One broadcast with three faults at once: it ends an hour before it starts, has a frequency of
  // 0 Hz, and lists 6507 kHz CW twice. The findings are expected in that order.
  auto b = MakeBroadcast(-3, T2010 + Hour, T2010, false, {{0, "AM"}, {6507000, "CW"},
                                                          {6507000, "CW"}}, false);
  b->SetConfirmed(true);
  const TScheduleBroadcast s = ScheduleBroadcastOf(*b);
  EXPECT_EQ(s.ID, -3);
  EXPECT_FALSE(s.Data);
  EXPECT_TRUE(s.Confirmed);
  ASSERT_EQ(s.Frequencies.size(), 3u);
  EXPECT_EQ(s.Frequencies[1].Modulation, "CW");
  // The review's own words, one per finding.
  ASSERT_EQ(s.Problems.size(), 3u);
  EXPECT_THAT(s.Problems[0], HasSubstr("ends (2010-01-01T00:00:00) before it starts"));
  EXPECT_THAT(s.Problems[1], HasSubstr("a frequency of 0 Hz"));
  EXPECT_THAT(s.Problems[2], HasSubstr("lists 6507000 Hz CW twice"));

  const std::string text = ScheduleDescription(s);
  EXPECT_THAT(text, HasSubstr("Broadcast -3 (continuous, confirmed)"));
  EXPECT_THAT(text, HasSubstr("Start: 2010-01-01T01:00:00"));
  EXPECT_THAT(text, HasSubstr("End: 2010-01-01T00:00:00"));
  EXPECT_THAT(text, HasSubstr("0 kHz AM, 6507 kHz CW, 6507 kHz CW"));
  EXPECT_THAT(text, HasSubstr("twice"));
  // With an open end the stored 0 must not be shown as a date in 1970, and an empty frequency list
  // is spelled out as "none".
  auto open = MakeBroadcast(1, T2010, 0, true, {});
  EXPECT_THAT(ScheduleDescription(ScheduleBroadcastOf(*open)),
              HasSubstr("End: open\nFrequencies: none"));
}

TEST(ScheduleBars, AStationsBroadcastsInListOrder) {
  TLKOwned<TStation> station = LKMake<TStation>();
  auto a = MakeBroadcast(11, T2010, T2010 + 60, false, {{5000000, "AM"}});
  auto b = MakeBroadcast(12, T2010 + 60, T2010 + 120, false, {{6000000, "AM"}});
  // Listed with the later broadcast first, so that the result can match neither an order by ID nor
  // one by start time.
  station->RelistBroadcast(b.get());
  station->RelistBroadcast(a.get());
  const auto all = ScheduleOf(*station);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].ID, 12);
  EXPECT_EQ(all[1].ID, 11);
  // Locals are destroyed in reverse order, a and b before the station. Its list is emptied while
  // both still exist.
  station->ClearBroadcasts();
}

TEST(ScheduleKHz, HzShowAsKHzWithoutTrailingZeros) {
  // Zeros go from the end of the fraction and nowhere else: 4625050 Hz is 4625.050 kHz and shows
  // as 4625.05, while 1 Hz keeps its leading zeros as 0.001. The sign survives, and a whole number
  // has no decimal point.
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {4625000, "4625"}, {4625500, "4625.5"}, {4625050, "4625.05"}, {1, "0.001"},
      {0, "0"},          {-1500, "-1.5"},     {2147483647, "2147483.647"}};
  for (auto& [hz, text] : cases)
    EXPECT_EQ(ScheduleKHz(hz), text) << hz;
}

namespace {

// The plot covers x from 50 to 1050 and y from 20 to 520. F0 lies on the bottom edge and F1 on the
// top one, so y falls as the frequency rises. The pixel values in the tests below come from these
// numbers.
TScheduleView ViewOf(double t0, double t1, double f0, double f1, bool log = false) {
  TScheduleView v;
  v.T0 = t0;
  v.T1 = t1;
  v.F0 = f0;
  v.F1 = f1;
  v.LogFrequency = log;
  v.Left = 50;
  v.Top = 20;
  v.Width = 1000;
  v.Height = 500;
  return v;
}

} // namespace

TEST(ScheduleView, ScalesMapBothWaysLinearAndLogarithmic) {
  // 60000 seconds over 1000 pixels are 60 a pixel, so 500 * 60 seconds lie at 50 + 500 = 550. 5 of
  // 10 MHz is half the height: 520 - 250 = 270.
  TScheduleView v = ViewOf(T2010, T2010 + 1000 * 60, 0, 10000000);
  EXPECT_DOUBLE_EQ(v.X(T2010), 50);
  EXPECT_DOUBLE_EQ(v.X(T2010 + 500 * 60), 550);
  EXPECT_DOUBLE_EQ(v.Y(0), 520);
  EXPECT_DOUBLE_EQ(v.Y(5000000), 270);
  // There and back again must give the same value; the small tolerance allows for rounding in the
  // two conversions.
  EXPECT_NEAR(v.TimeAt(v.X(T2010 + 1234)), T2010 + 1234, 1e-3);
  EXPECT_NEAR(v.HzAt(v.Y(4625000)), 4625000, 1e-3);

  TScheduleView log = ViewOf(T2010, T2010 + 60000, 1000, 100000000, true);
  // Five decades over 500 pixels: 100 each.
  EXPECT_NEAR(log.Y(1000), 520, 1e-9);
  // 10 kHz is one decade above the floor, 520 - 100; 1 MHz is three, 520 - 300 = 220.
  EXPECT_NEAR(log.Y(10000), 420, 1e-9);
  EXPECT_NEAR(log.Y(1000000), 220, 1e-9);
  EXPECT_NEAR(log.HzAt(log.Y(4625000)), 4625000, 1e-3);
  EXPECT_DOUBLE_EQ(log.Y(0), 520); // nothing below the floor leaves the plot
}

TEST(ScheduleView, ZoomKeepsThePointUnderThePointerAndStaysWithinItsLimits) {
  TScheduleView v = ViewOf(T2010, T2010 + 30 * 86400, 4000000, 6000000);
  // The time under x = 300 is read before zooming and must still be there afterwards. Zooming
  // about the plot's middle would fail this.
  const double under = v.TimeAt(300);
  v.ZoomTime(4, 300);
  EXPECT_NEAR(v.TimeAt(300), under, 1e-3);
  // Factor 4 divides the span: 30 days become 7.5.
  EXPECT_NEAR(v.T1 - v.T0, 30 * 86400 / 4.0, 1e-3);
  // Far more steps than the limit needs, to show that the span stops at exactly MinSpan and
  // doesn't creep past it. The loop below does the same for MaxSpan, with a factor below 1 zooming
  // out.
  for (int i = 0; i < 100; ++i)
    v.ZoomTime(4, 300);
  EXPECT_DOUBLE_EQ(v.T1 - v.T0, TScheduleView::MinSpan); // minutes, no less
  for (int i = 0; i < 100; ++i)
    v.ZoomTime(0.25, 300);
  EXPECT_DOUBLE_EQ(v.T1 - v.T0, TScheduleView::MaxSpan);

  // Time and frequency zoom separately: the frequency range is still the full 2 MHz here, and
  // factor 2 halves it to 1 MHz.
  const double hz = v.HzAt(200);
  v.ZoomFrequency(2, 200);
  EXPECT_NEAR(v.HzAt(200), hz, 1e-3);
  EXPECT_NEAR(v.F1 - v.F0, 1000000, 1e-3);

  // Dragged right and down: what was left of and above the pointer comes
  // under it.
  const double t = v.TimeAt(300), span = v.T1 - v.T0;
  v.Pan(100, 50);
  EXPECT_NEAR(v.TimeAt(300), t - span / 10, span * 1e-9);
  EXPECT_NEAR(v.HzAt(200), hz + 100000, 1e-3); // 50 of 500 pixels over 1 MHz
}

TEST(ScheduleView, FitShowsEveryBarAndADayIsTheWholeDay) {
  std::vector<TLKOwned<TBroadcast>> model;
  model.push_back(MakeBroadcast(1, T2010, T2010 + Hour, false, {{5810000, "USB"}}));
  // Without an end this broadcast's bar has From equal to To, so Fit and the layout have to give
  // it a length themselves.
  model.push_back(MakeBroadcast(2, T2010 + 86400, 0, true, {{13375000, "AM"}}));
  model.push_back(MakeBroadcast(3, T2010 + 3 * 86400, T2010 + 3 * 86400 + 600, false,
                                {{4625000, "AM"}}));
  std::vector<TScheduleBroadcast> all;
  for (auto& b : model)
    all.push_back(ScheduleBroadcastOf(*b));
  for (bool log : {false, true}) {
    SCOPED_TRACE(log);
    // The 0 to 1 ranges are mere starting values which Fit replaces; position and size of the plot
    // stay.
    TScheduleView v = ViewOf(0, 1, 0, 1, log);
    const auto bars = ScheduleBars(all, TScheduleFold::Timeline);
    v.Fit(ScheduleExtentOf(bars, TScheduleFold::Timeline), TScheduleFold::Timeline);
    std::vector<TScheduleRect> rects;
    LayOutScheduleBars(bars, v, 6, 2, rects);
    // No bar may be dropped: the layout leaves out what is not in view, and after Fit that must be
    // nothing.
    ASSERT_EQ(rects.size(), 3u);
    for (const TScheduleRect& r : rects) {
      EXPECT_GE(r.X, v.Left);
      EXPECT_LE(r.X + r.W, v.Left + v.Width);
      EXPECT_GE(r.Y, v.Top);
      EXPECT_LE(r.Y + r.H, v.Top + v.Height);
    }
    // A copy of the fitted timeline view, so this also shows that Fit on a folded day replaces the
    // time range left by an earlier one.
    TScheduleView day = v;
    day.Fit(ScheduleExtentOf(ScheduleBars(all, TScheduleFold::Day), TScheduleFold::Day),
            TScheduleFold::Day);
    // The folded view covers exactly 0 to ScheduleDay, whatever part of the day the bars use.
    EXPECT_EQ(day.T0, 0);
    EXPECT_EQ(day.T1, ScheduleDay);
    day.Pan(-300, 0); // cannot leave the day
    EXPECT_EQ(day.T0, 0);
    EXPECT_EQ(day.T1, ScheduleDay);
  }
}

TEST(ScheduleLayout, BarsLieAtTheirTimeAndFrequencyAndAPointFindsItsBar) {
  // The numbers are positions in this list, which are one less than the IDs given to the
  // broadcasts.
  std::vector<TLKOwned<TBroadcast>> model;
  // 0: 10 to 20 min at 5000 kHz; 1: 30 min on, no end, at 6000 kHz; 2: a
  // moment at 5000 kHz (drawn 2 px wide); 3: 0 Hz; 4: far past the view.
  model.push_back(MakeBroadcast(1, T2010 + 600, T2010 + 1200, false, {{5000000, "AM"}}));
  model.push_back(MakeBroadcast(2, T2010 + 1800, 0, true, {{6000000, "AM"}}));
  model.push_back(MakeBroadcast(3, T2010 + 2400, T2010 + 2400, false, {{5000000, "AM"}}));
  model.push_back(MakeBroadcast(4, T2010 + 600, T2010 + 1200, false, {{0, "AM"}}));
  model.push_back(MakeBroadcast(5, T2010 + 9000, T2010 + 9600, false, {{5000000, "AM"}}));
  std::vector<TScheduleBroadcast> all;
  for (auto& b : model)
    all.push_back(ScheduleBroadcastOf(*b));
  const auto bars = ScheduleBars(all, TScheduleFold::Timeline);
  // 3000 s over 1000 px: 3 s a pixel; 4 to 8 MHz over 500 px.
  TScheduleView v = ViewOf(T2010, T2010 + 3000, 4000000, 8000000);
  std::vector<TScheduleRect> rects;
  LayOutScheduleBars(bars, v, 6, 2, rects);
  // The fifth would begin at 50 + 9000 / 3 = 3050, far right of the plot's edge at 1050.
  ASSERT_EQ(rects.size(), 4u); // the fifth is out of view
  // 600 seconds at 3 a pixel are 200 pixels from the left edge at 50; the length of 600 seconds
  // makes 200 more.
  EXPECT_DOUBLE_EQ(rects[0].X, 250);
  EXPECT_DOUBLE_EQ(rects[0].W, 200);
  EXPECT_DOUBLE_EQ(rects[0].Y, 395 - 3); // 5 MHz: a quarter up
  EXPECT_DOUBLE_EQ(rects[1].X + rects[1].W, 1050); // to the right edge
  EXPECT_DOUBLE_EQ(rects[2].W, 2);
  EXPECT_DOUBLE_EQ(rects[2].X, 850 - 1);
  // 0 Hz lies below the view's 4 MHz floor. The bar is held at the bottom and kept wholly inside
  // the plot, not dropped like one outside the time range.
  EXPECT_DOUBLE_EQ(rects[3].Y + rects[3].H, 520); // on the bottom edge

  struct THit {
    double X, Y;
    int Broadcast; // -1: none
  };
  // The first bar covers y 392 to 398, so 399 misses it by one pixel, within the slop of 3, while
  // 410 is 12 away. At x = 240 the point is 10 pixels left of its start at 250.
  const std::vector<THit> hits = {
      {350, 395, 0}, {350, 399, 0},  // on it, and within the slop below
      {350, 410, -1},                // well below
      {240, 395, -1},                // before its start
      {1040, 270, 1},                // the open end at the right edge
      {850, 395, 2},                 // the moment
      {300, 517, 3},                 // 0 Hz on the floor
      {700, 100, -1},
  };
  for (const THit& h : hits) {
    // The result is an index into the bars, not into the rectangles, and negative for a miss. This
    // matters once bars out of view have been left out.
    const int bar = ScheduleHitTest(rects, h.X, h.Y, 3);
    EXPECT_EQ(bar < 0 ? -1 : bars[static_cast<size_t>(bar)].Broadcast, h.Broadcast)
        << h.X << "," << h.Y;
  }
}

TEST(ScheduleLayout, OfOverlappingBarsThePointFindsTheNearestThenTheTopmost) {
  // Three bars over the same time, told apart by Broadcast, which equals their position. A later
  // bar is drawn over an earlier one.
  std::vector<TScheduleBar> bars(3);
  for (int i = 0; i < 3; ++i) {
    bars[i].Broadcast = i;
    bars[i].From = 0;
    bars[i].To = 100;
  }
  bars[0].Hz = 1000;
  bars[1].Hz = 1010; // 5 px above the first
  bars[2].Hz = 1000; // drawn over the first
  // The time range maps onto the full width, so x = 50 in the hits below is exactly the bars' left
  // edge.
  TScheduleView v = ViewOf(0, 100, 0, 10000);
  v.Height = 5000; // half a pixel per Hz
  std::vector<TScheduleRect> rects;
  LayOutScheduleBars(bars, v, 6, 2, rects);
  // y0 is 4520 and y1 4515, so with a height of 6 the boxes cover 4517 to 4523 and 4512 to 4518.
  // At 4514 the second bar is nearest, though the others are within the slop. At 4520 and 4522 the
  // first and third are equally near, and the third wins as the topmost.
  const double y0 = v.Y(1000), y1 = v.Y(1010);
  EXPECT_EQ(ScheduleHitTest(rects, 50, y0, 3), 2);
  EXPECT_EQ(ScheduleHitTest(rects, 50, y1 - 1, 3), 1);
  EXPECT_EQ(ScheduleHitTest(rects, 50, y0 + 2, 3), 2);
}

namespace {

// An empty Pattern skips the check of the labels' shape, for the case that mixes times of day with
// dates.
struct TTickCase {
  const char* Name;
  double T0, Span;
  TScheduleFold Fold;
  const char* Pattern; // every label, as digits 9 and separators
  std::vector<std::string> Some; // labels that must be among them
};

// "2010-03-14" -> "9999-99-99".
std::string Shape(const std::string& s) {
  // Digits become 9 and separators stay, so one pattern can stand for every label of the same
  // format.
  std::string out = s;
  for (char& c : out)
    if (c >= '0' && c <= '9') c = '9';
  return out;
}

} // namespace

TEST(ScheduleTicks, TimeLabelsReadAtEveryZoom) {
  // The mean length of a Gregorian year in seconds; spans made from it stay close to calendar
  // years over a century with its leap days.
  const double Y = 365.2425 * 86400;
  // 2010-01-01 was a Friday, so the first weekly tick falls on Monday, 2010-01-04. The case before
  // 1970 starts 1095 days earlier, on 1967-01-02 because 1968 was a leap year, and the next
  // midnight is 1967-01-03. A folded day ends in 24:00, not in a second 00:00.
  const std::vector<TTickCase> cases = {
      {"a century: years", static_cast<double>(T2010) - 50 * Y, 100 * Y, TScheduleFold::Timeline,
       "9999", {"1980", "2000"}},
      {"two years: months", static_cast<double>(T2010), 2 * Y, TScheduleFold::Timeline, "9999-99",
       {"2010-04", "2011-01"}},
      {"a month: days", static_cast<double>(T2010), 30 * 86400, TScheduleFold::Timeline,
       "9999-99-99", {"2010-01-04"}}, // weeks from Monday
      {"two days: hours, midnight as its date", static_cast<double>(T2010) + 3600, 2 * 86400,
       TScheduleFold::Timeline, "", {"2010-01-02", "12:00"}},
      {"an hour: minutes", static_cast<double>(T2010) + 14 * 3600, 3600, TScheduleFold::Timeline,
       "99:99", {"14:10", "14:30"}},
      {"ten minutes", static_cast<double>(T2010) + 14 * 3600, 600, TScheduleFold::Timeline,
       "99:99", {"14:01", "14:05"}},
      {"before 1970", -86400.0 * 365 * 3, 86400.0 * 10, TScheduleFold::Timeline, "9999-99-99",
       {"1967-01-03"}},
      {"a day folded", 0, 86400, TScheduleFold::Day, "99:99", {"00:00", "12:00", "24:00"}},
  };
  const double spacing = 90;
  for (const TTickCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScheduleView v = ViewOf(c.T0, c.T0 + c.Span, 0, 1);
    const auto ticks = ScheduleTimeTicks(v, c.Fold, spacing);
    ASSERT_GE(ticks.size(), 2u);
    // 1000 pixels at 90 each hold 11 gaps, and so 12 ticks at most.
    EXPECT_LE(ticks.size(), static_cast<size_t>(v.Width / spacing) + 1);
    std::set<std::string> labels;
    for (size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_GE(ticks[i].Value, v.T0);
      EXPECT_LE(ticks[i].Value, v.T1);
      if (i > 0) {
        // The spacing is a lower bound; the 1e-6 absorbs rounding when a step comes out at exactly
        // that distance.
        EXPECT_GE(v.X(ticks[i].Value) - v.X(ticks[i - 1].Value), spacing - 1e-6);
      }
      if (*c.Pattern) {
        EXPECT_EQ(Shape(ticks[i].Label), c.Pattern) << ticks[i].Label;
      }
      labels.insert(ticks[i].Label);
    }
    // A set is enough here, as what counts is that the label occurs and not how often.
    for (const std::string& s : c.Some)
      EXPECT_EQ(labels.count(s), 1u) << s;
  }
}

TEST(ScheduleTicks, FrequencyLabelsInKHzOnBothScales) {
  struct TCase {
    const char* Name;
    double F0, F1;
    bool Log;
    std::vector<std::string> Some;
  };
  // In the narrow band one pixel is 4 Hz, so 30 pixels are 120 Hz and labels need a fraction of a
  // kHz, such as 4624.2. On the logarithmic scale four decades share 500 pixels, 125 each.
  const std::vector<TCase> cases = {
      {"shortwave, linear", 3000000, 30000000, false, {"4000", "10000", "30000"}},
      {"a narrow band, linear", 4624000, 4626000, false, {"4624.2", "4625"}},
      {"decades, logarithmic", 10000, 100000000, true, {"10", "100", "1000", "10000", "100000"}},
      {"within a decade, logarithmic", 4000000, 7000000, true, {"5000", "6000"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScheduleView v = ViewOf(0, 1, c.F0, c.F1, c.Log);
    const auto ticks = ScheduleFrequencyTicks(v, 30);
    ASSERT_GE(ticks.size(), 2u);
    std::set<std::string> labels;
    for (size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_GE(ticks[i].Value, c.F0);
      EXPECT_LE(ticks[i].Value, c.F1);
      if (i > 0) {
        // Ticks come in rising frequency and y falls with it, so the earlier tick's y is the
        // larger one.
        EXPECT_GE(v.Y(ticks[i - 1].Value) - v.Y(ticks[i].Value), 30 - 1e-6);
      }
      labels.insert(ticks[i].Label);
    }
    for (const std::string& s : c.Some)
      EXPECT_EQ(labels.count(s), 1u) << s;
  }
}

namespace {

// The view of a plot height px tall that "show all" gives for bars, with
// the margins the chart asks for.
constexpr double MarginX = 8, MarginY = 12;
// Height and width have to be set before Fit: its margins are in pixels, and how many seconds or
// Hz they stand for depends on the plot's size.
TScheduleView Fitted(const std::vector<TScheduleBar>& bars, double height, double width = 1000) {
  TScheduleView v = ViewOf(0, 1, 0, 1);
  v.Height = height;
  v.Width = width;
  v.Fit(ScheduleExtentOf(bars, TScheduleFold::Timeline), TScheduleFold::Timeline, MarginX,
        MarginY);
  return v;
}

} // namespace

TEST(ScheduleTicks, ThreeOrMoreFrequencyTicksWhereverThereIsRoomAndNoBarOnAnEdge) {
  // Two bars far apart in a plot of a few lines: the labels stand 19 px
  // apart at least (a line), 30 px where there is room.
  std::vector<TLKOwned<TBroadcast>> model;
  model.push_back(MakeBroadcast(1, T2010, T2010 + Hour, false, {{10426000, "AM"}}));
  model.push_back(MakeBroadcast(2, T2010, T2010 + Hour, false, {{13375000, "AM"}}));
  std::vector<TScheduleBroadcast> all;
  for (auto& b : model)
    all.push_back(ScheduleBroadcastOf(*b));
  const auto bars = ScheduleBars(all, TScheduleFold::Timeline);
  struct TCase {
    double Height;
    size_t AtLeast;
    double Apart; // pixels between neighbours, at least
  };
  // The wish is the preferred distance; the label's height is the least one, used when the wish
  // would leave fewer than three ticks.
  const double wish = 30, label = 19;
  // Three labels need two gaps, 2 * 19 = 38 pixels, plus luck in where round values fall, so at 40
  // just one is demanded. At 400 there is room enough and the wider wish must hold.
  for (const TCase& c : {TCase{40, 1, label}, TCase{60, 3, label}, TCase{75, 3, label},
                         TCase{100, 3, label}, TCase{150, 3, label}, TCase{400, 3, wish}}) {
    SCOPED_TRACE(c.Height);
    const TScheduleView v = Fitted(bars, c.Height);
    const auto ticks = ScheduleFrequencyTicks(v, wish, label);
    EXPECT_GE(ticks.size(), c.AtLeast);
    for (size_t i = 1; i < ticks.size(); ++i)
      EXPECT_GE(v.Y(ticks[i - 1].Value) - v.Y(ticks[i].Value), c.Apart - 1e-6);
    // Each bar keeps the margin from the plot's edges, and some of the
    // labels lie between the two.
    EXPECT_LE(v.Y(10426000), v.Top + v.Height - std::min(MarginY, c.Height / 6) + 1e-6);
    // In a low plot the margin shrinks to a sixth of the height: 10 pixels at 60, and the full 12
    // from 72 on.
    EXPECT_GE(v.Y(13375000), v.Top + std::min(MarginY, c.Height / 6) - 1e-6);
    if (c.AtLeast >= 3) {
      // Ticks in the margins alone would satisfy the count but say little about the bars, so at
      // least one has to lie strictly between their frequencies.
      EXPECT_TRUE(std::any_of(ticks.begin(), ticks.end(), [](const TScheduleTick& t) {
        return t.Value > 10426000 && t.Value < 13375000;
      }));
    }
  }
  // Without a closer step: as before, what the wish allows.
  // The wish alone leaves two in a plot of 100 px.
  EXPECT_LT(ScheduleFrequencyTicks(Fitted(bars, 100), wish).size(), 3u);
}

TEST(ScheduleTicks, ThreeOrMoreTimeTicksWhereverThereIsRoom) {
  struct TCase {
    const char* Name;
    double T0, Span, Width;
    TScheduleFold Fold;
    size_t AtLeast;
  };
  const double wish = 90, label = 60;
  // 36 hours over 200 pixels make a half day 66.7 pixels, too close for the wish of 90 but enough
  // for a label of 60. From 06:00 on, this gives 12:00, midnight and 12:00. In 100 pixels three
  // labels 60 apart cannot fit, as they need 120.
  const std::vector<TCase> cases = {
      {"a day and a half, 200 px: half days", T2010 + 6.0 * Hour, 36.0 * Hour, 200,
       TScheduleFold::Timeline, 3},
      {"a quarter of a year, 200 px", static_cast<double>(T2010), 91.0 * 86400, 200,
       TScheduleFold::Timeline, 3},
      {"a day folded, 150 px", 0, 86400, 150, TScheduleFold::Day, 3},
      {"no room for three", static_cast<double>(T2010), 86400, 100, TScheduleFold::Timeline, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScheduleView v = ViewOf(c.T0, c.T0 + c.Span, 0, 1);
    v.Width = c.Width;
    const auto ticks = ScheduleTimeTicks(v, c.Fold, wish, label);
    EXPECT_GE(ticks.size(), c.AtLeast);
    for (size_t i = 1; i < ticks.size(); ++i)
      EXPECT_GE(v.X(ticks[i].Value) - v.X(ticks[i - 1].Value), label - 1e-6);
  }
}

TEST(ScheduleView, ShowAllRunsOpenEndsOnKeepsMarginsAndShowsShortBroadcasts) {
  const int64_t Year = 365 * 86400;
  struct TCase {
    const char* Name;
    std::vector<std::tuple<int64_t, int64_t, bool>> Broadcasts; // start, end, open end
    double AtLeast, AtMost; // the time span shown
  };
  // In the second case the longest closed broadcast lasts 3 hours, so the open one starting at 1
  // hour runs to 4. The upper bounds leave room for the margins but catch a view that is far too
  // wide.
  const std::vector<TCase> cases = {
      {"an open end alone runs on for an hour", {{T2010, 0, true}}, Hour, 2 * Hour},
      {"an open end runs as long as the longest with an end",
       {{T2010, T2010 + 3 * Hour, false}, {T2010 + Hour, 0, true}},
       4 * Hour,
       6 * Hour},
      {"a 15-minute broadcast fills the plot", {{T2010, T2010 + 900, false}}, 900, 1200},
      {"a 15-minute broadcast beside a year", {{T2010, T2010 + Year, false},
                                               {T2010 + Year / 2, T2010 + Year / 2 + 900, false}},
       Year, 1.2 * Year},
  };
  // Beside a year, 15 minutes come to about 0.03 of 1000 pixels, so it is this minimum width that
  // keeps the bar visible.
  const double minWidth = 4;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TLKOwned<TBroadcast>> model;
    std::vector<TScheduleBroadcast> all;
    for (const auto& [start, end, open] : c.Broadcasts) {
      const auto n = static_cast<int32_t>(model.size());
      // Each broadcast gets a frequency 1 MHz above the one before, so the bars do not cover one
      // another and the hit test below is unambiguous.
      model.push_back(MakeBroadcast(n + 1, start, end, open, {{5000000 + n * 1000000, "AM"}}));
      all.push_back(ScheduleBroadcastOf(*model.back()));
    }
    const auto bars = ScheduleBars(all, TScheduleFold::Timeline);
    const TScheduleView v = Fitted(bars, 300);
    EXPECT_GE(v.T1 - v.T0, c.AtLeast);
    EXPECT_LE(v.T1 - v.T0, c.AtMost);
    std::vector<TScheduleRect> rects;
    LayOutScheduleBars(bars, v, 6, minWidth, rects);
    // The loop looks only at laid-out bars, so one that was left out would go unnoticed without
    // this count.
    ASSERT_EQ(rects.size(), bars.size());
    for (const TScheduleRect& r : rects) {
      // The rectangle names its bar by index, which is how the layout's result leads back to the
      // open-end flag and the start time.
      const TScheduleBar& bar = bars[static_cast<size_t>(r.Bar)];
      EXPECT_GE(r.X, v.Left + MarginX - 1e-6);
      if (!bar.OpenEnd) {
        EXPECT_LE(r.X + r.W, v.Left + v.Width - MarginX + 1e-6);
      } else { // it runs on to the right edge, where its hour ends at least
        EXPECT_GE(v.TimeAt(r.X + r.W), bar.From + ScheduleOpenEndRun);
      }
      // However short, wide enough to see and to click.
      EXPECT_GE(r.W, minWidth - 1e-9);
      // The centre must hit without slop, so the widened box itself can be clicked, not just its
      // surroundings.
      EXPECT_EQ(ScheduleHitTest(rects, r.X + r.W / 2, r.Y + r.H / 2, 0), r.Bar);
    }
  }
}
