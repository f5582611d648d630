// Picking with rays against one object of 10,000 triangles (a rippled
// 100 x 50 grid), through the scene's ray query, beside a plain loop in this
// program that crosses the same rays with the same triangles (the textbook
// ray-triangle test on a packed float array). Counters: queries and
// triangle tests per second of the scene's query (goal: at least 1 million
// triangle tests per second on one core) and pick_over_plain, the plain
// loop's time over the query's (1.0 = as fast). Five runs: read the median.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "graphics2d/renderer.h"
#include "runtime/engine_state.h"
#include "scene3d/scene.h"

namespace {

constexpr int kColumns = 100, kRows = 50;
constexpr int kTriangles = kColumns * kRows * 2;
constexpr int kRays = 64;

float Height(int x, int y) { return 0.3f * std::sin(x * 0.7f) * std::cos(y * 0.5f); }

// The grid's triangles as nine floats each.
std::vector<float> GridCorners() {
  std::vector<float> out;
  out.reserve(kTriangles * 9);
  auto corner = [&](int x, int y) {
    out.push_back(float(x));
    out.push_back(float(y));
    out.push_back(Height(x, y));
  };
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      corner(x, y);
      corner(x + 1, y);
      corner(x + 1, y + 1);
      corner(x, y);
      corner(x + 1, y + 1);
      corner(x, y + 1);
    }
  }
  return out;
}

struct Ray {
  float o[3], d[3];
};

std::vector<Ray> Rays() {
  std::vector<Ray> rays;
  for (int i = 0; i < kRays; ++i) {
    const float x = 0.5f + float((i * 37) % kColumns), y = 0.5f + float((i * 11) % kRows);
    rays.push_back({{x, y, 10.0f}, {0.05f * float(i % 5 - 2), 0.03f * float(i % 3 - 1), -1.0f}});
  }
  return rays;
}

class PickScene {
 public:
  PickScene() : scene_(&renderer_) {
    Engine().renderer = &renderer_;
    Engine().scene = &scene_;
    const std::vector<float> corners = GridCorners();
    SceneObject& object = scene_.objects[1];
    object.used = 1;
    object.parts.Reserve(1);
    object.parts.count = 1;
    MeshObjectX& part = object.parts[0];
    MeshFrame& frame = part.frames.Push(MeshFrame());
    for (size_t i = 0; i < corners.size(); i += 3) {
      MeshVertex v;
      v.x = corners[i];
      v.y = corners[i + 1];
      v.z = corners[i + 2];
      frame.triangles.Push(v);
    }
    Sorvanti3D::ComputeBounds(part);
  }
  ~PickScene() {
    Engine().scene = nullptr;
    Engine().renderer = nullptr;
  }
  Sorvanti3D& scene() { return scene_; }

 private:
  OpenGLSorvanti renderer_;
  Sorvanti3D scene_;
};

// The textbook test: the nearest crossing in front, 0 for none.
float PlainNearest(const std::vector<float>& c, const Ray& r) {
  const float len = std::sqrt(r.d[0] * r.d[0] + r.d[1] * r.d[1] + r.d[2] * r.d[2]);
  const float d[3] = {r.d[0] / len, r.d[1] / len, r.d[2] / len};
  float best = 0.0f;
  for (size_t t = 0; t < c.size(); t += 9) {
    const float e1[3] = {c[t + 3] - c[t], c[t + 4] - c[t + 1], c[t + 5] - c[t + 2]};
    const float e2[3] = {c[t + 6] - c[t], c[t + 7] - c[t + 1], c[t + 8] - c[t + 2]};
    const float p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
    const float det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    if (det == 0.0f) continue;
    const float inv = 1.0f / det;
    const float s[3] = {r.o[0] - c[t], r.o[1] - c[t + 1], r.o[2] - c[t + 2]};
    const float u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) * inv;
    if (u < 0.0f || u > 1.0f) continue;
    const float q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
    const float v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) * inv;
    if (v < 0.0f || u + v > 1.0f) continue;
    const float dist = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) * inv;
    if (dist > 0.0f && (best == 0.0f || dist < best)) best = dist;
  }
  return best;
}

void BM_RayPicking(benchmark::State& state) {
  PickScene pick;
  const std::vector<float> corners = GridCorners();
  const std::vector<Ray> rays = Rays();
  double sceneSeconds = 0, plainSeconds = 0;
  int64_t queries = 0;
  for (auto _ : state) {
    // Interleaved, so that both see the same load of a shared machine.
    auto t0 = std::chrono::steady_clock::now();
    float sum = 0;
    for (const Ray& r : rays) sum += pick.scene().RayHitsObject(1, 0, r.o[0], r.o[1], r.o[2], r.d[0], r.d[1], r.d[2]);
    auto t1 = std::chrono::steady_clock::now();
    float plainSum = 0;
    for (const Ray& r : rays) plainSum += PlainNearest(corners, r);
    auto t2 = std::chrono::steady_clock::now();
    // The sums are checked against each other, so neither loop can be left out.
    if (std::fabs(sum - plainSum) > 0.01f * std::fabs(plainSum)) state.SkipWithError("the two loops disagree");
    sceneSeconds += std::chrono::duration<double>(t1 - t0).count();
    plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    queries += kRays;
  }
  state.counters["queries_per_s"] = double(queries) / sceneSeconds;
  state.counters["triangle_tests_per_s"] = double(queries) * kTriangles / sceneSeconds;
  state.counters["plain_tests_per_s"] = double(queries) * kTriangles / plainSeconds;
  state.counters["pick_over_plain"] = plainSeconds / sceneSeconds;
}
BENCHMARK(BM_RayPicking)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
