// What the frame step and shutdown need of the music: its length, a restart
// from its start, and the stop that closes it. The music playback (devices/)
// implements this table and registers it before start-up through the
// program's ProgramRegisterServices (program/) with MusicServiceSet.
// Until then a stand-in answers: no music.
#pragma once
#include <cstdint>

struct MusicService {
  // MusicStop: stops and closes the music and forgets it, its cached volume
  // and its restart time.
  void (*stop)();
  // The length of the current music in milliseconds (0 without music).
  uint32_t (*lengthMs)();
  // Plays the current music again from its start, when its time has come
  // (music of unknown length only once it has ended).
  void (*restart)();
};

void MusicServiceSet(const MusicService* service);
const MusicService& MusicServiceGet();
