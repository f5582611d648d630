// Small fixture maps for the game tests: rows of characters laid over the
// top-left corner of an otherwise empty map ('.' empty, '#' wall, 's' speed
// block, 'a' acid, '^' spike base, '6' and '7' pads, 'b' block).
#pragma once
#include <string>
#include <vector>

#include "game/game_state.h"
#include "tests/game/recording_commands.h"
#include "values/arrays/array_ops.h"

inline void DimGameArrays() {
  ArrayDimInt(gGame.tileMap, 100, 100);
  ArrayDimInt(gGame.blockX, 5);
  ArrayDimInt(gGame.blockY, 5);
}

inline void LayMap(const std::vector<std::string>& rows) {
  for (int y = 0; y < int(rows.size()); ++y) {
    for (int x = 0; x < int(rows[y].size()); ++x) {
      int v = 0;
      switch (rows[y][x]) {
        case '#': v = 1; break;
        case 's': v = 2; break;
        case 'a': v = 3; break;
        case '^': v = 4; break;
        case '6': v = 6; break;
        case '7': v = 7; break;
        case 'b': v = 8; break;
        default: v = 0;
      }
      gGame.tileMap(x, y) = v;
    }
  }
}
