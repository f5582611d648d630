// The 3D commands that start a 3D frame, set its depth and culling switches
// and return to 2D drawing. They act on the engine's scene and do nothing
// while there is none.
#pragma once
#include <cstdint>

// Clears the depth buffer, starts the frame, culling off, lights and effects
// forgotten, no 3D textures bound.
void SceneBegin(double nearZ, double farZ, double fov);
void SceneClearDepth();
void SceneSetDepthTest(int32_t on);
// 0 no culling; a negative mode culls with counter-clockwise front faces, a
// positive one with clockwise front faces.
void SceneSetCulling(int32_t mode);
// Whether 3D textures bind the sprites' mip-mapped textures, from the next bind on.
void SceneSetMipmapping(int32_t on);
// Ends the shadow pass and puts the GL back into the 2D state.
void SceneLeave3D();
