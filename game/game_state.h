// The game's global state: the tile map, the placed blocks, the objects in
// play and the values the main loop, the walkers and the editor share. All of
// it is zero or empty when the program starts.
#pragma once
#include <cstdint>

#include "game/game_types.h"
#include "values/arrays/dyn_array.h"

using __VANTREL__::Tacid;
using __VANTREL__::Tcircle;
using __VANTREL__::Tcounter;
using __VANTREL__::Tdust;
using __VANTREL__::Tspike;
using __VANTREL__::Ttarvu;

// The visible map; tileMap itself is 100 x 100, indexed [x][y].
constexpr int32_t kMapWidth = 50;
constexpr int32_t kMapHeight = 30;
constexpr int32_t kTileSize = 16;
// Where every new walker appears.
constexpr int32_t kStartX = 32;
constexpr int32_t kStartY = 416;

// Tile values with a meaning of their own; any other value above 0 is solid.
enum GameTile : int32_t {
  kTileEmpty = 0,
  kTileWall = 1,
  kTileSpeed = 2,
  kTileAcid = 3,
  kTileSpikeBase = 4,
  kTilePadRight = 6,
  kTilePadLeft = 7,
  kTileBlock = 8,
  kTileCursor = 15,
};

// Sprite ids of the game's pictures.
enum GameSprite : int32_t {
  kSpriteWalker = 10,
  kSpriteHands = 15,
  kSpriteCircle = 20,
  kSpriteTiles = 100,
  kSpriteOutline = 110,
  kSpriteAcid = 200,
  kSpriteDust = 300,
  kSpriteSpikes = 400,
  kSpriteCountdown = 500,
};

struct GameGlobals {
  DynArray<int32_t> tileMap;
  DynArray<int32_t> blockX;
  DynArray<int32_t> blockY;
  DynArray<Ttarvu> walkers;
  DynArray<Tacid> acids;
  DynArray<Tdust> dusts;
  DynArray<Tspike> spikes;
  DynArray<Tcounter> counters;
  DynArray<Tcircle> circles;
  int32_t level = 0;
  int32_t mouseX = 0;
  int32_t mouseY = 0;
  int32_t mouseButton1 = 0;
  int32_t mouseButton2 = 0;
  int32_t placeCooldown = 0;
  int32_t acidOffset = 0;
  int32_t acidDelay = 0;
  int32_t stuckFrames = 0;
  int32_t handsShown = 0;
  int32_t handsDir = 0;
  int32_t handsX = 0;
  int32_t handsY = 0;
};

// The one instance: its arrays start as all-zero headers before anything
// runs, and their storage is freed after the program ends.
extern GameGlobals gGame;

// level := 1.
void GameInitGlobals();
// The program's static start-up makes the game's arrays empty (all-zero
// headers) before anything runs; its static clean-up frees their storage
// after the program ends. Either way every array is left empty, without storage.
void GameArraysInitOrDestroy(bool init);
void GameArraysInit();
void GameArraysDestroy();
// Back to the program-start state (every array empty, every value 0).
void GameResetGlobals();
