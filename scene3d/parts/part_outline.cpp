// The black outline of a cel-shaded part: the part's draw list pushed
// outwards along its normals and drawn with the faces facing the camera
// culled, so that only the rim of the widened shell shows around the part.
#include <GL/gl.h>

#include "graphics2d/gl_entry_points.h"
#include "graphics2d/renderer.h"
#include "scene3d/effects/lighting_pause.h"
#include "scene3d/parts/part_effects_internal.h"
#include "scene3d/scene.h"
#include "scene3d/scene_colour.h"
#include "scene3d/scene_textures.h"

void Sorvanti3D::DrawOutline(MeshObjectX& part, const MeshFrame& frame, int32_t n,
                             const GrowArray<uint32_t>* table) {
  const float* model = levels[level].combined;
  float eyeInPart[3];
  ScenePointInPart(model, eye, eyeInPart);
  const float width = SceneOutlineWidth(model, eyeInPart, frame, tanFov);
  if (width == 0.0f) return;
  SetCullMode(-cullMode);  // the other faces
  for (int32_t i = 0; i < n; ++i) {
    MeshVertex& v = part.drawList[i];
    v.x += v.nx * width;
    v.y += v.ny * width;
    v.z += v.nz * width;
  }
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(MeshVertex), &part.drawList.data->x);
  if (gl.glActiveTextureARB) {
    SceneSelectTextureUnit(1);
    SceneTextureEnable(false);
    SceneSelectTextureUnit(0);
  }
  SceneTextureEnable(false);
  {
    // Lighting goes back on after the outline when lights are on, so the
    // objects drawn next are lit whatever was drawn before them.
    LightingPause unlit(lightBits);
    GlStates().Enable(kGlCacheColorMaterial);
    SceneColour().Set(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthFunc(GL_LEQUAL);
    SceneTexturesBeforeDraw();
    glDrawArrays(GL_TRIANGLES, 0, n);
    glDepthFunc(GL_LESS);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  renderer->BindSpriteTexture(renderer->boundSprite, renderer->secondSprite,
                              static_cast<uint8_t>(renderer->useMipTexture), table ? table->data : nullptr);
  SetCullMode(-cullMode);
}
