/*
 * Serves the test backend. Each handle is a heap FakeObject copied from the first script clip with
 * the requested name, and each request appends a line to the installed MediaFake's calls. A
 * MediaClock on the platform clock gives playing state and positions, capped at the clip's length.
 * Opening and recording write into the installed fake, so MediaFakeInstall must come first and
 * objects should be closed before MediaFakeRemove.
 */
#include "platform/media/media_fake.h"

#include <cstring>
#include <new>

#include "platform/media/media_clock_internal.h"

namespace {

MediaFake* fake = nullptr;

struct FakeObject {
  MediaFakeClip clip;
  bool movie = false;
  enum class State { kStopped, kPlaying, kPaused } state = State::kStopped;
  MediaClock clock;
  std::vector<uint8_t> rgba;
};

FakeObject* Object(PlatMediaHandle media) { return reinterpret_cast<FakeObject*>(media); }

void Record(const FakeObject* object, const std::string& request, const std::string& value = "") {
  fake->calls.push_back(request + " " + object->clip.name + (value.empty() ? "" : " " + value));
}

// The first clip with an equal name decides. If its opens is false, the loop breaks to the failure
// record, and no matching clip records the same failure. A failed allocation returns 0 with no
// record and no count.
PlatMediaHandle OpenClip(const std::string& name, bool movie) {
  for (const MediaFakeClip& clip : fake->clips) {
    if (clip.name != name) continue;
    if (!clip.opens) break;
    auto* object = new (std::nothrow) FakeObject;
    if (object == nullptr) return 0;
    object->clip = clip;
    object->movie = movie;
    ++fake->openObjects;
    Record(object, "open");
    return reinterpret_cast<PlatMediaHandle>(object);
  }
  fake->calls.push_back("open failed " + name);
  return 0;
}

// Only '/' separates parts: "music/a.ogg" gives "a.ogg", and a path without a slash stays whole.
std::string LastPart(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

PlatMediaHandle MusicOpen(const char* path) { return OpenClip(LastPart(path), false); }
PlatMediaHandle MusicOpenBytes(const uint8_t* bytes, size_t size) {
  // The bytes themselves are the name to match, so a test opens music from bytes by passing a clip
  // name's characters.
  return OpenClip(std::string(reinterpret_cast<const char*>(bytes), size), false);
}
PlatMediaHandle MovieOpen(const char* path) { return OpenClip(LastPart(path), true); }

// Closing 0 records nothing. openObjects lets a test check that every opened object was closed.
void Close(PlatMediaHandle media) {
  if (!media) return;
  Record(Object(media), "close");
  --fake->openObjects;
  delete Object(media);
}

int32_t Play(PlatMediaHandle media) {
  FakeObject* o = Object(media);
  Record(o, "play");
  // A scripted failure is recorded but leaves the state and clock untouched.
  if (o->clip.playResult != 0) return o->clip.playResult;
  // A paused clock runs on from its held time, while a stopped one, reset to 0, starts from the
  // beginning.
  if (o->state != FakeObject::State::kPlaying) o->clock.Run();
  o->state = FakeObject::State::kPlaying;
  return 0;
}
void Stop(PlatMediaHandle media) {
  FakeObject* o = Object(media);
  Record(o, "stop");
  // Stop and seek act the same here and differ only in the recorded word.
  o->clock.Reset();
  o->state = FakeObject::State::kStopped;
}
void Pause(PlatMediaHandle media) {
  FakeObject* o = Object(media);
  Record(o, "pause");
  // Pause and resume are recorded even when the state does not let them act.
  if (o->state != FakeObject::State::kPlaying) return;
  o->clock.Hold();
  o->state = FakeObject::State::kPaused;
}
void Resume(PlatMediaHandle media) {
  FakeObject* o = Object(media);
  Record(o, "resume");
  if (o->state != FakeObject::State::kPaused) return;
  o->clock.Run();
  o->state = FakeObject::State::kPlaying;
}
void SeekStart(PlatMediaHandle media) {
  FakeObject* o = Object(media);
  Record(o, "seek");
  o->clock.Reset();
  o->state = FakeObject::State::kStopped;
}
int64_t StartMs(PlatMediaHandle) { return 0; }
int64_t LengthMs(PlatMediaHandle media) { return Object(media)->clip.lengthMs; }
int64_t PositionMs(PlatMediaHandle media) {
  const FakeObject* o = Object(media);
  const int64_t ms = o->clock.Ms();
  // With lengthMs 1000 and 1500 ms on the clock, this reads 1000.
  return ms < o->clip.lengthMs ? ms : o->clip.lengthMs;
}
// The volume is only recorded, unclamped, so -5 shows as "volume name -5".
void SetVolume(PlatMediaHandle media, int32_t volume) { Record(Object(media), "volume", std::to_string(volume)); }
void SourceSize(PlatMediaHandle media, int32_t* width, int32_t* height) {
  const FakeObject* o = Object(media);
  *width = o->movie ? o->clip.width : 0;
  *height = o->movie ? o->clip.height : 0;
}
bool Picture(PlatMediaHandle media, PlatMediaPicture* picture) {
  FakeObject* o = Object(media);
  // Music and clips with no picture size give no picture.
  if (!o->movie || o->clip.width <= 0 || o->clip.height <= 0) return false;
  // Each call refills a fresh all-white picture of the clip's size.
  o->rgba.assign(static_cast<size_t>(o->clip.width) * static_cast<size_t>(o->clip.height) * 4, 0xFF);
  picture->rgba = o->rgba.data();
  picture->width = o->clip.width;
  picture->height = o->clip.height;
  // A new serial comes every pictureMs. At 0 ms it is 1, so a picture exists before playing; at 85
  // ms with pictureMs 40 it is 3.
  picture->serial = static_cast<uint32_t>(PositionMs(media) / fake->pictureMs) + 1;
  return true;
}

const PlatMediaBackend kFake = {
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

// The fake stays the caller's; only the pointer is kept.
void MediaFakeInstall(MediaFake* replacement) {
  fake = replacement;
  PlatMediaSetBackend(&kFake);
}

void MediaFakeRemove() {
  PlatMediaSetBackend(nullptr);
  fake = nullptr;
}
