#include "runtime/services/scene_service.h"

namespace {

// The stand-in scene draws nothing: no shadow pass, no shaders.
char standInScene;

Sorvanti3D* Construct(OpenGLSorvanti*) { return reinterpret_cast<Sorvanti3D*>(&standInScene); }
void Destroy(Sorvanti3D*) {}
void SetShadowPass(Sorvanti3D*, bool) {}
void UseShader(Sorvanti3D*, int32_t) {}
void SetMipmapping(int32_t) {}

const SceneService kStandIn = {Construct, Destroy, SetShadowPass, UseShader, SetMipmapping};

const SceneService* registered = nullptr;

}  // namespace

void SceneServiceSet(const SceneService* service) { registered = service; }
const SceneService& SceneServiceGet() { return registered ? *registered : kStandIn; }
