// The texture calls the 3D drawing makes itself, beside the renderer's
// sprite binding: a part binds its textures on the units it samples them
// from, and the axes marker switches texturing off and on around itself.
// They go through the renderer's texture-state cache, as every texture call
// must, so that the cache keeps knowing what GL holds.
#pragma once
#include <cstdint>

// Makes unit 0 or 1 the active and the client-active unit; nothing without
// the multitexture entry points.
void SceneSelectTextureUnit(int32_t unit);
// Binds a texture name on the active unit, drawn repeated.
void SceneBindTexture(uint32_t name);
// Switches 2D texturing on the active unit.
void SceneTextureEnable(bool on);
// Before every draw call: applies the wrap modes the bound textures want.
void SceneTexturesBeforeDraw();
