// The frame step: every frame of the program ends in FrameShow, which
// presents the frame (activation request, frame times, pause, mouse
// snapshots, exit keys, shadow pass, looping music, messages, the swap at the
// frame-rate limit) and then puts the drawing state back to its defaults.
#pragma once

void FrameShow();
void FramePresent();
void FrameResetState();
void FrameCounterReset();

// The idle step while paused or waiting for a key: pumps messages without
// using the processor, and holds the pause loop.
void WindowMessageStep();

// Calls the program's "VTL_WIN32_MSG" function, if it has one (looked up once).
void CallbackCallWin32Msg();

// Restarts looping music when its time has come.
void MusicRestartIfDue();
// Looks "VTL_WIN32_MSG" up once per process for the message pump.
void Win32MsgHookLookup();
