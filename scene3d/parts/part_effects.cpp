/*
 * Computes the per-vertex values and texture-unit set-up behind the bump and cel effects, plus the
 * outline width. ScenePointInPart first brings the effect light into the part's space.
 * SceneBumpWords or SceneCelWords then write into the part's draw list, which must already hold n
 * vertices. SceneBumpTextures or SceneCelTextures point the GL at those fields, and
 * SceneEffectTexturesDone switches unit 1's coordinate array off after the draw.
 */
#include "scene3d/parts/part_effects_internal.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "graphics2d/gl_entry_points.h"
#include "scene3d/geometry/matrix4.h"
#include "scene3d/scene_textures.h"
#include "scene3d/geometry/vec3.h"

namespace {

// The outline is 0.3% of tanFov times distance. For example, tanFov 1 at distance 100 gives 0.3.
constexpr float kOutlineShare = 0.003f;
constexpr float kThinnestOutline = 1e-7f;
// Bounds on the cel shade coordinate written into bitangent[0].
constexpr float kDarkestShade = 0.05f, kBrightestShade = 0.95f;

const void* Field(const MeshVertex* base, size_t offset) {
  return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(base) + offset);
}

Vec3 Position(const MeshVertex& v) { return {v.x, v.y, v.z}; }
Vec3 Normal(const MeshVertex& v) { return {v.nx, v.ny, v.nz}; }

// Maps a component of a unit vector from -1..1 to 0..1.
float Encoded(float c) { return c * 0.5f + 0.5f; }

}  // namespace

void ScenePointInPart(const float m[16], const float point[3], float out[3]) {
  float inverse[16];
  // When m has no inverse, m itself is used, so the point is moved forward through m instead of
  // back.
  if (!MatInvertGaussJordan(m, inverse)) MatCopy(inverse, m);
  float p[4];
  MatTransform(inverse, point[0], point[1], point[2], 1.0f, p);
  out[0] = p[0];
  out[1] = p[1];
  out[2] = p[2];
}

// Tangents and bitangents come from stored frame b, while positions and normals come from the draw
// list. The three dot products land in bumpColour, which SceneBumpTextures feeds in as the colour
// array.
void SceneBumpWords(MeshObjectX& part, const FramePair& frames, int32_t n, const float light[3]) {
  const Vec3 l = Vec3At(light);
  const MeshVertex* b = part.frames[frames.b].triangles.data;
  for (int32_t i = 0; i < n; ++i) {
    MeshVertex& v = part.drawList[i];
    const Vec3 toLight = Vec3Normalised(l - Position(v));
    // Encoded maps the dot product into 0..1. For example, 1 gives 1.0, 0 gives 0.5 and -1 gives
    // 0.
    v.bumpColour[0] = Encoded(Dot(Vec3At(b[i].tangent), toLight));
    v.bumpColour[1] = Encoded(Dot(Vec3At(b[i].bitangent), toLight));
    v.bumpColour[2] = Encoded(Dot(Normal(v), toLight));
  }
}

void SceneCelWords(MeshObjectX& part, int32_t n, const float light[3]) {
  const Vec3 l = Vec3At(light);
  for (int32_t i = 0; i < n; ++i) {
    MeshVertex& v = part.drawList[i];
    const Vec3 toLight = Vec3Normalised(l - Position(v));
    // The shade follows the direction from the normal's tip to the vertex
    // (its position less its normal), so it depends on where the vertex lies
    // from the part's origin as much as on the way the surface faces.
    const Vec3 along = Vec3Normalised(Position(v) - Normal(v));
    v.bitangent[0] = std::clamp(Dot(toLight, along), kDarkestShade, kBrightestShade);
    // Picks the centre of the row for the vertex's palette index. For example, index 2 with row
    // height 0.25 gives 0.625.
    v.bitangent[1] = (static_cast<float>(v.paletteIndex) + 0.5f) * part.shadeRowHeight;
  }
}

// Unit 1 modulates with the sprite coordinates. Unit 0 combines by DOT3: the vertex colour array,
// which is bumpColour as three floats, dotted with unit 0's texture.
void SceneBumpTextures(const MeshVertex* base) {
  SceneSelectTextureUnit(1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, sizeof(MeshVertex), Field(base, offsetof(MeshVertex, u)));
  SceneSelectTextureUnit(0);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
  glTexEnvf(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, GL_DOT3_RGB_EXT);
  glTexEnvf(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB, GL_PRIMARY_COLOR_ARB);
  glTexEnvf(GL_TEXTURE_ENV, GL_OPERAND0_RGB_ARB, GL_SRC_COLOR);
  glTexEnvf(GL_TEXTURE_ENV, GL_SOURCE1_RGB_ARB, GL_TEXTURE);
  glTexEnvf(GL_TEXTURE_ENV, GL_OPERAND1_RGB_ARB, GL_SRC_COLOR);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, sizeof(MeshVertex), Field(base, offsetof(MeshVertex, u)));
  glEnableClientState(GL_COLOR_ARRAY);
  glColorPointer(3, GL_FLOAT, sizeof(MeshVertex), Field(base, offsetof(MeshVertex, bumpColour)));
}

// Unit 1 samples the part's shade texture at bitangent[0], bitangent[1], the values SceneCelWords
// wrote. Unit 0 gets texture0 only while a sprite is bound. Otherwise unit 0 keeps whatever it
// had.
void SceneCelTextures(const MeshObjectX& part, int32_t boundSprite, uint32_t texture0, const MeshVertex* base) {
  SceneSelectTextureUnit(1);
  SceneBindTexture(part.shadeTexture);
  SceneTextureEnable(true);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, sizeof(MeshVertex), Field(base, offsetof(MeshVertex, bitangent)));
  SceneSelectTextureUnit(0);
  if (boundSprite < 0) return;
  SceneTextureEnable(true);
  SceneBindTexture(texture0);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, sizeof(MeshVertex), Field(base, offsetof(MeshVertex, u)));
}

// Switches off the unit-1 coordinate array that SceneBumpTextures or SceneCelTextures enabled,
// then leaves unit 0 selected.
void SceneEffectTexturesDone() {
  SceneSelectTextureUnit(1);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  SceneSelectTextureUnit(0);
}

// Eye and centre are both in the part's space. When m scales, the width is divided by the square
// of the mean axis length. For example, a mean scale of 2 turns 0.4 into 0.1.
float SceneOutlineWidth(const float m[16], const float eyeInPart[3], const MeshFrame& frame, float tanFov) {
  const float distance = Vec3Length(Vec3At(eyeInPart) - Vec3At(frame.centre));
  float width = tanFov * distance * kOutlineShare;
  if (!MatUpperLeftIsIdentity(m)) {
    float sum = 0.0f;
    for (int c = 0; c < 3; ++c) sum += std::sqrt(m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] + m[c * 4 + 2] * m[c * 4 + 2]);
    const float scale = sum / 3.0f;
    width /= scale * scale;
  }
  // A width above half the frame's radius gives no outline. Any other width is kept at
  // kThinnestOutline or more.
  if (width > 0.5f * frame.radius) return 0.0f;
  return std::max(width, kThinnestOutline);
}
