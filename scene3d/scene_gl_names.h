// Giving GL objects back. The scene may be taken down after the renderer has
// closed its window and GL context (shutdown deletes the renderer first), so
// every deletion is made only while a GL context is current; without one the
// objects went with their context already.
#pragma once
#include <cstdint>

// Deletes one buffer object when the name is not 0 and the buffer entry
// points are loaded.
void SceneDeleteBuffer(uint32_t name);
// Deletes count texture names (0 names are skipped); nothing when count is 0.
void SceneDeleteTextures(int32_t count, const uint32_t* names);
// Whether GL calls can be made now.
bool SceneGlAvailable();
