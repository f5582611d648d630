// The mice on the scripted layer: positions on the logical screen, the two
// pointer modes, the wheel, a lost device, touch slots with pointer input.
#include "devices/input/input_commands.h"
#include "tests/devices/input/input_fixture.h"

namespace {

struct Logical {
  int32_t x, y, b1, b2;
};

// Zero-initialised, so no output is left undefined if MouseState writes nothing.
Logical Read() {
  Logical m{};
  MouseState(&m.x, &m.y, &m.b1, &m.b2);
  return m;
}

// Puts the system cursor at a point given in client pixels.
void CursorAt(InputFake& fake, int32_t x, int32_t y) {
  // The fake's client origin is added, so the cursor lands at (x, y) inside the window.
  fake.cursorX = fake.clientX + x;
  fake.cursorY = fake.clientY + y;
}

// Scale 0 means no virtual screen. Positions are then clamped to 0..800 and 0..480, with the limit
// itself reachable. With scale 2, 799/2 gives 399 and 479/2 gives 239. With offset 16, the clamp
// to 0 comes first, so (0 − 16)/2 gives −8. At orientation 1, the client point (10, 20) reads as
// (20, 799 − 10 = 789).
TEST_F(InputTest, ShownPointerPositionsOnTheLogicalScreen) {
  const struct {
    int32_t orientation;
    float scale;
    int32_t offsetX;
    int32_t clientX, clientY;
    int32_t x, y;
  } kCases[] = {
      {0, 0.0f, 0, 123, 45, 123, 45},
      {0, 0.0f, 0, -30, 100, 0, 100},      // left of the window
      {0, 0.0f, 0, 10, 900, 10, 480},      // far below: the limit is reachable
      {0, 2.0f, 0, 799, 479, 399, 239},    // 400 x 240 virtual screen
      {0, 2.0f, 16, 15, 0, 0, 0},          // (15 - 16) / 2 truncates toward zero
      {0, 2.0f, 16, 0, 0, -8, 0},          // the clamp comes before the mapping
      {1, 0.0f, 0, 10, 20, 20, 789},       // a quarter turn
  };
  InputDevices& input = Start(true);
  // Showing the pointer makes positions come from the system cursor rather than the device's
  // movement.
  MousePointerShow(1);
  EXPECT_EQ(input.pointerShown, 1);
  for (const auto& c : kCases) {
    Engine().renderer->orientation = c.orientation;
    Engine().virtualScale = c.scale;
    Engine().virtualOffsetX = c.offsetX;
    CursorAt(fake, c.clientX, c.clientY);
    Logical m = Read();
    EXPECT_EQ(m.x, c.x) << "client " << c.clientX << "," << c.clientY << " orientation " << c.orientation;
    EXPECT_EQ(m.y, c.y) << "client " << c.clientX << "," << c.clientY << " orientation " << c.orientation;
  }
}

// With the pointer hidden, the position is the last one plus the device's dx and dy. From (100,
// 50), (30, −20) gives (130, 30).
TEST_F(InputTest, HiddenPointerSumsTheDeviceMovement) {
  InputDevices& input = Start(true);
  EXPECT_EQ(input.pointerShown, 0);
  MouseSetPosition(100, 50);
  EXPECT_EQ(Read().x, 100) << "a mouse that does not move stays where it was put";
  fake.mouse.dx = 30;
  fake.mouse.dy = -20;
  Logical m = Read();
  EXPECT_EQ(m.x, 130);
  EXPECT_EQ(m.y, 30);
  fake.mouse.dx = -500;
  EXPECT_EQ(Read().x, 0) << "clamped to the window";
  fake.mouse.dx = 5000;
  EXPECT_EQ(Read().x, 800) << "clamped to the window's outer size, then to the screen";
}

// Device buttons 0 and 1 map to b1 and b2. Button 2 is only visible through MouseAxis(5) and
// MouseAnyButton.
TEST_F(InputTest, ButtonsComeFromTheDevice) {
  Start(true);
  MousePointerShow(1);
  fake.mouse.buttons[0] = 0x80;
  Logical m = Read();
  EXPECT_EQ(m.b1, 1);
  EXPECT_EQ(m.b2, 0);
  fake.mouse.buttons[0] = 0;
  fake.mouse.buttons[1] = 0x80;
  m = Read();
  EXPECT_EQ(m.b1, 0);
  EXPECT_EQ(m.b2, 1);
  fake.mouse.buttons[1] = 0;
  fake.mouse.buttons[2] = 0x80;
  EXPECT_EQ(MouseAxis(5), 1);
  EXPECT_TRUE(Engine().input->MouseAnyButton());
}

// Each nonzero reading counts as one step in its sign, whatever its size. So 240 then 120 makes 2,
// and −120 brings it back to 1. Read takes a snapshot that sets the count back to 0. Axis 9 is out
// of range and reads 0.
TEST_F(InputTest, WheelCountsStepsUntilTheNextSnapshot) {
  Start(true);
  fake.mouse.wheel = 240;
  EXPECT_EQ(MouseAxis(2), 1) << "any positive reading is one step";
  fake.mouse.wheel = 120;
  EXPECT_EQ(MouseAxis(2), 2) << "steps add up without a snapshot";
  fake.mouse.wheel = -120;
  EXPECT_EQ(MouseAxis(2), 1);
  Read();
  EXPECT_EQ(MouseAxis(2), 0) << "a snapshot clears the steps";
  EXPECT_EQ(MouseAxis(9), 0);
}

// Start the snapshot at (100, 100). At orientation 1, the device movement (3, 4) comes back as
// axis 0 = 4 and axis 1 = −3.
TEST_F(InputTest, AxesTurnWithTheOrientation) {
  Start(true);
  MouseSetPosition(100, 100);
  Read();
  Engine().renderer->orientation = 1;
  fake.mouse.dx = 3;
  fake.mouse.dy = 4;
  EXPECT_EQ(MouseAxis(0), 4);
  EXPECT_EQ(MouseAxis(1), -3) << "movement since the snapshot, read again";
}

// While unfocused, the poll fails, tries to re-acquire the mouse, and returns 0. It leaves x
// unchanged, so the fake's dx of 10 is not added.
TEST_F(InputTest, ALostMouseIsTakenBackAtTheNextPoll) {
  InputDevices& input = Start(true);
  MouseSetPosition(40, 40);
  fake.focused = false;
  fake.mouse.dx = 10;
  fake.mouse.buttons[0] = 0x80;
  fake.calls.clear();
  int32_t x = 40, y = 40, wheel = 0;
  EXPECT_EQ(input.MousePoll(&x, &y, &wheel), 0);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"mouse.acquire", "mouse.level 5", "mouse.acquire"}));
  fake.focused = true;
  // Once focused again, the same poll succeeds and adds the dx: 40 + 10 = 50.
  EXPECT_EQ(input.MousePoll(&x, &y, &wheel), 1);
  EXPECT_EQ(x, 50);
}

// Start(false) builds no mouse device, so a hidden pointer is tracked by the system cursor.
// Movement is measured from the parked point (200, 200). The cursor at (250, 190) moves the mouse
// from (100, 100) to (150, 90), and the cursor is then parked again.
TEST_F(InputTest, WithoutTheMouseDeviceTheCursorIsParkedWhileHidden) {
  InputDevices& input = Start(false);
  EXPECT_FALSE(input.mouse);
  MousePointerShow(0);
  MouseSetPosition(100, 100);
  fake.cursorX = 250;
  fake.cursorY = 190;
  fake.cursorButtons = kCursorRight;
  fake.calls.clear();
  Logical m = Read();
  EXPECT_EQ(m.x, 150);
  EXPECT_EQ(m.y, 90);
  EXPECT_EQ(m.b2, 1);
  EXPECT_TRUE(Called("cursor.set 200,200"));
}

// The fake's client origin is (100, 50), so the mouse at (70, 80) puts the cursor at (170, 130).
// Each switch unacquires the mouse, sets the new level and acquires it again, before the cursor
// call.
TEST_F(InputTest, ShowingThePointerPutsTheCursorOnTheMouse) {
  Start(true);
  MouseSetPosition(70, 80);
  fake.calls.clear();
  MousePointerShow(1);
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"mouse.unacquire", "mouse.level 6", "mouse.acquire",
                                                   "cursor.set 170,130", "cursor.show"}));
  fake.calls.clear();
  MousePointerShow(0);
  EXPECT_EQ(fake.calls,
            (std::vector<std::string>{"mouse.unacquire", "mouse.level 5", "mouse.acquire", "cursor.hide"}));
}

// Without pointer input there is exactly one mouse. MouseSelect(5) falls back to mouse 0, and the
// log line appears once.
TEST_F(InputTest, OneMouseOnASystemWithoutPointerInput) {
  InputDevices& input = Start(true);
  EXPECT_EQ(MouseGetCount(), 1);
  MouseSelect(5);
  EXPECT_EQ(input.currentMouse, 0);
  EXPECT_EQ(input.mice.count, 1);
  std::vector<std::string> log = LogLines();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Win: 6, 1"), 1);
}

// With the fake's version set to 6.2 there are 32 mice. Mouse n reads touch slot n, so slot 5's
// (300, 200, down) becomes the position and b1.
TEST_F(InputTest, WithPointerInputMouseNReadsTouchSlotN) {
  fake.versionMajor = 6;
  fake.versionMinor = 2;
  InputDevices& input = Start(true);
  EXPECT_EQ(MouseGetCount(), 32);
  MouseSelect(5);
  EXPECT_EQ(input.mice.count, 32);
  EXPECT_EQ(input.currentMouse, 5);
  MousePointerShow(1);
  Engine().touchSlots[5] = TouchSlot{300, 200, 1, 7};
  Logical m = Read();
  EXPECT_EQ(m.x, 300);
  EXPECT_EQ(m.y, 200);
  EXPECT_EQ(m.b1, 1);
  MouseSelect(40);
  EXPECT_EQ(input.currentMouse, 0) << "a mouse outside the count selects mouse 0";
}

// The fake changes button 0 before each device read, based on its read count. The wait needs at
// least 60 reads to see up, down and then up again.
TEST_F(InputTest, MouseWaitWaitsForTheButtonsUpThenAPressAndItsRelease) {
  InputDevices& input = Start(true);
  // Held down for the first 20 readings, up until the 40th, down until the
  // 60th, then up: the wait ends with the release after the new press.
  fake.beforeMouseRead = [](InputFake& f) {
    const int32_t n = f.mouseReads;
    f.mouse.buttons[0] = (n < 20 || (n >= 40 && n < 60)) ? 0x80 : 0;
  };
  // A key held is activity: the idle steps do not sit out their waits.
  fake.keys[42] = 0x80;
  MouseWait();
  EXPECT_GE(fake.mouseReads, 60);
  EXPECT_FALSE(input.MouseAnyButton());
  EXPECT_EQ(Engine().frameCounter, 0);
}

}  // namespace
