// The 3D commands of the camera and of projecting points between the world
// and the screen. They act on the engine's scene and do nothing while there
// is none.
#pragma once

// The camera at eye looking at target; the transform stack starts again.
void SceneSetCamera(double eyeX, double eyeY, double eyeZ, double targetX, double targetY, double targetZ);
// The up vector of the next SceneSetCamera; each 3D frame starts with (0, 1, 0).
void SceneSetCameraUp(double x, double y, double z);
// The screen position (from the top of the view) and depth of a world point;
// the outputs are written only when the point projects.
void SceneProjectToScreen(double x, double y, double z, double& screenX, double& screenY, double& depth);
// The world point at a screen position (from the top of the window) and
// depth; the outputs are written only when it can be computed.
void SceneScreenToWorld(double screenX, double screenY, double depth, double& x, double& y, double& z);
