// Drawing a part's shadow volume into the stencil buffer: the quads from
// its silhouette edges out to infinity away from the light, and the caps
// (the triangles facing away from the light where they are, the others
// pushed out to infinity). Points at infinity have w = 0, so the volume is
// closed without a far plane. Front faces of the volume add one where they
// pass the depth test and back faces take one away, so a pixel inside a
// volume keeps a stencil value other than 0.
#include <GL/gl.h>

#include <algorithm>

#include "graphics2d/renderer_records.h"
#include "graphics2d/sprites/texture_state.h"
#include "scene3d/scene.h"
#include "scene3d/effects/shadow_volume.h"

namespace {

void Corner(const MeshVertex& v) { glVertex3f(v.x, v.y, v.z); }

// The corner pushed away from the light to infinity.
void Extruded(const MeshVertex& v, const float l[3]) { glVertex4f(v.x - l[0], v.y - l[1], v.z - l[2], 0.0f); }

}  // namespace

void Sorvanti3D::DrawShadowVolume(MeshObjectX& part, const GrowArray<MeshVertex>& vertices, const float light[3],
                                  bool caps) {
  // Only the triangles marked for the light (a shorter frame marks fewer).
  const int32_t triangles = std::min(SceneShadowTriangleCount(part, vertices), part.awayFromLight.count);
  GlStateCache& cache = GlStates();
  cache.Disable(kGlCacheCullFace);
  TextureEnable(false);
  cache.Disable(kGlCacheLighting);
  glDepthFunc(GL_LESS);
  for (int32_t pass = 0; pass < 2; ++pass) {
    if (pass == 0) {
      cache.Enable(kGlCacheCullFace);
      glStencilFunc(GL_ALWAYS, 0, 0xFFFFFFFFu);
      glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
      glCullFace(GL_BACK);
    } else {
      glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
      glCullFace(GL_FRONT);
    }
    TexturesBeforeDraw();
    glBegin(GL_QUADS);
    for (int32_t t = 0; t < triangles; ++t) {
      if (part.awayFromLight[t] != 1) continue;
      for (int32_t e = 0; e < 3; ++e) {
        if (part.edges[3 * t + e].silhouette != 1) continue;
        const MeshVertex& p = vertices[3 * t + e];
        const MeshVertex& q = vertices[3 * t + (e + 1) % 3];
        Corner(q);
        Corner(p);
        Extruded(p, light);
        Extruded(q, light);
      }
    }
    glEnd();
    if (!caps) continue;
    glBegin(GL_TRIANGLES);
    for (int32_t t = 0; t < triangles; ++t) {
      const bool away = part.awayFromLight[t] == 1;
      for (int32_t c = 0; c < 3; ++c) {
        const MeshVertex& v = vertices[3 * t + c];
        if (away) {
          Corner(v);
        } else {
          Extruded(v, light);
        }
      }
    }
    glEnd();
  }
}
