// The game executable's entry: the static state of the units that keep one
// set before the main program and freed after it, the services registered,
// then the runtime's way in.
#include <cstdlib>

#include "game/game_state.h"
#include "graphics2d/drawing_unit.h"
#include "program/program_services.h"
#include "runtime/process_entry.h"

int main(int argc, char** argv) {
  Gfx2DUnitInit();
  std::atexit(Gfx2DUnitDestroy);
  GameArraysInit();
  std::atexit(GameArraysDestroy);
  ProgramRegisterServices();
  return ProcessRun(argc, argv);
}
