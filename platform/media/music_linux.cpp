// Music on SDL2_mixer: one file or byte range decoded by the mixer's music
// channel on the shared audio device. The mixer has one music channel, so
// the object that last started playing holds it; any other reads as stopped.
//
// Playing from the start always loads the channel afresh: SDL2_mixer's WAV
// music does not seek where it says it does, so a rewind never seeks.
#include <SDL.h>
#include <SDL_mixer.h>

#include <new>

#include "platform/media/media_clock_internal.h"
#include "platform/media/media_object_internal.h"

namespace {

constexpr int kMixerFullVolume = MIX_MAX_VOLUME;  // 128

class MixerMusic final : public MediaObject {
 public:
  MixerMusic(Mix_Music* music, int64_t lengthMs) : music_(music), lengthMs_(lengthMs) {}

  ~MixerMusic() override {
    Stop();
    Mix_FreeMusic(music_);
  }

  int32_t Play() override {
    if (state_ == State::kPaused) {
      Resume();
      return 0;
    }
    // Playing, or played to its end: the position stays where it is.
    if (state_ == State::kPlaying && holder_ == this) return 0;
    // Once through; looping is the caller's restart timer.
    if (Mix_PlayMusic(music_, 1) != 0) {
      state_ = State::kStopped;
      return 1;
    }
    holder_ = this;
    Mix_VolumeMusic(volume_);
    clock_.Reset();
    clock_.Run();
    state_ = State::kPlaying;
    return 0;
  }

  void Stop() override {
    if (holder_ == this) {
      Mix_HaltMusic();
      holder_ = nullptr;
    }
    clock_.Reset();
    state_ = State::kStopped;
  }

  void Pause() override {
    if (state_ != State::kPlaying || Finished()) return;
    Mix_PauseMusic();
    clock_.Hold();
    state_ = State::kPaused;
  }

  void Resume() override {
    if (state_ != State::kPaused) return;
    if (holder_ != this) {
      state_ = State::kStopped;
      return;
    }
    Mix_ResumeMusic();
    clock_.Run();
    state_ = State::kPlaying;
  }

  void SeekStart() override { Stop(); }

  int64_t LengthMs() override {
    NoteEnd();
    return lengthMs_;
  }

  int64_t PositionMs() override {
    NoteEnd();
    if (lengthMs_ < 0) return clock_.Ms();
    if (state_ == State::kPlaying && Finished()) return lengthMs_;
    const int64_t ms = clock_.Ms();
    return ms < lengthMs_ ? ms : lengthMs_;
  }

  void SetVolume(int32_t volume) override {
    volume_ = volume * kMixerFullVolume / 1000;
    if (holder_ == this) Mix_VolumeMusic(volume_);
  }

 private:
  enum class State { kStopped, kPlaying, kPaused };

  // Played to its end, or the channel taken by another object.
  bool Finished() const { return holder_ != this || Mix_PlayingMusic() == 0; }

  // A length the mixer could not tell is the time the music played until
  // the mixer said it ended: until then the music runs on.
  void NoteEnd() {
    if (lengthMs_ < 0 && state_ == State::kPlaying && holder_ == this && Mix_PlayingMusic() == 0) {
      lengthMs_ = clock_.Ms();
    }
  }

  static MixerMusic* holder_;
  Mix_Music* music_;
  int64_t lengthMs_;
  State state_ = State::kStopped;
  MediaClock clock_;
  int volume_ = kMixerFullVolume;
};

MixerMusic* MixerMusic::holder_ = nullptr;

// Music is decoded at the device's format: without an open device there is
// nothing to play it on.
bool DeviceOpen() {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

double DurationReal(void* music) { return Mix_MusicDuration(static_cast<Mix_Music*>(music)); }

double (*durationCall)(void*) = DurationReal;

MediaObject* Wrap(Mix_Music* music) {
  if (music == nullptr) return nullptr;
  // Below 0: the mixer cannot tell (-1 until the music has ended).
  const double seconds = durationCall(music);
  const int64_t lengthMs = seconds >= 0 ? static_cast<int64_t>(seconds * 1000.0) : -1;
  auto* object = new (std::nothrow) MixerMusic(music, lengthMs);
  if (object == nullptr) Mix_FreeMusic(music);
  return object;
}

}  // namespace

MediaObject* MusicMixerOpen(const char* path) {
  if (!DeviceOpen() || path == nullptr) return nullptr;
  return Wrap(Mix_LoadMUS(path));
}

MediaObject* MusicMixerOpenBytes(const uint8_t* bytes, size_t size) {
  if (!DeviceOpen() || bytes == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX)) return nullptr;
  SDL_RWops* source = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (source == nullptr) return nullptr;
  // The music closes the source when it is freed (or at once on failure).
  return Wrap(Mix_LoadMUS_RW(source, 1));
}

void PlatMusicSetLengthCall(double (*call)(void* music)) { durationCall = call ? call : DurationReal; }
