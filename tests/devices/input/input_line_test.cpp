// Line input frame by frame: a recording screen shows what each frame prints
// and, after each print, types the script's next byte (0 = nothing typed).
#include <string>
#include <vector>

#include "devices/input/input_commands.h"
#include "devices/input/line_input_screen.h"
#include "runtime/window_proc.h"
#include "tests/devices/input/input_fixture.h"

namespace {

// The recording screen's state: each print consumes one script byte at position next.
struct Frames {
  std::vector<std::string> calls;   // grab, background, free
  std::vector<std::string> shown;   // the text each frame printed
  std::vector<uint8_t> script;      // typed after each print
  size_t next = 0;
};
// The screen callbacks are plain functions with no context argument, so they reach the current
// test's record through this pointer. SetUp sets it and TearDown clears it.
Frames* frames = nullptr;

void Grab(int32_t slot) { frames->calls.push_back("grab " + std::to_string(slot)); }
void Background(int32_t slot) { frames->calls.push_back("background " + std::to_string(slot)); }
void Free(int32_t slot) { frames->calls.push_back("free " + std::to_string(slot)); }
// Print checks that InputLine passes its own position and proportional flag through. It then types
// the next script byte, so each printed text shows every byte typed before that frame. A 0 byte
// types nothing and makes an idle frame.
void Print(const DynString& text, int32_t x, int32_t y, int32_t proportional) {
  frames->shown.push_back(text.c_str());
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 60);
  EXPECT_EQ(proportional, 1);
  if (frames->next < frames->script.size()) {
    uint8_t c = frames->script[frames->next++];
    if (c) TypedCharPush(c);
  }
}
const LineInputScreen kRecording = {
    .grab = Grab,
    .drawBackground = Background,
    .freeBackground = Free,
    .print = Print,
};

class LineInput : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    frames = &recorded;
    LineInputScreenSet(&kRecording);
    Start(true);
  }
  void TearDown() override {
    LineInputScreenSet(nullptr);
    frames = nullptr;
    InputTest::TearDown();
  }
  void Type(const std::string& keys) { recorded.script.assign(keys.begin(), keys.end()); }
  Frames recorded;
};

TEST_F(LineInput, EditsUntilReturnAndFreesItsBackground) {
  // Trace: "x" is printed first. Then 'a' gives "xa", 'b' gives "xab", backspace gives "xa", 'c'
  // gives "xac", and the idle 0 prints "xac" again. Return ends the input without another print,
  // which makes six frames. Both the grab and the free use slot 3.
  Type(std::string("ab\bc") + char(0) + "\r");
  DynString text("x");
  InputLine(text, 40, 60, 1);
  EXPECT_STREQ(text.c_str(), "xac");
  EXPECT_EQ(recorded.shown, (std::vector<std::string>{"x", "xa", "xab", "xa", "xac", "xac"}));
  ASSERT_GE(recorded.calls.size(), 2u);
  EXPECT_EQ(recorded.calls.front(), "grab 3");
  EXPECT_EQ(recorded.calls.back(), "free 3");
}

TEST_F(LineInput, BackspaceOnAnEmptyTextKeepsItEmpty) {
  // Both backspaces arrive while the text is empty, and neither one shortens it below empty.
  Type("\b\b\r");
  DynString text;
  InputLine(text, 40, 60, 1);
  EXPECT_TRUE(text.empty());
}

TEST_F(LineInput, TheCursorBlinksEveryTwentyOneIdleFrames) {
  // 45 idle frames, then Return.
  Type(std::string(45, char(0)) + "\r");
  DynString text("7");
  InputLine(text, 40, 60, 1);
  ASSERT_EQ(recorded.shown.size(), 46u);
  for (size_t frame = 1; frame < recorded.shown.size(); ++frame) {
    // Frame k (1-based, after the first) follows k idle frames.
    const bool cursor = frame >= 21 && frame < 42;
    EXPECT_EQ(recorded.shown[frame], cursor ? "7_" : "7") << "frame " << frame;
  }
}

// Only the leading number is taken: "12a" gives 12, an empty line gives 0, and "-2.5e1x" gives
// -25.
TEST_F(LineInput, NumbersAsTheStandardConversionsReadThem) {
  int32_t n = -1;
  Type("12a\r");
  InputLineInt(n, 40, 60, 1);
  EXPECT_EQ(n, 12);
  // Resetting the record also rewinds next, so the new script is typed from its first byte.
  recorded = Frames{};
  Type("\r");
  InputLineInt(n, 40, 60, 1);
  EXPECT_EQ(n, 0);
  recorded = Frames{};
  double d = 0;
  Type("-2.5e1x\r");
  InputLineFloat(d, 40, 60, 1);
  EXPECT_DOUBLE_EQ(d, -25.0);
}

}  // namespace
