/*
 * Builds the process-wide polygon batch one vertex at a time. PolyBatchAppend turns image-pixel
 * texture coordinates into normalised ones and packs the colour. PolyBatchBreak repeats the last
 * vertex and sets repeatNext, so the next appended vertex fills two slots; the copies join
 * separate strips into one vertex array.
 */
#include "graphics2d/poly_batch.h"

PolyBatch& PolyBatchState() {
  static PolyBatch batch;
  return batch;
}

void PolyBatchAppend(PolyBatch& batch, float x, float y, float u, float v, uint32_t colour, int32_t imageHeight,
                     uint32_t transparency, float globalAlpha) {
  // Two slots when a break is pending: the vertex and its copy.
  int32_t newCount = batch.vertices.count + batch.repeatNext + 1;
  batch.vertices.Reserve(newCount);
  PolyVertex& p = batch.vertices.data[batch.vertices.count];
  p.x = x;
  p.y = y;
  if (batch.sprite >= 0) {
    // Given in image pixels from the picture's top-left corner; the texture
    // holds the picture bottom-up.
    p.u = u * batch.inverseTextureWidth;
    p.v = (static_cast<float>(imageHeight) - v) * batch.inverseTextureHeight;
  }
  // The colour is 0x00BBGGRR, so 0x0000FF gives r 255, g 0 and b 0.
  uint32_t rgb = colour & 0xFFFFFFu;
  if (rgb != 0xFFFFFFu) {
    batch.coloursUsed = 1;
    p.r = static_cast<uint8_t>(rgb);
    p.g = static_cast<uint8_t>(rgb >> 8);
    p.b = static_cast<uint8_t>(rgb >> 16);
  } else {
    p.r = p.g = p.b = 255;
  }
  if (rgb == (transparency & 0xFFFFFFu)) {
    p.a = 0;
  } else if (globalAlpha == 1.0f) {
    p.a = 255;
  } else {
    // The value is truncated, so a global alpha of 0.5 gives 127.
    p.a = static_cast<uint8_t>(static_cast<int16_t>(globalAlpha * 255.0f));
  }
  if (batch.repeatNext == 1) {
    batch.vertices.data[batch.vertices.count + 1] = p;
    batch.repeatNext = 0;
  }
  batch.vertices.count = newCount;
}

void PolyBatchBreak(PolyBatch& batch) {
  if (batch.vertices.count == 0 || batch.repeatNext != 0) return;
  batch.repeatNext = 1;
  batch.vertices.Append(batch.vertices.data[batch.vertices.count - 1]);
}

void PolyBatchNewStrip() { PolyBatchBreak(PolyBatchState()); }
