#include "runtime/services/scene_service.h"

namespace {

// Without the 3D library there is no scene: start-up keeps a null scene, and
// the frame step and shutdown have nothing to call.
Sorvanti3D* Construct(OpenGLSorvanti*) { return nullptr; }
void Destroy(Sorvanti3D*) {}
void SetShadowPass(Sorvanti3D*, bool) {}
void UseShader(Sorvanti3D*, int32_t) {}
void SetMipmapping(int32_t) {}

const SceneService kStandIn = {Construct, Destroy, SetShadowPass, UseShader, SetMipmapping};

const SceneService* registered = nullptr;

}  // namespace

void SceneServiceSet(const SceneService* service) { registered = service; }
const SceneService& SceneServiceGet() { return registered ? *registered : kStandIn; }
