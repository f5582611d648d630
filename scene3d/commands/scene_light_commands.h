// The 3D commands of lights, fog and the textures objects are drawn with.
// They act on the engine's scene and do nothing while there is none.
// Colours are 0x00BBGGRR.
#pragma once
#include <cstdint>

#include "values/arrays/dyn_array.h"

// colour -1 switches fog off; exponential (non-zero) fog has density a,
// linear fog runs from a to b (from the frame's near to far when both are 0).
void SceneSetFog(double colour, double exponential, double a, double b);
// Light id (0 to 7, taken modulo 8) by its cut-off angle: 0 off, 180
// directional along (dx, dy, dz), above 90 a point light at (px, py, pz),
// else a spot light there. A negative id carries the shadow settings. With
// the debug switch on, the light is drawn as a dot (and a spot light's
// direction as a line).
void SceneSetLight(int32_t id, int32_t colour, double px, double py, double pz, double dx, double dy, double dz,
                   double cutoff);
// A directional light from the camera towards the origin.
void SceneSetLightAtCamera(int32_t id, int32_t colour);
// The sprites objects are drawn with on texture units 0 and 1 (-1 none).
void SceneSetTextures(int32_t texture1, int32_t texture2);
// Added to every texture coordinate of the objects drawn after it.
void SceneSetTextureOffset(double u, double v);
// Non-zero: objects get sphere-mapped texture coordinates.
void SceneSetSphereMapping(int32_t on);
// Cel shading's brightness steps, darkest first: brightness values 0..1,
// one per element of the array's first dimension. An empty array gives one
// full-brightness step (flat colour). Every part's ramp is made again.
void SceneSetShadeRamp(DynArray<double>& values);
