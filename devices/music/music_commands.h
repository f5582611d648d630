// The music commands a program calls. One music plays at a time, in the
// background while the program goes on; looping music is started again by a
// timer whenever its length (at least 500 ms) has passed since its last
// start, which the frame step and the idle step check once per pass. A music
// file that cannot be found is error 3; one that cannot be played is no
// error: it counts as open and stays silent.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Stops the current music and plays the file from its start; loop != 0
// repeats it. The program resumes if it was paused.
void MusicPlay(const DynString& file, int32_t loop);
// Stops and closes the music.
void MusicStop();
// Plays the music again from its start.
void MusicRestart();
// 0.0 to 1.0; sent only when it differs from the volume last set.
void MusicSetVolume(double volume);
// Looping music (paused or not) counts as playing; music played once plays
// until its position reaches its end.
bool MusicIsPlaying();
// Pauses (pause != 0) or resumes (0); looping music's next restart moves on
// by as long as the pause lasted.
void MusicPause(int32_t pause);

// The current music's length in milliseconds (0 without music, and while
// the mixer cannot tell it), for the restart timer.
uint32_t MusicLengthMs();
// The restart timer's restart: MusicRestart, except that music whose length
// the mixer could not tell is left playing until the mixer says it ended (the
// timer looks again after its shortest interval).
void MusicLoopRestart();
