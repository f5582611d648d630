// One open media object of the real backend: music on SDL2_mixer or a movie
// on FFmpeg, behind the requests of platform/media/media.h. Only the media
// backend's own files use this header.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/media/media.h"

class MediaObject {
 public:
  virtual ~MediaObject() = default;
  virtual int32_t Play() = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void SeekStart() = 0;
  virtual int64_t LengthMs() = 0;
  virtual int64_t PositionMs() = 0;
  virtual void SetVolume(int32_t volume) {}
  virtual void SourceSize(int32_t* width, int32_t* height) { *width = *height = 0; }
  virtual bool Picture(PlatMediaPicture* picture) { return false; }
};

// Null when the file or bytes cannot be played.
MediaObject* MusicMixerOpen(const char* path);
MediaObject* MusicMixerOpenBytes(const uint8_t* bytes, size_t size);
MediaObject* MovieFfmpegOpen(const char* path);
