// The 3D commands that manage the object table. They act on the engine's
// scene and do nothing while there is none; an id outside 0..4095 reports
// error 7 and changes nothing.
#pragma once
#include <cstdint>

#include "values/arrays/dyn_array.h"

// The highest id whose record is not in use; -1 when all are.
int32_t SceneFindFreeObject();
// Reduces every part of the object to a stub that keeps frame 0's bounds.
void SceneTruncateObject(int32_t id);
// Scales every part of the object.
void SceneScaleObject(int32_t id, double x, double y, double z);
// The triangles of frame 0 over every part that has frames; 0 for an object
// without parts.
int32_t SceneGetTriangleCount(int32_t id);
// Dimensions the array to 3 x 9 and fills [corner][0..8] with x, y, z, u, v,
// colour word, nx, ny, nz of the three corners of triangle face of the
// frame, counting the triangles of the parts in order (a part without that
// frame counts none). A face past the last leaves the array as dimensioned.
void SceneGetObjectFace(int32_t id, int32_t frame, int32_t face, DynArray<double>& array);
