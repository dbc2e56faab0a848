// The longest stall of the GUI thread's event loop while the main window
// refreshes 50,000 stations from the sandbox: a timer ticking every 5 ms
// notes the longest gap between its ticks. The transfer runs on a worker
// thread; what stalls is parsing and merging on the GUI thread.
#include "app/Application.h"
#include "app/DatabaseCommands.h"
#include "app/MainForm.h"
#include "app/MorvekConfig.h"
#include "bench/BenchSettings.h"
#include "sandbox/SandboxServer.h"

#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

void BM_RefreshStall(benchmark::State& state) {
  morvek::sandbox::SandboxOptions o;
  o.passwordIterations = 1000;
  morvek::sandbox::SandboxServer server(o);
  server.Start();
  server.SeedSyntheticStations(static_cast<int>(state.range(0)));
  Config->SetAPIURL(server.BaseURL());
  Config->SetUserName("demo");
  Config->SetPassword("demo");
  double longest = 0, total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TMainForm>();
    form->Database().LoginConnectExecute();
    // For comparison: 0 = every call on the GUI thread, merged in one go;
    // 1 = transfers on a worker thread; 2 = and merging in slices.
    if (state.range(1) < 1) form->Session().HTTPClient().SetRunner(nullptr);
    if (state.range(1) < 2) form->Session().Loader().SetYield(nullptr);
    QElapsedTimer since;
    qint64 worst = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { worst = std::max(worst, since.restart()); });
    state.ResumeTiming();
    QElapsedTimer took;
    took.start();
    since.start();
    ticker.start(5);
    form->Database().DatabaseRefreshExecute();
    worst = std::max(worst, since.elapsed());
    ticker.stop();
    total = static_cast<double>(took.elapsed());
    state.PauseTiming();
    longest = static_cast<double>(worst);
    form.reset();
    state.ResumeTiming();
  }
  state.counters["longest_stall_ms"] = longest;
  state.counters["refresh_ms"] = total;
}
BENCHMARK(BM_RefreshStall)
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Args({50000, 2})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TBenchSettings settings("morvek-stall");
  TMorvekApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
