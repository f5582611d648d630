// The game back as a fresh process has it, with every layer beneath: the
// global state zero and empty, the engine's commands in use. A test program runs
// many tests in one process and calls this before each; the game never does.
// Every process-wide table of game/ has its part here, defined beside it.
#pragma once

void GameStateReset();

void GameCommandsStateReset();  // game_commands.cpp: the engine's commands
