// DynString against std::string on the same data: assign, append and
// concatenation. The ratio counters give DynString's time per operation over
// std::string's (dyn_over_std) and its speed against it (dyn_speed_vs_std); the
// growth in 16-byte steps is kept, and measured here, up to texts of 4 MB built
// one byte at a time (with the time per byte, dyn_ns_per_element).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "values/text/dyn_string.h"
#include "values/text/text_operators.h"

namespace {

std::vector<std::string> Words() {
  std::vector<std::string> words;
  for (int i = 0; i < 64; ++i) words.push_back(std::string(static_cast<size_t>(3 + (i * 7) % 40), static_cast<char>('a' + i % 26)));
  return words;
}

std::vector<DynString> AsDynStrings(const std::vector<std::string>& words) {
  std::vector<DynString> texts;
  for (const std::string& w : words) texts.push_back(StrFromCStr(w.c_str()));
  return texts;
}

template <typename F>
double SecondsFor(F&& body, int rounds) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs both sides the same number of rounds inside one benchmark and reports
// their ratio, so that the figure does not depend on the machine. With a count
// of elements per round, each side's time per element is reported as well.
template <typename Dyn, typename Std>
void Compare(benchmark::State& state, Dyn&& dyn, Std&& std_, int rounds = 50, int64_t elements = 0) {
  double dynSeconds = 0, stdSeconds = 0;
  for (auto _ : state) {
    dynSeconds += SecondsFor(dyn, rounds);
    stdSeconds += SecondsFor(std_, rounds);
  }
  const double runs = static_cast<double>(rounds) * static_cast<double>(state.iterations());
  state.counters["dyn_over_std"] = stdSeconds > 0 ? dynSeconds / stdSeconds : 0;
  // The same as a speed: 1.25 means DynString does the work in 0.8 of the time.
  state.counters["dyn_speed_vs_std"] = dynSeconds > 0 ? stdSeconds / dynSeconds : 0;
  state.counters["dyn_ns"] = benchmark::Counter(dynSeconds * 1e9 / runs);
  state.counters["std_ns"] = benchmark::Counter(stdSeconds * 1e9 / runs);
  if (elements > 0) {
    state.counters["dyn_ns_per_element"] = dynSeconds * 1e9 / (runs * static_cast<double>(elements));
    state.counters["std_ns_per_element"] = stdSeconds * 1e9 / (runs * static_cast<double>(elements));
  }
}

void BM_Assign(benchmark::State& state) {
  std::vector<std::string> words = Words();
  std::vector<DynString> dynWords = AsDynStrings(words);
  DynString dyn;
  std::string str;
  Compare(
      state,
      [&] {
        for (const DynString& w : dynWords) StrAssign(dyn, w);
        benchmark::DoNotOptimize(dyn.data);
      },
      [&] {
        for (const std::string& w : words) str = w;
        benchmark::DoNotOptimize(str.data());
      });
}

// A text of n bytes built one byte at a time from nothing and released,
// against std::string::push_back.
void AppendBytes(benchmark::State& state, int rounds, int64_t elements) {
  const int64_t n = state.range(0);
  Compare(
      state,
      [&] {
        DynString dyn;
        for (int64_t i = 0; i < n; ++i) StrAppendByte(dyn, 'x');
        benchmark::DoNotOptimize(dyn.data);
      },
      [&] {
        std::string str;
        for (int64_t i = 0; i < n; ++i) str.push_back('x');
        benchmark::DoNotOptimize(str.data());
      },
      rounds, elements);
}

void BM_AppendBytes(benchmark::State& state) { AppendBytes(state, 50, 0); }

// The same up to 4 MB, with the time per byte: it stays flat from 10,000 to
// 4,000,000 bytes, as growth in 16-byte steps resizes the buffer in place.
void BM_AppendByteLong(benchmark::State& state) {
  const int64_t n = state.range(0);
  AppendBytes(state, static_cast<int>(std::max<int64_t>(1, 4000000 / n)), n);
}

void BM_AppendWords(benchmark::State& state) {
  std::vector<std::string> words = Words();
  std::vector<DynString> dynWords = AsDynStrings(words);
  Compare(
      state,
      [&] {
        DynString dyn;
        for (const DynString& w : dynWords) StrAppend(dyn, w);
        benchmark::DoNotOptimize(dyn.data);
      },
      [&] {
        std::string str;
        for (const std::string& w : words) str += w;
        benchmark::DoNotOptimize(str.data());
      });
}

// a + b as a new text, through the text operator.
void BM_Concatenate(benchmark::State& state) {
  std::vector<std::string> words = Words();
  std::vector<DynString> dynWords = AsDynStrings(words);
  Compare(
      state,
      [&] {
        for (size_t i = 0; i + 1 < dynWords.size(); ++i) {
          DynString joined = dynWords[i] + dynWords[i + 1];
          benchmark::DoNotOptimize(joined.data);
        }
      },
      [&] {
        for (size_t i = 0; i + 1 < words.size(); ++i) {
          std::string joined = words[i] + words[i + 1];
          benchmark::DoNotOptimize(joined.data());
        }
      });
}

BENCHMARK(BM_Assign);
BENCHMARK(BM_AppendBytes)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(BM_AppendWords);
BENCHMARK(BM_Concatenate);
BENCHMARK(BM_AppendByteLong)->Arg(10000)->Arg(100000)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond);

}  // namespace
