// One frame of 20 balls of 1,000 triangles each over a floor, lit by one
// light, on an 800 x 480 window (Mesa under Xvfb), drawn twice in turn:
//   plain   - the floor and the balls
//   shadows - the same, then every ball again as a stencil shadow volume
//             from a light above, and the shadowed pixels darkened
// Every frame ends with the swap and the clears of the next frame; a frame's
// time runs from its first call to the end of those. Counters: the median
// frame times and shadows_over_plain (what the shadows cost, as a factor).
// The balls' edge lists are built in an unmeasured first round.
// BM_NearCornersFirstDraw: the first shadowed draw of a 64 KB text object
// file whose 16,000 corners alternate between two points 1.5e-5 apart (near,
// not one corner, in neighbouring cells of the edge search's grid), against
// the same file with the points 1 apart (near_over_apart); the draw builds
// the part's edge list. The object is loaded again, unmeasured, each round.
// Needs a display (run it under Xvfb).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/scene_bench_window.h"
#include "graphics2d/renderer.h"
#include "platform/window/window.h"
#include "scene3d/scene.h"
#include "scene3d/commands/scene_camera_commands.h"
#include "scene3d/commands/scene_draw_commands.h"
#include "scene3d/commands/scene_file_commands.h"
#include "scene3d/commands/scene_frame_commands.h"
#include "scene3d/commands/scene_light_commands.h"
#include "scene3d/commands/scene_transform_commands.h"

namespace {

constexpr int32_t W = 800, H = 480;
constexpr int32_t kBall = 1, kFloor = 2, kBalls = 20;
constexpr int32_t kRings = 20, kSegments = 25;  // 20 x 25 quads: 1,000 triangles

MeshVertex Vertex(float x, float y, float z, uint32_t colour) {
  MeshVertex v;
  v.x = x;
  v.y = y;
  v.z = z;
  MeshVertexSetColour(v, colour);
  return v;
}

MeshVertex BallPoint(int32_t ring, int32_t segment) {
  const float kPi = 3.1415927f;
  const float theta = kPi * static_cast<float>(ring) / kRings;
  const float phi = 2 * kPi * static_cast<float>(segment) / kSegments;
  return Vertex(0.5f * std::sin(theta) * std::cos(phi), 0.5f * std::cos(theta), 0.5f * std::sin(theta) * std::sin(phi),
                0x00FFFFFF);
}

// An object of one list run, as an object file brings it: palette, smooth
// normals, triangle list and bounds.
void Finish(SceneObject& object, MeshObjectX& part) {
  part.BuildPalette();
  part.BuildNormals(true, true, false);
  Sorvanti3D::ComputeBounds(part);
  object.used = 1;
}

MeshFrame& ListFrame(SceneObject& object) {
  SceneObjectReset(object);
  MeshObjectX& part = object.parts.Push(MeshObjectX());
  MeshFrame& frame = part.frames.Push(MeshFrame());
  MeshVertex marker;
  MeshVertexSetColour(marker, kRunList);
  frame.source.Push(marker);
  return frame;
}

void BuildBall(Sorvanti3D& scene) {
  SceneObject& object = scene.objects[kBall];
  MeshFrame& frame = ListFrame(object);
  for (int32_t r = 0; r < kRings; ++r) {
    for (int32_t s = 0; s < kSegments; ++s) {
      // Clockwise seen from outside: the faces' front, by this library's normals.
      const MeshVertex a = BallPoint(r, s), b = BallPoint(r + 1, s);
      const MeshVertex c = BallPoint(r, s + 1), d = BallPoint(r + 1, s + 1);
      for (const MeshVertex* v : {&a, &c, &b, &b, &c, &d}) frame.source.Push(*v);
    }
  }
  Finish(object, object.parts[0]);
}

void BuildFloor(Sorvanti3D& scene) {
  SceneObject& object = scene.objects[kFloor];
  MeshFrame& frame = ListFrame(object);
  const float h = 20.0f, y = -1.0f;
  for (const float* p : {std::initializer_list<float>{-h, h}.begin(), std::initializer_list<float>{-h, -h}.begin(),
                         std::initializer_list<float>{h, h}.begin()}) {
    frame.source.Push(Vertex(p[0], y, p[1], 0x00C0C0C0));
  }
  for (const float* p : {std::initializer_list<float>{h, h}.begin(), std::initializer_list<float>{-h, -h}.begin(),
                         std::initializer_list<float>{h, -h}.begin()}) {
    frame.source.Push(Vertex(p[0], y, p[1], 0x00C0C0C0));
  }
  Finish(object, object.parts[0]);
}

struct Bench {
  OpenGLSorvanti* renderer = nullptr;
  Sorvanti3D* scene = nullptr;
};

Bench* Setup() {
  static Bench* bench = [] {
    auto* b = new Bench;
    if (!OpenSceneBenchWindow(W, H, b->renderer, b->scene)) return static_cast<Bench*>(nullptr);
    BuildBall(*b->scene);
    BuildFloor(*b->scene);
    return b;
  }();
  return bench;
}

using Clock = std::chrono::steady_clock;

void DrawBalls() {
  for (int32_t i = 0; i < kBalls; ++i) {
    SceneSetTranslation((i % 5) * 2.0 - 4.0, 0.2 * (i % 3), (i / 5) * -2.0 + 2.0);
    SceneDrawObjectFrame(kBall, 0);
  }
}

double Frame(const Bench& b, bool shadows) {
  const Clock::time_point start = Clock::now();
  SceneBegin(1, 100, 60);
  SceneSetCamera(0, 6, 12, 0, 0, -2);
  SceneSetCulling(1);
  SceneSetLight(0, 0xFFFFFF, 0, 0, 0, -0.3, -1, -0.5, 180);
  SceneDrawObjectFrame(kFloor, 0);
  DrawBalls();
  if (shadows) {
    SceneSetLight(-3, 0x000000, 1, 12, 2, 0, 0, 0, 1);  // starts the shadow pass
    DrawBalls();
    SceneLeave3D();  // darkens the shadowed pixels
    SceneSetLight(-3, 0, 0, 0, 0, 0, 0, 0, 0);
  }
  PlatGlSwap(b.renderer->window);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double>& v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_ShadowFrame(benchmark::State& state) {
  Bench* b = Setup();
  if (!b) return state.SkipWithError("no display");
  Frame(*b, true);  // builds the edge lists and settles the caches
  Frame(*b, false);
  std::vector<double> plain, shadows;
  for (auto _ : state) {
    // Interleaved, turning the order each time, so that a change in the
    // machine's load falls on both alike.
    for (int32_t k = 0; k < 30; ++k) {
      const bool first = k % 2 == 0;
      (first ? shadows : plain).push_back(Frame(*b, first));
      (first ? plain : shadows).push_back(Frame(*b, !first));
    }
  }
  const double p = Median(plain), s = Median(shadows);
  state.counters["plain_ms"] = p;
  state.counters["shadows_ms"] = s;
  state.counters["shadows_over_plain"] = s / p;
}
BENCHMARK(BM_ShadowFrame)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// One polygon of corners alternating between (0, 0, 0) and (dx, 0, 0).
std::string TwoPointFile(int32_t corners, const char* dx) {
  std::string text = "XDOA 1.0 0 1 0 0 0 " + std::to_string(corners);
  for (int32_t k = 0; k < corners; ++k) text += k % 2 ? " 1 0" : " 0 0";
  return text + " 1 2 0 0 0 " + dx + " 0 0\n";
}

std::string WriteBenchFile(const char* leaf, const std::string& text) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + leaf;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  return path;
}

// The first shadowed draw of the object in file, freshly loaded as object 3.
double FirstShadowedDraw(const Bench& b, const std::string& file) {
  constexpr int32_t kObject = 3;
  SceneLoadObject(DynString(file.c_str()), kObject);
  SceneBegin(1, 100, 60);
  SceneSetCamera(0, 6, 12, 0, 0, -2);
  SceneSetLight(-3, 0x000000, 1, 12, 2, 0, 0, 0, 1);
  const Clock::time_point start = Clock::now();
  SceneDrawObjectFrame(kObject, 0);
  glFinish();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  SceneLeave3D();
  SceneSetLight(-3, 0, 0, 0, 0, 0, 0, 0, 0);
  PlatGlSwap(b.renderer->window);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return ms;
}

void BM_NearCornersFirstDraw(benchmark::State& state) {
  Bench* b = Setup();
  if (!b) return state.SkipWithError("no display");
  const std::string near = WriteBenchFile("near-corners.txt", TwoPointFile(16000, "1.5e-5"));
  const std::string apart = WriteBenchFile("apart-corners.txt", TwoPointFile(16000, "1.0e+0"));
  std::vector<double> nearMs, apartMs;
  for (auto _ : state) {
    for (int32_t k = 0; k < 4; ++k) {
      nearMs.push_back(FirstShadowedDraw(*b, near));
      apartMs.push_back(FirstShadowedDraw(*b, apart));
    }
  }
  std::remove(near.c_str());
  std::remove(apart.c_str());
  const double n = Median(nearMs), a = Median(apartMs);
  state.counters["near_first_draw_ms"] = n;
  state.counters["apart_first_draw_ms"] = a;
  state.counters["near_over_apart"] = n / a;
}
BENCHMARK(BM_NearCornersFirstDraw)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
