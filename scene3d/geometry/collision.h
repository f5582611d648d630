// The triangle last found by a sphere, box or ray query: the index, in the
// triangle list of the part that set it last, of the triangle's first
// vertex (a multiple of 3), or -1. One per program, as the scene is.
#pragma once
#include <cstdint>

int32_t& LastHitVertex();
// Back to -1, as at program start.
void SceneCollisionReset();
