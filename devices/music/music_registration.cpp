/*
 * Installs a static table whose restart entry is MusicLoopRestart, so music of unknown length
 * keeps playing.
 */
#include "devices/music/music_registration.h"

#include "devices/music/music_commands.h"
#include "runtime/services/music_service.h"

void MusicRegister() {
  static const MusicService table = {
      .stop = &MusicStop,
      .lengthMs = &MusicLengthMs,
      .restart = &MusicLoopRestart,
  };
  MusicServiceSet(&table);
}
