// The transform stack's work for 10,000 objects in one frame: push, rotate,
// translate, the sphere test of the object's centre against the view
// frustum, pop; beside the same arithmetic written plainly with float arrays
// in this program. speed_vs_plain is the plain loop's time over the scene's
// (1.0 = as fast; the goal is at least 0.8). Five runs: read the median.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>

#include "graphics2d/renderer.h"
#include "runtime/engine_state.h"
#include "scene3d/scene.h"
#include "scene3d/commands/scene_transform_commands.h"
#include "scene3d/geometry/view_math.h"

namespace {

constexpr int kObjects = 10000;

struct Placement {
  float x, y, z, angle;
};

// Spreads object i over a 100 x 10 grid in x and y, with z from -2 down to -98 and the angle i mod
// 360; for i = 250 this gives x 0, y -3, z -58, angle 250.
Placement Place(int i) {
  return {static_cast<float>(i % 100) - 50.0f, static_cast<float>((i / 100) % 10) - 5.0f,
          -static_cast<float>(i % 97) - 2.0f, static_cast<float>(i % 360)};
}

// The plain loop: a stack of float[16] and the textbook matrix products.
struct PlainStack {
  // Sixteen matrices of sixteen floats; PlainObject copies level top to top + 1 and steps back, so
  // top is 0 between objects.
  float m[16][16];
  int top = 0;
  float planes[6][4];
};

// Replaces c with c times b in column-major order (row, col at col * 4 + row); the product goes
// into r first because every entry reads a whole row of c.
void Multiply(float* c, const float* b) {
  float r[16];
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += c[k * 4 + row] * b[col * 4 + k];
      r[col * 4 + row] = s;
    }
  std::memcpy(c, r, sizeof r);
}

bool PlainObject(PlainStack& s, const Placement& p) {
  std::memcpy(s.m[s.top + 1], s.m[s.top], sizeof(float) * 16);
  ++s.top;
  float* c = s.m[s.top];
  // Column-major translation, with the offset in elements 12 to 14.
  float t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, p.x, p.y, p.z, 1};
  Multiply(c, t);
  // Degrees to radians, then a rotation about the y axis.
  const float a = p.angle * 0.017453292f, sn = std::sin(a), cs = std::cos(a);
  float r[16] = {cs, 0, -sn, 0, 0, 1, 0, 0, sn, 0, cs, 0, 0, 0, 0, 1};
  Multiply(c, r);
  // Elements 12 to 14 of the product are where the object's origin lands under view, translation
  // and rotation.
  const float cx = c[12], cy = c[13], cz = c[14];
  bool inside = true;
  for (int i = 0; i < 6 && inside; ++i) {
    // Uses the same 1.5 radius the scene path passes to SphereInFrustum; the loop stops at the
    // first plane whose value at the centre falls below -1.5.
    if (s.planes[i][0] * cx + s.planes[i][1] * cy + s.planes[i][2] * cz + s.planes[i][3] < -1.5f) inside = false;
  }
  --s.top;
  return inside;
}

bool SceneObjectStep(Sorvanti3D& scene, const Placement& p) {
  ScenePushMatrix();
  SceneSetTranslation(p.x, p.y, p.z);
  SceneRotate(p.angle, 0, 1, 0);
  scene.CombineLevel();
  const float* c = scene.levels[scene.level].combined;
  const bool inside = scene.SphereInFrustum(c[12], c[13], c[14], 1.5f);
  ScenePopMatrix();
  return inside;
}

template <typename F>
double SecondsFor(F&& body) {
  auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_TransformStackFrame(benchmark::State& state) {
  OpenGLSorvanti renderer;
  Sorvanti3D scene(&renderer);
  Engine().scene = &scene;
  SceneFrustumMatrix(-1.6f, 1.6f, -1.0f, 1.0f, 1.0f, 100.0f, scene.projection);
  const float eye[3] = {0, 5, 10}, target[3] = {0, 0, -40}, up[3] = {0, 1, 0};
  SceneLookAtMatrix(eye, target, up, scene.view);
  scene.ComputeFrustum();
  scene.ResetStack();
  // Both paths start each object from the same view matrix and test the same six planes copied
  // from the scene, so the two visible counts can be set side by side.
  std::memcpy(scene.levels[0].combined, scene.view, sizeof scene.view);

  PlainStack plain;
  std::memcpy(plain.m[0], scene.view, sizeof scene.view);
  for (int i = 0; i < 6; ++i) {
    plain.planes[i][0] = scene.planes[i].a;
    plain.planes[i][1] = scene.planes[i].b;
    plain.planes[i][2] = scene.planes[i].c;
    plain.planes[i][3] = scene.planes[i].d;
  }

  double sceneSeconds = 0, plainSeconds = 0;
  int sceneVisible = 0, plainVisible = 0;
  for (auto _ : state) {
    sceneSeconds += SecondsFor([&] {
      sceneVisible = 0;
      for (int i = 0; i < kObjects; ++i) sceneVisible += SceneObjectStep(scene, Place(i));
    });
    plainSeconds += SecondsFor([&] {
      plainVisible = 0;
      for (int i = 0; i < kObjects; ++i) plainVisible += PlainObject(plain, Place(i));
    });
    benchmark::DoNotOptimize(sceneVisible);
    benchmark::DoNotOptimize(plainVisible);
  }
  // Nanoseconds per object from the summed seconds: with 2 iterations, 1e9 / 20,000 = 50,000, so
  // 0.01 s gives 500 ns.
  const double perObject = 1e9 / (static_cast<double>(kObjects) * static_cast<double>(state.iterations()));
  state.counters["scene_ns_per_object"] = sceneSeconds * perObject;
  state.counters["plain_ns_per_object"] = plainSeconds * perObject;
  // Above 1.0 the scene path ran faster than the plain loop; 0 when no scene time was measured.
  state.counters["speed_vs_plain"] = sceneSeconds > 0 ? plainSeconds / sceneSeconds : 0;
  state.counters["visible"] = sceneVisible;
  state.counters["visible_plain"] = plainVisible;
  // The scene is a local of this function, so the engine must not keep pointing at it afterwards.
  Engine().scene = nullptr;
}
BENCHMARK(BM_TransformStackFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
