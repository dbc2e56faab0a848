// The schedule chart at the size of a busy station (headless, offscreen):
// a frame while panning and zooming (layout and paint into a window-sized
// image, as the widget does per mouse move or wheel notch), with every bar
// in view and zoomed in; the day view; hit-testing under the pointer; and
// reading the station's broadcasts again after an edit.
#include "ScheduleBenchData.h"
#include "editors/ScheduleChart.h"
#include "model/libMorvek.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int Width = 1200, Height = 700;

std::unique_ptr<TScheduleChart> MakeChart(int n, TScheduleFold fold) {
  auto chart = std::make_unique<TScheduleChart>();
  chart->resize(Width, Height);
  chart->SetBroadcasts(SyntheticSchedule(n));
  chart->SetFold(fold);
  chart->FitAll();
  chart->Rects(); // laid out, as after its first paint
  return chart;
}

// One frame: what a paint event of the widget runs.
void Frame(TScheduleChart& chart, QImage& image) {
  QPainter p(&image);
  chart.Paint(p, chart.size());
}

// Drags in 8-pixel steps, ten one way and ten back: the bars stay in view.
void BM_SchedulePanFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool zoomedIn = state.range(1) != 0;
  auto chart = MakeChart(n, TScheduleFold::Timeline);
  if (zoomedIn) chart->ZoomTime(50); // about three months across
  QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    const TScheduleView& v = chart->View();
    const double dt = (v.T1 - v.T0) * 8 / v.Width * ((step++ / 10) % 2 ? -1 : 1);
    chart->SetView(v.T0 + dt, v.T1 + dt, v.F0, v.F1);
    Frame(*chart, image);
  }
  state.counters["bars"] = static_cast<double>(chart->Bars().size());
  state.counters["bars_in_view"] = static_cast<double>(chart->Rects().size());
}

// Wheel notches in and out around the middle, over the years or over one day.
void BM_ScheduleZoomFrame(benchmark::State& state, TScheduleFold fold) {
  const int n = static_cast<int>(state.range(0));
  auto chart = MakeChart(n, fold);
  QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    chart->ZoomTime((step++ / 10) % 2 ? 1 / 1.25 : 1.25);
    Frame(*chart, image);
  }
  state.counters["bars"] = static_cast<double>(chart->Bars().size());
}

// The pointer moving over the plot: which broadcast is under it.
void BM_ScheduleHitTest(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto chart = MakeChart(n, TScheduleFold::Timeline);
  const QRectF plot = chart->PlotRect(chart->size());
  std::mt19937 random(1);
  std::uniform_real_distribution<double> x(plot.left(), plot.right()), y(plot.top(), plot.bottom());
  chart->Rects(); // laid out once, as after a paint
  int found = 0;
  for (auto _ : state) {
    const int i = chart->BroadcastAt(QPointF(x(random), y(random)));
    found += i >= 0;
    benchmark::DoNotOptimize(i);
  }
  state.counters["hit_ratio"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// After an edit: the broadcasts read again into bars (the review's checks
// included), and the first frame.
void BM_ScheduleRebuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TMorvekSession session;
  TStation* station = session.NewStation();
  const auto synthetic = SyntheticSchedule(n);
  for (const TScheduleBroadcast& s : synthetic) {
    TBroadcast* b = station->NewBroadcast();
    b->SetBroadcastStart(s.Start);
    b->SetBroadcastEnd(s.End);
    b->SetBroadcastEndUndefined(s.OpenEnd);
    b->SetBroadcastType(s.Data ? btData : btContinous);
    for (const TScheduleFrequency& f : s.Frequencies) {
      TFrequency* frequency = b->NewFrequency();
      frequency->SetFrequency(f.Hz);
      frequency->SetModulation(f.Modulation);
    }
  }
  auto chart = MakeChart(0, TScheduleFold::Timeline);
  QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    chart->SetBroadcasts(ScheduleOf(*station));
    Frame(*chart, image);
  }
  state.counters["bars"] = static_cast<double>(chart->Bars().size());
}

} // namespace

BENCHMARK(BM_SchedulePanFrame)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScheduleZoomFrame, timeline, TScheduleFold::Timeline)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScheduleZoomFrame, day, TScheduleFold::Day)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleHitTest)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScheduleRebuild)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InitMorvekModel();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
