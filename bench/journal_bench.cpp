// The journal against the upload document for a transaction of 10,000
// entries, and what one more edit costs with the journal kept.
#include "session/JournalKeeper.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

struct TWork {
  TMorvekSession Session{nullptr, [] { return std::string("http://127.0.0.1:9/api/"); }};
  std::string Dir;
  TWork() {
    for (int i = 0; i < 10000; ++i) {
      TStation* s = Session.NewStation();
      s->SetNickname("Station " + std::to_string(i));
      s->SetDescription("A station of the benchmark, with a description of some length.");
    }
    Dir = (std::filesystem::temp_directory_path() / ("morvek-jbench-" + std::to_string(getpid())))
              .string();
    std::filesystem::create_directories(Dir);
  }
  ~TWork() { std::filesystem::remove_all(Dir); }
};

TWork& Work() {
  static TWork w;
  return w;
}

void BM_UploadDocument(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(Work().Session.Transaction().WriteDocument());
  state.counters["entries"] = static_cast<double>(Work().Session.Transaction().size());
}
BENCHMARK(BM_UploadDocument)->Unit(benchmark::kMillisecond);

void BM_UploadDocumentToFile(benchmark::State& state) {
  const std::string path = Work().Dir + "/upload.xml";
  for (auto _ : state)
    LKReplaceFile(path, Work().Session.Transaction().WriteDocument());
}
BENCHMARK(BM_UploadDocumentToFile)->Unit(benchmark::kMillisecond);

void BM_JournalText(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(WriteJournal(Work().Session, "http://x/api/", "demo", 0));
}
BENCHMARK(BM_JournalText)->Unit(benchmark::kMillisecond);

void BM_JournalToFile(benchmark::State& state) {
  TJournalKeeper keeper(
      Work().Session, Work().Dir, [] { return std::string("http://x/api/"); },
      [] { return std::string("demo"); }, std::chrono::milliseconds(0));
  TStation* s = Work().Session.Stations().First();
  for (auto _ : state) {
    state.PauseTiming();
    s->SetStatus(s->Status() == "a" ? "b" : "a");
    state.ResumeTiming();
    keeper.Flush();
  }
}
BENCHMARK(BM_JournalToFile)->Unit(benchmark::kMillisecond);

// One edit of a field as a user makes it, with the journal kept (a second's
// delay); edits arrive every arg milliseconds, so the writes of the journal
// fall on every (1000 / arg)-th edit. The time is the GUI thread's per edit.
void BM_EditWithJournal(benchmark::State& state) {
  TJournalKeeper keeper(
      Work().Session, Work().Dir, [] { return std::string("http://x/api/"); },
      [] { return std::string("demo"); }, std::chrono::milliseconds(1000));
  TStation* s = Work().Session.Stations().First();
  const auto pause = std::chrono::milliseconds(state.range(0));
  int i = 0;
  for (auto _ : state) {
    s->SetNickname("edit " + std::to_string(++i));
    keeper.Poll();
    state.PauseTiming();
    std::this_thread::sleep_for(pause);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditWithJournal)->Arg(100)->Arg(250)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
