// The texture calls the 3D drawing makes itself, beside the renderer's
// sprite binding: a part binds its textures on the units it samples them
// from, and the axes marker switches texturing off and on around itself.
// Kept in one place so that they follow the renderer's texture handling.
#pragma once
#include <cstdint>

// Makes unit 0 or 1 the active and the client-active unit; nothing without
// the multitexture entry points.
void SceneSelectTextureUnit(int32_t unit);
// Binds a texture name on the active unit.
void SceneBindTexture(uint32_t name);
// Switches 2D texturing on the active unit.
void SceneTextureEnable(bool on);
