// N copies of an animated 1,000-triangle object per frame, lit by one light,
// on one 800 x 480 window (Mesa under Xvfb), three paths interleaved in one
// run:
//   buffers - SceneSetTranslation and SceneDrawObject for every copy, at its
//             own point of the animation between the object's two frames
//             (blended positions and normals), with the buffer entry points
//   arrays  - the same with the buffer entry points taken away
//   bare    - for every copy, the same blend of the two frames' positions and
//             normals written into that copy's own vertex array, and the array
//             drawn under glTranslatef, as a plain GL program animates a mesh
// Every frame ends with the swap and the clears of the next frame; a frame's
// time runs from its first call to the end of those.
//   BM_ObjectFrames/N  - median frame times at N copies (0: the frame's own
//                        cost), and each path's time over the bare loop's
//   BM_ObjectsAt30Fps  - the largest N whose median frame stays within
//                        33.3 ms, for each path, and n_over_bare_n (goal: at
//                        least 0.8)
// Needs a display (run it under Xvfb).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cmath>
#include <vector>

#include "bench/scene_bench_window.h"
#include "graphics2d/gl_entry_points.h"
#include "graphics2d/renderer.h"
#include "graphics2d/sprites/texture_state.h"
#include "platform/window/window.h"
#include "scene3d/scene.h"
#include "scene3d/commands/scene_camera_commands.h"
#include "scene3d/commands/scene_draw_commands.h"
#include "scene3d/commands/scene_frame_commands.h"
#include "scene3d/commands/scene_light_commands.h"
#include "scene3d/commands/scene_transform_commands.h"

namespace {

constexpr int32_t W = 800, H = 480, kObject = 1;
constexpr int32_t kRings = 20, kSegments = 25;  // 20 x 25 quads: 1,000 triangles
constexpr double kFrameAt30Fps = 1000.0 / 30.0;

// A ball of radius 0.5 as a triangle list; frame 1 bulges at the poles.
MeshVertex BallPoint(int32_t ring, int32_t segment, int32_t frame) {
  const float kPi = 3.1415927f;
  const float theta = kPi * static_cast<float>(ring) / kRings;
  const float phi = 2 * kPi * static_cast<float>(segment) / kSegments;
  const float radius = 0.5f * (frame == 0 ? 1.0f : 1.0f + 0.4f * std::cos(2 * theta));
  MeshVertex v;
  v.x = radius * std::sin(theta) * std::cos(phi);
  v.y = radius * std::cos(theta);
  v.z = radius * std::sin(theta) * std::sin(phi);
  v.u = static_cast<float>(segment) / kSegments;
  v.v = static_cast<float>(ring) / kRings;
  MeshVertexSetColour(v, 0x00FFFFFF);
  return v;
}

// The object as an object file brings it: two frames of one list run, given
// their palette, smooth normals, triangle lists and bounds.
void BuildBall(Sorvanti3D& scene) {
  SceneObject& object = scene.objects[kObject];
  SceneObjectReset(object);
  MeshObjectX& part = object.parts.Push(MeshObjectX());
  for (int32_t f = 0; f < 2; ++f) {
    MeshFrame& frame = part.frames.Push(MeshFrame());
    MeshVertex marker;
    MeshVertexSetColour(marker, kRunList);
    frame.source.Push(marker);
    for (int32_t r = 0; r < kRings; ++r)
      for (int32_t s = 0; s < kSegments; ++s) {
        // Clockwise seen from outside: the faces' front, by this library's normals.
        const MeshVertex a = BallPoint(r, s, f), b = BallPoint(r + 1, s, f);
        const MeshVertex c = BallPoint(r, s + 1, f), d = BallPoint(r + 1, s + 1, f);
        for (const MeshVertex* v : {&a, &c, &b, &b, &c, &d}) frame.source.Push(*v);
      }
  }
  part.BuildPalette();
  part.BuildNormals(true, true, false);
  Sorvanti3D::ComputeBounds(part);
  object.used = 1;
}

struct Bench {
  OpenGLSorvanti* renderer = nullptr;
  Sorvanti3D* scene = nullptr;
  GlEntryPoints withBuffers;
  // The bare loop's data: the two frames' positions and normals, and one
  // array per copy.
  std::vector<float> frames[2];
  std::vector<std::vector<float>> copies;
};

Bench* Setup() {
  static Bench* bench = [] {
    auto* b = new Bench;
    if (!OpenSceneBenchWindow(W, H, b->renderer, b->scene)) return static_cast<Bench*>(nullptr);
    b->withBuffers = gl;
    BuildBall(*b->scene);
    const MeshObjectX& part = b->scene->objects[kObject].parts[0];
    for (int32_t f = 0; f < 2; ++f) {
      const GrowArray<MeshVertex>& t = part.frames[f].triangles;
      for (int32_t i = 0; i < t.count; ++i)
        for (float value : {t[i].x, t[i].y, t[i].z, t[i].nx, t[i].ny, t[i].nz}) b->frames[f].push_back(value);
    }
    return b;
  }();
  return bench;
}

// Where copy i stands: a grid of 32 x 18 in the view, further grids behind it.
void CopyPlace(int32_t i, float place[3]) {
  place[0] = static_cast<float>(i % 32) * 1.1f - 17.0f;
  place[1] = static_cast<float>((i / 32) % 18) * 1.1f - 9.5f;
  place[2] = -static_cast<float>(i / 576) * 2.0f;
}

// Copy i's point of the animation in frame f: between 0 and 1, moving.
double CopyPhase(int32_t i, int32_t f) { return std::fmod(i * 0.37 + f * 0.05, 1.0); }

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void EndFrame(const Bench& b) {
  PlatGlSwap(b.renderer->window);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

double SceneFrame(Bench& b, bool buffers, int32_t n, int32_t f) {
  if (!buffers) gl.glBindBufferARB = nullptr;
  const Clock::time_point start = Clock::now();
  SceneBegin(1, 100, 60);
  SceneSetCamera(0, 0, 20, 0, 0, 0);
  SceneSetLight(0, 0xFFFFFF, 0, 0, 0, -0.3, -0.5, -1, 180);
  float place[3];
  for (int32_t i = 0; i < n; ++i) {
    CopyPlace(i, place);
    SceneSetTranslation(place[0], place[1], place[2]);
    SceneDrawObject(kObject, 0, 1, CopyPhase(i, f), 0);
  }
  EndFrame(b);
  const double ms = Since(start);
  gl = b.withBuffers;
  return ms;
}

double BareFrame(Bench& b, int32_t n, int32_t f) {
  if (static_cast<int32_t>(b.copies.size()) < n) b.copies.resize(static_cast<size_t>(n), b.frames[0]);
  const size_t values = b.frames[0].size();
  const float* a = b.frames[1].data();
  const float* z = b.frames[0].data();
  const Clock::time_point start = Clock::now();
  glViewport(0, 0, W, H);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double half = std::tan(3.14159265 / 6);
  glFrustum(-half * W / H, half * W / H, -half, half, 1, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -20);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const float direction[4] = {0.3f, 0.5f, 1.0f, 0.0f};
  const float white[4] = {1, 1, 1, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, direction);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
  glColor4f(1, 1, 1, 1);
  glDisable(GL_TEXTURE_2D);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  float place[3];
  for (int32_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(CopyPhase(i, f));
    float* out = b.copies[static_cast<size_t>(i)].data();
    for (size_t k = 0; k < values; ++k) out[k] = z[k] + (a[k] - z[k]) * t;
    CopyPlace(i, place);
    glPushMatrix();
    glTranslatef(place[0], place[1], place[2]);
    glVertexPointer(3, GL_FLOAT, 24, out);
    glNormalPointer(GL_FLOAT, 24, out + 3);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(values / 6));
    glPopMatrix();
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisable(GL_LIGHTING);
  EndFrame(b);
  const double ms = Since(start);
  // The bare loop switched state behind the runtime's caches.
  GlStates().Reset();
  TextureStateReset();
  return ms;
}

struct Times {
  double buffers = 0, arrays = 0, bare = 0;
};

double Median(std::vector<double>& v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Median frame times of the three paths over `frames` interleaved rounds,
// each at its own count; the order within a round turns each time, so that
// a change in the machine's load falls on all three alike.
Times Interleaved(Bench& b, int32_t buffersN, int32_t arraysN, int32_t bareN, int32_t frames) {
  static int32_t f = 0;
  SceneFrame(b, true, buffersN, f);  // one unmeasured round settles the caches
  SceneFrame(b, false, arraysN, f);
  BareFrame(b, bareN, f++);
  std::vector<double> ms[3];
  for (int32_t k = 0; k < frames; ++k, ++f) {
    for (int32_t j = 0; j < 3; ++j) {
      const int32_t path = (j + k) % 3;
      if (path == 0) ms[0].push_back(SceneFrame(b, true, buffersN, f));
      if (path == 1) ms[1].push_back(SceneFrame(b, false, arraysN, f));
      if (path == 2) ms[2].push_back(BareFrame(b, bareN, f));
    }
  }
  return {Median(ms[0]), Median(ms[1]), Median(ms[2])};
}

void BM_ObjectFrames(benchmark::State& state) {
  Bench* b = Setup();
  if (!b) return state.SkipWithError("no display");
  const int32_t n = static_cast<int32_t>(state.range(0));
  Times t;
  for (auto _ : state) t = Interleaved(*b, n, n, n, 15);
  state.counters["buffers_ms"] = t.buffers;
  state.counters["arrays_ms"] = t.arrays;
  state.counters["bare_ms"] = t.bare;
  state.counters["buffers_over_bare"] = t.buffers / t.bare;
  state.counters["arrays_over_bare"] = t.arrays / t.bare;
}
BENCHMARK(BM_ObjectFrames)->Arg(0)->Arg(100)->Arg(300)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Bisection of the three counts at once, each step one interleaved
// measurement; three bisections, each count reported as their median.
void BM_ObjectsAt30Fps(benchmark::State& state) {
  Bench* b = Setup();
  if (!b) return state.SkipWithError("no display");
  std::vector<double> found[3];
  for (auto _ : state) {
    int32_t low[3] = {0, 0, 0}, high[3] = {1024, 1024, 1024};
    while (high[0] - low[0] > 2 || high[1] - low[1] > 2 || high[2] - low[2] > 2) {
      int32_t mid[3];
      for (int k = 0; k < 3; ++k) mid[k] = (low[k] + high[k]) / 2;
      const Times t = Interleaved(*b, mid[0], mid[1], mid[2], 7);
      const double ms[3] = {t.buffers, t.arrays, t.bare};
      for (int k = 0; k < 3; ++k) (ms[k] <= kFrameAt30Fps ? low[k] : high[k]) = mid[k];
    }
    for (int k = 0; k < 3; ++k) found[k].push_back(low[k]);
  }
  const double n[3] = {Median(found[0]), Median(found[1]), Median(found[2])};
  state.counters["buffers_n"] = n[0];
  state.counters["arrays_n"] = n[1];
  state.counters["bare_n"] = n[2];
  state.counters["buffers_n_over_bare_n"] = n[2] > 0 ? n[0] / n[2] : 0.0;
  state.counters["arrays_n_over_bare_n"] = n[2] > 0 ? n[1] / n[2] : 0.0;
}
BENCHMARK(BM_ObjectsAt30Fps)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
