// The platform layer back as a fresh process has it: the real backends in
// place, no window, message, open file or attached controller left, the clock
// and the debugger real, the starting folder current. A test program runs
// many tests in one process and calls this before each; the game never does.
// Every process-wide table of platform/ has its part here, defined beside it.
//
// It runs first of all the resets, and never calls into the backend it
// replaces: a fake may belong to a test that has ended. The layers above
// then drop what they held without asking the platform to release it.
#pragma once

void PlatStateReset();

void PlatWindowStateReset();    // window_linux.cpp: windows destroyed, messages and contacts dropped
void PlatInputStateReset();     // input.cpp, input_linux.cpp: the SDL backend, no device made
void PlatDisplayStateReset();   // display_linux.cpp: the SDL backend
void PlatAudioStateReset();     // audio.cpp: the output closed, the SDL device chosen
void PlatSystemStateReset();    // system.cpp: the real clock and debugger, no arguments kept
void PlatFilesStateReset();     // files.cpp: every handle closed
void PlatJoystickStateReset();  // virtual_joystick_linux.cpp: every virtual controller unplugged
