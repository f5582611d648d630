// The music: one media object at a time (platform/media/media.h), the restart time
// of looping music in the engine state, the volume last sent and the clock
// time of a pause.
#include <cmath>

#include "devices/input/input_devices.h"
#include "devices/music/music_commands.h"
#include "devices/state_reset.h"
#include "platform/media/media.h"
#include "runtime/data/byte_allocation.h"
#include "runtime/engine_state.h"
#include "runtime/errors.h"
#include "runtime/files/memory_file.h"
#include "runtime/files/pack_archive.h"
#include "runtime/pause.h"
#include "runtime/timers.h"
#include "values/error_codes.h"

namespace {

// Looping music restarts no more often than this.
constexpr uint32_t kShortestIntervalMs = 500;

struct MusicState {
  bool open = false;         // a music is open, playable or not
  PlatMediaHandle media = 0;  // 0 when the file could not be played
  uint8_t* bytes = nullptr;  // our copy of a memory file's bytes, played from
  double musicVolumeCache = -1.0;  // the volume last sent; -1.0 = none for this music
  double musicPauseStart = 0.0;   // the clock time at which looping music was paused
};

MusicState& Music() {
  static MusicState state;
  return state;
}

// The music's name as it was last resolved; released at process exit.
DynString& MusicPath() {
  static DynString path;
  return path;
}

}  // namespace

// The media object is forgotten, not closed: the backend that made it may
// be a fake that is gone.
void MusicStateReset() {
  BytesRelease(Music().bytes);
  Music() = MusicState{};
  MusicPath() = DynString();
}

namespace {

void CloseMusic() {
  MusicState& m = Music();
  if (m.media != 0) {
    PlatMedia().stop(m.media);
    PlatMedia().close(m.media);
  }
  BytesRelease(m.bytes);
  m.bytes = nullptr;
  m.media = 0;
  m.open = false;
}

// A memory file is played from a copy of its own: its owner may free it
// while the music plays. An archive entry's unpacked copy is taken over.
PlatMediaHandle OpenMemory(const DynString& name) {
  const uint8_t* base = nullptr;
  int64_t size = 0;
  if (!MemoryFileLookup(name.c_str(), base, size) || size <= 0) return 0;
  MusicState& m = Music();
  m.bytes = PackTakeMemoryCopy(name.c_str());
  if (m.bytes != nullptr) {
    MemoryFileUnregister(m.bytes);
  } else {
    m.bytes = BytesAllocate(static_cast<uint64_t>(size));
    for (int64_t i = 0; i < size; ++i) m.bytes[i] = base[i];
  }
  return PlatMedia().musicOpenBytes(m.bytes, static_cast<size_t>(size));
}

void PointerShow(bool shown) {
  if (InputDevices* input = Engine().input) input->PointerShow(shown);
}

}  // namespace

uint32_t MusicLengthMs() {
  const MusicState& m = Music();
  const int64_t length = m.media != 0 ? PlatMedia().lengthMs(m.media) : 0;
  if (length <= 0) return 0;
  return length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length);
}

void MusicPlay(const DynString& file, int32_t loop) {
  ErrorReport(0);
  MusicState& m = Music();
  EngineState& e = Engine();
  m.musicVolumeCache = -1.0;
  e.musicRestartMs = 0;
  CloseMusic();

  DynString& path = MusicPath();
  path = file;
  if (!PackResolveName(path)) {
    ErrorReport(kErrorNoSuchFile);
    return;
  }
  InputDevices* input = e.input;
  const bool shown = input == nullptr || input->pointerShown != 0;
  PointerShow(false);
  const PlatMediaBackend& media = PlatMedia();
  m.media = IsMemoryFileName(path.c_str()) ? OpenMemory(path) : media.musicOpen(path.c_str());
  m.open = true;
  const uint32_t length = MusicLengthMs();
  const uint32_t interval = length < kShortestIntervalMs ? kShortestIntervalMs : length;
  e.musicRestartMs = loop != 0 ? TimerReadMs() + interval : 0;
  if (m.media != 0) {
    media.seekStart(m.media);
    media.play(m.media);
  }
  // The music has no window here, so the main window keeps the focus.
  PointerShow(shown);
  MusicSetVolume(1.0);
  PauseSet(false);
  // A hidden pointer is shown and hidden again, so the mouse is captured
  // anew and the cursor sits on the mouse position.
  if (input != nullptr && input->pointerShown == 0) {
    PointerShow(true);
    PointerShow(false);
  }
}

void MusicStop() {
  Music().musicVolumeCache = -1.0;
  Engine().musicRestartMs = 0;
  CloseMusic();
}

void MusicRestart() {
  const MusicState& m = Music();
  if (m.media == 0) return;
  PlatMedia().seekStart(m.media);
  PlatMedia().play(m.media);
}

void MusicLoopRestart() {
  const MusicState& m = Music();
  // A length the mixer cannot tell is there once the music has ended.
  if (m.media != 0 && PlatMedia().lengthMs(m.media) < 0) return;
  MusicRestart();
}

void MusicSetVolume(double volume) {
  MusicState& m = Music();
  if (volume == m.musicVolumeCache) return;
  m.musicVolumeCache = volume;
  if (m.media == 0) return;
  // Out of range (or not a number) is the nearer limit, never an
  // undefined conversion.
  const double thousandths = std::trunc(volume * 1000.0);
  const int32_t level = thousandths >= 0.0 ? (thousandths <= 1000.0 ? static_cast<int32_t>(thousandths) : 1000) : 0;
  PlatMedia().setVolume(m.media, level);
}

bool MusicIsPlaying() {
  const MusicState& m = Music();
  if (!m.open) return false;
  // Looping music counts as playing, paused or not.
  if (Engine().musicRestartMs != 0) return true;
  if (m.media == 0) return false;
  const PlatMediaBackend& media = PlatMedia();
  const int64_t length = media.lengthMs(m.media);
  // A length not known yet: the music plays until the mixer says it ended.
  if (length < 0) return true;
  return media.startMs(m.media) + length > media.positionMs(m.media);
}

void MusicPause(int32_t pause) {
  MusicState& m = Music();
  if (!m.open) return;
  EngineState& e = Engine();
  if (pause != 0) {
    if (e.musicRestartMs > 0) {
      m.musicPauseStart = TimerReadMs();
      e.musicRestartMs = -e.musicRestartMs;
    }
    if (m.media != 0) PlatMedia().pause(m.media);
    return;
  }
  if (e.musicRestartMs < 0) e.musicRestartMs = -e.musicRestartMs + (TimerReadMs() - m.musicPauseStart);
  if (m.media != 0) PlatMedia().resume(m.media);
}
