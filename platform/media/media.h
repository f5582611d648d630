// Music and movies as media objects that answer the requests the runtime
// makes of a media window: open, play, stop, pause and resume, seek to the
// start, start, length and position in milliseconds, volume 0 to 1000, and a
// movie's picture size. Music plays through SDL2_mixer on the one audio
// device the sound output opens (platform/audio/audio.h); movies decode with FFmpeg,
// their sound mixed into the sound output as a stream and their pictures
// handed out as RGBA for the caller to draw. Tests switch in a scripted fake
// whose positions follow the platform clock (platform/media/media_fake.h).
#pragma once
#include <cstddef>
#include <cstdint>

// 0 is no object.
using PlatMediaHandle = uintptr_t;

// A movie picture: RGBA rows, top row first, width * 4 bytes apart. serial
// counts the pictures handed out since the movie was opened, so a caller
// draws only when it changes. The bytes stay valid until the next request to
// the same object.
struct PlatMediaPicture {
  const uint8_t* rgba = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t serial = 0;
};

struct PlatMediaBackend {
  // Music from a file, or from bytes that stay the caller's and unchanged
  // while the object is open (WAV, OGG, MP3, FLAC and what else SDL2_mixer
  // reads); 0 when it cannot be read or no audio device is open.
  PlatMediaHandle (*musicOpen)(const char* path);
  PlatMediaHandle (*musicOpenBytes)(const uint8_t* bytes, size_t size);
  // A movie file; 0 when it cannot be opened or holds neither pictures nor
  // sound. Its sound plays only while the sound output is open.
  PlatMediaHandle (*movieOpen)(const char* path);
  void (*close)(PlatMediaHandle media);

  // 0 when the object plays (a playing one goes on, a paused one resumes, a
  // stopped one starts from its start); non-zero when it cannot play.
  int32_t (*play)(PlatMediaHandle media);
  // Halts and rewinds: the position reads as the start again.
  void (*stop)(PlatMediaHandle media);
  // Pause keeps the position; resume goes on from it. Both only act on a
  // playing, respectively paused, object.
  void (*pause)(PlatMediaHandle media);
  void (*resume)(PlatMediaHandle media);
  // Rewinds to the start and leaves the object stopped there.
  void (*seekStart)(PlatMediaHandle media);

  // Milliseconds. The position runs from the start to start + length and
  // stays at the end once playing has reached it. Music whose length the
  // mixer cannot tell has length -1 and a position that runs on until the
  // mixer says it ended; the time it played is then its length.
  int64_t (*startMs)(PlatMediaHandle media);
  int64_t (*lengthMs)(PlatMediaHandle media);
  int64_t (*positionMs)(PlatMediaHandle media);
  // 0 silent to 1000 full; values outside are taken as the nearer limit.
  // Music only: a movie's sound plays at full volume.
  void (*setVolume)(PlatMediaHandle media, int32_t volume);

  // A movie's picture size; 0 x 0 for music and for a movie without pictures.
  void (*sourceSize)(PlatMediaHandle media, int32_t* width, int32_t* height);
  // The latest picture due at the movie's position, decoding up to it
  // (pictures whose time has passed are skipped); false while none is.
  bool (*picture)(PlatMediaHandle media, PlatMediaPicture* picture);
};

// The backend in use: the real one unless a fake is switched in.
const PlatMediaBackend& PlatMedia();
// Null brings the real one back.
void PlatMediaSetBackend(const PlatMediaBackend* backend);

// The real backend itself (SDL2_mixer and FFmpeg).
const PlatMediaBackend& PlatMediaReal();
// The call with which the real backend asks the mixer for a music's length
// in seconds (Mix_MusicDuration, given the Mix_Music; below 0 when it cannot
// tell): tests switch in one that cannot tell. Null brings the mixer's back.
void PlatMusicSetLengthCall(double (*call)(void* music));
