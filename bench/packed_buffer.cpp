// Packing and unpacking 16 MB of mixed data by both methods, and the same data
// through liblzo directly; the method-1 results carry their time as a ratio to
// the direct library calls.
#include <benchmark/benchmark.h>
#include <lzo/lzo1x.h>

#include <chrono>
#include <random>
#include <vector>

#include "runtime/files/packed_buffer.h"

namespace {

using Bytes = std::vector<uint8_t>;
// 16 << 20 = 16,777,216 bytes.
constexpr size_t kSize = 16 << 20;

const Bytes& MixedData() {
  // Built once, from a fixed seed, so every benchmark and the liblzo reference see the same bytes.
  // Each step adds a word, a run of up to 63 equal bytes, eight random bytes, or a copy of up to
  // 39 earlier bytes. This mixes repeats that compress with noise that does not.
  static const Bytes data = [] {
    std::mt19937 rng(2024);
    Bytes out;
    out.reserve(kSize);
    const char* words[] = {"tile ", "walker ", "acid ", "spike ", "jump ", "block ", "\r\n"};
    while (out.size() < kSize) {
      switch (rng() % 4) {
        case 0:
          for (const char* w = words[rng() % 7]; *w; ++w) out.push_back(uint8_t(*w));
          break;
        case 1: out.insert(out.end(), rng() % 64, uint8_t(rng())); break;
        case 2:
          for (int k = 0; k < 8; ++k) out.push_back(uint8_t(rng()));
          break;
        default:
          // Back-copies start only past 4,096 bytes, so from (at least size - 4,000) stays in
          // range. When from + k reaches bytes pushed in this same loop, they repeat, like an
          // overlapping match.
          if (out.size() > 4096) {
            size_t from = out.size() - 1 - rng() % 4000, len = rng() % 40;
            for (size_t k = 0; k < len; ++k) out.push_back(out[from + k]);
          }
      }
    }
    // The last step can overshoot kSize, so the data is trimmed to exactly 16 MB.
    out.resize(kSize);
    return out;
  }();
  return data;
}

// The one-time reference timings, plus liblzo's packed stream that BM_LiblzoUnpack decompresses.
struct Direct {
  double packSeconds, unpackSeconds;
  Bytes packed;
};

// liblzo on its own, timed once as the reference of the ratios.
const Direct& DirectLzo() {
  static const Direct direct = [] {
    // lzo_init must run before any compress or decompress call.
    lzo_init();
    const Bytes& in = MixedData();
    Direct d;
    std::vector<lzo_align_t> work(LZO1X_1_MEM_COMPRESS / sizeof(lzo_align_t) + 1);
    // Output room is in + in/16 + 67, enough even for incompressible input.
    d.packed.resize(in.size() + in.size() / 16 + 67);
    Bytes out(in.size());
    auto t0 = std::chrono::steady_clock::now();
    // packedLength goes in as the capacity and comes back as the packed size; the resize below
    // trims d.packed to exactly that stream.
    lzo_uint packedLength = d.packed.size();
    lzo1x_1_compress(in.data(), in.size(), d.packed.data(), &packedLength, work.data());
    auto t1 = std::chrono::steady_clock::now();
    lzo_uint outLength = out.size();
    lzo1x_decompress_safe(d.packed.data(), packedLength, out.data(), &outLength, nullptr);
    auto t2 = std::chrono::steady_clock::now();
    d.packed.resize(packedLength);
    // Each reference is a single timed call, so the ratios carry that one run's noise.
    d.packSeconds = std::chrono::duration<double>(t1 - t0).count();
    d.unpackSeconds = std::chrono::duration<double>(t2 - t1).count();
    return d;
  }();
  return direct;
}

// PackedBufferClear runs once method and workArea are set. It runs again in the destructor while
// work still exists, because the destructor body runs before members are destroyed.
struct Buffer {
  Bytes work = Bytes(kPackWorkAreaSize);
  PackedBuffer b{};
  explicit Buffer(int32_t method) {
    b.workArea = work.data();
    b.method = method;
    PackedBufferClear(b);
  }
  ~Buffer() { PackedBufferClear(b); }
};

using Clock = std::chrono::steady_clock;

// time_vs_liblzo: seconds per run divided by the direct library call's.
void Finish(benchmark::State& state, Clock::time_point start, double referenceSeconds) {
  // Both pack and unpack count the uncompressed 16 MB per run. perRun spans the whole loop from
  // start: 10 runs in 0.5 s against a 0.04 s reference gives 0.05 / 0.04 = 1.25. A reference of 0
  // leaves the counter out.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
  double perRun = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
  if (referenceSeconds > 0) state.counters["time_vs_liblzo"] = perRun / referenceSeconds;
}

void BM_Method1Pack(benchmark::State& state) {
  const Bytes& in = MixedData();
  Buffer buf(1);
  // The reference is fetched before start, so its one-time setup falls outside the timed span.
  double ref = DirectLzo().packSeconds;
  auto start = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(PackedBufferPack(buf.b, in.data(), int32_t(in.size())));
  // Uses the last pack's size; 4 MB out of 16 MB gives 0.25.
  state.counters["ratio"] = double(buf.b.byteCount) / double(in.size());
  Finish(state, start, ref);
}

void BM_Method1Unpack(benchmark::State& state) {
  const Bytes& in = MixedData();
  Buffer buf(1);
  PackedBufferPack(buf.b, in.data(), int32_t(in.size()));
  // The packed bytes are copied out of buf.b before the loop, so every unpack reads the same
  // input.
  Bytes packed(buf.b.bytes, buf.b.bytes + buf.b.byteCount);
  double ref = DirectLzo().unpackSeconds;
  auto start = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(PackedBufferUnpack(buf.b, packed.data(), int32_t(packed.size())));
  Finish(state, start, ref);
}

void BM_LzssPack(benchmark::State& state) {
  const Bytes& in = MixedData();
  Buffer buf(0);
  auto start = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(PackedBufferPack(buf.b, in.data(), int32_t(in.size())));
  state.counters["ratio"] = double(buf.b.byteCount) / double(in.size());
  Finish(state, start, 0);
}

void BM_LzssUnpack(benchmark::State& state) {
  const Bytes& in = MixedData();
  Buffer buf(0);
  PackedBufferPack(buf.b, in.data(), int32_t(in.size()));
  Bytes packed(buf.b.bytes, buf.b.bytes + buf.b.byteCount);
  auto start = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(PackedBufferUnpack(buf.b, packed.data(), int32_t(packed.size())));
  Finish(state, start, 0);
}

void BM_LiblzoPack(benchmark::State& state) {
  const Bytes& in = MixedData();
  // Makes sure lzo_init has run, through DirectLzo's setup, before the first compress.
  DirectLzo();
  std::vector<lzo_align_t> work(LZO1X_1_MEM_COMPRESS / sizeof(lzo_align_t) + 1);
  Bytes out(in.size() + in.size() / 16 + 67);
  for (auto _ : state) {
    lzo_uint n = out.size();
    benchmark::DoNotOptimize(lzo1x_1_compress(in.data(), in.size(), out.data(), &n, work.data()));
  }
  // These are the reference side themselves, so there is no time ratio here.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}

void BM_LiblzoUnpack(benchmark::State& state) {
  const Direct& d = DirectLzo();
  Bytes out(kSize);
  for (auto _ : state) {
    lzo_uint n = out.size();
    benchmark::DoNotOptimize(lzo1x_decompress_safe(d.packed.data(), d.packed.size(), out.data(), &n, nullptr));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}

}  // namespace

BENCHMARK(BM_Method1Pack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Method1Unpack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiblzoPack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiblzoUnpack)->Unit(benchmark::kMillisecond);
// The LZSS packer scans up to 2047 positions per item: one run is enough. (Its
// output grows by 1024 bytes a step, resized in place where it can be.)
BENCHMARK(BM_LzssPack)->Unit(benchmark::kMillisecond)->Iterations(1);
// Unpacking is also timed once, to pair with the single LZSS pack.
BENCHMARK(BM_LzssUnpack)->Unit(benchmark::kMillisecond)->Iterations(1);
