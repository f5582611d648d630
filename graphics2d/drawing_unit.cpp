/*
 * Sets up or tears down the 2D unit's static state: init resets the GL state cache, empties the
 * polygon batch and sets its growth; destroy only empties the batch.
 */
#include "graphics2d/drawing_unit.h"

#include "graphics2d/poly_batch.h"
#include "graphics2d/renderer_records.h"

void Gfx2DUnitInitOrDestroy(bool init) {
  PolyBatch& batch = PolyBatchState();
  if (init) {
    GlStates().Reset();
    batch.vertices.Clear(true);
    batch.vertices.growStep = 128;
    batch.vertices.firstAllocation = 512;
    return;
  }
  batch.vertices.Clear(true);
}

void Gfx2DUnitInit() { Gfx2DUnitInitOrDestroy(true); }
void Gfx2DUnitDestroy() { Gfx2DUnitInitOrDestroy(false); }
