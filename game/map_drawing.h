// Drawing the tile map: the outline behind every solid tile, and the tiles.
#pragma once
#include <cstdint>

// Whether a tile value's picture covers its whole 16 x 16 cell opaquely:
// frames 1 to 14 of the game's tile strip (Media/tiles.bmp).
bool TileIsOpaque(int32_t tile);
// Whether the outline of cell (x, y) is hidden in the finished frame: its
// 20 x 20 picture reaches 2 pixels into each of the eight neighbours, and
// every pixel of it lies under an opaque tile drawn later in the frame or
// outside the 800 x 480 view.
bool OutlineHidden(int32_t x, int32_t y);

// The outline behind every cell above 0, except the hidden ones: drawing
// them would change no pixel and costs most of a frame's fill on a software
// renderer.
void DrawOutlines();
// Every cell's tile. Empty cells are skipped: their frame is all colour key
// and draws nothing visible.
void DrawTiles();
