// The 3D commands' own state: the culling mode billboards restore, the two
// 3D textures every object draw binds first and the mip-mapping switch.
#pragma once
#include <cstdint>

class Sorvanti3D;

struct SceneCommandState {
  int32_t spriteCullMode = 0;  // -1, 0 or 1
  int32_t texture1 = -1;       // sprite on texture unit 0; -1 none
  int32_t texture2 = -1;       // sprite on texture unit 1; -1 none
  int32_t mipmapping = 0;      // non-zero: the sprites' mip-mapped textures are bound
};

SceneCommandState& SceneCommands();
// Puts the state to its start values (the program starts with them).
void SceneCommandsInit();

// The engine's scene; null when there is none.
Sorvanti3D* CommandScene();
// Binds the two 3D textures (mip-mapped ones when asked) with the renderer's
// filter, and tells a current shader which units they lie on.
void SceneBindCommandTextures(Sorvanti3D& scene);
