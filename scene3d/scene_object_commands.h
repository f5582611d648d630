// The 3D commands that manage the object table. They act on the engine's
// scene and do nothing while there is none; an id outside 0..4095 reports
// error 7 and changes nothing.
#pragma once
#include <cstdint>

// The highest id whose record is not in use; -1 when all are.
int32_t SceneFindFreeObject();
// Reduces every part of the object to a stub that keeps frame 0's bounds.
void SceneTruncateObject(int32_t id);
// Scales every part of the object.
void SceneScaleObject(int32_t id, double x, double y, double z);
