// Sprites, animation frames, rectangles, pixels and lines on the current
// drawing target, in the 2D view: x to the right, y downwards, one unit one
// pixel of the logical screen. Textures hold pictures bottom-up: picture row 0
// lies at v = vExtent.
#include <GL/gl.h>

#include <cmath>

#include "graphics2d/draw_core.h"
#include "graphics2d/renderer.h"
#include "graphics2d/sprites/texel_mapping.h"
#include "graphics2d/sprites/texture_state.h"

namespace {

constexpr float kByteToUnit = 0.003921569f;  // 1 / 255

// Four corners of x, y, u, v in a row (16 floats), the layout GfxDrawQuad and
// SpriteQuadTexelMapping read.
struct Quad {
  float v[16];
  // Corner i fills v[4i] to v[4i + 3].
  void Set(int i, float x, float y, float u, float t) {
    v[i * 4] = x, v[i * 4 + 1] = y, v[i * 4 + 2] = u, v[i * 4 + 3] = t;
  }
};

// Column and row of a frame in an animation strip.
void FramePlace(const SpriteRecord& s, int32_t frame, int32_t& column, int32_t& row) {
  // Whole frames that fit across the sheet, e.g. width 100 and frameWidth 32 give 3, so frame 7
  // lies at column 1, row 2. perRow is 0 when a frame is wider than the sheet, and then every
  // frame counts as column frame of row 0. frameWidth must not be 0; every caller returns before
  // this when it is.
  const int32_t perRow = s.width / s.frameWidth;
  if (perRow == 0) {
    column = frame;
    row = 0;
  } else {
    column = frame % perRow;
    row = frame / perRow;
  }
}

struct FrameCoords {
  float uL, uR, vB, vT;
};

// Frame rows count down from the top of the picture, which lies at the top of its texture area, so
// v is measured up from the picture's bottom: height 64, frameHeight 32, textureHeight 64 and row
// 0 give vB = 0.5 and vT = 1.0. The product is widened to int64_t so that a large frame number
// cannot overflow it.
FrameCoords FrameTexCoords(const SpriteRecord& s, int32_t frame) {
  int32_t column, row;
  FramePlace(s, frame, column, row);
  const float du = static_cast<float>(s.frameWidth) / s.textureWidth;
  FrameCoords c;
  c.uL = column * du;
  c.uR = c.uL + du;
  c.vB = static_cast<float>(s.height - int64_t{s.frameHeight} * (row + 1)) / s.textureHeight;
  c.vT = c.vB + static_cast<float>(s.frameHeight) / s.textureHeight;
  return c;
}

// Binds a sprite's texture with the filter of the smoothing flag. Ids outside
// the table draw nothing rather than read past it.
const SpriteRecord* SpriteToDraw(OpenGLSorvanti& r, int32_t sprite) {
  if (sprite < 0 || sprite >= kSpriteIds) return nullptr;
  // Binding and filter are set here, so every draw that calls this also gets the current smoothing
  // filter.
  r.BindSpriteTexture(sprite, -1, 0, nullptr);
  r.ApplyTextureFilter();
  return &r.sprites[sprite];
}

// The colour of rectangles, pixels and lines: alpha 0 in the transparency
// colour, else the global alpha.
void SetDrawColour(const OpenGLSorvanti& r, uint32_t colour) {
  // The low byte is red, then green, then blue, e.g. 0x0000FF gives red 1.0. The whole 32-bit
  // value is compared with the key.
  const float red = (colour & 0xFF) * kByteToUnit;
  const float green = ((colour >> 8) & 0xFF) * kByteToUnit;
  const float blue = ((colour >> 16) & 0xFF) * kByteToUnit;
  RendererColour().Set(red, green, blue, colour == r.spriteColourKey ? 0.0f : r.globalAlpha);
}

}  // namespace

// The top screen edge y takes v = vExtent and the bottom edge takes v = 0, because row 0 of the
// picture lies at the top of its texture area. The texel test can pick pixel-exact sampling for an
// unscaled draw.
void OpenGLSorvanti::DrawSprite(int32_t sprite, int32_t x, int32_t y) {
  const SpriteRecord* s = SpriteToDraw(*this, sprite);
  if (!s) return;
  const float U = s->uExtent, V = s->vExtent;
  Quad q;
  q.Set(0, static_cast<float>(x + s->width), static_cast<float>(y), U, V);
  q.Set(1, static_cast<float>(x), static_cast<float>(y), 0, V);
  q.Set(2, static_cast<float>(x), static_cast<float>(y + s->height), 0, 0);
  q.Set(3, static_cast<float>(x + s->width), static_cast<float>(y + s->height), U, 0);
  GfxDrawQuad(q.v, SpriteQuadTexelMapping(smoothing, *s, q.v));
}

void OpenGLSorvanti::DrawSpriteStretched(int32_t sprite, int32_t x, int32_t y, int32_t w, int32_t h) {
  const SpriteRecord* s = SpriteToDraw(*this, sprite);
  if (!s) return;
  const float U = s->uExtent, V = s->vExtent;
  Quad q;
  // The same corner-to-texture pairing as DrawSprite, starting from the bottom-left corner, so the
  // whole picture is stretched over w by h.
  q.Set(0, static_cast<float>(x), static_cast<float>(y + h), 0, 0);
  q.Set(1, static_cast<float>(x + w), static_cast<float>(y + h), U, 0);
  q.Set(2, static_cast<float>(x + w), static_cast<float>(y), U, V);
  q.Set(3, static_cast<float>(x), static_cast<float>(y), 0, V);
  GfxDrawQuad(q.v, SpriteQuadTexelMapping(smoothing, *s, q.v));
}

void OpenGLSorvanti::DrawSpriteRotoZoom(int32_t sprite, int32_t x, int32_t y, float angle, float zoom) {
  if (sprite < 0 || sprite >= kSpriteIds) return;
  const SpriteRecord& s = sprites[sprite];
  // Half a texel inside the picture on every side.
  const float TW = s.textureWidth, TH = s.textureHeight, W = s.width, H = s.height;
  // With linear filtering, edge pixels then read only picture texels, not the padding beyond them
  // or, under the repeat wrap the textures are made with, the opposite edge.
  const float uL = 0.5f / TW, uR = (W - 0.5f) / TW, vB = 0.5f / TH, vT = (H - 0.5f) / TH;
  const float hw = W * zoom * 0.5f, hh = H * zoom * 0.5f;
  // The id was checked above, so the result is not needed; only the bind and the filter are.
  SpriteToDraw(*this, sprite);
  // The matrix is pushed and popped around this single draw, so the texel-mapping cache needs no
  // TexelMappingForget. The quad is centred on the origin and then moved to the sprite's centre,
  // so it turns about that centre.
  glPushMatrix();
  glTranslatef(static_cast<float>((s.width >> 1) + x), static_cast<float>((s.height >> 1) + y), 0);
  glRotatef(angle, 0, 0, -1);
  Quad q;
  q.Set(0, -hw, hh, uL, vB);
  q.Set(1, hw, hh, uR, vB);
  q.Set(2, hw, -hh, uR, vT);
  q.Set(3, -hw, -hh, uL, vT);
  GfxDrawQuad(q.v);
  glPopMatrix();
}

void OpenGLSorvanti::DrawAnimFrame(int32_t sprite, int32_t frame, int32_t x, int32_t y) {
  if (sprite < 0 || sprite >= kSpriteIds) return;
  const SpriteRecord& s = sprites[sprite];
  // A zero frame size would divide by zero in FramePlace.
  if (s.frameWidth == 0 || s.frameHeight == 0) return;
  const FrameCoords c = FrameTexCoords(s, frame);
  SpriteToDraw(*this, sprite);
  const float xL = static_cast<float>(x), xR = static_cast<float>(x + s.frameWidth);
  const float yT = static_cast<float>(y), yB = static_cast<float>(y + s.frameHeight);
  // The same corners in Quad order as the glBegin block below, so the texel test judges exactly
  // the quad that is drawn.
  const float corners[16] = {xR, yT, c.uR, c.vT, xL, yT, c.uL, c.vT, xL, yB, c.uL, c.vB, xR, yB, c.uR, c.vB};
  TexturesBeforeDraw(SpriteQuadTexelMapping(smoothing, s, corners));
  glBegin(GL_QUADS);
  glTexCoord2f(c.uR, c.vT);
  glVertex2i(x + s.frameWidth, y);
  glTexCoord2f(c.uL, c.vT);
  glVertex2i(x, y);
  glTexCoord2f(c.uL, c.vB);
  glVertex2i(x, y + s.frameHeight);
  glTexCoord2f(c.uR, c.vB);
  glVertex2i(x + s.frameWidth, y + s.frameHeight);
  glEnd();
}

void OpenGLSorvanti::DrawAnimFrameRotoZoom(int32_t sprite, int32_t frame, int32_t x, int32_t y, float angle,
                                           float zoom) {
  if (sprite < 0 || sprite >= kSpriteIds) return;
  const SpriteRecord& s = sprites[sprite];
  if (s.frameWidth == 0 || s.frameHeight == 0) return;
  int32_t column, row;
  FramePlace(s, frame, column, row);
  const float TW = s.textureWidth, TH = s.textureHeight;
  const float du = s.frameWidth / TW;
  // Half a texel inside the frame on every side, as in DrawSpriteRotoZoom: uR = column * du + du -
  // 0.5 / TW.
  const float uL = column * du + (1 / TW) * 0.5f;
  const float uR = uL + du - 1 / TW;
  const float vB = static_cast<float>(s.height - int64_t{s.frameHeight} * (row + 1)) / TH + (1 / TH) * 0.5f;
  const float vT = vB + s.frameHeight / TH - 1 / TH;
  const float hw = s.frameWidth * zoom * 0.5f, hh = zoom * 0.5f * s.frameHeight;
  // Degrees to radians. The rotation is done here on the corners rather than through the GL
  // matrix.
  const float a = angle * 0.017453292f;
  const double sn = std::sin(a), cs = std::cos(a);
  const int32_t cx = s.frameWidth / 2 + x, cy = s.frameHeight / 2 + y;
  Quad q;
  auto corner = [&](int i, float dx, float dy, float u, float v) {
    // Rotates each corner offset about the frame's centre cx, cy. With angle 90, the offset (hw,
    // 0) lands at (cx, cy - hw), straight above the centre.
    q.Set(i, static_cast<float>(cx + dx * cs + dy * sn), static_cast<float>(cy - dx * sn + dy * cs), u, v);
  };
  corner(0, -hw, -hh, uL, vT);
  corner(1, -hw, hh, uL, vB);
  corner(2, hw, hh, uR, vB);
  corner(3, hw, -hh, uR, vT);
  SpriteToDraw(*this, sprite);
  GfxDrawQuad(q.v);
}

void OpenGLSorvanti::DrawAnimFrameStretched(int32_t sprite, int32_t frame, int32_t x, int32_t y, int32_t w,
                                            int32_t h) {
  if (sprite < 0 || sprite >= kSpriteIds) return;
  const SpriteRecord& s = sprites[sprite];
  if (s.frameWidth == 0 || s.frameHeight == 0) return;
  const FrameCoords c = FrameTexCoords(s, frame);
  const float xL = static_cast<float>(x), yT = static_cast<float>(y);
  // The right and bottom edges are placed a tenth of a pixel beyond x + w and y + h.
  const float xR = static_cast<float>(w + x) + 0.1f, yB = static_cast<float>(h + y) + 0.1f;
  Quad q;
  q.Set(0, xL, yT, c.uL, c.vT);
  q.Set(1, xL, yB, c.uL, c.vB);
  q.Set(2, xR, yB, c.uR, c.vB);
  q.Set(3, xR, yT, c.uR, c.vT);
  SpriteToDraw(*this, sprite);
  GfxDrawQuad(q.v);
}

void OpenGLSorvanti::DrawFilledRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  // Negative sizes grow from the start pixel backwards: x = 10, w = -3 gives x = 8, w = 3,
  // covering pixels 8 to 10.
  if (w < 0) {
    x = x + w + 1;
    w = -w;
  }
  if (h < 0) {
    y = y + h + 1;
    h = -h;
  }
  SetDrawColour(*this, colour);
  BindSpriteTexture(-1, -1, 0, nullptr);
  Quad q;
  q.Set(0, static_cast<float>(x), static_cast<float>(y + h), 0, 0);
  q.Set(1, static_cast<float>(x + w), static_cast<float>(y + h), 0, 0);
  q.Set(2, static_cast<float>(x + w), static_cast<float>(y), 0, 0);
  q.Set(3, static_cast<float>(x), static_cast<float>(y), 0, 0);
  GfxDrawQuad(q.v);
  // The colour goes back to white at the global alpha, so that later textured draws are not
  // tinted.
  RendererColour().Set(1, 1, 1, globalAlpha);
}

void OpenGLSorvanti::DrawPixel(int32_t x, int32_t y, uint32_t colour) { DrawFilledRect(x, y, 1, 1, colour); }

void OpenGLSorvanti::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
  SetDrawColour(*this, colour);
  BindSpriteTexture(-1, -1, 0, nullptr);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  // The projection is moved by 0.375 of a pixel, so that integer endpoints lie inside pixels
  // rather than on their edges. It is pushed and popped around this draw, so the texel cache stays
  // valid.
  glTranslatef(0.375f, 0.375f, 0);
  glMatrixMode(GL_MODELVIEW);
  TexturesBeforeDraw();
  glBegin(GL_LINES);
  glVertex2i(x1, y1);
  glVertex2i(x2, y2);
  glEnd();
  // GL_LINES leaves out the last pixel of a line, so a point draws the end pixel.
  glBegin(GL_POINTS);
  glVertex2i(x2, y2);
  glEnd();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  RendererColour().Set(1, 1, 1, globalAlpha);
}
