#include "game/level_file.h"

#include "game/game_objects.h"
#include "game/game_state.h"
#include "runtime/files/file_channels.h"
#include "runtime/files/file_system.h"
#include "values/text/number_text.h"

namespace {

constexpr uint32_t kLevelChannel = 1;
constexpr int32_t kRead = 1;

DynString LevelFileName() {
  DynString name = StrFromCStr("data/");
  StrAppend(name, StrFromInt(gGame.level));
  StrAppendCStr(name, ".dat");
  return name;
}

}  // namespace

void GameLoadLevel() {
  const DynString name = LevelFileName();
  if (!FileExists(name)) return;
  ChannelOpen(kLevelChannel, name, kRead);
  for (int32_t y = 0; y < kMapHeight; ++y) {
    for (int32_t x = 0; x < kMapWidth; ++x) {
      int32_t value = 0;
      ChannelReadInt8(kLevelChannel, value);
      gGame.tileMap(x, y) = value;
      if (value == kTileAcid) GameAddAcid(kTileSize * x, kTileSize * y);
      if (value == kTileSpikeBase) GameAddSpike(kTileSize * x, kTileSize * (y - 1));
    }
  }
  ChannelClose(kLevelChannel);
}

void GameSaveLevel() {
  const DynString name = LevelFileName();
  // The level is made in memory and replaces the file in one step: a save
  // that fails on the way (a full disk, no "data" folder) reports error 3 and
  // leaves the old level whole; the map stays as it is, to be saved again.
  uint8_t bytes[kMapWidth * kMapHeight];
  for (int32_t y = 0; y < kMapHeight; ++y)
    for (int32_t x = 0; x < kMapWidth; ++x) bytes[y * kMapWidth + x] = uint8_t(gGame.tileMap(x, y));
  FileReplaceBytes(name, bytes, sizeof bytes);
}

void GameClearMap() {
  for (int32_t y = 0; y < kMapHeight; ++y)
    for (int32_t x = 0; x < kMapWidth; ++x) gGame.tileMap(x, y) = kTileWall;
  for (int32_t y = 1; y < kMapHeight - 1; ++y)
    for (int32_t x = 1; x < kMapWidth - 1; ++x) gGame.tileMap(x, y) = kTileEmpty;
}
