#include "graphics2d/sprites/texel_mapping.h"

#include <GL/gl.h>

#include <cmath>

#include "graphics2d/state_reset.h"

namespace {

// Window positions come out of single-precision matrices: 800 x 2^-24 is
// about 5e-5 of a pixel. A texel coordinate this close to a texel centre
// lies nowhere near a texel's edge, so nearest picks that texel.
constexpr double kSlack = 1e-3;

bool Near(double a, double b) { return std::fabs(a - b) <= kSlack; }
bool NearInteger(double a) { return Near(a, std::nearbyint(a)); }

// Whether a 2 x 2 matrix (row major) is a signed permutation: one entry of
// 1 or -1 in each row and column, the others 0.
bool SignedPermutation(const double* m) {
  auto unit = [](double v) { return Near(std::fabs(v), 1.0); };
  auto zero = [](double v) { return Near(v, 0.0); };
  return (unit(m[0]) && zero(m[1]) && zero(m[2]) && unit(m[3])) ||
         (zero(m[0]) && unit(m[1]) && unit(m[2]) && zero(m[3]));
}

}  // namespace

TexelMapping WindowQuadTexelMapping(const double* window, const double* texels) {
  const double* P = window;
  const double* T = texels;
  // Both must be parallelograms with corner 2 opposite corner 0.
  for (int i = 0; i < 2; ++i)
    if (!Near(P[4 + i], P[2 + i] + P[6 + i] - P[i]) || !Near(T[4 + i], T[2 + i] + T[6 + i] - T[i]))
      return TexelMapping::kAny;
  // The affine map from window to texels: A E = F with E = [e1 e2] the window
  // edges from corner 0 to corners 1 and 3, F = [f1 f2] the texel edges.
  const double e1x = P[2] - P[0], e1y = P[3] - P[1], e2x = P[6] - P[0], e2y = P[7] - P[1];
  const double f1x = T[2] - T[0], f1y = T[3] - T[1], f2x = T[6] - T[0], f2y = T[7] - T[1];
  const double det = e1x * e2y - e2x * e1y;
  if (std::fabs(det) < 0.5) return TexelMapping::kAny;
  const double inv[4] = {e2y / det, -e2x / det, -e1y / det, e1x / det};
  const double A[4] = {f1x * inv[0] + f2x * inv[2], f1x * inv[1] + f2x * inv[3], f1y * inv[0] + f2y * inv[2],
                       f1y * inv[1] + f2y * inv[3]};
  if (!SignedPermutation(A)) return TexelMapping::kAny;
  // Pixel centre (X + 0.5, Y + 0.5) goes to A (X + 0.5, Y + 0.5) + c, whose
  // parts are +-(X or Y) +- 0.5 + c: on a texel centre exactly when c is whole.
  const double cx = T[0] - (A[0] * P[0] + A[1] * P[1]);
  const double cy = T[1] - (A[2] * P[0] + A[3] * P[1]);
  return NearInteger(cx) && NearInteger(cy) ? TexelMapping::kOneToOne : TexelMapping::kAny;
}

namespace {

// The map from a 2D vertex (x, y, 0, 1) to window coordinates, from the GL
// matrices and viewport: window = (a x + b y + c, d x + e y + f), when the
// projection is affine there.
struct WindowMap {
  bool known = false;
  bool affine = false;
  double m[6] = {};
};

WindowMap& Map() {
  static WindowMap map;
  return map;
}

const WindowMap& CurrentMap() {
  WindowMap& map = Map();
  if (map.known) return map;
  GLfloat mv[16], pr[16];
  GLint vp[4];
  glGetFloatv(GL_MODELVIEW_MATRIX, mv);
  glGetFloatv(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  // Rows 0, 1 and 3 of projection x modelview (column-major), columns x, y
  // and w of the vertex (z is 0).
  double c[3][3];
  const int rows[3] = {0, 1, 3};
  const int columns[3] = {0, 4, 12};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += double{pr[k * 4 + rows[i]]} * mv[columns[j] + k];
      c[i][j] = sum;
    }
  // Only a projection that keeps w at 1 keeps texture coordinates linear on screen.
  map.affine = Near(c[2][0], 0.0) && Near(c[2][1], 0.0) && Near(c[2][2], 1.0);
  const double halfW = 0.5 * vp[2], halfH = 0.5 * vp[3];
  map.m[0] = c[0][0] * halfW, map.m[1] = c[0][1] * halfW, map.m[2] = vp[0] + (c[0][2] + 1.0) * halfW;
  map.m[3] = c[1][0] * halfH, map.m[4] = c[1][1] * halfH, map.m[5] = vp[1] + (c[1][2] + 1.0) * halfH;
  map.known = true;
  return map;
}

}  // namespace

void TexelMappingForget() { Map().known = false; }

void TexelMappingStateReset() { Map() = WindowMap{}; }

TexelMapping QuadTexelMapping(const float* vertices, int32_t textureWidth, int32_t textureHeight) {
  const WindowMap& map = CurrentMap();
  if (!map.affine) return TexelMapping::kAny;
  const double* m = map.m;
  double window[8], texels[8];
  for (int k = 0; k < 4; ++k) {
    const float* v = vertices + k * 4;
    window[2 * k] = m[0] * v[0] + m[1] * v[1] + m[2];
    window[2 * k + 1] = m[3] * v[0] + m[4] * v[1] + m[5];
    texels[2 * k] = double{v[2]} * textureWidth;
    texels[2 * k + 1] = double{v[3]} * textureHeight;
  }
  return WindowQuadTexelMapping(window, texels);
}

TexelMapping SpriteQuadTexelMapping(uint8_t smoothing, const SpriteRecord& sprite, const float* vertices) {
  if (smoothing != 1) return TexelMapping::kAny;
  return QuadTexelMapping(vertices, sprite.textureWidth, sprite.textureHeight);
}
