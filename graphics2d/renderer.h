// OpenGLSorvanti: the one renderer through which every 2D and 3D drawing
// operation reaches OpenGL. It owns the main window and its GL context, the
// sprite table, the glyph metrics, the vertex batch and the 32 off-screen
// screens. Engine start-up makes it with new and shutdown deletes it.
#pragma once
#include <cstdint>

#include "graphics2d/images/image_buffer.h"
#include "graphics2d/renderer_records.h"
#include "values/arrays/grow_array.h"
#include "values/text/dyn_string.h"

class Sorvanti3D;

constexpr int32_t kSpriteIds = 65537;  // ids 0 to 65536
constexpr int32_t kFontCount = 32;
constexpr int32_t kScreenCount = 32;
constexpr int32_t kBackgroundSlots = 8;
constexpr int32_t kLastOrdinarySprite = 65503;  // free-id searches start here
constexpr int32_t kFontSpriteBase = 65504;      // font n is sprite 65504 + n

struct SpriteSize {
  int32_t width, height;
};
struct FontCharSize {
  int32_t width, height;
};

// The message hook handed to the pump: a function of no arguments.
using MessageHook = void (*)();

class OpenGLSorvanti {
 public:
  OpenGLSorvanti();
  virtual ~OpenGLSorvanti();
  OpenGLSorvanti(const OpenGLSorvanti&) = delete;
  OpenGLSorvanti& operator=(const OpenGLSorvanti&) = delete;

  // Main window and GL context.
  bool CreateGlWindow(uintptr_t instance, int32_t width, int32_t height, int32_t bitsPerPixelWanted,
                      int32_t framesPerSecond, int32_t samples, bool fullScreenWanted = false);
  void CloseGlWindow();

  // The viewport as {x, y, w, h} in one buffer that every call overwrites.
  const int32_t* GetViewport() const;

  // Display modes and window placement.
  bool SetScreenMode(int32_t width, int32_t height, int32_t bits, int32_t full);
  bool ApplyWindowMode();
  bool ChangeDisplayMode();
  bool LeaveFullScreen();

  // Frame presentation and pacing: 0 from ShowScreen when the program must end.
  uint32_t ShowScreen(MessageHook hook);
  void ClearOrDrawBackground();
  void DrawBackgroundSlot(int32_t slot);
  void FreeBackgroundSlot(int32_t slot);
  void DeleteAllSprites();
  void SetFrameLimit(int32_t framesPerSecond, uint8_t vsync);
  void SetClearColour(uint32_t colour);

  // 2D view, orientation and the fixed 2D state.
  void SetViewport2D(int32_t x, int32_t y, int32_t w, int32_t h, float scale);
  void SetWindowSize2D(int32_t width, int32_t height);
  void Init2DState();
  void OrientPointFromWindow(int32_t wx, int32_t wy, int32_t* x, int32_t* y);
  void OrientPointToWindow(int32_t x, int32_t y, int32_t* wx, int32_t* wy);
  void OrientVector(int32_t dx, int32_t dy, int32_t* ox, int32_t* oy);
  void OrientRectToWindow(int32_t x, int32_t y, int32_t w, int32_t h, int32_t* ox, int32_t* oy, int32_t* ow,
                          int32_t* oh);
  void OrientRectToWindowReversed(int32_t x, int32_t y, int32_t w, int32_t h, int32_t* ox, int32_t* oy,
                                  int32_t* ow, int32_t* oh);

  // Drawing core: texture binding on one or two units, filtering, the alpha
  // test, the vertex batch and the polygon batch.
  void BindSpriteTexture(int32_t sprite, int32_t secondSprite, uint8_t mip, const uint32_t* nameTable);
  void SetSmoothing(uint8_t on);
  void ApplyTextureFilter();
  void SetAlphaTest(float threshold);
  void DrawVertexBatch(uint32_t primitive);
  void PolyBegin(int32_t sprite, int32_t mode);
  void PolyAddVertex(float x, float y, float u, float v, int32_t colour);
  void PolyDrawBatch();

  // Sprites, fonts and screens.
  void BuildBuiltinFont(int32_t font);
  void DeleteSprite(int32_t id);
  void EndScreen();

  // The sprite table and loading pictures into it. Keys are 0x00BBGGRR, -1 none.
  bool CreateSpriteFromImage(int32_t id, const ImageBuffer& image, int32_t key, bool normalMap);
  int32_t FindFreeSpriteId() const;
  SpriteSize GetSpriteSize(int32_t id) const;
  void SetSpriteFrameSize(int32_t id, int32_t frameWidth, int32_t frameHeight);
  void SetColourKey(uint32_t colour);
  bool LoadSprite(int32_t id, const char* name, int32_t key, bool normalMap);
  bool LoadBackgroundImage(int32_t slot, const char* name);

  // Sprites, animation frames and primitives; colours are 0x00BBGGRR.
  void DrawSprite(int32_t sprite, int32_t x, int32_t y);
  void DrawSpriteStretched(int32_t sprite, int32_t x, int32_t y, int32_t w, int32_t h);
  void DrawSpriteRotoZoom(int32_t sprite, int32_t x, int32_t y, float angle, float zoom);
  void DrawAnimFrame(int32_t sprite, int32_t frame, int32_t x, int32_t y);
  void DrawAnimFrameRotoZoom(int32_t sprite, int32_t frame, int32_t x, int32_t y, float angle, float zoom);
  void DrawAnimFrameStretched(int32_t sprite, int32_t frame, int32_t x, int32_t y, int32_t w, int32_t h);
  void DrawFilledRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
  void DrawPixel(int32_t x, int32_t y, uint32_t colour);
  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);

  // Sprites and text in a 3D frame. A billboard is the sprite at half its
  // picture size in world units, standing on (x, y, z) and facing the camera
  // of the current model-view matrix. Text of size 0 is drawn flat on the
  // screen, centred above where (x, y, z) projects through the given view
  // and projection; text of another size stands in space, glyph cells of
  // size * (picture width / 16) units facing the camera of the view.
  void DrawSpriteBillboard(int32_t sprite, float x, float y, float z, float scale);
  void DrawText3D(int32_t font, const DynString& text, float x, float y, float z, float size, bool proportional,
                  const float view[16], const float projection[16]);

  // Bitmap fonts 0 to 31 and text.
  bool LoadFont(int32_t n, const char* name);
  void DrawText(int32_t n, const char* text, float x, float y, float z, bool proportional, bool scaled);
  int32_t GetTextWidth(int32_t n, const char* text, bool proportional) const;
  FontCharSize GetFontCharSize(int32_t n) const;
  int32_t FindFreeFontId() const;

  GrowArray<BatchVertex> batch{128, 512};
  int32_t boundSprite = 0;
  int32_t secondSprite = 0;
  int32_t useMipTexture = 0;
  GlyphMetrics glyphs[kFontCount][256];
  float fontScale[kFontCount] = {};
  SpriteRecord* sprites = nullptr;
  float globalAlpha = 0.0f;
  float alphaTestThreshold = 1.0f;
  uint8_t clearColourEachFrame = 1;
  uint8_t clearDepthOnce = 1;
  uint8_t bgraReadBack = 0;
  ScreenRecord screens[kScreenCount];
  int32_t currentScreen = -1;
  uint8_t* alphaCopy[kSpriteIds] = {};
  int32_t backgroundSlot[kBackgroundSlots];
  uint8_t smoothing = 1;
  uintptr_t window = 0;
  int32_t windowWidth = 0;
  int32_t windowHeight = 0;
  int32_t logicalWidth = 0;
  int32_t logicalHeight = 0;
  int32_t bitsPerPixel = 0;
  uint8_t fullScreen = 0;
  int32_t viewport[4] = {0, 0, 0, 0};
  int32_t orientation = 0;
  uint32_t spriteColourKey = 0x8000FF;
  uint32_t fontColourKey = 0;
  Sorvanti3D* scene = nullptr;
  double nextFrameTime = 0.0;
  double frameTime = 0.0;
  uintptr_t glContext = 0;

  // Pixel read-back, collision and screen grabbing. Colours 0x00BBGGRR.
  bool SpriteCollide(int32_t id1, int32_t id2, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  bool AnimCollide(int32_t id1, int32_t frame1, int32_t x1, int32_t y1, int32_t id2, int32_t frame2, int32_t x2,
                   int32_t y2);
  bool PixelOverlap(int32_t id1, int32_t x1, int32_t y1, int32_t id2, int32_t x2, int32_t y2, int32_t left,
                    int32_t top, int32_t right, int32_t bottom);
  void BuildAlphaCopy(int32_t id);
  uint32_t ReadScreenPixel(int32_t x, int32_t y);
  uint32_t GetDisplayedKeyColour();
  bool GrabScreenRect(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h);
  bool GrabScreenToBackground(int32_t slot);
  // Rows of the current drawing target: the window, or the current screen's picture.
  int32_t CurrentTargetHeight() const;
  // Rows of the picture of the current screen's sprite; 0 when no screen is current.
  int32_t ScreenPictureHeight() const;
  // Whether the current screen's framebuffer is bound (not emulated).
  bool ScreenBound() const;

  // Off-screen screens 0 to 31.
  uint8_t CreateScreen(uint32_t screen, int32_t sprite, int32_t width, int32_t height);
  void UseScreen(uint32_t screen);
  int32_t FindFreeScreenId() const;

  // Image writing, sprite saving and screenshots.
  bool WriteImageFile(const char* name, const ImageBuffer& image);
  bool ReadSpritePixels(int32_t id, ImageBuffer& image);
  bool SaveSprite(int32_t id, const char* name);
  bool SaveScreenshot(const char* name);

  // The texture backup file: restore false saves every sprite's picture,
  // true rebuilds the sprites from it and removes it.
  bool BackupTextures(bool restore);
};

// The renderer's colour cache (its drawing and the 2D state reset).
ColourCache& RendererColour();

// The texture-backup file: the temporary folder, "vtltxs", an id made once
// per process in lower-case hexadecimal, ".bin".
DynString MakeTextureBackupPath(const OpenGLSorvanti* renderer);
// Removes a file or a folder at the path.
void TextureBackupRemove(const OpenGLSorvanti* renderer);

// Whether the warning about software OpenGL was given in this process.
bool GlSoftwareWarningGiven();

// The multisampled form of the main window: the first sample count from
// `samples` down, halving (8 tries 8, 4, 2, 1), at which a window with a GL
// context can be made. Gives that count with the window and context made, or
// 0, with nothing made, when none can be. The window system picks the pixel
// format itself; the count stands for the format number.
int32_t ChooseMultisampleFormat(int32_t width, int32_t height, int32_t samples, uintptr_t* window,
                                uintptr_t* context);
