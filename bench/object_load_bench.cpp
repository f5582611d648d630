// Loading one object of 5,000 triangles in 50 frames from its binary object
// file and from its text form, read from disk one after the other in every
// iteration. The text form is a 51 x 51 grid of vertices with normals (a
// rippling sheet), 5,000 triangles as polygons; the binary file is that part
// as the writer stores it. binary_mb_per_s and text_mb_per_s count each
// file's own bytes; binary_over_text is their ratio (the goal is at least
// 10). Five runs: read the median.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scene3d/mesh/mesh_object_x.h"
#include "values/text/dyn_string.h"

namespace {

constexpr int kSide = 51;  // vertices per row: 50 x 50 quads, two triangles each
constexpr int kFrames = 50;

// Uses $TMPDIR when it is set and not empty, else /tmp; with TMPDIR unset, leaf "a.txt" gives
// "/tmp/a.txt".
std::string TempPath(const char* leaf) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + leaf;
}

// Every value is passed as a double, so integer fields are printed with "%.0f". Formats with fewer
// conversions ignore the unused b and c. Output longer than the 96-byte buffer is cut off by
// snprintf.
void Append(std::string& out, const char* format, double a, double b = 0, double c = 0) {
  char number[96];
  std::snprintf(number, sizeof number, format, a, b, c);
  out += number;
}

// Writes the polygon count 2 x 50 x 50 = 5,000, then two triangles per grid quad, then the frame
// count and, for each frame, 51 x 51 = 2,601 vertex lines of position and normal.
std::string TextForm() {
  std::string out = "XDOA 1.1\n# a rippling sheet\n0\n";
  Append(out, "%.0f\n", (kSide - 1) * (kSide - 1) * 2);
  for (int y = 0; y + 1 < kSide; ++y) {
    for (int x = 0; x + 1 < kSide; ++x) {
      // a is the quad's top-left vertex, b the one to its right, c the one below and d the
      // diagonal one. For x=2, y=1: a=53, b=54, c=104, d=105. Triangles (a,b,d) and (a,d,c) split
      // the quad along a–d.
      const int a = y * kSide + x, b = a + 1, c = a + kSide, d = c + 1;
      // The three leading numbers follow x and y, wrapping at 256. The third one (128 here, 64
      // below) tells the two triangles of a quad apart.
      Append(out, "%.0f %.0f %.0f 3", (x * 5) % 256, (y * 5) % 256, 128);
      Append(out, " %.0f 0 %.0f 0 %.0f 0\n", a, b, d);
      Append(out, "%.0f %.0f %.0f 3", (x * 5) % 256, (y * 5) % 256, 64);
      Append(out, " %.0f 0 %.0f 0 %.0f 0\n", a, d, c);
    }
  }
  Append(out, "%.0f\n", kFrames);
  for (int f = 0; f < kFrames; ++f) {
    Append(out, "%.0f\n", kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        // The phase moves by 0.125 per frame, so every frame differs. Because 0.3² + 0.2² = 0.13,
        // dividing by length gives a unit normal. At x=y=f=0: slope 0.5, length √1.0325 ≈ 1.0161,
        // normal ≈ (-0.1476, -0.0984, 0.9841).
        const double phase = x * 0.3 + y * 0.2 + f * 0.125;
        const double z = std::sin(phase) * 0.5;
        const double slope = std::cos(phase) * 0.5;
        const double length = std::sqrt(1 + slope * slope * 0.13);
        Append(out, "%.4f %.4f %.5f ", x * 0.1, y * 0.1, z);
        Append(out, "%.6f %.6f %.6f\n", -slope * 0.3 / length, -slope * 0.2 / length, 1 / length);
      }
    }
  }
  return out;
}

// An open failure, a short write or a failing close all return false. Once the file is open, it is
// closed even after a short write.
bool WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// Finds the size by seeking to the end. A file that cannot be opened counts as 0 bytes, which
// makes its rate 0 below.
long long FileBytes(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  std::fseek(f, 0, SEEK_END);
  const long long size = std::ftell(f);
  std::fclose(f);
  return size;
}

template <typename F>
double SecondsFor(F&& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ObjectLoad(benchmark::State& state) {
  const std::string textPath = TempPath("object_load_bench.txt");
  const std::string binaryPath = TempPath("object_load_bench.xdo");
  MeshObjectX part;
  // The binary file comes from loading the text form and saving it again, so both files hold the
  // same object. If any step fails, the benchmark is skipped instead of timing a missing file.
  if (!WriteFile(textPath, TextForm()) || !part.LoadXdo(DynString(textPath.c_str())) ||
      !part.SaveXdo(DynString(binaryPath.c_str()))) {
    state.SkipWithError("cannot write the object's files");
    return;
  }
  // Sizes are taken once; every iteration reads both whole files, so each run covers exactly these
  // bytes.
  const double textBytes = static_cast<double>(FileBytes(textPath));
  const double binaryBytes = static_cast<double>(FileBytes(binaryPath));
  const DynString textName(textPath.c_str());
  const DynString binaryName(binaryPath.c_str());
  double binarySeconds = 0, textSeconds = 0;
  int32_t triangles = 0;
  for (auto _ : state) {
    // Fresh objects each iteration, so no load starts on an object filled by an earlier one.
    MeshObjectX binary, text;
    binarySeconds += SecondsFor([&] { benchmark::DoNotOptimize(binary.LoadXdo(binaryName)); });
    textSeconds += SecondsFor([&] { benchmark::DoNotOptimize(text.LoadXdo(textName)); });
    // Read from the binary load's first frame (0 when it has no frames). Only the last iteration's
    // value is reported.
    triangles = binary.frames.count > 0 ? binary.frames[0].source.count / 4 : 0;
  }
  const double runs = static_cast<double>(state.iterations());
  // Rate is bytes x runs / seconds / 1e6. For example, 2 MB x 100 runs / 0.5 s = 400 MB/s. Zero
  // elapsed time gives 0 instead of a division by zero.
  const double binaryRate = binarySeconds > 0 ? binaryBytes * runs / binarySeconds / 1e6 : 0;
  const double textRate = textSeconds > 0 ? textBytes * runs / textSeconds / 1e6 : 0;
  state.counters["binary_mb_per_s"] = binaryRate;
  state.counters["text_mb_per_s"] = textRate;
  state.counters["binary_over_text"] = textRate > 0 ? binaryRate / textRate : 0;
  // Mean milliseconds per load of each file.
  state.counters["binary_ms"] = binarySeconds * 1e3 / runs;
  state.counters["text_ms"] = textSeconds * 1e3 / runs;
  state.counters["binary_mb"] = binaryBytes / 1e6;
  state.counters["text_mb"] = textBytes / 1e6;
  state.counters["triangles"] = triangles;
  std::remove(textPath.c_str());
  std::remove(binaryPath.c_str());
}
// Only the aggregates over the five repetitions are reported, not each repetition.
BENCHMARK(BM_ObjectLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
