// Reading one element with many attributes against a list of plain
// elements of the same size, through the whole document and through the
// element reader's check: the cost per byte of each shape. Uses only the
// reading calls without a guard, so that it builds against any version.
#include "framework/LKXML.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

// <stations><station a0="" a1="" .../></stations>
const std::string& OneElement(int attributes) {
  static std::map<int, std::string> texts;
  std::string& t = texts[attributes];
  if (t.empty()) {
    t = "<stations><station";
    for (int i = 0; i < attributes; ++i)
      t += " a" + std::to_string(i) + "=\"\"";
    t += "/></stations>";
  }
  return t;
}

// Plain elements, each with one attribute, to the size of OneElement.
const std::string& PlainList(int attributes) {
  static std::map<int, std::string> texts;
  std::string& t = texts[attributes];
  if (t.empty()) {
    const size_t size = OneElement(attributes).size();
    t = "<stations>";
    for (int i = 0; t.size() + 32 < size; ++i)
      t += "<station a=\"" + std::to_string(i) + "\"/>";
    t += "</stations>";
  }
  return t;
}

// Elements of 200 attributes each, the most a server's reply plausibly
// has, to the size of OneElement.
const std::string& WideList(int attributes) {
  static std::map<int, std::string> texts;
  std::string& t = texts[attributes];
  if (t.empty()) {
    std::string element = "<station";
    for (int i = 0; i < 200; ++i)
      element += " a" + std::to_string(i) + "=\"\"";
    element += "/>";
    const size_t size = OneElement(attributes).size();
    t = "<stations>";
    while (t.size() + element.size() < size)
      t += element;
    t += "</stations>";
  }
  return t;
}

template <class TRead>
void Run(benchmark::State& state, const std::string& text, TRead read) {
  int refused = 0;
  for (auto _ : state) {
    try {
      read(text);
    } catch (const std::exception&) {
      ++refused;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["refused"] = refused == static_cast<int>(state.iterations()) ? 1 : 0;
}

void LoadDocument(const std::string& text) {
  TxmlDocument doc;
  doc.LoadFromMemory(text.data(), text.size());
  benchmark::DoNotOptimize(doc.Root());
}

void CheckList(const std::string& text) {
  TxmlElementReader::Check(text.data(), text.size());
}

void BM_OneElement_Document(benchmark::State& state) {
  Run(state, OneElement(static_cast<int>(state.range(0))), LoadDocument);
}
void BM_OneElement_Check(benchmark::State& state) {
  Run(state, OneElement(static_cast<int>(state.range(0))), CheckList);
}
void BM_PlainList_Document(benchmark::State& state) {
  Run(state, PlainList(static_cast<int>(state.range(0))), LoadDocument);
}
void BM_PlainList_Check(benchmark::State& state) {
  Run(state, PlainList(static_cast<int>(state.range(0))), CheckList);
}
void BM_WideList_Document(benchmark::State& state) {
  Run(state, WideList(static_cast<int>(state.range(0))), LoadDocument);
}
void BM_WideList_Check(benchmark::State& state) {
  Run(state, WideList(static_cast<int>(state.range(0))), CheckList);
}

// The sizes: 10k to 80k show how the cost grows, 100k and 1M are the
// sizes a hostile server sends (without a limit they never end).
void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {10000, 20000, 40000, 80000, 100000, 1000000})
    b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OneElement_Document)->Apply(Sizes);
BENCHMARK(BM_OneElement_Check)->Apply(Sizes);
BENCHMARK(BM_PlainList_Document)->Apply(Sizes);
BENCHMARK(BM_PlainList_Check)->Apply(Sizes);
BENCHMARK(BM_WideList_Document)->Apply(Sizes);
BENCHMARK(BM_WideList_Check)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
