/*
 * Thin command wrappers over the renderer held in the engine state: each fetches it, does nothing
 * or returns 0, -1 or zero sizes when there is none, converts script numbers to the renderer's
 * types and forwards the call. Font commands share Engine().currentFont and the renderer's
 * per-font scale, which FontSelect and FontLoad set and the size and text commands read.
 */
#include "graphics2d/commands/draw_commands.h"

#include "graphics2d/commands/command_checks.h"
#include "graphics2d/draw_core.h"
#include "graphics2d/poly_batch.h"
#include "graphics2d/renderer.h"
#include "graphics2d/commands/renderer_commands.h"
#include "runtime/engine_state.h"
#include "runtime/errors.h"
#include "runtime/files/pack_archive.h"
#include "values/error_codes.h"

namespace {

OpenGLSorvanti* Renderer() { return Engine().renderer; }

}  // namespace

void GfxSetAlphaTest(double threshold) {
  if (OpenGLSorvanti* r = Renderer()) r->SetAlphaTest(static_cast<float>(threshold));
}

void GfxSetSmoothing(int32_t on) {
  if (OpenGLSorvanti* r = Renderer()) r->SetSmoothing(on != 0);
}

void GfxSetTransparencyColour(int32_t colour) {
  if (OpenGLSorvanti* r = Renderer()) r->SetColourKey(static_cast<uint32_t>(colour));
}

int32_t GfxIsFullScreen() {
  OpenGLSorvanti* r = Renderer();
  return r && r->fullScreen == 1 ? 1 : 0;
}

void GfxNoOp() {}

void GfxDrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  if (OpenGLSorvanti* r = Renderer()) r->DrawLine(x1, y1, x2, y2, static_cast<uint32_t>(colour));
}

void GfxDrawRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour) {
  if (OpenGLSorvanti* r = Renderer()) r->DrawFilledRect(x, y, w, h, static_cast<uint32_t>(colour));
}

void GfxDrawPixel(int32_t x, int32_t y, int32_t colour) {
  if (OpenGLSorvanti* r = Renderer()) r->DrawPixel(x, y, static_cast<uint32_t>(colour));
}

void PolyStart(int32_t sprite, int32_t mode) {
  // Sprite -1 starts an untextured batch; any other id must pass CommandSprite, which reports a
  // bad id and also returns null when there is no renderer.
  if (sprite != -1 && !CommandSprite(sprite)) return;
  if (OpenGLSorvanti* r = Renderer()) r->PolyBegin(sprite, mode);
}

void PolyAddVertex(double x, double y, double u, double v, int32_t colour) {
  if (OpenGLSorvanti* r = Renderer())
    r->PolyAddVertex(static_cast<float>(x), static_cast<float>(y), static_cast<float>(u), static_cast<float>(v),
                     colour);
}

// Goes to the batch directly, so it needs no renderer.
void PolyNewStrip() { PolyBatchNewStrip(); }

void PolyDraw() {
  if (OpenGLSorvanti* r = Renderer()) r->PolyDrawBatch();
}

void GfxLoadBackground(const DynString& file) {
  OpenGLSorvanti* r = Renderer();
  if (!r) return;
  ErrorClear();
  DynString name(file);
  // The name is resolved on a copy, leaving the caller's string as it was; on success the picture
  // is drawn from slot 0 at once.
  if (PackResolveName(name) && r->LoadBackgroundImage(0, name.c_str())) {
    r->DrawBackgroundSlot(0);
    return;
  }
  // On failure slot 0 is emptied and the clear colour set to 0.
  ErrorReport(kErrorNoSuchFile);
  r->FreeBackgroundSlot(0);
  r->SetClearColour(0);
}

int32_t GfxGrabToBackground() {
  OpenGLSorvanti* r = Renderer();
  return r && r->GrabScreenToBackground(0) ? 1 : 0;
}

int32_t FontCurrent() { return Engine().currentFont; }

int32_t FontFreeId() {
  OpenGLSorvanti* r = Renderer();
  return r ? r->FindFreeFontId() : -1;
}

// Gives the current font's cell size times its scale; both stay 0 without a renderer or with an
// invalid current font. Example: the built-in font's 8 x 8 cells at scale 4 give 32 x 32.
void FontGetCharSize(double& width, double& height) {
  width = 0;
  height = 0;
  OpenGLSorvanti* r = Renderer();
  const int32_t n = Engine().currentFont;
  if (!r || n < 0 || n >= kFontCount) return;
  FontCharSize size = r->GetFontCharSize(n);
  width = size.width * static_cast<double>(r->fontScale[n]);
  height = size.height * static_cast<double>(r->fontScale[n]);
}

void FontGetCharSizeInt(int32_t& width, int32_t& height) {
  double w = 0, h = 0;
  FontGetCharSize(w, h);
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
}

void TextPrint(const DynString& text, double x, double y, int32_t proportional) {
  if (OpenGLSorvanti* r = Renderer())
    r->DrawText(Engine().currentFont, text.c_str(), static_cast<float>(x), static_cast<float>(y), 0.0f,
                proportional != 0, true);
}

int32_t TextWidth(const DynString& text, int32_t proportional) {
  OpenGLSorvanti* r = Renderer();
  const int32_t n = Engine().currentFont;
  if (!r || n < 0 || n >= kFontCount) return 0;
  // The renderer's width is already scaled by the font scale.
  return r->GetTextWidth(n, text.c_str(), proportional != 0);
}

int32_t TextGetWidth(const DynString& text, int32_t proportional) { return TextWidth(text, proportional); }

// An invalid font reports an error and leaves the current font; a valid one becomes current even
// with no renderer to take the scale.
void FontSelect(int32_t font, double scale) {
  if (!CommandFontValid(font)) return;
  Engine().currentFont = font;
  if (OpenGLSorvanti* r = Renderer()) r->fontScale[font] = static_cast<float>(scale);
}

void FontLoad(const DynString& file, int32_t font) {
  OpenGLSorvanti* r = Renderer();
  ErrorClear();
  // A font number outside 0..31 has no slot to load into or build into.
  if (!CommandFontValid(font) || !r) return;
  // An empty name goes to LoadFont as is, without making the font current or falling back to the
  // built-in font.
  if (file.length == 0) {
    r->LoadFont(font, "");
    return;
  }
  Engine().currentFont = font;
  r->fontScale[font] = 1.0f;
  DynString name(file);
  if (PackResolveName(name) && r->LoadFont(font, name.c_str())) return;
  // A missing or unreadable file still leaves a font: the built-in one, which sets its own scale.
  ErrorReport(kErrorNoSuchFile);
  r->BuildBuiltinFont(font);
}
