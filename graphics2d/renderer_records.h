// The plain records the renderer holds and the 2D drawing, the sprite table,
// the fonts, the off-screen screens and the 3D library share.
#pragma once
#include <cstdint>

// One sprite: its texture and picture sizes. All zero is a free id.
struct SpriteRecord {
  uint32_t texture = 0;      // GL texture name; 0 = none
  uint32_t mipTexture = 0;   // mip-mapped copy; 0 = none (fonts never have one)
  float uExtent = 0.0f;      // width / textureWidth
  float vExtent = 0.0f;      // height / textureHeight
  int16_t textureWidth = 0;  // power of two; -1 after deletion
  int16_t textureHeight = 0;
  int16_t width = 0;         // picture width; 0 = the id is free
  int16_t height = 0;
  uint16_t frameWidth = 0;   // one animation frame
  uint16_t frameHeight = 0;
};

// One character of one font.
struct GlyphMetrics {
  uint8_t firstColumn = 0;  // first column holding a pixel with alpha not 0
  uint8_t advance = 0;      // advance width for proportional text
  float uStart = 0.0f;      // texture u of the first drawn column
  float uEnd = 0.0f;        // texture u just after the last drawn column
};

// One off-screen screen. A new record is {0, 0, -1, 0, 0, -1}; width 0 = free.
struct ScreenRecord {
  uint32_t framebuffer = 0;
  uint32_t depthBuffer = 0;
  int32_t savedBinding = -1;  // -1 while not bound
  int32_t width = 0;
  int32_t height = 0;
  int32_t sprite = -1;        // sprite whose texture is the colour attachment

  ScreenRecord() = default;
  ScreenRecord(const ScreenRecord&) = delete;
  ScreenRecord& operator=(const ScreenRecord&) = delete;
  ~ScreenRecord() { Release(); }
  // Ends the record, deletes the framebuffer and depth buffer and resets the
  // record; releasing a released record does nothing.
  void Release();
  // Saves the current framebuffer binding and binds the record's framebuffer;
  // 0 when framebuffers are not available or the record is already bound.
  uint8_t Bind();
  // Restores the saved binding; 1 when the record was bound.
  uint8_t End();
  // Makes the record's framebuffer around a texture of w x h texels, with a
  // depth buffer when asked: 24 bits packed with an 8-bit stencil where the
  // driver offers that, else 32, 24 or 16 bits of depth alone; a framebuffer
  // that cannot be completed with a depth buffer is tried without one. 1 on
  // success.
  uint8_t Create(int32_t w, int32_t h, uint32_t texture, uint8_t withDepth);
};

// The current framebuffer binding; 0 when framebuffers are not available.
int32_t GlGetFramebufferBinding();
// The object attached as colour attachment 0 of the bound framebuffer; 0 when
// framebuffers or the query's entry point are missing.
int32_t GlGetColourAttachmentName();

// The words of GlStateCache, one per GL capability the engine switches.
enum GlCacheWord : int32_t {
  kGlCacheBlend = 0,
  kGlCacheAlphaTest = 1,
  kGlCacheColorMaterial = 6,
  kGlCacheCullFace = 7,
  kGlCacheLighting = 8,
  kGlCacheStencilTest = 9,
  kGlCacheDepthTest = 10,
  kGlCacheFog = 11,
  kGlCacheDither = 12,
  kGlCacheLineSmooth = 13,
  kGlCachePointSmooth = 14,
  kGlCacheNormalize = 15,
  kGlCachePolygonSmooth = 17,
  kGlCachePolygonOffsetPoint = 18,
  kGlCacheAutoNormal = 19,
  kGlCacheTextureGenS = 20,
  kGlCacheTextureGenT = 21,
  kGlCacheWords = 22,
};

// The process-wide cache of switched GL capabilities: each word 1 (enabled),
// 0 (disabled) or 0x7F7F7F7F (not yet known), so that after a reset the first
// switch of every capability reaches GL.
struct GlStateCache {
  static constexpr int32_t kUnknown = 0x7F7F7F7F;
  int32_t words[kGlCacheWords];

  void Reset();
  void Enable(GlCacheWord word);
  void Disable(GlCacheWord word);
};
GlStateCache& GlStates();

// The GL capability a cache word switches; 0 for the unused words.
uint32_t GlCacheCapability(GlCacheWord word);

// The colour last handed to glColor4f; the first request always reaches GL.
// A NaN counts as different.
struct ColourCache {
  float r = -1.0f, g = -1.0f, b = -1.0f, a = -1.0f;
  void Set(float red, float green, float blue, float alpha);
};

// Vertex of text and billboards: x, y, z, u, v (20 bytes, a GL vertex array).
struct BatchVertex {
  float x, y, z, u, v;
};
static_assert(sizeof(BatchVertex) == 20);

// Vertex of the polygon batch: position, normalised texture coordinates and
// an unsigned-byte colour (20 bytes).
struct PolyVertex {
  float x, y;
  float u, v;
  uint8_t r, g, b, a;
};
static_assert(sizeof(PolyVertex) == 20);
