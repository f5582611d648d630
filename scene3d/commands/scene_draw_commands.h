// The 3D commands that draw into the current 3D frame: objects, billboards,
// text, lines, dots and the axes marker. They act on the engine's scene and
// do nothing while there is none. Colours are 0x00BBGGRR.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Object id with the current 3D textures, at an animation position between
// frames from and to (0 draws from, 1 draws to); with loop the position
// wraps and runs through the frames in between.
void SceneDrawObject(int32_t id, int32_t from, int32_t to, double position, int32_t loop);
// Object id's animation frame as it is.
void SceneDrawObjectFrame(int32_t id, int32_t frame);
// A sprite at half its size in world units, standing on (x, y, z) and
// facing the camera; nothing for an id below 0.
void SceneDrawSprite(int32_t sprite, double x, double y, double z, double scale);
// Text in the current font: size 0 flat on the screen above where the point
// projects, else standing in space.
void SceneDrawText(const DynString& text, double x, double y, double z, double size, int32_t proportional);
// Width and size are held to 1..512.
void SceneDrawLine(double x1, double y1, double z1, double x2, double y2, double z2, double colour, double width);
void SceneDrawDot(double x, double y, double z, double size, int32_t colour);
void SceneDrawAxes(double x, double y, double z);
