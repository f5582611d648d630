/*
 * Loads and saves objects of the engine's scene; loading frees the slot first and loads only a
 * name that resolves.
 */
#include "scene3d/commands/scene_file_commands.h"

#include "runtime/files/pack_archive.h"
#include "scene3d/scene.h"
#include "scene3d/commands/scene_command_state.h"

void SceneLoadObject(const DynString& name, int32_t id) {
  Sorvanti3D* scene = CommandScene();
  if (!scene || !SceneObjectAt(*scene, id)) return;
  scene->LoadObject(DynString(), id);  // frees the object
  DynString resolved = name;
  // Only a resolve result of 1 loads; any other leaves the object freed.
  if (PackResolveName(resolved) == 1) scene->LoadObject(resolved, id);
}

bool SceneSaveObject(const DynString& name, int32_t id) {
  Sorvanti3D* scene = CommandScene();
  return scene && scene->SaveObject(name, id);
}
