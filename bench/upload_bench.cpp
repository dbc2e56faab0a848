// An upload of 10,000 entries to the sandbox: writing the document, the
// checks before it, the post, and the whole upload (post, starting afresh,
// fetching the base data again), against posting the same bytes with libcurl.
#include "sandbox/SandboxServer.h"
#include "session/MorvekSession.h"
#include "transaction/MorvekValidation.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>

using morvek::sandbox::SandboxOptions;
using morvek::sandbox::SandboxServer;

namespace {

constexpr int Entries = 10000;

SandboxServer& Server() {
  static std::unique_ptr<SandboxServer> s = [] {
    SandboxOptions o;
    o.passwordIterations = 1000;
    auto server = std::make_unique<SandboxServer>(o);
    server->Start();
    server->SeedSyntheticStations(Entries);
    return server;
  }();
  return *s;
}

// A session holding one update entry per station (each with a value the
// server does not have yet, whatever was uploaded before).
std::unique_ptr<TMorvekSession> EditedSession() {
  static int round = 0;
  ++round;
  auto s = std::make_unique<TMorvekSession>(nullptr, [] { return Server().BaseURL(); });
  s->Login("demo", "demo");
  s->Loader().RefreshBaseData(false);
  for (TStation* st : s->Stations().Items())
    st->SetStatus("round " + std::to_string(round));
  return s;
}

size_t Discard(char*, size_t size, size_t n, void*) {
  return size * n;
}

void BM_WriteDocument(benchmark::State& state) {
  auto s = EditedSession();
  for (auto _ : state)
    benchmark::DoNotOptimize(s->Transaction().WriteDocument());
  state.counters["entries"] = static_cast<double>(s->Transaction().size());
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond);

void BM_ValidateAndWriteDocument(benchmark::State& state) {
  auto s = EditedSession();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ValidateTransaction(s->Transaction()));
    benchmark::DoNotOptimize(s->Transaction().WriteDocument());
  }
}
BENCHMARK(BM_ValidateAndWriteDocument)->Unit(benchmark::kMillisecond);

// The floor: the same bytes written and posted with libcurl.
void BM_FloorWriteAndPost(benchmark::State& state) {
  auto s = EditedSession();
  const std::string header = "X-API-Session: " + s->SessionID();
  const std::string url = Server().BaseURL() + "call/import";
  CURL* curl = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, header.c_str());
  headers = curl_slist_append(headers, "Content-Type: application/xml");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
  state.counters["entries"] = static_cast<double>(s->Transaction().size());
  for (auto _ : state) {
    const std::string doc = s->Transaction().WriteDocument();
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, doc.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(doc.size()));
    if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("post failed");
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
}
BENCHMARK(BM_FloorWriteAndPost)->Unit(benchmark::kMillisecond);

// Checks, document and post: what the upload costs up to the server's
// answer.
void BM_CheckWriteAndPost(benchmark::State& state) {
  auto s = EditedSession();
  state.counters["entries"] = static_cast<double>(s->Transaction().size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(ValidateTransaction(s->Transaction()));
    THTTPClient& client = s->HTTPClient();
    client.Clear();
    client.Document() = s->Transaction().WriteDocument();
    client.Request().SetMimeType("application/xml");
    s->APIPost("call/import");
  }
}
BENCHMARK(BM_CheckWriteAndPost)->Unit(benchmark::kMillisecond);

// The whole upload, with the session starting afresh and fetching the base
// data set again afterwards.
void BM_WholeUpload(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto s = EditedSession();
    state.ResumeTiming();
    benchmark::DoNotOptimize(ValidateTransaction(s->Transaction()));
    s->Uploader().UploadTransaction();
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WholeUpload)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
