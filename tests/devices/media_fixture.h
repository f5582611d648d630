// Music and movies on the scripted media backend and a clock moved by hand:
// clips are named files in the test's own folder (the fake answers by name),
// every request to a media object is recorded, and the sleeps of a playing
// movie move the clock on.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/music/music_commands.h"
#include "devices/music/music_registration.h"
#include "platform/media/media_fake.h"
#include "platform/system/system_fake.h"
#include "runtime/engine_state.h"
#include "runtime/errors.h"
#include "runtime/timers.h"
#include "tests/support/test_files.h"

class MediaFakeFixture {
 protected:
  void StartMedia() {
    SystemFakeInstall(&clock);
    RestartEngineClock();
    MediaFakeInstall(&media);
    MusicRegister();
    Engine().musicRestartMs = 0;
    Engine().paused = 0;
    ErrorClear();
  }
  void StopMedia() {
    MusicStop();
    EXPECT_EQ(media.openObjects, 0) << "a media object was left open";
    MediaFakeRemove();
    SystemFakeRemove();
    RestartEngineClock();
  }

  // The engine's clock counts from its next reading, on whichever clock is
  // installed now.
  static void RestartEngineClock() {
    TimerInit();
    Engine().timerBaseTaken = false;
  }

  // A clip the fake plays, as a file of that name in the test's folder.
  DynString Clip(const std::string& name, int64_t lengthMs, int32_t width = 0, int32_t height = 0,
                 bool opens = true) {
    MediaFakeClip clip;
    clip.name = name;
    clip.lengthMs = lengthMs;
    clip.width = width;
    clip.height = height;
    clip.opens = opens;
    media.clips.push_back(clip);
    const std::string path = TestTempDir() + "/" + name;
    WriteFileBytes(path, "media");
    return DynString(path.c_str());
  }

  std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls = media.calls;
    media.calls.clear();
    return calls;
  }

  int CountCalls(const std::string& call) const {
    int n = 0;
    for (const std::string& c : media.calls) n += c == call ? 1 : 0;
    return n;
  }

  MediaFake media;
  SystemFake clock;  // the platform clock, moved by hand
};
