// Refresh of N stations served by the sandbox, against the floor of fetching
// the same reply with libcurl and parsing it with libxml2.
#include "sandbox/SandboxServer.h"
#include "session/MorvekSession.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <libxml/parser.h>

#include <chrono>
#include <map>
#include <memory>

using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;

namespace {

// One server per station count, kept for the whole run.
SandboxServer& ServerWith(int stations) {
  static std::map<int, std::unique_ptr<SandboxServer>> servers;
  auto& s = servers[stations];
  if (!s) {
    SandboxOptions o;
    o.passwordIterations = 1000;
    s = std::make_unique<SandboxServer>(o);
    s->Start();
    s->SeedSyntheticStations(stations);
  }
  return *s;
}

size_t Collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

void BM_FloorFetchAndParse(benchmark::State& state) {
  SandboxServer& server = ServerWith(static_cast<int>(state.range(0)));
  TMorvekSession login(nullptr, [&] { return server.BaseURL(); });
  login.Login("demo", "demo");
  std::string header = "X-API-Session: " + login.SessionID();
  CURL* curl = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, header.c_str());
  std::string url = server.BaseURL() + "call/listStations";
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  // The same request line as the session's, so both get the same reply form.
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
  double fetchSeconds = 0;
  for (auto _ : state) {
    body.clear();
    auto start = std::chrono::steady_clock::now();
    if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("fetch failed");
    fetchSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    xmlDocPtr doc = xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, nullptr,
                                  XML_PARSE_NONET);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
  }
  state.counters["bytes"] = static_cast<double>(body.size());
  state.counters["fetch_ms"] =
      benchmark::Counter(fetchSeconds * 1000, benchmark::Counter::kAvgIterations);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
}

// A refresh into an empty session: every station is created and announced.
void BM_RefreshIntoEmptySession(benchmark::State& state) {
  SandboxServer& server = ServerWith(static_cast<int>(state.range(0)));
  TMorvekSession session(nullptr, [&] { return server.BaseURL(); });
  session.Login("demo", "demo");
  for (auto _ : state) {
    state.PauseTiming();
    session.ClearAll();
    state.ResumeTiming();
    session.Loader().RefreshBaseData(false);
  }
  state.counters["stations"] = static_cast<double>(session.Stations().Count());
}

// A second refresh: every station is found by id and merged.
void BM_RefreshMerge(benchmark::State& state) {
  SandboxServer& server = ServerWith(static_cast<int>(state.range(0)));
  TMorvekSession session(nullptr, [&] { return server.BaseURL(); });
  session.Login("demo", "demo");
  session.Loader().RefreshBaseData(false);
  for (auto _ : state)
    session.Loader().RefreshBaseData(false);
  state.counters["stations"] = static_cast<double>(session.Stations().Count());
  session.APIGet("call/listStations");
  state.counters["bytes"] = static_cast<double>(session.HTTPClient().Document().size());
}

} // namespace

BENCHMARK(BM_FloorFetchAndParse)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshIntoEmptySession)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshMerge)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
