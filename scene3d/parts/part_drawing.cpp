// Drawing objects: each part from vertex arrays (in buffer objects where the
// GL has them) with one or two textures, per-vertex colours, normals for
// lighting and sphere mapping, blended between two animation frames, under
// the current level of the transform stack; with the scene's effect on, bump
// mapped, cel shaded and outlined, or cast as a shadow volume instead.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstdint>

#include "graphics2d/gl_entry_points.h"
#include "graphics2d/renderer.h"
#include "graphics2d/sprites/texture_state.h"
#include "scene3d/mesh/frame_selection.h"
#include "scene3d/parts/part_buffers_internal.h"
#include "scene3d/parts/part_culling_internal.h"
#include "scene3d/parts/part_effects_internal.h"
#include "scene3d/parts/part_vertices_internal.h"
#include "scene3d/scene.h"
#include "scene3d/scene_colour.h"
#include "scene3d/scene_textures.h"

namespace {

// A field of the vertices at base, as the GL pointer calls take it: an
// offset into the bound buffer when base is null, else an address.
const void* Field(const MeshVertex* base, size_t offset) {
  return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(base) + offset);
}

// The GL name of a sprite id: from the object's texture table when it has
// one, else the renderer's sprite (its mip-mapped texture when those are
// bound). An id outside the table or the sprites names no texture.
uint32_t TextureName(const OpenGLSorvanti& r, const GrowArray<uint32_t>* table, int32_t id) {
  if (id < 0) return 0;
  if (table) return id < table->count ? (*table)[id] : 0;
  if (id >= kSpriteIds) return 0;
  return r.useMipTexture == 1 ? r.sprites[id].mipTexture : r.sprites[id].texture;
}

// An index of the object's texture table, or -1 (no texture) when the table
// does not reach it.
int32_t TableIndex(int32_t index, const GrowArray<uint32_t>& table) {
  return index >= 0 && index < table.count ? index : -1;
}

// The bound sprites on the units they are sampled from (the first on unit
// 0, the second on unit 1) with their coordinate arrays; the part's colours.
void SetTexturesAndColours(const OpenGLSorvanti& r, const GrowArray<uint32_t>* table, const MeshVertex* base,
                           bool colours, bool& secondUnitArray) {
  if (r.boundSprite >= 0) {
    if (gl.glClientActiveTextureARB) {
      if (r.secondSprite >= 0) {
        SceneSelectTextureUnit(1);
        SceneBindTexture(TextureName(r, table, r.secondSprite));
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(MeshVertex), Field(base, offsetof(MeshVertex, u)));
        secondUnitArray = true;
      }
      SceneSelectTextureUnit(0);
    }
    SceneBindTexture(TextureName(r, table, r.boundSprite));
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(MeshVertex), Field(base, offsetof(MeshVertex, u)));
  }
  if (colours) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, sizeof(MeshVertex), Field(base, offsetof(MeshVertex, r)));
  }
}

}  // namespace

void Sorvanti3D::DrawObject(int32_t id, int32_t from, int32_t to, float position, bool loop) {
  SceneObject* object = SceneObjectAt(*this, id);
  if (!object) return;
  if (object->ownTextures == 0) {
    if (object->parts.count > 0) DrawPart(object->parts[0], from, to, position, loop, nullptr);
    return;
  }
  GrowArray<uint32_t>& table = object->textures;
  for (int32_t p = 0; p < object->parts.count; ++p) {
    MeshObjectX& part = object->parts[p];
    if (table.count == 0) {
      renderer->BindSpriteTexture(-1, -1, 0, nullptr);
      DrawPart(part, from, to, position, loop, nullptr);
      continue;
    }
    renderer->BindSpriteTexture(TableIndex(part.textureIndex1, table), TableIndex(part.textureIndex2, table), 0,
                                table.data);
    DrawPart(part, from, to, position, loop, &table);
  }
}

namespace {

// The effects need normals; a part whose normals were kept as given gets them
// built here, with the cel shade texture or the shadow edges the effect uses.
void PrepareForEffect(Sorvanti3D& s, MeshObjectX& part, bool volumesOnly) {
  if (s.shadowMode == kEffectBump) part.BuildNormals(true, s.normalMode == 2, true);
  if (s.shadowMode == kEffectCel || s.shadowMode == kEffectVolumes) part.BuildNormals(true, false, false);
  if (s.shadowMode == kEffectCel) s.MakeShadeTexture(part, s.renderer->bgraReadBack != 0);
  if (volumesOnly) s.BuildShadowEdges(part);
}

// The vertices to draw: the stored frame itself where nothing changes them,
// else the part's draw list filled with the blended frames, the texture
// offset and the effect's words.
const MeshVertex* VerticesToDraw(Sorvanti3D& s, MeshObjectX& part, const FramePair& frames, int32_t n,
                                 bool asStored, bool effect, const float* light) {
  if (asStored) return part.frames[frames.b].triangles.data;
  SceneFillDrawList(part, frames, n, s.texOffsetU, s.texOffsetV);
  if (effect && gl.glMultiTexCoord2fARB) {
    if (s.shadowMode == kEffectBump) SceneBumpWords(part, frames, n, light);
    if (s.shadowMode == kEffectCel) SceneCelWords(part, n, light);
  }
  return part.drawList.data;
}

// The shadow pass draws the part's shadow volume, never the part.
void DrawVolumeOnly(Sorvanti3D& s, MeshObjectX& part, const FramePair& frames, const float* model,
                    const float* light, GlStateCache& cache) {
  glPushMatrix();
  glMultMatrixf(model);
  s.MarkSilhouette(part, part.frames[frames.a].triangles, light);
  s.renderer->BindSpriteTexture(-1, -1, 0, nullptr);
  s.DrawShadowVolume(part, part.drawList, light, true);
  glPopMatrix();
  cache.Disable(kGlCacheColorMaterial);
  SceneResetColour(*s.renderer);
}

// The vertex, texture and colour arrays of the part at base, the effect's
// textures in place of the sprites where one is on; true when unit 1 got a
// coordinate array.
bool BindPartArrays(Sorvanti3D& s, const MeshObjectX& part, const GrowArray<uint32_t>* table, const MeshVertex* base,
                    bool effect) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(MeshVertex), Field(base, offsetof(MeshVertex, x)));
  bool secondUnitArray = false;
  if (!effect || !gl.glClientActiveTextureARB) {
    SetTexturesAndColours(*s.renderer, table, base, part.hasColours == 1, secondUnitArray);
  } else if (s.shadowMode == kEffectBump) {
    SceneBumpTextures(base);
    secondUnitArray = true;
  } else if (s.shadowMode == kEffectCel) {
    SceneCelTextures(part, s.renderer->boundSprite, TextureName(*s.renderer, table, s.renderer->boundSprite), base);
    secondUnitArray = true;
  }
  return secondUnitArray;
}

// The triangles drawn, with normals for lighting and sphere mapping; every
// array switched off after.
void DrawTriangles(Sorvanti3D& s, const MeshVertex* base, int32_t n, GlStateCache& cache) {
  if (s.lightBits != 0 || s.sphereMapping == 1) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, sizeof(MeshVertex), Field(base, offsetof(MeshVertex, nx)));
  }
  if (s.sphereMapping == 1) {
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    cache.Enable(kGlCacheTextureGenS);
    cache.Enable(kGlCacheTextureGenT);
  }
  SceneTexturesBeforeDraw();
  glDrawArrays(GL_TRIANGLES, 0, n);
  if (s.sphereMapping == 1) {
    cache.Disable(kGlCacheTextureGenS);
    cache.Disable(kGlCacheTextureGenT);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
}

// Both texture units back to modulating.
void ModulateBothUnits() {
  if (!gl.glActiveTextureARB) return;
  TextureSelectUnit(1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  TextureSelectUnit(0);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

}  // namespace

void Sorvanti3D::DrawPart(MeshObjectX& part, int32_t from, int32_t to, float position, bool loop,
                          const GrowArray<uint32_t>* table) {
  if (part.frames.count == 0 || part.frames[0].source.count == 0) return;
  const FramePair frames = SceneSelectFrames(from, to, position, loop, part.frames.count);

  CombineLevel();
  const float* model = levels[level].combined;
  const bool effect = shadowsOn == 1;
  const bool volumesOnly = effect && shadowMode == kEffectVolumes;
  // A culled part makes no GL call, unless it may still cast a shadow.
  if (!volumesOnly && ScenePartOutsideFrustum(planes, model, part.frames[frames.a])) return;

  GlStateCache& cache = GlStates();
  SceneColour().Set(1.0f, 1.0f, 1.0f, renderer->globalAlpha);
  cache.Enable(kGlCacheColorMaterial);
  if (effect) PrepareForEffect(*this, part, volumesOnly);
  if (part.drawList.count == 0) part.Triangulate();

  const int32_t n = ScenePartDrawCount(part, frames);
  const bool asStored = !effect && frames.t == 0.0f && texOffsetU == 0.0f && texOffsetV == 0.0f;
  float light[3] = {};  // the effect light in the part's space
  if (effect) ScenePointInPart(model, shadowLight, light);
  const MeshVertex* list = VerticesToDraw(*this, part, frames, n, asStored, effect, light);
  if (volumesOnly) {
    DrawVolumeOnly(*this, part, frames, model, light, cache);
    return;
  }

  const MeshVertex* base = ScenePartVertexBase(part, asStored && frames.b == 0, list, n);
  const bool secondUnitArray = BindPartArrays(*this, part, table, base, effect);
  glPushMatrix();
  glMultMatrixf(model);
  DrawTriangles(*this, base, n, cache);
  // Unit 1's coordinates point into this part's vertices: a later array
  // draw must not read them.
  if (secondUnitArray) SceneEffectTexturesDone();
  SceneUnbindPartBuffer();
  if (effect && shadowMode == kEffectCel && cullMode != 0) DrawOutline(part, part.frames[frames.a], n, table);

  ModulateBothUnits();
  glPopMatrix();
  cache.Disable(kGlCacheColorMaterial);
  SceneResetColour(*renderer);
}
