/*
 * Records the game's engine calls instead of drawing, for tests that drive the game frame by
 * frame. One global recorder takes calls through one of two command tables: kRecording turns each
 * drawing call into a line of text and answers key and mouse queries from the script for the
 * current frame. kQuiet copies it but makes drawing do nothing, while input, screenshots and frame
 * counting still work. Each shown frame runs onFrame, clears that frame's calls and advances the
 * frame number; UseRecorder resets the recorder and the game globals before installing a table.
 */
#include "tests/game/recording_commands.h"

#include <cstdio>

#include "game/game_commands.h"
#include "game/game_state.h"

namespace {

CommandRecorder gRecorder;

std::string Join(const char* name, std::initializer_list<double> args) {
  std::string s = name;
  for (double a : args) {
    char buf[32];
    // %.10g prints whole numbers without decimals, so a call reads as "frame 100 8 32 48".
    std::snprintf(buf, sizeof buf, " %.10g", a);
    s += buf;
  }
  return s;
}

// The script is asked afresh on each query, so within one frame every key and mouse read sees the
// same input; with no script, nothing is held.
ScriptedFrame Input() { return gRecorder.script ? gRecorder.script(gRecorder.frame) : ScriptedFrame{}; }

const GameCommands kRecording = {
    .spriteDraw =
        [](int32_t s, int32_t x, int32_t y) {
          gRecorder.calls.push_back(Join("sprite", {double(s), double(x), double(y)}));
        },
    .spriteDrawAnimFrame = [](int32_t s, int32_t f, int32_t x, int32_t y) {
      gRecorder.calls.push_back(Join("frame", {double(s), double(f), double(x), double(y)}));
    },
    .spriteDrawZoomed = [](int32_t s, int32_t x, int32_t y, double zx, double zy) {
      gRecorder.calls.push_back(Join("zoomed", {double(s), double(x), double(y), zx, zy}));
    },
    .gfxSetSmoothing = [](int32_t on) { gRecorder.calls.push_back(Join("smoothing", {double(on)})); },
    .gfxSetAlphaMode = [](double mode) { gRecorder.calls.push_back(Join("alpha", {mode})); },
    .polyStart =
        [](int32_t s, int32_t mode) { gRecorder.calls.push_back(Join("polystart", {double(s), double(mode)})); },
    .polyAddVertex = [](double x, double y, double u, double v, int32_t c) {
      gRecorder.calls.push_back(Join("vertex", {x, y, u, v, double(c)}));
    },
    .polyDraw = [] { gRecorder.calls.push_back("polydraw"); },
    .textPrint = [](const DynString& t, double x, double y, int32_t p) {
      // Join with an empty name starts with a space, giving "text <string> x y p".
      gRecorder.calls.push_back("text " + std::string(t.c_str()) + Join("", {x, y, double(p)}));
    },
    .gfxSaveScreenshot = [](const DynString& file) {
      gRecorder.screenshots.push_back(std::to_string(gRecorder.frame) + " " + file.c_str());
    },
    .keyState = [](uint8_t key) -> int32_t {
      const ScriptedFrame in = Input();
      // 0x80 marks a held key; any key other than Escape or Space always reads as up.
      if (key == kKeyEscape) return in.escape ? 0x80 : 0;
      if (key == kKeySpace) return in.space ? 0x80 : 0;
      return 0;
    },
    .mouseState = [](int32_t* x, int32_t* y, int32_t* b1, int32_t* b2) {
      const ScriptedFrame in = Input();
      *x = in.mouseX;
      *y = in.mouseY;
      *b1 = in.button1;
      *b2 = in.button2;
    },
    .frameShow = [] {
      // onFrame sees this frame's calls and its number before the calls are cleared and the count
      // advances.
      if (gRecorder.onFrame) gRecorder.onFrame(gRecorder);
      gRecorder.calls.clear();
      ++gRecorder.frame;
    },
};

// The recording commands with drawing that draws and records nothing.
const GameCommands kQuiet = [] {
  GameCommands c = kRecording;
  c.spriteDraw = [](int32_t, int32_t, int32_t) {};
  c.spriteDrawAnimFrame = [](int32_t, int32_t, int32_t, int32_t) {};
  c.spriteDrawZoomed = [](int32_t, int32_t, int32_t, double, double) {};
  c.gfxSetSmoothing = [](int32_t) {};
  c.gfxSetAlphaMode = [](double) {};
  c.polyStart = [](int32_t, int32_t) {};
  c.polyAddVertex = [](double, double, double, double, int32_t) {};
  c.polyDraw = [] {};
  c.textPrint = [](const DynString&, double, double, int32_t) {};
  return c;
}();

}  // namespace

int32_t CommandRecorder::Count(const std::string& prefix) const {
  int32_t n = 0;
  for (const std::string& c : calls)
    if (c.compare(0, prefix.size(), prefix) == 0) ++n;
  return n;
}

CommandRecorder& UseRecorder() {
  // The recorder is reset before the globals and before the table is installed, so no old script
  // or callback reaches the new game state.
  gRecorder = CommandRecorder();
  GameResetGlobals();
  GameCommandsSet(&kRecording);
  return gRecorder;
}

CommandRecorder& UseQuietRecorder() {
  CommandRecorder& recorder = UseRecorder();
  // Swapped after UseRecorder so the reset still happens; the recorder itself is shared.
  GameCommandsSet(&kQuiet);
  return recorder;
}
