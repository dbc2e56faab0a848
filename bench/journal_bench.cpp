// The journal against the upload document, and what one more edit costs with
// the journal kept: the GUI thread's share of a write and the bytes the
// process writes for it, at 1,000 / 10,000 / 100,000 pending entries.
#include "session/JournalKeeper.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

struct TWork {
  TMorvekSession Session{nullptr, [] { return std::string("http://127.0.0.1:9/api/"); }};
  std::string Dir;
  explicit TWork(int pending) {
    for (int i = 0; i < pending; ++i) {
      TStation* s = Session.NewStation();
      s->SetNickname("Station " + std::to_string(i));
      s->SetDescription("A station of the benchmark, with a description of some length.");
    }
    Dir = (std::filesystem::temp_directory_path() /
           ("morvek-jbench-" + std::to_string(getpid()) + "-" + std::to_string(pending)))
              .string();
    std::filesystem::create_directories(Dir);
  }
  ~TWork() { std::filesystem::remove_all(Dir); }
};

TWork& Work(int pending = 10000) {
  static std::map<int, std::unique_ptr<TWork>> works;
  auto& w = works[pending];
  if (!w) w = std::make_unique<TWork>(pending);
  return *w;
}

// Bytes the process has handed to write calls so far (its own and its
// threads').
uint64_t WrittenBytes() {
  std::ifstream in("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (in >> key >> value)
    if (key == "wchar:") return value;
  return 0;
}

void BM_UploadDocument(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(Work().Session.Transaction().WriteDocument());
  state.counters["entries"] = static_cast<double>(Work().Session.Transaction().size());
}
BENCHMARK(BM_UploadDocument)->Unit(benchmark::kMillisecond);

void BM_JournalText(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(WriteJournal(Work().Session, "http://x/api/", "demo", 0));
}
BENCHMARK(BM_JournalText)->Unit(benchmark::kMillisecond);

// The keeper's first write holds every row: made here, outside the timing
// (a keeper made on work writes nothing until the work changes).
void FirstWrite(TWork& w, TJournalKeeper& keeper) {
  TStation* s = w.Session.Stations().First();
  s->SetLocation(s->Location() == "x" ? "y" : "x");
  keeper.Flush();
}

// One edit, then the write the keeper makes of it: the time is the GUI
// thread's (Poll, which hands the disk work to the keeper's thread); the
// disk work is waited for outside the timing. bytes/change: what the process
// wrote per change, the keeper's thread included.
void BM_JournalChange(benchmark::State& state) {
  TWork& w = Work(static_cast<int>(state.range(0)));
  TJournalKeeper keeper(
      w.Session, w.Dir, [] { return std::string("http://x/api/"); },
      [] { return std::string("demo"); }, std::chrono::milliseconds(0));
  FirstWrite(w, keeper);
  TStation* s = w.Session.Stations().First();
  uint64_t bytes = 0;
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s->SetStatus(++i % 2 ? "a" : "b");
    const uint64_t before = WrittenBytes();
    state.ResumeTiming();
    keeper.Poll();
    state.PauseTiming();
    keeper.Flush();
    bytes += WrittenBytes() - before;
    state.ResumeTiming();
  }
  state.counters["bytes/change"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_JournalChange)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

// Undo and redo of the last step.
void BM_JournalUndoRedo(benchmark::State& state) {
  TWork& w = Work(static_cast<int>(state.range(0)));
  TJournalKeeper keeper(
      w.Session, w.Dir, [] { return std::string("http://x/api/"); },
      [] { return std::string("demo"); }, std::chrono::milliseconds(0));
  FirstWrite(w, keeper);
  w.Session.History().EndStep();
  w.Session.Stations().First()->SetDescription("undone and redone");
  w.Session.History().EndStep();
  for (auto _ : state) {
    w.Session.History().Undo();
    keeper.Poll();
    state.PauseTiming();
    keeper.Flush();
    state.ResumeTiming();
    w.Session.History().Redo();
    keeper.Poll();
    state.PauseTiming();
    keeper.Flush();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_JournalUndoRedo)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The rare whole write (the first of a work, or after everything was
// dropped): every row made and handed to the disk. GUI thread only.
void BM_JournalWholeWrite(benchmark::State& state) {
  TWork& w = Work(static_cast<int>(state.range(0)));
  TJournalKeeper keeper(
      w.Session, w.Dir, [] { return std::string("http://x/api/"); },
      [] { return std::string("demo"); }, std::chrono::milliseconds(0));
  FirstWrite(w, keeper);
  for (auto _ : state) {
    state.PauseTiming();
    w.Session.Transaction().ForgetBases(); // told as everything dropped
    state.ResumeTiming();
    keeper.Poll();
    state.PauseTiming();
    keeper.Flush();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_JournalWholeWrite)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
