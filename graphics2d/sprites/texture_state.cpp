#include "graphics2d/sprites/texture_state.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <unordered_map>

#include "graphics2d/gl_entry_points.h"
#include "graphics2d/state_reset.h"

namespace {

// A texture's two filters; 0 while not known.
struct Filters {
  int32_t mag = 0;
  int32_t min = 0;
  bool operator==(const Filters& o) const { return mag == o.mag && min == o.min; }
  bool Known() const { return mag != 0; }
};

// What GL holds for a texture, and what the next draw must see.
struct TextureParams {
  TextureWrap wrapApplied = TextureWrap::kUnknown;
  TextureWrap wrapWanted = TextureWrap::kUnknown;
  Filters filterApplied;
  Filters filterWanted;
};

struct Unit {
  uint32_t name = 0;
  bool enabled = false;
  TextureParams* params = nullptr;  // the bound texture's entry
};

struct TextureState {
  // Entries keep their addresses while others come and go.
  std::unordered_map<uint32_t, TextureParams> textures;
  Unit units[2];
  int32_t active = 0;
  bool known = false;  // false until the first reset reads the units back
};

TextureState& State() {
  static TextureState state;
  return state;
}

int32_t UnitCount() { return gl.glActiveTextureARB ? 2 : 1; }

void Select(TextureState& s, int32_t unit) {
  if (s.active == unit) return;
  gl.glActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
  s.active = unit;
}

void SetWrap(TextureWrap wrap) {
  // The float forms of GL_REPEAT and GL_CLAMP_TO_EDGE, as glTexParameterf takes them.
  const GLfloat value = wrap == TextureWrap::kRepeat ? 10497.0f : 33071.0f;
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, value);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, value);
}

TextureState& Ready() {
  TextureState& s = State();
  if (!s.known) TextureStateReset();
  return s;
}

void SetFilters(const Filters& f) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f.mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f.min);
}

// The filters a draw samples with: those wanted, except that a draw putting
// pixel centres on texel centres needs no linear filter to get the texel.
Filters FiltersToSample(const Filters& wanted, bool oneToOne) {
  if (oneToOne && wanted.mag == GL_LINEAR && wanted.min == GL_LINEAR) return {GL_NEAREST, GL_NEAREST};
  return wanted;
}

TextureParams& BoundParams() {
  TextureState& s = Ready();
  return *s.units[s.active].params;
}

}  // namespace

// No GL call: the context the cache knew may be gone. The next use reads the
// units back.
void TextureCacheStateReset() { State() = TextureState{}; }

void TextureStateReset() {
  TextureState& s = State();
  s.textures.clear();
  const int32_t count = UnitCount();
  GLint active = GL_TEXTURE0_ARB;
  if (count > 1) glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
  s.active = active == GL_TEXTURE1_ARB ? 1 : 0;
  const int32_t wasActive = s.active;
  for (int32_t u = 0; u < 2; ++u) {
    Unit& unit = s.units[u];
    unit = Unit{};
    if (u < count) {
      if (count > 1) Select(s, u);
      GLint name = 0;
      glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
      unit.name = static_cast<uint32_t>(name);
      unit.enabled = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
    }
    unit.params = &s.textures[unit.name];
  }
  if (count > 1) Select(s, wasActive);
  s.known = true;
}

void TextureSelectUnit(int32_t unit) {
  TextureState& s = Ready();
  if (UnitCount() > 1) Select(s, unit);
}

void TextureBind(uint32_t name) {
  TextureState& s = Ready();
  Unit& unit = s.units[s.active];
  if (unit.name == name) return;
  glBindTexture(GL_TEXTURE_2D, name);
  unit.name = name;
  unit.params = &s.textures[name];
}

void TextureEnable(bool on) {
  TextureState& s = Ready();
  Unit& unit = s.units[s.active];
  if (unit.enabled == on) return;
  if (on)
    glEnable(GL_TEXTURE_2D);
  else
    glDisable(GL_TEXTURE_2D);
  unit.enabled = on;
}

bool TextureUnitEnabled(int32_t unit) {
  TextureState& s = Ready();
  return unit >= 0 && unit < UnitCount() && s.units[unit].enabled;
}

void TextureWrapForDraw(TextureWrap wrap) { BoundParams().wrapWanted = wrap; }

void TextureWrapNow(TextureWrap wrap) {
  TextureParams& p = BoundParams();
  p.wrapWanted = wrap;
  if (p.wrapApplied == wrap) return;
  SetWrap(wrap);
  p.wrapApplied = wrap;
}

void TextureFilterForDraw(int32_t magFilter, int32_t minFilter) {
  BoundParams().filterWanted = {magFilter, minFilter};
}

void TextureFilterNow(int32_t magFilter, int32_t minFilter) {
  TextureParams& p = BoundParams();
  p.filterWanted = {magFilter, minFilter};
  if (p.filterApplied == p.filterWanted) return;
  SetFilters(p.filterWanted);
  p.filterApplied = p.filterWanted;
}

void TextureDelete(uint32_t name) {
  if (name == 0) return;
  TextureState& s = Ready();
  glDeleteTextures(1, &name);
  s.textures.erase(name);
  for (Unit& unit : s.units) {
    if (unit.name != name) continue;
    unit.name = 0;
    unit.params = &s.textures[0];
  }
}

void TexturesBeforeDraw(TexelMapping mapping) {
  TextureState& s = Ready();
  const int32_t count = UnitCount();
  const int32_t active = s.active;
  // The mapping is that of unit 0's coordinates; it says nothing of a second
  // texture drawn with it.
  const bool oneToOne = mapping == TexelMapping::kOneToOne && !(count > 1 && s.units[1].enabled);
  for (int32_t u = 0; u < count; ++u) {
    const Unit& unit = s.units[u];
    if (!unit.enabled) continue;
    TextureParams& p = *unit.params;
    const bool wrap = p.wrapWanted != TextureWrap::kUnknown && p.wrapWanted != p.wrapApplied;
    const Filters filters = FiltersToSample(p.filterWanted, oneToOne && u == 0);
    const bool filter = filters.Known() && !(filters == p.filterApplied);
    if (!wrap && !filter) continue;
    if (count > 1) Select(s, u);
    if (wrap) {
      SetWrap(p.wrapWanted);
      p.wrapApplied = p.wrapWanted;
    }
    if (filter) {
      SetFilters(filters);
      p.filterApplied = filters;
    }
  }
  if (count > 1) Select(s, active);
}
