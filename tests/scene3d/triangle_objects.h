// Objects put straight into the scene's table from triangle lists, without
// the builder (which writes a line per vertex): one part per list, every
// frame of a part holding the same triangles moved by its own offset.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "scene3d/scene.h"

struct TriangleCorners {
  float p[9];
};

// Makes part p of object id hold frames of the triangles (frame f moved by
// f * step along x), triangulated and bounded; the object is in use.
inline MeshObjectX& PutTrianglePart(Sorvanti3D& scene, int32_t id, const std::vector<TriangleCorners>& triangles,
                                    int32_t frames = 1, float step = 0.0f) {
  SceneObject& object = scene.objects[id];
  object.used = 1;
  object.parts.Reserve(object.parts.count + 1);
  MeshObjectX& part = object.parts[object.parts.count++];
  for (int32_t f = 0; f < frames; ++f) {
    MeshFrame& frame = part.frames.Push(MeshFrame());
    for (const TriangleCorners& t : triangles) {
      for (int c = 0; c < 3; ++c) {
        MeshVertex v;
        v.x = t.p[3 * c] + f * step;
        v.y = t.p[3 * c + 1];
        v.z = t.p[3 * c + 2];
        MeshVertexSetColour(v, kColourWhite);
        frame.triangles.Push(v);
      }
    }
  }
  part.drawList = part.frames[0].triangles;
  Sorvanti3D::ComputeBounds(part);
  return part;
}

// An n x n grid of squares of side 1 in the plane z = 0 from (0, 0), two
// triangles each.
inline std::vector<TriangleCorners> GridTriangles(int32_t n) {
  std::vector<TriangleCorners> out;
  for (int32_t y = 0; y < n; ++y) {
    for (int32_t x = 0; x < n; ++x) {
      const float x0 = float(x), y0 = float(y), x1 = x0 + 1, y1 = y0 + 1;
      out.push_back({{x0, y0, 0, x1, y0, 0, x1, y1, 0}});
      out.push_back({{x0, y0, 0, x1, y1, 0, x0, y1, 0}});
    }
  }
  return out;
}
