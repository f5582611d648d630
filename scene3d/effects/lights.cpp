// The eight fixed-function GL lights, set by their cut-off angle, and the
// shadow settings carried by negative light ids. Light positions and
// directions are taken in the space of the current model-view matrix: world
// space after the camera is set.
#include <GL/gl.h>

#include <cmath>

#include "graphics2d/renderer_records.h"
#include "scene3d/scene.h"

namespace {

constexpr float kShadowThreshold = 0.00001f;
constexpr uint32_t kDebugDotColour = 0x80C8FF;
constexpr uint32_t kDebugLineColour = 0x6CAAE1;

// Divides by the length unless the squared length is 1e-7 or less.
void NormaliseDirection(float d[3]) {
  const float squared = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  const float length = squared > 0.0000001f ? std::sqrt(squared) : 0.0f;
  if (length == 0.0f) return;
  d[0] /= length;
  d[1] /= length;
  d[2] /= length;
}

}  // namespace

void Sorvanti3D::SetLight(int32_t id, uint32_t colour, float px, float py, float pz, float dx, float dy, float dz,
                          float cutoff, int32_t debugDraw) {
  if (id < 0) {
    shadowsOn = std::fabs(cutoff) >= kShadowThreshold ? 1 : 0;
    if (shadowsOn) {
      shadowColour = colour;
      shadowLight[0] = px;
      shadowLight[1] = py;
      shadowLight[2] = pz;
    }
    if (id == -3) {
      shadowMode = 3;
      SetShadowPass(shadowsOn);
    } else {
      shadowMode = id == -1 ? 1 : 2;
    }
    return;
  }
  const int32_t n = id & 7;
  const GLenum light = GL_LIGHT0 + static_cast<GLenum>(n);
  GlStateCache& cache = GlStates();
  if (cutoff == 0.0f) {
    glDisable(light);
    lightBits = static_cast<uint8_t>(lightBits & ~(1u << n));
    if (lightBits == 0) cache.Disable(kGlCacheLighting);
    return;
  }
  const float c[4] = {(colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, ((colour >> 16) & 0xFF) / 255.0f,
                      1.0f};
  const float p[4] = {px, py, pz, 1.0f};
  float d[4] = {dx, dy, dz, 0.0f};
  static const float kNoSpecular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  cache.Enable(kGlCacheLighting);
  glEnable(light);
  lightBits = static_cast<uint8_t>(lightBits | (1u << n));
  glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  if (px == 0 && py == 0 && pz == 0 && dx == 0 && dy == 0 && dz == 0) {
    // Nothing given: a directional light along -z of the current space.
    static const float kFromFront[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    glLightfv(light, GL_POSITION, kFromFront);
    glLightfv(light, GL_DIFFUSE, c);
    glLightfv(light, GL_SPECULAR, kNoSpecular);
    glLightf(light, GL_SPOT_CUTOFF, 180.0f);
    glPopMatrix();
    return;
  }
  if (cutoff == 180.0f) {
    glLightf(light, GL_SPOT_CUTOFF, 180.0f);
    d[0] = -d[0];
    d[1] = -d[1];
    d[2] = -d[2];
    NormaliseDirection(d);  // GL's directional position points towards the light
    glLightfv(light, GL_POSITION, d);
    glLightfv(light, GL_DIFFUSE, c);
    glLightfv(light, GL_SPECULAR, kNoSpecular);
  } else if (cutoff > 90.0f) {
    glLightf(light, GL_SPOT_CUTOFF, 180.0f);
    glLightfv(light, GL_POSITION, p);
    glLightfv(light, GL_DIFFUSE, c);
    glLightfv(light, GL_SPECULAR, c);
  } else {
    glLightf(light, GL_SPOT_CUTOFF, cutoff);
    NormaliseDirection(d);
    glLightfv(light, GL_POSITION, p);
    glLightfv(light, GL_SPOT_DIRECTION, d);
    glLightfv(light, GL_DIFFUSE, c);
    glLightfv(light, GL_SPECULAR, c);
  }
  glPopMatrix();
  if (debugDraw == 0) return;
  DrawDot(p, kDebugDotColour, 40.0f);
  if (cutoff <= 90.0f) {
    float direction[3] = {dx, dy, dz};
    NormaliseDirection(direction);
    const float end[3] = {px + 500.0f * direction[0], py + 500.0f * direction[1], pz + 500.0f * direction[2]};
    DrawLine(p, end, kDebugLineColour, 3.0f);
  }
}

void Sorvanti3D::SetLightAtCamera(int32_t id, uint32_t colour) {
  SetLight(id, colour, eye[0], eye[1], eye[2], -eye[0], -eye[1], -eye[2], 180.0f, 0);
}
