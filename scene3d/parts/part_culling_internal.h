// Whole parts are culled against the view frustum with the bounding sphere
// of the frame they are drawn from, before any vertex work.
#pragma once
#include "scene3d/mesh/mesh_frame.h"
#include "scene3d/scene.h"

// Whether the frame's bounding sphere, placed by the model matrix m, lies
// wholly behind one of the planes. The radius grows with the longest of m's
// three axes (m without scale or rotation leaves it as it is).
bool ScenePartOutsideFrustum(const FrustumPlane planes[6], const float m[16], const MeshFrame& frame);
