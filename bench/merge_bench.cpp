// The check for other editors' changes before an upload, beside a refresh
// of the same data in the same run: 10,000 changed stations, 1,000 changed
// broadcasts over 100 stations, 1,000 changed transmissions over 100
// broadcasts. Reports the requests the check makes.
#include "sandbox/SandboxServer.h"
#include "session/ConcurrentChanges.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;

namespace {

// A sandbox with 10,000 stations, of which the first 100 have ten
// broadcasts each, and the first 100 of those ten transmissions each.
struct TData {
  std::unique_ptr<SandboxServer> Server;
  TData() {
    SandboxOptions o;
    o.passwordIterations = 1000;
    o.seed = true; // the transmission classes
    Server = std::make_unique<SandboxServer>(o);
    Server->Start();
    Server->SeedSyntheticStations(10000);
    TMorvekSession s(nullptr, [this] { return Server->BaseURL(); });
    s.Login("demo", "demo");
    s.Loader().RefreshBaseData(false);
    int stations = 0;
    for (TStation* st : s.Stations().Items()) {
      if (stations++ == 100) break;
      for (int i = 0; i < 10; ++i)
        st->NewBroadcast()->SetBroadcastStart(1000000000 + i * 3600);
    }
    s.Uploader().UploadTransaction();
    stations = 0;
    int broadcasts = 0;
    for (TStation* st : s.Stations().Items()) {
      if (stations++ == 100 || broadcasts >= 100) break;
      st->LoadBroadcasts();
      for (int i = 0; i < st->BroadcastCount() && broadcasts < 100; ++i, ++broadcasts)
        for (int k = 0; k < 10; ++k)
          st->GetBroadcast(i)->NewTransmission()->SetTimestamp(1000000000 + k * 60);
    }
    s.Uploader().UploadTransaction();
  }
};

TData& Data() {
  static TData data;
  return data;
}

enum TWhat { Stations, Broadcasts, Transmissions };

// A session holding the changes of one kind.
std::unique_ptr<TMorvekSession> Changed(TWhat what) {
  auto s = std::make_unique<TMorvekSession>(nullptr, [] { return Data().Server->BaseURL(); });
  s->Login("demo", "demo");
  s->Loader().RefreshBaseData(false);
  if (what == Stations) {
    for (TStation* st : s->Stations().Items())
      st->SetNickname(st->Nickname() + " (changed)");
    return s;
  }
  int stations = 0;
  for (TStation* st : s->Stations().Items()) {
    if (stations++ == 100) break;
    st->LoadBroadcasts();
    for (int i = 0; i < st->BroadcastCount(); ++i) {
      TBroadcast* b = st->GetBroadcast(i);
      if (what == Broadcasts) {
        b->SetConfirmed(!b->Confirmed());
        continue;
      }
      b->LoadTransmissions();
      for (int k = 0; k < b->TransmissionCount(); ++k)
        b->GetTransmission(k)->SetTimestamp(b->GetTransmission(k)->Timestamp() + 1);
    }
  }
  return s;
}

void BM_CheckBeforeUpload(benchmark::State& state) {
  const auto what = static_cast<TWhat>(state.range(0));
  auto s = Changed(what);
  TConcurrentCheckStats stats;
  for (auto _ : state)
    benchmark::DoNotOptimize(FindConcurrentChanges(*s, &stats));
  state.counters["requests"] = stats.Requests;
  state.counters["objects"] = static_cast<double>(stats.Compared);
}

// The refresh of the same data: the base data set, and for the dependents
// the same requests (a station's broadcasts, a broadcast's transmissions).
void BM_RefreshOfTheSameData(benchmark::State& state) {
  const auto what = static_cast<TWhat>(state.range(0));
  auto s = Changed(what);
  std::vector<TBroadcast*> broadcasts; // those with transmissions
  for (TBroadcast* b : s->Broadcasts().Items())
    if (b->TransmissionCount() > 0) broadcasts.push_back(b);
  for (auto _ : state) {
    if (what == Stations) {
      s->Loader().RefreshBaseData(false);
      continue;
    }
    if (what == Broadcasts) {
      int stations = 0;
      for (TStation* st : s->Stations().Items())
        if (stations++ < 100) st->LoadBroadcasts();
      continue;
    }
    for (TBroadcast* b : broadcasts)
      b->LoadTransmissions();
  }
}

} // namespace

BENCHMARK(BM_CheckBeforeUpload)
    ->ArgName("what")
    ->Arg(Stations)
    ->Arg(Broadcasts)
    ->Arg(Transmissions)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_RefreshOfTheSameData)
    ->ArgName("what")
    ->Arg(Stations)
    ->Arg(Broadcasts)
    ->Arg(Transmissions)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

BENCHMARK_MAIN();
