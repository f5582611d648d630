// The vertices a draw sends when it cannot send a frame's triangle list as
// it is: two frames blended, texture coordinates offset. They are written
// into the part's draw list, which serves as the staging copy of every such
// draw (no allocation per draw).
#pragma once
#include <cstdint>

#include "scene3d/mesh/frame_selection.h"
#include "scene3d/mesh/mesh_object_x.h"

// How many entries a draw of frames a and b may take: the draw list's count,
// limited to the shortest of the lists it reads (frames a, b and 0, which a
// part from a file may hold shorter), in whole triangles.
int32_t ScenePartDrawCount(const MeshObjectX& part, const FramePair& frames);
// Writes the first n entries of the draw list: with t not 0, position and
// normal b + (a - b) * t and frame 0's texture coordinates (the other words
// stay); with t 0 the whole entry of frame b. Then the offset is added to
// every texture coordinate.
void SceneFillDrawList(MeshObjectX& part, const FramePair& frames, int32_t n, float offsetU, float offsetV);
