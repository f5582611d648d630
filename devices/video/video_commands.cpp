// A movie in the main window: the file resolved (an archive entry becomes a
// temporary file), opened as a media object, its pictures drawn scaled and
// centred as they come due, until a typed character, a mouse button or its end.
#include "devices/input/input_devices.h"
#include "devices/video/video_commands.h"
#include "devices/video/video_screen.h"
#include "platform/media/media.h"
#include "runtime/engine_end.h"
#include "runtime/engine_state.h"
#include "runtime/frame_step.h"
#include "runtime/files/pack_archive.h"
#include "runtime/timers.h"
#include "runtime/window_pump.h"
#include "values/error_codes.h"

namespace {

// The wait of a pass that had no new picture to show.
constexpr uint32_t kIdleSleepMs = 2;

// Scaled by the smaller of the two ratios, so the whole picture fits, and
// centred (the halves truncated toward zero).
VideoRect Destination(int32_t sourceWidth, int32_t sourceHeight, int32_t clientWidth, int32_t clientHeight) {
  const double sx = static_cast<double>(clientWidth) / sourceWidth;
  const double sy = static_cast<double>(clientHeight) / sourceHeight;
  const double s = sx < sy ? sx : sy;
  VideoRect dest;
  dest.w = static_cast<int32_t>(sourceWidth * s);
  dest.h = static_cast<int32_t>(sourceHeight * s);
  dest.x = (clientWidth - dest.w) / 2;
  dest.y = (clientHeight - dest.h) / 2;
  return dest;
}

bool CharacterQueued(const InputDevices* input) { return input != nullptr && input->typedChars.count > 0; }

void PumpMessages() {
  EngineState& e = Engine();
  Win32MsgHookLookup();
  if (WindowPumpMessages(e.renderer, e.win32MsgHook, false) == 0) EngineEnd();
}

// A key or a button from before the movie does not stop it: the characters
// queued, and those still waiting among the window's messages, go, and the
// buttons must be up first.
void WaitForQuietInput() {
  InputDevices* input = Engine().input;
  if (input == nullptr) return;
  for (;;) {
    while (input->KeyQueueDiscard()) {
    }
    PumpMessages();
    if (!CharacterQueued(input) && !input->MouseAnyButton()) return;
    TimerSleep(kIdleSleepMs);
  }
}

bool StopRequested() {
  InputDevices* input = Engine().input;
  return input != nullptr && (input->KeyQueueDiscard() || input->MouseAnyButton());
}

}  // namespace

int32_t VideoPlay(const DynString& file, int32_t loop) {
  EngineState& e = Engine();
  PackCreateRecords();
  char name[kPackNameSize];
  if (!PackExtract(*e.packFileRecord, file.c_str(), name, 0)) return kErrorNoSuchFile;
  const PlatMediaBackend& media = PlatMedia();
  const PlatMediaHandle movie = media.movieOpen(name);
  if (movie == 0) return kErrorNoSuchFile;
  int32_t sourceWidth = 0, sourceHeight = 0;
  media.sourceSize(movie, &sourceWidth, &sourceHeight);
  if (sourceWidth <= 0 || sourceHeight <= 0) {
    media.close(movie);
    return kErrorNoSuchFile;
  }
  const int64_t end = media.startMs(movie) + media.lengthMs(movie);
  const VideoScreen& screen = VideoScreenGet();
  int32_t clientWidth = 0, clientHeight = 0;
  screen.clientSize(&clientWidth, &clientHeight);
  const VideoRect dest = Destination(sourceWidth, sourceHeight, clientWidth, clientHeight);

  WaitForQuietInput();
  if (media.play(movie) == 0 && end > 0) {
    uint32_t shown = 0;
    for (;;) {
      int64_t position = media.positionMs(movie);
      PlatMediaPicture picture;
      if (media.picture(movie, &picture) && picture.serial != shown) {
        shown = picture.serial;
        screen.draw(picture, dest);
        screen.present();
      } else {
        TimerSleep(kIdleSleepMs);
      }
      if (StopRequested()) break;
      MusicRestartIfDue();
      PumpMessages();
      if (loop != 0 && position >= end) {
        media.seekStart(movie);
        media.play(movie);
        position = -1;
      }
      if (position >= end) break;
    }
  }
  media.stop(movie);
  media.close(movie);
  screen.release();
  return 0;
}

int32_t VideoPlayLoop(const DynString& file) { return VideoPlay(file, 1); }

int32_t VideoPlayOnce(const DynString& file) { return VideoPlay(file, 0); }
