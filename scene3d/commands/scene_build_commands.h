// The 3D commands that build an object vertex by vertex. They act on the
// engine's scene and do nothing while there is none.
#pragma once
#include <cstdint>

// Starts building object id (error 7 for an id outside 0..4095); the
// vertices begin a strip.
void SceneBeginObject(int32_t id);
// Vertices added after it go to animation frame n (0 or more).
void SceneSetBuildFrame(int32_t frame);
// The normal of the vertices added after it.
void SceneSetVertexNormal(double x, double y, double z);
// Appends a vertex; colour 0x00BBGGRR, or one of the run markers
// 0xFFFFFFFF (list), 0xFFFFFFFE (strip), 0xFFFFFFFD (fan).
void SceneAddVertex(double x, double y, double z, double u, double v, int32_t colour);
// The vertices after it begin a new strip.
void SceneNewStrip();
// Finishes the object: checked, given a palette and normals, triangulated.
void SceneEndObject();
// Normals of objects ended later: 1 flat, 2 smooth, any other as given;
// the mode is kept modulo 3.
void SceneSetNormalMode(int32_t mode);
