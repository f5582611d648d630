/*
 * Fills the runtime's scene service table with functions that make, delete and drive the scene,
 * then hands the table over.
 */
#include "scene3d/scene_registration.h"

#include <new>

#include "runtime/services/scene_service.h"
#include "scene3d/scene.h"
#include "scene3d/commands/scene_frame_commands.h"
#include "values/error_codes.h"
#include "values/value_failure.h"

namespace {


Sorvanti3D* Construct(OpenGLSorvanti* renderer) {
  auto* scene = new (std::nothrow) Sorvanti3D(renderer);
  // A failed allocation is reported as out of memory.
  if (!scene) ValueFail(kErrorOutOfMemory);
  return scene;
}

void Destroy(Sorvanti3D* scene) { delete scene; }
// The service passes a bool, and the scene keeps the pass as 1 or 0.
void SetShadowPass(Sorvanti3D* scene, bool on) { scene->SetShadowPass(on ? 1 : 0); }
void UseShader(Sorvanti3D* scene, int32_t slot) { scene->UseShader(slot); }

const SceneService kScene = {Construct, Destroy, SetShadowPass, UseShader, SceneSetMipmapping};

}  // namespace

void SceneRegister() { SceneServiceSet(&kScene); }
