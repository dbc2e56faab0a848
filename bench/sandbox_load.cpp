// Load on the sandbox server over loopback: requests per second of
// call/listStations with the seed data (the goal is at least 200 per
// second), with and without keep-alive, from one and two clients, and with
// larger station lists. Each benchmark runs for a bounded time.
#include "sandbox/SandboxServer.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <map>
#include <memory>
#include <mutex>

namespace {

using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;

// Each server is kept with the session text it issued at login, because the requests below send
// that text back in X-API-Session.
struct Running {
  std::unique_ptr<SandboxServer> server;
  std::string session;
};

// One server per number of extra stations, started on first use.
Running& ServerWith(int syntheticStations) {
  // The lock is held through start, seeding and login, so when two benchmark threads ask for the
  // same server at once, the second waits and finds it ready. The returned reference outlives the
  // lock: std::map leaves its elements in place when other keys are added.
  static std::mutex mutex;
  static std::map<int, Running> servers;
  std::lock_guard lock(mutex);
  Running& running = servers[syntheticStations];
  if (!running.server) {
    SandboxOptions options;
    options.seed = true;
    running.server = std::make_unique<SandboxServer>(options);
    running.server->Start();
    if (syntheticStations > 0) running.server->SeedSyntheticStations(syntheticStations);
    httplib::Client client("127.0.0.1", running.server->Port());
    auto res = client.Get("/api/call/getSession?user=demo&pass=demo");
    running.session = res ? res->body : "";
  }
  return running;
}

void RunListStations(benchmark::State& state, int syntheticStations, bool keepAlive) {
  Running& running = ServerWith(syntheticStations);
  httplib::Client client("127.0.0.1", running.server->Port());
  client.set_keep_alive(keepAlive);
  client.set_tcp_nodelay(true); // as the editor's HTTP client does
  httplib::Headers headers{{"X-API-Session", running.session}};
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto res = client.Get("/api/call/listStations", headers);
    // The result is empty when no reply came at all, so it is tested before the status.
    // SkipWithError does not leave the loop by itself, hence the break.
    if (!res || res->status != 200) {
      state.SkipWithError("call/listStations failed");
      break;
    }
    bytes += res->body.size();
  }
  // A rate counter is divided by the elapsed time, which UseRealTime makes wall-clock time, so the
  // wait for the server counts.
  state.counters["requests/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_ListStations_KeepAlive(benchmark::State& state) {
  RunListStations(state, 0, true);
}
void BM_ListStations_NewConnection(benchmark::State& state) {
  RunListStations(state, 0, false);
}
void BM_ListStations_Synthetic(benchmark::State& state) {
  RunListStations(state, static_cast<int>(state.range(0)), true);
}

// The posts change station 2 on the same server the plain list benchmarks use (key 0); being
// registered last, this one runs after them.
void BM_ImportStationUpdate(benchmark::State& state) {
  Running& running = ServerWith(0);
  httplib::Client client("127.0.0.1", running.server->Port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  httplib::Headers headers{{"X-API-Session", running.session}};
  int round = 0;
  for (auto _ : state) {
    // Counting up gives successive posts different nicknames, Round 1 and then Round 2, so each
    // carries a value that differs from the one before.
    std::string doc = "<morvek-transaction><station><ID>2</ID><Nickname>Round " +
                      std::to_string(++round) + "</Nickname></station></morvek-transaction>";
    auto res = client.Post("/api/call/import", headers, doc, "application/xml");
    if (!res || res->status != 200) {
      state.SkipWithError("call/import failed");
      break;
    }
  }
  state.counters["requests/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ListStations_KeepAlive)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_ListStations_KeepAlive)->MinTime(1.0)->UseRealTime()->Threads(2);
BENCHMARK(BM_ListStations_NewConnection)->MinTime(1.0)->UseRealTime();
// The argument is the number of stations added to the seed data; 1000 and 10000 each get a server
// of their own.
BENCHMARK(BM_ListStations_Synthetic)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(1.0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportStationUpdate)->MinTime(1.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
