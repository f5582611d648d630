// MeshFrame: one animation frame of a mesh part: the vertices as built or
// read (with their run markers) and the triangle list derived from them, with
// the bounding sphere of the triangle list.
#pragma once
#include "scene3d/mesh/mesh_vertex.h"
#include "values/arrays/grow_array.h"

struct MeshFrame {
  GrowArray<MeshVertex> source{128, 512};
  GrowArray<MeshVertex> triangles{128, 512};  // three entries per triangle, no markers
  float radius = 0.0f;                         // largest distance from centre to a triangle corner
  float centre[3] = {};                        // mean position of the triangle list

  MeshFrame() = default;
  MeshFrame(const MeshFrame& other) { *this = other; }
  // A copy holds exactly the source's entries in lists that grow one element
  // at a time afterwards; radius and centre are copied.
  MeshFrame& operator=(const MeshFrame& other);
  ~MeshFrame() = default;
};
