// Projecting a 3D point to window coordinates and back, in single precision
// on column-major matrices and a viewport {x, y, width, height}.
#pragma once
#include <cstdint>

// winY counts from the top edge of the viewport. False (outputs untouched)
// when the point's clip w is 0.
bool GeomProject(float x, float y, float z, float* winX, float* winY, float* winZ, const int32_t viewport[4],
                 const float projection[16], const float modelView[16]);
// winY counts from the bottom. A singular projection * model-view is replaced
// by the identity. False (outputs untouched) when the result's w is 0.
bool GeomUnproject(float winX, float winY, float winZ, float* x, float* y, float* z, const int32_t viewport[4],
                   const float projection[16], const float modelView[16]);
