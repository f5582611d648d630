#include "graphics2d/screens/movie_picture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <initializer_list>

#include "graphics2d/gl_entry_points.h"
#include "graphics2d/renderer.h"
#include "graphics2d/sprites/sprite_table.h"
#include "graphics2d/state_reset.h"
#include "platform/window/window.h"

namespace {

// One texture for the pictures of the movie playing: a power of two on each
// side, as every texture of the renderer, the picture in its top-left part.
struct MovieTexture {
  GLuint name = 0;
  int32_t width = 0;
  int32_t height = 0;
};

MovieTexture& Texture() {
  static MovieTexture texture;
  return texture;
}

}  // namespace

void MoviePictureStateReset() { Texture() = MovieTexture{}; }

namespace {

int32_t PowerOfTwoAtLeast(int32_t n) {
  int32_t p = 16;
  while (p < n) p *= 2;
  return p;
}

// Linear filtering at the picture's right and bottom edges reads the texel
// past them: the column and row after the picture repeat its last ones, so
// the edge pixels keep the picture's own colour. A side that fills the
// texture has no padding; clamping to the edge does it there.
void FillPadding(const uint8_t* rgba, int32_t width, int32_t height, int32_t textureWidth, int32_t textureHeight) {
  const uint8_t* lastRow = rgba + static_cast<size_t>(height - 1) * static_cast<size_t>(width) * 4;
  if (width < textureWidth) {
    // The last column, read from the picture in place: rows width pixels apart.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, width - 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, width, 0, 1, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    TextureUnpackDefaults();
  }
  if (height < textureHeight) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, height, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, lastRow);
    // The corner past both edges.
    if (width < textureWidth) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, width, height, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                      lastRow + static_cast<size_t>(width - 1) * 4);
    }
  }
}

bool Upload(const uint8_t* rgba, int32_t width, int32_t height) {
  MovieTexture& t = Texture();
  const int32_t w = PowerOfTwoAtLeast(width), h = PowerOfTwoAtLeast(height);
  GLint limit = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
  if (w > limit || h > limit) return false;
  if (t.name == 0) glGenTextures(1, &t.name);
  glBindTexture(GL_TEXTURE_2D, t.name);
  if (t.width != w || t.height != h) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    t.width = w;
    t.height = h;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  TextureUnpackDefaults();
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  FillPadding(rgba, width, height, w, h);
  return true;
}

}  // namespace

bool MoviePictureDraw(OpenGLSorvanti& renderer, const uint8_t* rgba, int32_t width, int32_t height, int32_t x,
                      int32_t y, int32_t w, int32_t h) {
  // Into the window, not into an off-screen screen.
  renderer.EndScreen();
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  if (gl.glActiveTextureARB) {
    gl.glActiveTextureARB(GL_TEXTURE1_ARB);
    glDisable(GL_TEXTURE_2D);
    gl.glActiveTextureARB(GL_TEXTURE0_ARB);
  }
  // The window's own client area, in which the rectangle was measured.
  int32_t cw = 0, ch = 0;
  PlatWindowClientSize(renderer.window, &cw, &ch);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, cw, ch, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glViewport(0, 0, cw, ch);
  for (GLenum capability : {GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_BLEND, GL_ALPHA_TEST, GL_LIGHTING,
                            GL_FOG, GL_CULL_FACE, GL_COLOR_MATERIAL}) {
    glDisable(capability);
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);

  const bool drawn = Upload(rgba, width, height);
  if (drawn) {
    const MovieTexture& t = Texture();
    const float u = static_cast<float>(width) / static_cast<float>(t.width);
    const float v = static_cast<float>(height) / static_cast<float>(t.height);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const float left = static_cast<float>(x), top = static_cast<float>(y);
    const float right = static_cast<float>(x + w), bottom = static_cast<float>(y + h);
    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(left, top);
    glTexCoord2f(u, 0.0f);
    glVertex2f(right, top);
    glTexCoord2f(u, v);
    glVertex2f(right, bottom);
    glTexCoord2f(0.0f, v);
    glVertex2f(left, bottom);
    glEnd();
  }

  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
  return drawn;
}

void MoviePicturePresent(OpenGLSorvanti& renderer) { PlatGlSwap(renderer.window); }

void MoviePictureRelease() {
  MovieTexture& t = Texture();
  if (t.name != 0) glDeleteTextures(1, &t.name);
  t = MovieTexture{};
}
