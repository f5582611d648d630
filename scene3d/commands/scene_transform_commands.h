// The 3D commands of the transform stack. They act on the engine's scene and
// do nothing while there is none. Numbers are taken as floats.
#pragma once
#include "values/arrays/dyn_array.h"

// Start the current level again from its parent, then set its translation
// (the scale is kept) or its scale (the translation is kept).
void SceneSetTranslation(double x, double y, double z);
void SceneSetScale(double x, double y, double z);
// Adds a rotation in degrees about an axis; a level holds 16, further ones
// are ignored.
void SceneRotate(double angle, double x, double y, double z);
// Adds a user matrix from an array of exactly one dimension of 16 numbers in
// column-major order; a level holds 16. Any other array changes nothing.
void SceneMultMatrix(const DynArray<double>& matrix);
// Opens a child level starting from the current model matrix (16 levels).
void ScenePushMatrix();
// Returns to the parent level; at level 0 the stack starts again.
void ScenePopMatrix();
// Write the current model matrix or the view matrix into the array as 16
// numbers in column-major order, dimensioning it to 16 first when it is not
// one dimension of 16.
void SceneGetModelMatrix(DynArray<double>& matrix);
void SceneGetViewMatrix(DynArray<double>& matrix);
