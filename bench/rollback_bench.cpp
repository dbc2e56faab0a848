// Rolling back many entries at once and its undo, beside a refresh of the
// same data; and the check for other editors' changes by how many stations
// changed, with the resident size it leaves behind. 50,000 stations loaded.
#include "sandbox/SandboxServer.h"
#include "session/ConcurrentChanges.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <unistd.h>

using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;

namespace {

// Each benchmark logs a session of its own in to one sandbox shared by the process and loads every
// station from it. Nickname edits then become pending entries, which are rolled back, brought back
// by undo or compared with the server. Nothing is uploaded, so every session starts from the same
// server data. The order of EndStep calls matters: it keeps the edits and their roll-back apart in
// the history.
constexpr int Loaded = 50000;

// Built on the first call, which comes through LoadedSession before a loop or while timing is
// paused, so seeding is not measured.
SandboxServer& Server() {
  static std::unique_ptr<SandboxServer> server = [] {
    SandboxOptions o;
    o.passwordIterations = 1000;
    o.seed = true;
    auto s = std::make_unique<SandboxServer>(o);
    s->Start();
    s->SeedSyntheticStations(Loaded);
    return s;
  }();
  return *server;
}

std::unique_ptr<TMorvekSession> LoadedSession() {
  auto s = std::make_unique<TMorvekSession>(nullptr, [] { return Server().BaseURL(); });
  s->Login("demo", "demo");
  s->Loader().RefreshBaseData(false);
  return s;
}

// The first n stations changed, each its own entry, as one step.
std::vector<TTransactionNode*> ChangeStations(TMorvekSession& s, int n) {
  int changed = 0;
  for (TStation* st : s.Stations().Items()) {
    // With n = 1000 the loop edits stations 0 to 999 and stops at the next one; a larger n than
    // there are stations edits them all.
    if (changed++ == n) break;
    st->SetNickname(st->Nickname() + " (changed)");
  }
  s.History().EndStep();
  // A copy of the pointers, because rolling back empties the transaction the list comes from.
  return {s.Transaction().begin(), s.Transaction().end()};
}

size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  // The second field counts resident pages: 25,600 pages of 4,096 bytes give 104,857,600. An
  // unreadable file gives 0.
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// The values double as the "atOnce" argument, so OneByOne has to stay 0.
enum TWay { OneByOne, AllAtOnce };

void RollBack(TMorvekSession& s, const std::vector<TTransactionNode*>& entries, TWay way) {
  if (way == AllAtOnce) {
    s.Tracker().RollbackEntries(entries);
    return;
  }
  // What the overview did before: one request per entry, one step.
  TMorvekHistory::TScope step(s.History(), "roll-back");
  for (TTransactionNode* e : entries)
    s.Tracker().RollbackEntry(e);
}

void BM_RollBackStations(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto way = static_cast<TWay>(state.range(1));
  auto s = LoadedSession();
  for (auto _ : state) {
    state.PauseTiming();
    auto entries = ChangeStations(*s, n);
    state.ResumeTiming();
    RollBack(*s, entries, way);
    s->History().EndStep();
    if (!s->Transaction().empty()) state.SkipWithError("entries left");
  }
}

void BM_UndoRollBackOfStations(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto way = static_cast<TWay>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    // Undo leaves n entries pending, so each iteration needs a fresh session.
    auto s = LoadedSession();
    auto entries = ChangeStations(*s, n);
    RollBack(*s, entries, way);
    s->History().EndStep();
    state.ResumeTiming();
    s->History().Undo();
    state.PauseTiming();
    if (s->Transaction().size() != size_t(n)) state.SkipWithError("undo lost entries");
    // Destroyed here, while timing is paused, rather than at the end of the scope, where it would
    // be counted.
    s.reset();
    state.ResumeTiming();
  }
}

void BM_RefreshOfTheSameData(benchmark::State& state) {
  auto s = LoadedSession();
  for (auto _ : state)
    s->Loader().RefreshBaseData(false);
}

void BM_CheckChangedStations(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto s = LoadedSession();
  ChangeStations(*s, n);
  TConcurrentCheckStats stats;
  // Taken after loading and editing, so the growth is the check's alone.
  size_t before = ResidentBytes(), after = before;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindConcurrentChanges(*s, &stats));
    state.PauseTiming();
    after = ResidentBytes();
    state.ResumeTiming();
  }
  state.counters["requests"] = stats.Requests;
  // Converted before subtracting: a shrinking size would wrap around in size_t.
  state.counters["rss_growth_MB"] = (double(after) - double(before)) / 1e6;
}

} // namespace

BENCHMARK(BM_RollBackStations)
    ->ArgNames({"entries", "atOnce"})
    ->Args({1000, OneByOne})
    ->Args({1000, AllAtOnce})
    ->Args({10000, OneByOne})
    ->Args({10000, AllAtOnce})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_UndoRollBackOfStations)
    ->ArgNames({"entries", "atOnce"})
    ->Args({1000, OneByOne})
    ->Args({1000, AllAtOnce})
    ->Args({10000, OneByOne})
    ->Args({10000, AllAtOnce})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RefreshOfTheSameData)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckChangedStations)
    ->ArgName("stations")
    ->Arg(1)
    ->Arg(100)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
