// The 3D commands of collision and picking. They act on the engine's scene
// and find nothing while there is none; an object id outside 0..4095
// reports error 7. A shape is given where the current transform places the
// object. With the debug switch on, the sphere and box queries also draw
// the shape they tested, red with wide lines on a hit, else thin and green.
#pragma once
#include <cstdint>

// A sphere of the radius at (x, y, z) against the object's animation frame.
bool SceneSphereHitsObject(int32_t id, int32_t frame, double radius, double x, double y, double z);
// A box of sizes sx, sy, sz centred on (x, y, z) against the object.
bool SceneBoxHitsObject(int32_t id, int32_t frame, double x, double y, double z, double sx, double sy, double sz);
// A sphere against the box of sizes sx, sy, sz around the current
// transform's origin.
bool SceneSphereHitsBox(double x, double y, double z, double radius, double sx, double sy, double sz);
// The ray from (x, y, z) along (dx, dy, dz) against the object: the
// distance to the nearest crossing in front, else the negative distance to
// the nearest behind, else 0. The debug line runs to the crossing (green in
// front, yellow behind), or red 1000 units along the ray when there is none.
double SceneRayHitsObject(int32_t id, int32_t frame, double x, double y, double z, double dx, double dy, double dz);
// The face index of the triangle the last sphere, box or ray query found
// (0 when none was).
int32_t SceneGetHitFace();
