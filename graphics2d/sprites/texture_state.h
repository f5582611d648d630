// The texture state every 2D and 3D drawing path shares: the texture bound on
// each of the two units, whether each unit textures, the active unit, and the
// wrap mode and filters of every texture. A call reaches GL only when it
// changes the state the next draw sees, because each real change makes the GL
// rebuild its texture state (a sprite bound with the repeat wrap and drawn as
// a clamped quad would otherwise cost four wrap changes per sprite).
//
// Binding, enabling and selecting units are passed on at once when they
// change something. The wrap mode and filters a draw wants are recorded for
// the texture bound on the active unit and applied by TexturesBeforeDraw,
// just before the draw, to the textures of the units that texture.
//
// A draw that maps texels to pixels one to one (TexelMapping::kOneToOne) has
// every pixel centre on a texel centre, where linear filtering returns the
// texel itself: such a draw samples a linearly filtered texture on unit 0
// with nearest filtering instead, which gives the same pixels for much less
// work on a software rasteriser.
//
// Rules for every caller: a 2D texture is bound, deleted and given a wrap
// mode or filters, and the active unit switched, only through these
// functions; every draw call (glDrawArrays, glBegin) is preceded by
// TexturesBeforeDraw. Code that changes this state behind their back calls
// TextureStateReset afterwards.
#pragma once
#include <cstdint>

enum class TextureWrap : uint8_t { kUnknown, kRepeat, kClampToEdge };

// How a draw's texture coordinates meet the pixels it covers.
enum class TexelMapping : uint8_t { kAny, kOneToOne };

// Forgets every cached value and reads the units' state back from the current
// context: for a new context, or after GL calls made behind the cache's back.
void TextureStateReset();

// Makes unit 0 or 1 the active unit (only with the multitexture entry point).
void TextureSelectUnit(int32_t unit);
// Binds a texture name on the active unit.
void TextureBind(uint32_t name);
// Switches 2D texturing on the active unit.
void TextureEnable(bool on);
// Whether a unit textures (unit 1 never without the multitexture entry point).
bool TextureUnitEnabled(int32_t unit);
// The wrap mode (both directions) the texture bound on the active unit is to
// be drawn with; applied by TexturesBeforeDraw.
void TextureWrapForDraw(TextureWrap wrap);
// The same, applied at once: for a texture being made.
void TextureWrapNow(TextureWrap wrap);
// The filters (GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER values) the
// texture bound on the active unit is to be drawn with; applied by
// TexturesBeforeDraw.
void TextureFilterForDraw(int32_t magFilter, int32_t minFilter);
// The same, applied at once: for a texture being made.
void TextureFilterNow(int32_t magFilter, int32_t minFilter);
// Deletes a texture; a unit it was bound on holds texture 0 again, as in GL.
void TextureDelete(uint32_t name);
// Applies the wrap modes and filters still pending for the textures the next
// draw samples; the active unit is left as it was.
void TexturesBeforeDraw(TexelMapping mapping = TexelMapping::kAny);
