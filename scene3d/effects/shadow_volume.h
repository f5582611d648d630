// Stencil shadow volumes of mesh parts (see Sorvanti3D::BuildShadowEdges,
// MarkSilhouette and DrawShadowVolume).
#pragma once
#include <cstdint>

#include "scene3d/mesh/mesh_object_x.h"

// The triangles a volume is made of: those of the list that the part's
// edges (from frame 0) describe.
int32_t SceneShadowTriangleCount(const MeshObjectX& part, const GrowArray<MeshVertex>& vertices);
