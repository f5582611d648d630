// Input, sound and video back as a fresh process has it, with the 2D
// graphics, runtime, values and platform beneath: the system not asked about
// pointer input yet and line input drawing through the renderer. A test
// program runs many tests in one process and calls this before each; the
// game never does. Every process-wide table of devices/ has its part here,
// defined beside it.
#pragma once

void DevicesStateReset();

void MouseStateReset();      // input_mouse.cpp: the touch capability not asked yet
void LineInputStateReset();  // line_input_screen.cpp: the renderer's drawing
void MusicStateReset();      // music_commands.cpp: no music open, no name kept
void VideoScreenStateReset();  // video_screen.cpp: movies drawn through the renderer
