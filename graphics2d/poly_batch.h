// The program's one polygon batch: the vertices the polygon commands add,
// drawn as a fan, separate triangles or a strip. Its sprite word is shared
// with texture binding: every bind writes it, and the quad, the vertex batch
// and the polygon batch read it to decide whether texture coordinates go out.
#pragma once
#include <cstdint>

#include "graphics2d/renderer_records.h"
#include "values/arrays/grow_array.h"

struct PolyBatch {
  int32_t repeatNext = 0;            // 1: the next vertex is stored twice (a strip break is pending)
  float inverseTextureHeight = 0.0f;
  float inverseTextureWidth = 0.0f;
  int32_t coloursUsed = 0;           // 1 once a vertex was not white or alpha was not 1
  int32_t mode = 0;                  // 0 fan, 1 separate triangles, 2 strip
  int32_t sprite = -1;               // the sprite whose texture is bound; -1 none
  GrowArray<PolyVertex> vertices{128, 512};
};
PolyBatch& PolyBatchState();

// The vertex arithmetic of adding one vertex, apart from GL: imageHeight is
// the picture height of the sprite in the sprite word, transparency the
// renderer's transparency colour, globalAlpha the current global alpha.
void PolyBatchAppend(PolyBatch& batch, float x, float y, float u, float v, uint32_t colour, int32_t imageHeight,
                     uint32_t transparency, float globalAlpha);
// A strip break: the last vertex once more, and the next one twice. Nothing
// on an empty batch or while a break is pending.
void PolyBatchNewStrip();
void PolyBatchBreak(PolyBatch& batch);
