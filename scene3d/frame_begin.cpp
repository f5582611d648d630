// The start of a 3D frame: viewport and projection inside the current 2D
// view (an off-screen screen, or the window under the display orientation),
// the default 3D GL state, and camera, transform stack and frustum reset.
#include <GL/gl.h>

#include "graphics2d/renderer.h"
#include "graphics2d/view_orientation.h"
#include "scene3d/geometry/projection_matrices.h"
#include "scene3d/scene.h"
#include "scene3d/geometry/view_math.h"

namespace {

constexpr float kPi = 3.1415927f;

// Viewport and the GL projection's starting matrix; screens are drawn unturned.
void SetViewportAndTurn(const OpenGLSorvanti& r, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (r.currentScreen >= 0 && r.currentScreen < kScreenCount) {
    glViewport(x, r.ScreenPictureHeight() - h - y, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    return;
  }
  // The window instead starts the projection with the display orientation's turn matrix, and the
  // orientation helper maps the rectangle to GL's viewport.
  glMatrixMode(GL_PROJECTION);
  float turn[16];
  OrientationTurnMatrix(r.orientation, turn);
  glLoadMatrixf(turn);
  PixelRect v = OrientationGlViewport(r.orientation, r.windowWidth, r.windowHeight, {x, y, w, h});
  glViewport(v.x, v.y, v.w, v.h);
}

// Culling, fog, smoothing, stencil, normalise, lighting, dither and depth test go through the
// state cache; front face, hints, shade model, light model and depth function are set on GL
// directly.
void SetDefault3DState() {
  GlStateCache& cache = GlStates();
  cache.Enable(kGlCacheCullFace);
  glFrontFace(GL_CCW);
  cache.Disable(kGlCacheFog);
  cache.Disable(kGlCacheLineSmooth);
  cache.Disable(kGlCachePointSmooth);
  cache.Disable(kGlCachePolygonSmooth);
  cache.Disable(kGlCachePolygonOffsetPoint);
  cache.Disable(kGlCacheAutoNormal);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  cache.Disable(kGlCacheStencilTest);
  cache.Disable(kGlCacheNormalize);
  cache.Disable(kGlCacheLighting);
  glShadeModel(GL_SMOOTH);
  cache.Enable(kGlCacheDither);
  glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0f);
  cache.Enable(kGlCacheDepthTest);
  glDepthFunc(GL_LESS);
}

}  // namespace

void Sorvanti3D::Begin(float nearZ, float farZ, float fov) {
  renderer->clearDepthOnce = 1;
  SetShadowPass(0);
  tanFov = SceneWidenedFovTangent(fov);
  up[0] = 0.0f;
  up[1] = 1.0f;
  up[2] = 0.0f;
  near = nearZ;
  far = farZ;

  const int32_t x = renderer->viewport[0], y = renderer->viewport[1];
  const int32_t w = renderer->viewport[2], h = renderer->viewport[3];
  SetViewportAndTurn(*renderer, x, y, w, h);
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  if (fov > 0.0f) {
    // fov is the full angle in degrees, so fov * pi / 360 is the half angle in radians (fov 90
    // gives pi/4); times nearZ it sets the near plane's half height, and the width is that times
    // aspect.
    const float half = SceneTangentPolynomial(fov * kPi / 360.0f) * nearZ;
    MakeFrustumMatrix(-half * aspect, half * aspect, -half, half, nearZ, farZ, projection);
  } else {
    // A zero or negative fov asks for an orthographic box: the same angle from -fov, but a half
    // height 100 times the near-plane one, and tanFov replaced below.
    const float half = SceneTangentPolynomial(-fov * kPi / 360.0f) * nearZ * 100.0f;
    MakeOrthoMatrix(-half * aspect, half * aspect, -half, half, nearZ, farZ, projection);
    tanFov = SceneOrthoFovTangent();
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  SetDefault3DState();
  sphereMapping = 0;
  shadowsOn = 0;
  ResetStack();
  SetCullMode(0);
  texOffsetU = 0.0f;
  texOffsetV = 0.0f;
  renderer->BindSpriteTexture(-1, -1, 0, nullptr);
  // The camera sits at the origin looking down -z with +y up.
  eye[0] = eye[1] = eye[2] = 0.0f;
  target[0] = target[1] = 0.0f;
  target[2] = -1.0f;
  LookAt(eye[0], eye[1], eye[2], target[0], target[1], target[2], up[0], up[1], up[2], view);
  ResetStack();
  ComputeFrustum();
}
