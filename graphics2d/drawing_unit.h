// The static state of the 2D drawing unit that lives outside the renderer
// object, before it and after it: the GL state cache and the polygon batch.
// The program's static start-up sets it before the main program runs, and its
// static clean-up frees it after the program ends.
#pragma once

// Init: every word of the GL state cache undetermined (0x7F7F7F7F) and the
// polygon batch empty, grow step 128, first allocation 512. Destroy: the
// polygon batch's storage freed, data null, count and capacity 0.
void Gfx2DUnitInitOrDestroy(bool init);
void Gfx2DUnitInit();
void Gfx2DUnitDestroy();
