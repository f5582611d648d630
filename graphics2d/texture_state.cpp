/*
 * Keeps a CPU copy of the GL texture state so that calls reach GL only when they change something.
 * It holds the name bound and the enabled flag of two unit slots, the active unit, and, for each
 * texture name, the wrap mode GL holds and the one wanted. Every public call goes through Ready,
 * which reads the units back from GL on first use after TextureCacheStateReset. A wrap mode set
 * for a draw is only recorded; TexturesBeforeDraw pushes it to GL, switching units and then
 * restoring the active one.
 */
#include "graphics2d/texture_state.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <unordered_map>

#include "graphics2d/gl_entry_points.h"
#include "graphics2d/state_reset.h"

namespace {

struct WrapState {
  TextureWrap applied = TextureWrap::kUnknown;  // what GL holds
  TextureWrap wanted = TextureWrap::kUnknown;   // what the next draw must see
};

// Unit 1's slot exists even without the multitexture entry point; it then stays name 0, disabled,
// and points at texture 0's entry.
struct Unit {
  uint32_t name = 0;
  bool enabled = false;
  WrapState* wrap = nullptr;  // the bound texture's entry
};

struct TextureState {
  // Entries keep their addresses while others come and go.
  std::unordered_map<uint32_t, WrapState> wraps;
  Unit units[2];
  int32_t active = 0;
  bool known = false;  // false until the first reset reads the units back
};

TextureState& State() {
  static TextureState state;
  return state;
}

int32_t UnitCount() { return gl.glActiveTextureARB ? 2 : 1; }

// Callers reach this only when UnitCount is 2, because it calls the multitexture entry point
// without checking it.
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

}  // namespace

// No GL call: the context the cache knew may be gone. The next use reads the
// units back.
void TextureCacheStateReset() { State() = TextureState{}; }

// The active unit is queried first, so that Select's early return compares against what GL really
// has; each unit is then selected to read its binding and enable flag.
void TextureStateReset() {
  TextureState& s = State();
  s.wraps.clear();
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
    // Every slot gets an entry, even one GL lacks, so a unit's wrap pointer is never null after a
    // reset.
    unit.wrap = &s.wraps[unit.name];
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
  unit.wrap = &s.wraps[name];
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

void TextureWrapForDraw(TextureWrap wrap) { Ready().units[State().active].wrap->wanted = wrap; }

void TextureWrapNow(TextureWrap wrap) {
  WrapState& w = *Ready().units[State().active].wrap;
  w.wanted = wrap;
  if (w.applied == wrap) return;
  SetWrap(wrap);
  w.applied = wrap;
}

// Name 0 is never erased, so the entry that units fall back to below stays valid; erasing another
// name leaves the other entries' addresses intact.
void TextureDelete(uint32_t name) {
  if (name == 0) return;
  TextureState& s = Ready();
  glDeleteTextures(1, &name);
  s.wraps.erase(name);
  for (Unit& unit : s.units) {
    if (unit.name != name) continue;
    unit.name = 0;
    unit.wrap = &s.wraps[0];
  }
}

void TexturesBeforeDraw() {
  TextureState& s = Ready();
  const int32_t count = UnitCount();
  const int32_t active = s.active;
  for (int32_t u = 0; u < count; ++u) {
    const Unit& unit = s.units[u];
    WrapState& w = *unit.wrap;
    // A unit that does not texture keeps its pending wrap for a later draw that enables it;
    // kUnknown means no wrap was asked for.
    if (!unit.enabled || w.wanted == TextureWrap::kUnknown || w.wanted == w.applied) continue;
    if (count > 1) Select(s, u);
    SetWrap(w.wanted);
    w.applied = w.wanted;
  }
  if (count > 1) Select(s, active);
}
