// Where the GL reads a part's vertices from. Frame 0 as stored (a part
// neither animated nor offset) goes into a static buffer object once and is
// afterwards only bound, so that static scenery costs no upload per frame.
// Vertices written for one draw (blended frames, offset coordinates) are
// read straight from the part's draw list: refilling a buffer object for
// every draw costs the driver a fresh allocation (glBufferData) or a wait
// for the rasteriser (glBufferSubData) on top of the copy, while the draw
// list already is the staging copy. Without the buffer entry points every
// list is read from memory.
#pragma once
#include <cstdint>

#include "scene3d/mesh/mesh_object_x.h"

// Whether vertices can go through buffer objects.
bool SceneBuffersAvailable();
// Makes the list drawable and returns the base the GL vertex pointers take:
// the static buffer's start (null) with that buffer bound, else the list
// itself. The static buffer is made and filled once, and filled again only
// when it holds fewer than n entries.
const MeshVertex* ScenePartVertexBase(MeshObjectX& part, bool staticList, const MeshVertex* list, int32_t n);
// Unbinds the array buffer after a draw.
void SceneUnbindPartBuffer();
