// The paused state and the Escape setting. Losing the window's activation
// pauses the program and regaining it resumes it (the window procedure);
// while automatic pausing is off every pause request counts as a request to run.
#pragma once
#include <cstdint>

// Requests the paused state; a change calls "VTL_ON_PAUSE" or "VTL_ON_RESUME".
void PauseSet(bool pause);
// Switches automatic pausing; switching it off resumes a paused program.
void PauseSetAuto(bool on);
// The Escape setting: non-zero lets Escape (and key 129) end the program.
void EscapeEndsSet(int32_t value);
int32_t EscapeEndsGet();
