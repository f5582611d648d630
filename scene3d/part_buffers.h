// The GL buffer objects a part's vertices are drawn from: a static one that
// holds frame 0's triangle list, uploaded once, and a stream one filled again
// by every other draw. Without the buffer entry points the vertices are drawn
// from the lists in memory.
#pragma once
#include <cstdint>

#include "scene3d/mesh_object_x.h"

// Whether vertices go through buffer objects.
bool SceneBuffersAvailable();
// Makes the vertex list drawable and returns the base the GL vertex pointers
// take: the buffer's start (null) with a buffer bound, else the list itself.
// The static buffer is made and filled once and afterwards only bound (filled
// again only when it holds fewer than n entries); the stream buffer is filled
// with the list at every call.
const MeshVertex* ScenePartVertexBase(MeshObjectX& part, bool staticList, const MeshVertex* list, int32_t n);
// Unbinds the array buffer after a draw.
void SceneUnbindPartBuffer();
