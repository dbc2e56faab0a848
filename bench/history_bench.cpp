// The undo history with many pending edits: closing the step of one more
// edit, a step giving 10,000 stations one value with its undo and redo, and
// the undo of a step that took 10,000 entries out (a roll-back of
// deletions). Arg: the pending edits (stations with an update entry) before
// the measured step.
#include "sandbox/SandboxServer.h"
#include "session/MorvekSession.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;

namespace {

constexpr int Pending = 100000;
constexpr int Bulk = 10000;
// Stations beyond the pending ones: those the measured steps touch.
constexpr int Spare = Bulk + 1000;

SandboxServer& Server() {
  static std::unique_ptr<SandboxServer> server = [] {
    SandboxOptions o;
    o.passwordIterations = 1000;
    o.seed = true;
    auto s = std::make_unique<SandboxServer>(o);
    s->Start();
    s->SeedSyntheticStations(Pending + Spare);
    return s;
  }();
  return *server;
}

struct TWork {
  std::unique_ptr<TMorvekSession> Session;
  std::vector<int32_t> IDs; // of the held stations, in order
  explicit TWork(int pending) {
    Session = std::make_unique<TMorvekSession>(nullptr, [] { return Server().BaseURL(); });
    Session->Login("demo", "demo");
    Session->Loader().RefreshBaseData(false);
    for (TStation* s : Session->Stations().Items())
      IDs.push_back(s->ID());
    // The pending edits, one step (the history keeps a bounded count of
    // steps; what is measured is what the pending entries cost).
    std::vector<TMorvekObject*> edited;
    for (int i = Spare; i < Spare + pending; ++i)
      edited.push_back(Station(i));
    // What the pending edits hold beyond the objects: entries, the step's
    // states, the history's known states.
    const size_t before = mallinfo2().uordblks;
    Session->Tracker().SetObjectsValue(edited, "Description", TLKVariant(std::string("pending")));
    Session->History().EndStep();
    BytesPerEdit = (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before)) /
                   pending;
  }
  double BytesPerEdit = 0;
  // By id: undo of a deletion brings back other objects with the same ids.
  TStation* Station(int index) const { return Session->Stations().Find(IDs[index]); }
  // The stations the measured steps touch (none of them pending).
  std::vector<TMorvekObject*> Touched(int n) const {
    std::vector<TMorvekObject*> out;
    for (int i = 0; i < n; ++i)
      out.push_back(Station(i));
    return out;
  }
};

TWork& Work(int pending) {
  static std::map<int, std::unique_ptr<TWork>> works;
  auto& w = works[pending];
  if (!w) w = std::make_unique<TWork>(pending);
  return *w;
}

void Pendings(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 10000, 100000})
    b->Arg(n);
}

// One edit of a field of a station with no entry yet, as the user makes it:
// the edit and the close of its step.
void BM_EditStepClose(benchmark::State& state) {
  TWork& w = Work(static_cast<int>(state.range(0)));
  TMorvekHistory& history = w.Session->History();
  int i = 0;
  for (auto _ : state) {
    TStation* station = w.Station(Bulk + i % 1000);
    station->SetNickname("edit " + std::to_string(++i));
    history.EndStep();
  }
  state.counters["entries"] = static_cast<double>(w.Session->Transaction().size());
  state.counters["bytes_per_pending_edit"] = w.BytesPerEdit;
}
BENCHMARK(BM_EditStepClose)->Apply(Pendings)->Unit(benchmark::kMillisecond);

// Giving 10,000 stations one value as one step.
void BM_BulkValue(benchmark::State& state) {
  TWork& w = Work(static_cast<int>(state.range(0)));
  const auto objects = w.Touched(Bulk);
  int i = 0;
  for (auto _ : state)
    w.Session->Tracker().SetObjectsValue(objects, "Location",
                                         TLKVariant("place " + std::to_string(++i)));
}
BENCHMARK(BM_BulkValue)->Apply(Pendings)->Unit(benchmark::kMillisecond);

void BM_BulkValueUndo(benchmark::State& state) {
  TWork& w = Work(static_cast<int>(state.range(0)));
  const auto objects = w.Touched(Bulk);
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.Session->Tracker().SetObjectsValue(objects, "Location",
                                         TLKVariant("undone " + std::to_string(++i)));
    state.ResumeTiming();
    w.Session->History().Undo();
  }
}
BENCHMARK(BM_BulkValueUndo)->Apply(Pendings)->Unit(benchmark::kMillisecond);

void BM_BulkValueRedo(benchmark::State& state) {
  TWork& w = Work(static_cast<int>(state.range(0)));
  const auto objects = w.Touched(Bulk);
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.Session->Tracker().SetObjectsValue(objects, "Location",
                                         TLKVariant("redone " + std::to_string(++i)));
    w.Session->History().Undo();
    state.ResumeTiming();
    w.Session->History().Redo();
  }
}
BENCHMARK(BM_BulkValueRedo)->Apply(Pendings)->Unit(benchmark::kMillisecond);

// 10,000 stations deleted (one step), then their deletions rolled back as
// one step; measured: the undo of the roll-back, which puts the 10,000
// delete entries back.
void BM_UndoRollbackOfDeletions(benchmark::State& state) {
  TWork& w = Work(static_cast<int>(state.range(0)));
  TMorvekSession& s = *w.Session;
  std::vector<int32_t> ids;
  for (TMorvekObject* o : w.Touched(Bulk))
    ids.push_back(o->ID());
  const double before = static_cast<double>(s.Transaction().size());
  s.Tracker().DeleteObjects(w.Touched(Bulk));
  const double deleted = static_cast<double>(s.Transaction().size());
  {
    TMorvekHistory::TScope step(s.History(), "roll-back of the deletions");
    for (int32_t id : ids)
      s.Tracker().DropDeletion(TStation::StaticClass(), id);
  }
  const double rolledBack = static_cast<double>(s.Transaction().size());
  double undone = 0;
  for (auto _ : state) {
    s.History().Undo();
    state.PauseTiming();
    undone = static_cast<double>(s.Transaction().size());
    s.History().Redo();
    state.ResumeTiming();
  }
  state.counters["before"] = before;
  state.counters["deleted"] = deleted;
  state.counters["rolledBack"] = rolledBack;
  state.counters["undone"] = undone;
  // The stations come back for the benchmarks after this one.
  s.History().Undo();
  s.History().Undo();
}
BENCHMARK(BM_UndoRollbackOfDeletions)->Apply(Pendings)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
