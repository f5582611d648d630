// Movies on the real media backend in an 800 x 480 window on Mesa under Xvfb:
// the pictures appear scaled and centred in the window (read back before
// each swap), the sound reaches the runtime's mixer, an archive entry plays
// from its temporary file, and damaged files fail cleanly.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "devices/video/video_commands.h"
#include "devices/video/video_screen.h"
#include "graphics2d/renderer.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_fake.h"
#include "platform/media/media.h"
#include "runtime/engine_state.h"
#include "runtime/files/pack_archive.h"
#include "tests/devices/media_files.h"
#include "tests/runtime/files/archive_builder.h"
#include "tests/support/display_required.h"

namespace {

constexpr int32_t W = 800, H = 480;

// What the window showed at the first picture, and what was heard.
struct Seen {
  int pictures = 0;
  uint32_t top = 0, bottom = 0, left = 0, right = 0;
  bool sound = false;
};
Seen* seen = nullptr;
const VideoScreen* renderer = nullptr;

// The back buffer's pixel at (x, y) from the top, as 0x00BBGGRR.
uint32_t Pixel(int32_t x, int32_t y) {
  uint32_t c = 0;
  glReadBuffer(GL_BACK);
  glReadPixels(x, H - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &c);
  return c & 0xFFFFFF;
}

const VideoScreen kWatchingScreen = {
    .clientSize = [](int32_t* w, int32_t* h) { renderer->clientSize(w, h); },
    .draw =
        [](const PlatMediaPicture& picture, const VideoRect& dest) {
          renderer->draw(picture, dest);
          if (seen->pictures++ == 0) {
            seen->top = Pixel(400, 60);
            seen->bottom = Pixel(400, 420);
            seen->left = Pixel(40, 240);
            seen->right = Pixel(W - 40, 240);
          }
          for (int16_t sample : AudioFakeMix(512)) seen->sound = seen->sound || sample != 0;
        },
    .present = [] { renderer->present(); },
    .release = [] { renderer->release(); },
};

// Near in each channel of 0x00BBGGRR.
bool Near(uint32_t colour, uint32_t expected) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((colour >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > 24) return false;
  }
  return true;
}

class VideoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    PlatMediaSetBackend(nullptr);
    // The movie's sound goes to the recording output, mixed when a picture shows.
    AudioFakeInstall(&audio_);
    ASSERT_TRUE(AudioOpen());
    r_ = std::make_unique<OpenGLSorvanti>();
    Engine().renderer = r_.get();
    ASSERT_TRUE(r_->CreateGlWindow(1, W, H, 0, 0, 0));
    r_->Init2DState();
    renderer = &VideoScreenGet();
    seen = &seen_;
    VideoScreenSet(&kWatchingScreen);
  }
  void TearDown() override {
    VideoScreenSet(nullptr);
    seen = nullptr;
    Engine().renderer = nullptr;
    r_.reset();
    AudioFakeRemove();
  }

  // A second of red over blue (the lower half) with a tone, 320 x 240.
  static std::string MakeClip(const std::string& name, const std::string& codecs) {
    return MakeMedia(name,
                     "-f lavfi -i color=c=red:s=320x240:r=25:d=1 -f lavfi -i sine=f=440:sample_rate=44100:d=1 "
                     "-vf drawbox=x=0:y=120:w=320:h=120:color=blue:t=fill -shortest " +
                         codecs);
  }

  std::unique_ptr<OpenGLSorvanti> r_;
  AudioFake audio_;
  Seen seen_;
};

TEST_F(VideoWindow, PicturesAppearScaledAndCentredWithTheirSound) {
  struct Case {
    const char* name;
    const char* codecs;
  } cases[] = {
      {"clip.avi", "-c:v mpeg4 -q:v 2 -c:a pcm_s16le"},
      {"clip.mp4", "-c:v libx264 -pix_fmt yuv420p -c:a aac"},
      {"clip.mkv", "-c:v libvpx -b:v 1M -c:a libvorbis"},
  };
  for (const Case& c : cases) {
    seen_ = Seen{};
    const std::string clip = MakeClip(c.name, c.codecs);
    ASSERT_FALSE(clip.empty()) << "ffmpeg could not make " << c.name;
    EXPECT_EQ(VideoPlayOnce(DynString(clip.c_str())), 0) << c.name;
    // 25 pictures a second; a loaded machine may skip a few, never most.
    EXPECT_GE(seen_.pictures, 15) << c.name;
    EXPECT_LE(seen_.pictures, 26) << c.name;
    // 320 x 240 in 800 x 480: 640 x 480 at (80, 0), top row first.
    EXPECT_TRUE(Near(seen_.top, 0x0000FF)) << c.name << std::hex << " top " << seen_.top;
    EXPECT_TRUE(Near(seen_.bottom, 0xFF0000)) << c.name << std::hex << " bottom " << seen_.bottom;
    EXPECT_EQ(seen_.left, 0u) << c.name << std::hex << " left " << seen_.left;
    EXPECT_EQ(seen_.right, 0u) << c.name << std::hex << " right " << seen_.right;
    EXPECT_TRUE(seen_.sound) << c.name;
  }
}

TEST_F(VideoWindow, AnArchiveEntryPlaysFromItsTemporaryFile) {
  const std::string clip = MakeClip("entry.avi", "-c:v mpeg4 -c:a pcm_s16le");
  ASSERT_FALSE(clip.empty());
  const std::string archive = TestTempDir() + "/program";
  WriteFileBytes(archive, BuildArchive("program", {{"intro.avi", ReadFileBytes(clip)}}));
  PackResetRecords(DynString(archive.c_str()), DynString(archive.c_str()));
  EXPECT_EQ(VideoPlayOnce(DynString("intro.avi")), 0);
  EXPECT_GE(seen_.pictures, 15);
  EXPECT_TRUE(Near(seen_.top, 0x0000FF));
  PackReleaseRecords();
}

TEST_F(VideoWindow, DamagedFilesFailCleanly) {
  const std::string clip = MakeClip("whole.mp4", "-c:v libx264 -pix_fmt yuv420p -c:a aac");
  const std::string sound = MakeOggTone("sound.ogg", 0.3);
  ASSERT_FALSE(clip.empty());
  ASSERT_FALSE(sound.empty());
  const std::string bytes = ReadFileBytes(clip);
  std::string wrongHeader = bytes;
  for (size_t i = 0; i < 64 && i < wrongHeader.size(); ++i) wrongHeader[i] = static_cast<char>(0xA5 ^ i);
  const std::string header = TestTempDir() + "/wrong-header.mp4";
  WriteFileBytes(header, wrongHeader);
  std::string flipped = bytes;
  for (size_t i = bytes.size() / 3; i < bytes.size(); i += 97) flipped[i] = static_cast<char>(~flipped[i]);
  const std::string damaged = TestTempDir() + "/damaged.mp4";
  WriteFileBytes(damaged, flipped);
  const std::string empty = TestTempDir() + "/empty.avi";
  WriteFileBytes(empty, "");
  const std::string text = TestTempDir() + "/text.avi";
  WriteFileBytes(text, "not a movie at all\n");

  struct Case {
    std::string file;
    bool mayPlay;  // what is left may still be shown
  } cases[] = {
      {CutShort(clip, "cut.mp4", bytes.size() / 3), true},
      {CutShort(clip, "cut-early.mp4", 40), false},
      {header, false},
      {damaged, true},
      {empty, false},
      {text, false},
      {sound, false},  // sound only: no picture to show
      {TestTempDir(), false},  // a folder
  };
  for (const Case& c : cases) {
    const int32_t result = VideoPlayOnce(DynString(c.file.c_str()));
    if (c.mayPlay) {
      EXPECT_TRUE(result == 0 || result == 3) << c.file << " gave " << result;
    } else {
      EXPECT_EQ(result, 3) << c.file;
    }
  }
}

}  // namespace
