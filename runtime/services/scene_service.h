// What start-up, the frame step and shutdown need of the 3D scene. The 3D
// library (scene3d/) implements this table and registers it before start-up
// through the program's ProgramRegisterServices (program/) with
// SceneServiceSet. Until then a stand-in answers: it makes no scene (start-up
// keeps a null scene), so a program without the 3D library has none.
#pragma once
#include <cstdint>

class OpenGLSorvanti;
class Sorvanti3D;

struct SceneService {
  // new Sorvanti3D with the renderer; the two then point to each other.
  Sorvanti3D* (*construct)(OpenGLSorvanti* renderer);
  // Deletes the scene through its virtual destructor.
  void (*destroy)(Sorvanti3D* scene);
  // Nothing happens when the pass is already in the requested state.
  void (*setShadowPass)(Sorvanti3D* scene, bool on);
  // A slot outside 0..254 selects fixed-function drawing.
  void (*useShader)(Sorvanti3D* scene, int32_t slot);
  // Whether 3D textures use the mip-mapped sprite textures.
  void (*setMipmapping)(int32_t value);
};

void SceneServiceSet(const SceneService* service);
const SceneService& SceneServiceGet();
