// The projection matrices of a 3D frame: each is written into out and
// multiplied onto the current GL matrix.
#pragma once

// The published glFrustum matrix.
void MakeFrustumMatrix(float left, float right, float bottom, float top, float nearZ, float farZ, float out[16]);
// The published glOrtho matrix.
void MakeOrthoMatrix(float left, float right, float bottom, float top, float nearZ, float farZ, float out[16]);
