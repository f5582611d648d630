// Sorting 100,000 texts in random order: the text array's in-place sort against
// std::sort of std::string over the same texts, reported as the ratio of their
// times. The array sort keeps its fixed order of comparisons and exchanges,
// whose count grows with the square of the range, so the ratio is large.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "values/arrays/array_ops.h"
#include "values/arrays/array_sort.h"

namespace {

constexpr int kTexts = 100000;

std::vector<std::string> RandomTexts() {
  std::mt19937 random(11);
  std::vector<std::string> texts(kTexts);
  for (std::string& t : texts) {
    t.resize(4 + random() % 20);
    for (char& c : t) c = static_cast<char>('a' + random() % 26);
  }
  return texts;
}

template <typename F>
double SecondsFor(F&& body) {
  auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ArraySortStrOverStdSort(benchmark::State& state) {
  const std::vector<std::string> texts = RandomTexts();
  double arraySeconds = 0, stdSeconds = 0;
  for (auto _ : state) {
    DynArray<DynString> a;
    ArrayDim(a, kTexts);
    for (int n = 0; n < kTexts; ++n) StrAssignCStr(a(n), texts[n].c_str());
    std::vector<std::string> copy = texts;
    arraySeconds += SecondsFor([&] { ArraySortStr(&a(0), &a(-1), nullptr); });
    stdSeconds += SecondsFor([&] { std::sort(copy.begin(), copy.end()); });
    benchmark::DoNotOptimize(a.data);
    benchmark::DoNotOptimize(copy.data());
  }
  state.counters["array_over_std"] = stdSeconds > 0 ? arraySeconds / stdSeconds : 0;
  state.counters["array_ms"] = arraySeconds * 1e3 / state.iterations();
  state.counters["std_ms"] = stdSeconds * 1e3 / state.iterations();
}
BENCHMARK(BM_ArraySortStrOverStdSort)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
