// A media backend for tests: clips answer from a script (length, picture
// size, whether they open and play) and every request is recorded, while the
// positions follow the platform clock, so a test clock moved by hand
// (platform/system/system_fake.h) drives looping, pausing and a movie's end exactly.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/media.h"

struct MediaFakeClip {
  // Matched against the last part of an opened file's name, or against the
  // whole of the bytes music is opened from.
  std::string name;
  int64_t lengthMs = 1000;
  int32_t width = 0;  // picture size; 0 x 0 for sound only
  int32_t height = 0;
  bool opens = true;
  int32_t playResult = 0;
};

struct MediaFake {
  std::vector<MediaFakeClip> clips;
  // One line per request: "<request> <clip name>[ <value>]", for instance
  // "open song.ogg", "play song.ogg", "volume song.ogg 500", "close song.ogg".
  std::vector<std::string> calls;
  // A movie shows a new picture every pictureMs of its position.
  int64_t pictureMs = 40;
  int32_t openObjects = 0;
};

// Routes the media requests to the fake until MediaFakeRemove.
void MediaFakeInstall(MediaFake* fake);
void MediaFakeRemove();
