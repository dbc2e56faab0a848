// The comparison behind the schedule chart's own QPainter drawing: the same
// bars drawn with Qt Charts (built only where Qt Charts is installed; the
// editor does not use it). Qt Charts has no series with gaps, so each bar is
// a two-point line series of its own; the frame is a pan of the time axis
// and a render of the chart view into a window-sized image, as the QPainter
// benchmark does.
#include "ScheduleBenchData.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int Width = 1200, Height = 700;

struct TChartsChart {
  std::unique_ptr<QChartView> View;
  QChart* Chart = nullptr;
  QValueAxis* Time = nullptr;
  QValueAxis* Frequency = nullptr;
  double T0 = 0, T1 = 0;
};

TChartsChart Build(int n) {
  TChartsChart c;
  c.Chart = new QChart();
  c.Chart->legend()->hide();
  c.Time = new QValueAxis();
  c.Frequency = new QValueAxis();
  c.Chart->addAxis(c.Time, Qt::AlignBottom);
  c.Chart->addAxis(c.Frequency, Qt::AlignLeft);
  double t0 = 1e300, t1 = -1e300;
  for (const TScheduleBroadcast& b : SyntheticSchedule(n))
    for (const TScheduleFrequency& f : b.Frequencies) {
      auto* series = new QLineSeries();
      series->setColor(b.Data ? QColor(0x1f, 0x6f, 0xb4) : QColor(0xe0, 0x82, 0x14));
      QPen pen = series->pen();
      pen.setWidth(6);
      series->setPen(pen);
      series->append(static_cast<double>(b.Start), f.Hz / 1000.0);
      series->append(static_cast<double>(b.End), f.Hz / 1000.0);
      c.Chart->addSeries(series);
      series->attachAxis(c.Time);
      series->attachAxis(c.Frequency);
      t0 = std::min(t0, static_cast<double>(b.Start));
      t1 = std::max(t1, static_cast<double>(b.End));
    }
  c.T0 = t0;
  c.T1 = t1;
  c.Time->setRange(t0, t1);
  c.Frequency->setRange(4000, 14000);
  c.View = std::make_unique<QChartView>(c.Chart);
  c.View->resize(Width, Height);
  c.View->show();
  QCoreApplication::processEvents();
  return c;
}

void BM_QtCharts_Build(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TChartsChart c = Build(n);
    benchmark::DoNotOptimize(c.Chart);
  }
}

void BM_QtCharts_PanFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TChartsChart c = Build(n);
  QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  double t0 = c.T0, t1 = c.T1;
  for (auto _ : state) {
    const double dt = (t1 - t0) * 8 / Width * ((step++ / 10) % 2 ? -1 : 1);
    t0 += dt;
    t1 += dt;
    c.Time->setRange(t0, t1);
    QCoreApplication::processEvents(); // the series lay themselves out
    QPainter p(&image);
    c.View->render(&p);
  }
}

} // namespace

// 10,000 broadcasts (20,000 series) take Qt Charts many minutes to build.
BENCHMARK(BM_QtCharts_Build)
    ->Arg(1000)->Arg(3000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtCharts_PanFrame)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
