// A display layer for tests: it answers from a script (the listed modes, the
// work area, whether a mode change really happens) and records every call in
// order, so the mode decisions can be checked without a display.
#pragma once
#include <string>
#include <vector>

#include "platform/display/display.h"

struct DisplayFake {
  std::vector<PlatDisplayMode> modes;  // what the display lists
  PlatDisplayMode desktop;             // the desktop's mode, current outside full screen
  PlatDisplayMode current;             // what the display runs now
  PlatRect workArea;
  bool hasWorkArea = true;
  // false: a mode change reports success and leaves the display as it was.
  bool modeChangeTakesEffect = true;
  // false: every mode change reports failure.
  bool modeChangeReportsSuccess = true;
  std::vector<std::string> calls;
};

// Routes the display layer to the fake until DisplayFakeRemove.
void DisplayFakeInstall(DisplayFake* fake);
void DisplayFakeRemove();
