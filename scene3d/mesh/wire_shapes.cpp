// Wire spheres and wire boxes, the debug drawings of the collision tests.
// The sphere is the icosahedron with each face split into four once,
// projected onto the sphere: a fixed table, no trigonometry.
#include <GL/gl.h>

#include <cmath>

#include "graphics2d/renderer.h"
#include "scene3d/effects/lighting_pause.h"
#include "scene3d/scene.h"
#include "scene3d/scene_colour.h"
#include "scene3d/scene_textures.h"

namespace {

constexpr float X = 0.525731086730957f;
constexpr float Z = 0.8506507873535156f;
constexpr float kIcosahedron[12][3] = {{-X, 0, Z}, {X, 0, Z},  {-X, 0, -Z}, {X, 0, -Z}, {0, Z, X},  {0, Z, -X},
                                       {0, -Z, X}, {0, -Z, -X}, {Z, X, 0},  {-Z, X, 0}, {Z, -X, 0}, {-Z, -X, 0}};
constexpr int kFaces[20][3] = {{0, 4, 1},  {0, 9, 4},  {9, 5, 4},  {4, 5, 8},  {4, 8, 1},  {8, 10, 1}, {8, 3, 10},
                               {5, 3, 8},  {5, 2, 3},  {2, 7, 3},  {7, 10, 3}, {7, 6, 10}, {7, 11, 6}, {11, 0, 6},
                               {0, 1, 6},  {6, 1, 10}, {9, 0, 11}, {9, 11, 2}, {9, 2, 5},  {7, 2, 11}};

struct Vec {
  float x, y, z;
};

// The sum of two unit vectors, divided by its length unless that is too short.
Vec Midpoint(const Vec& a, const Vec& b) {
  Vec m{a.x + b.x, a.y + b.y, a.z + b.z};
  const float squared = m.x * m.x + m.y * m.y + m.z * m.z;
  if (squared <= 0.0000001f) return m;
  const float length = std::sqrt(squared);
  return {m.x / length, m.y / length, m.z / length};
}

void DrawIcosphereTriangle(const float centre[3], float radius, const Vec& a, const Vec& b, const Vec& c,
                           int32_t depth) {
  if (depth > 0) {
    const Vec ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    DrawIcosphereTriangle(centre, radius, a, ab, ca, depth - 1);
    DrawIcosphereTriangle(centre, radius, b, bc, ab, depth - 1);
    DrawIcosphereTriangle(centre, radius, c, ca, bc, depth - 1);
    DrawIcosphereTriangle(centre, radius, ab, bc, ca, depth - 1);
    return;
  }
  glBegin(GL_LINE_LOOP);
  for (const Vec* v : {&a, &b, &c})
    glVertex3f(centre[0] + radius * v->x, centre[1] + radius * v->y, centre[2] + radius * v->z);
  glEnd();
}

// The set-up both wire shapes draw in: lighting off (while lights are on),
// no texture, no blending, the colour through the colour material and the
// line width; undone when it ends, leaving lines 1 wide and the colour reset.
class WireDrawing {
 public:
  WireDrawing(OpenGLSorvanti& renderer, uint8_t lightBits, uint32_t colour, int16_t width)
      : renderer_(renderer), lighting_(lightBits) {
    renderer_.BindSpriteTexture(-1, -1, 0, nullptr);
    GlStates().Disable(kGlCacheBlend);
    GlStates().Enable(kGlCacheColorMaterial);
    glLineWidth(width);
    glPushMatrix();
    SceneSetColourWord(colour);
    SceneTexturesBeforeDraw();
  }
  ~WireDrawing() {
    glLineWidth(1.0f);
    GlStates().Disable(kGlCacheColorMaterial);
    glPopMatrix();
    lighting_.Resume();
    SceneResetColour(renderer_);
  }
  WireDrawing(const WireDrawing&) = delete;
  WireDrawing& operator=(const WireDrawing&) = delete;

 private:
  OpenGLSorvanti& renderer_;
  LightingPause lighting_;
};

}  // namespace

void Sorvanti3D::DrawWireSphere(const float centre[3], float radius, uint32_t colour, int16_t width) {
  WireDrawing drawing(*renderer, lightBits, colour, width);
  for (const auto& face : kFaces) {
    const float* a = kIcosahedron[face[0]];
    const float* b = kIcosahedron[face[1]];
    const float* c = kIcosahedron[face[2]];
    DrawIcosphereTriangle(centre, radius, {a[0], a[1], a[2]}, {b[0], b[1], b[2]}, {c[0], c[1], c[2]}, 1);
  }
}

void Sorvanti3D::DrawBox(const float centre[3], const float a[3], const float b[3], const float d[3],
                         uint32_t colour, int16_t width) {
  WireDrawing drawing(*renderer, lightBits, colour, width);
  // Corner (i, j, k) is centre + (2i - 1) a + (2j - 1) b + (2k - 1) d; the
  // edges join corners that differ in one sign, from centre - a - b - d on.
  auto corner = [&](int i, int j, int k) {
    const float si = i ? 1.0f : -1.0f, sj = j ? 1.0f : -1.0f, sk = k ? 1.0f : -1.0f;
    glVertex3f(centre[0] + si * a[0] + sj * b[0] + sk * d[0], centre[1] + si * a[1] + sj * b[1] + sk * d[1],
               centre[2] + si * a[2] + sj * b[2] + sk * d[2]);
  };
  glBegin(GL_LINES);
  for (int j = 0; j < 2; ++j)
    for (int k = 0; k < 2; ++k) {
      corner(0, j, k);
      corner(1, j, k);
    }
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 2; ++k) {
      corner(i, 0, k);
      corner(i, 1, k);
    }
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      corner(i, j, 0);
      corner(i, j, 1);
    }
  glEnd();
}
