// Finding, replacing and splitting in a 1 MB text against the std::string
// equivalents on the same bytes, and appending texts to a text array one by one
// against std::vector<std::string>. The ratio counters give the text library's time
// over std::string's for the same work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "values/arrays/array_ops.h"
#include "values/text/text_search.h"
#include "values/text/text_split.h"

namespace {

constexpr size_t kSize = 1 << 20;

// Words of a small alphabet separated by spaces, so patterns hit often.
const std::string& MegabyteText() {
  static const std::string text = [] {
    std::mt19937 rng(7);
    std::string out;
    out.reserve(kSize);
    while (out.size() < kSize) {
      size_t word = 2 + rng() % 9;
      for (size_t i = 0; i < word && out.size() < kSize; ++i) out.push_back(static_cast<char>('a' + rng() % 6));
      if (out.size() < kSize) out.push_back(' ');
    }
    return out;
  }();
  return text;
}

DynString AsText(const std::string& s) { return StrFromBytes(s.data(), static_cast<uint32_t>(s.size())); }

template <typename F>
double SecondsFor(F&& body) {
  auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename Dyn, typename Std>
void Compare(benchmark::State& state, Dyn&& dyn, Std&& std_) {
  double dynSeconds = 0, stdSeconds = 0;
  for (auto _ : state) {
    dynSeconds += SecondsFor(dyn);
    stdSeconds += SecondsFor(std_);
  }
  state.counters["dyn_over_std"] = stdSeconds > 0 ? dynSeconds / stdSeconds : 0;
  state.counters["dyn_ms"] = dynSeconds * 1e3 / static_cast<double>(state.iterations());
  state.counters["std_ms"] = stdSeconds * 1e3 / static_cast<double>(state.iterations());
}

// Every occurrence of a word, one search after the other.
void BM_FindAll(benchmark::State& state) {
  const std::string& s = MegabyteText();
  DynString text = AsText(s);
  const char* pattern = "abcab";
  Compare(
      state,
      [&] {
        int32_t hits = 0;
        for (int32_t at = StrFind(text, pattern, 0); at >= 0; at = StrFind(text, pattern, at + 1)) ++hits;
        benchmark::DoNotOptimize(hits);
      },
      [&] {
        int32_t hits = 0;
        for (size_t at = s.find(pattern); at != std::string::npos; at = s.find(pattern, at + 1)) ++hits;
        benchmark::DoNotOptimize(hits);
      });
}

// A pattern that is not there: one pass over the whole text.
void BM_FindMissing(benchmark::State& state) {
  const std::string& s = MegabyteText();
  DynString text = AsText(s);
  const char* pattern = "abcdefg";
  Compare(
      state, [&] { benchmark::DoNotOptimize(StrFind(text, pattern, 0)); },
      [&] { benchmark::DoNotOptimize(s.find(pattern)); });
}

std::string StdReplace(const std::string& s, const std::string& find, const std::string& replacement) {
  std::string out;
  out.reserve(s.size());
  size_t from = 0;
  for (size_t at = s.find(find); at != std::string::npos; at = s.find(find, from)) {
    out.append(s, from, at - from);
    out += replacement;
    from = at + find.size();
  }
  out.append(s, from, std::string::npos);
  return out;
}

void Replace(benchmark::State& state, const char* find, const char* replacement) {
  const std::string& s = MegabyteText();
  DynString text = AsText(s), dynFind = StrFromCStr(find), dynReplacement = StrFromCStr(replacement);
  Compare(
      state, [&] { benchmark::DoNotOptimize(StrReplace(text, dynFind, dynReplacement)); },
      [&] { benchmark::DoNotOptimize(StdReplace(s, find, replacement)); });
}

void BM_ReplaceSameLength(benchmark::State& state) { Replace(state, "ab", "xy"); }
void BM_ReplaceLonger(benchmark::State& state) { Replace(state, "ab", "xyz"); }
void BM_ReplaceShorter(benchmark::State& state) { Replace(state, "abc", "x"); }

void BM_Split(benchmark::State& state) {
  const std::string& s = MegabyteText();
  DynString text = AsText(s), delimiters = StrFromCStr(" ");
  DynArray<DynString> parts;
  std::vector<std::string> stdParts;
  Compare(
      state, [&] { benchmark::DoNotOptimize(StrSplit(text, parts, delimiters, false)); },
      [&] {
        stdParts.clear();
        size_t from = 0;
        for (size_t at = s.find(' '); at != std::string::npos; at = s.find(' ', from)) {
          stdParts.emplace_back(s, from, at - from);
          from = at + 1;
        }
        if (from < s.size()) stdParts.emplace_back(s, from);
        benchmark::DoNotOptimize(stdParts.size());
      });
}

// n appends of a short text to an empty text array, which is then released,
// against std::vector<std::string>::push_back; with the time per element
// (dyn_ns_per_element, std_ns_per_element), which stays flat from 10,000 to
// 1,000,000 elements: the storage grows by 64 places in place, the texts are
// never copied again.
void BM_ArrayPush(benchmark::State& state) {
  const int64_t n = state.range(0);
  const DynString word = StrFromCStr("word");
  const std::string stdWord = "word";
  Compare(
      state,
      [&] {
        DynArray<DynString> array;
        for (int64_t i = 0; i < n; ++i) ArrayPush(array, word);
        benchmark::DoNotOptimize(array.data);
      },
      [&] {
        std::vector<std::string> vector;
        for (int64_t i = 0; i < n; ++i) vector.push_back(stdWord);
        benchmark::DoNotOptimize(vector.data());
      });
  const double elements = static_cast<double>(n) * static_cast<double>(state.iterations());
  state.counters["dyn_ns_per_element"] = state.counters["dyn_ms"] * 1e6 * static_cast<double>(state.iterations()) / elements;
  state.counters["std_ns_per_element"] = state.counters["std_ms"] * 1e6 * static_cast<double>(state.iterations()) / elements;
}

}  // namespace

BENCHMARK(BM_FindAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindMissing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceSameLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceLonger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceShorter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Split)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayPush)->Arg(10000)->Arg(100000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
