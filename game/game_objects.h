// The game's objects besides the walkers: spikes and acid that decorate their
// tiles, dust puffs behind running walkers, countdowns over boxed-in walkers
// and the circles that bring a new walker.
#pragma once
#include <cstdint>

void GameAddSpike(double x, double y);
void GameAddAcid(double x, double y);
void GameAddDust(double x, double y);
void GameAddCountdown(double x, double y);
void GameAddCircle(double x, double y);

// One frame of each kind: animate, draw, remove what is finished.
void GameUpdateSpikes();
void GameUpdateDust();
void GameUpdateCountdowns();
void GameUpdateCircles();

// The acid surface: the texture window moves one pixel every second frame
// over 33 positions; GameDrawAcid draws every acid tile with it.
void GameAdvanceAcid();
void GameDrawAcid();
