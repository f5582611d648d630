// The real media backend: each handle is one MediaObject, music on SDL2_mixer
// or a movie on FFmpeg, and every request goes to that object.
#include "platform/media/media.h"
#include "platform/media/media_object_internal.h"

namespace {

// A handle is the MediaObject pointer itself, so a failed open's null becomes handle 0.
MediaObject* Object(PlatMediaHandle media) { return reinterpret_cast<MediaObject*>(media); }
PlatMediaHandle Handle(MediaObject* object) { return reinterpret_cast<PlatMediaHandle>(object); }

PlatMediaHandle MusicOpen(const char* path) { return Handle(MusicMixerOpen(path)); }
PlatMediaHandle MusicOpenBytes(const uint8_t* bytes, size_t size) { return Handle(MusicMixerOpenBytes(bytes, size)); }
PlatMediaHandle MovieOpen(const char* path) { return Handle(MovieFfmpegOpen(path)); }
// Deleting null does nothing, so closing 0 is harmless.
void Close(PlatMediaHandle media) { delete Object(media); }

// Play on 0 reports non-zero, meaning it cannot play. The other requests do nothing on 0 or read
// 0.
int32_t Play(PlatMediaHandle media) { return media ? Object(media)->Play() : 1; }
void Stop(PlatMediaHandle media) {
  if (media) Object(media)->Stop();
}
void Pause(PlatMediaHandle media) {
  if (media) Object(media)->Pause();
}
void Resume(PlatMediaHandle media) {
  if (media) Object(media)->Resume();
}
void SeekStart(PlatMediaHandle media) {
  if (media) Object(media)->SeekStart();
}
// The real backend always puts the start at 0 ms.
int64_t StartMs(PlatMediaHandle) { return 0; }
int64_t LengthMs(PlatMediaHandle media) { return media ? Object(media)->LengthMs() : 0; }
int64_t PositionMs(PlatMediaHandle media) { return media ? Object(media)->PositionMs() : 0; }
void SetVolume(PlatMediaHandle media, int32_t volume) {
  // Clamped before the object sees it: 1200 becomes 1000 and -3 becomes 0.
  if (media) Object(media)->SetVolume(volume < 0 ? 0 : (volume > 1000 ? 1000 : volume));
}
void SourceSize(PlatMediaHandle media, int32_t* width, int32_t* height) {
  *width = *height = 0;
  if (media) Object(media)->SourceSize(width, height);
}
bool Picture(PlatMediaHandle media, PlatMediaPicture* picture) { return media && Object(media)->Picture(picture); }

const PlatMediaBackend kReal = {
    .musicOpen = MusicOpen,
    .musicOpenBytes = MusicOpenBytes,
    .movieOpen = MovieOpen,
    .close = Close,
    .play = Play,
    .stop = Stop,
    .pause = Pause,
    .resume = Resume,
    .seekStart = SeekStart,
    .startMs = StartMs,
    .lengthMs = LengthMs,
    .positionMs = PositionMs,
    .setVolume = SetVolume,
    .sourceSize = SourceSize,
    .picture = Picture,
};

}  // namespace

// PlatMedia falls back to this table whenever no fake is switched in.
const PlatMediaBackend& PlatMediaReal() { return kReal; }
