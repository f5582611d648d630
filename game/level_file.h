// The level file "data/<level>.dat": 1500 bytes, one signed byte per cell of
// the visible 50 x 30 map, rows from the top, each row from the left. No
// header, count or checksum.
#pragma once

// Reads the file into the map when it exists, adding an acid object on every
// acid tile and a spike above every spike base (to those already there).
void GameLoadLevel();
// Writes the map to the file, replacing it whole or, when that fails (error
// 3), not at all.
void GameSaveLevel();
// Walls on the border of the visible map, empty inside.
void GameClearMap();
