// The joystick commands on the scripted layer: axes, hat and buttons as read,
// turned with the screen; a controller that is lost or unplugged; the
// fallback without the device layer; the force effect a rumble makes.
#include <cmath>
#include <limits>

#include "devices/input/joystick_commands.h"
#include "tests/devices/input/input_fixture.h"

namespace {

class JoystickTest : public InputTest {
 protected:
  // One controller, opened by start-up, with force feedback.
  InputFakeJoystick& Pad() { return fake.joysticks[0]; }
  // The pad has 6 axes, so all six stick readings exist, and force is turned on before Start
  // enumerates it.
  void StartWithPad() {
    fake.joysticks.push_back({"Pad", 6, true});
    Pad().force = true;
    Start(true);
  }
  void Orientation(int32_t o) { Engine().renderer->orientation = o; }
};

TEST_F(JoystickTest, AxesAreScaledClampedAndTurnWithTheScreen) {
  // An axis reads raw/32767, clamped to −1..1, so 32768 gives 1.0. At orientation 2, x and y are
  // negated. At orientation 1, (x, y) reads as (−y, x). At orientation 3, it reads as (y, −x).
  const struct {
    int32_t orientation;
    int32_t x, y;
    double axisX, axisY;
  } kCases[] = {
      {0, 32768, -32768, 1.0, -1.0},  // beyond the scale: clamped
      {0, 16384, 0, 16384.0f / 32767.0f, 0.0},
      {2, 10000, -20000, -10000.0f / 32767.0f, 20000.0f / 32767.0f},
      {1, 10000, -20000, 20000.0f / 32767.0f, 10000.0f / 32767.0f},
      {3, 10000, -20000, -20000.0f / 32767.0f, -10000.0f / 32767.0f},
  };
  StartWithPad();
  for (const auto& c : kCases) {
    Orientation(c.orientation);
    Pad().reading.axes[0] = Pad().reading.axes[3] = c.x;
    Pad().reading.axes[1] = Pad().reading.axes[4] = c.y;
    EXPECT_DOUBLE_EQ(JoyAxisX(0), c.axisX) << "orientation " << c.orientation << " x " << c.x;
    EXPECT_DOUBLE_EQ(JoyAxisY(0), c.axisY) << "orientation " << c.orientation << " y " << c.y;
    EXPECT_DOUBLE_EQ(JoyAxisRX(0), c.axisX) << "the rotations turn as the stick does";
    EXPECT_DOUBLE_EQ(JoyAxisRY(0), c.axisY);
  }
  Orientation(2);
  // Z (axis 2) and RZ (axis 5) ignore the orientation. RZ's −32768 is clamped to −1.0.
  Pad().reading.axes[2] = 16384;
  Pad().reading.axes[5] = -32768;
  EXPECT_DOUBLE_EQ(JoyAxisZ(0), 16384.0f / 32767.0f) << "Z does not turn";
  EXPECT_DOUBLE_EQ(JoyAxisRZ(0), -1.0);
}

// Each case writes opposite values to x and y, so one case checks both signs. The threshold is
// inclusive at ±30000.
TEST_F(JoystickTest, JoyStateGivesDirectionsPastThirtyThousandAndRawButtons) {
  StartWithPad();
  const struct {
    int32_t axis;
    int32_t direction;
  } kCases[] = {{-30000, -1}, {-29999, 0}, {0, 0}, {29999, 0}, {30000, 1}, {32768, 1}};
  for (const auto& c : kCases) {
    Pad().reading.axes[0] = c.axis;
    Pad().reading.axes[1] = -c.axis;
    int32_t x, y, b1, b2;
    JoyState(&x, &y, &b1, &b2);
    EXPECT_EQ(x, c.direction) << c.axis;
    EXPECT_EQ(y, -c.direction) << -c.axis;
  }
  // JoyStateF gives the raw button byte, so 0x80 reads as 128.0.
  Pad().reading.buttons[1] = 0x80;
  double x, y, b1, b2;
  JoyStateF(&x, &y, &b1, &b2);
  EXPECT_EQ(b1, 0.0);
  EXPECT_EQ(b2, 128.0);
}

// Only the eight values 0, 4500, …, 31500 give a direction. Here 0 is up (y −1) and 9000 is right.
// The values 4501 and 36000 and the centred value all read (0, 0). Orientation turns the result:
// at orientation 1, 0 reads as (1, 0).
TEST_F(JoystickTest, HatDirectionsTurnWithTheScreenAndStayUnit) {
  const struct {
    int32_t orientation;
    uint32_t pov;
    int32_t x, y;
  } kCases[] = {
      {0, 0, 0, -1},      {0, 4500, 1, -1},    {0, 9000, 1, 0},     {0, 13500, 1, 1},
      {0, 18000, 0, 1},   {0, 22500, -1, 1},   {0, 27000, -1, 0},   {0, 31500, -1, -1},
      {0, 4501, 0, 0},    {0, kJoystickHatCentred, 0, 0},           {0, 36000, 0, 0},
      {1, 0, 1, 0},       {2, 9000, -1, 0},    {3, 0, -1, 0},       {1, 4500, 1, 1},
  };
  StartWithPad();
  for (const auto& c : kCases) {
    Orientation(c.orientation);
    Pad().reading.hat = c.pov;
    EXPECT_EQ(JoyPovX(0), c.x) << "hat " << c.pov << " orientation " << c.orientation;
    EXPECT_EQ(JoyPovY(0), c.y) << "hat " << c.pov << " orientation " << c.orientation;
  }
}

// Valid button indices are 0 to 31. Indices past them, and indices of controllers that don't
// exist, read 0, and names past the count are empty.
TEST_F(JoystickTest, ButtonsNamesAndCount) {
  fake.joysticks.push_back({"Left", 2, true});
  fake.joysticks.push_back({"Right", 2, true});
  Start(true);
  for (uint8_t& b : fake.joysticks[1].reading.buttons) b = 0x80;
  EXPECT_EQ(JoyButton(1, 0), 128);
  EXPECT_EQ(JoyButton(1, 31), 128);
  EXPECT_EQ(JoyButton(1, 32), 0) << "past the last button";
  EXPECT_EQ(JoyButton(1, -1), 0);
  EXPECT_EQ(JoyButton(0, 0), 0);
  EXPECT_EQ(JoyCount(), 2);
  EXPECT_STREQ(JoyName(1).c_str(), "Right, Right");
  EXPECT_STREQ(JoyName(JoyCount()).c_str(), "");
  EXPECT_STREQ(JoyName(-1).c_str(), "");
  EXPECT_EQ(JoyAxisX(7), 0.0) << "an index without a controller reads centred";
}

// The first read fails, the controller is re-acquired, and the second read returns the real 32767.
TEST_F(JoystickTest, ALostControllerIsTakenBackAndAnUnpluggedOneReadsCentred) {
  StartWithPad();
  Pad().reading.axes[0] = 32767;
  Pad().reading.hat = 18000;
  Pad().reading.buttons[0] = 0x80;
  Pad().readable = false;
  Pad().reacquires = true;
  EXPECT_EQ(JoyAxisX(0), 1.0) << "re-acquired and read again";
  EXPECT_TRUE(Called("joystick.acquire 0"));

  // Now the re-acquire fails too, so every reading counts as centred and released. The name and
  // count fixed at start-up stay.
  Pad().readable = false;
  Pad().reacquires = false;
  EXPECT_EQ(JoyAxisX(0), 0.0);
  EXPECT_EQ(JoyPovX(0), 0);
  EXPECT_EQ(JoyPovY(0), 0) << "an unreadable hat is centred, not pointing north";
  EXPECT_EQ(JoyButton(0, 0), 0);
  int32_t x, y, b1, b2;
  JoyState(&x, &y, &b1, &b2);
  EXPECT_EQ(x | y | b1 | b2, 0);
  EXPECT_STREQ(JoyName(0).c_str(), "Pad, Pad") << "the name outlives the controller";
  EXPECT_EQ(JoyCount(), 1);
  JoyRumble(0, 100, 1, 0);
  EXPECT_TRUE(fake.effects.empty()) << "an unplugged controller plays nothing";
}

// The fallback reads only controllers 0 and 1 by index. It reads eight buttons, each as its own
// bit (button 5 gives 32), and no rotation axes.
TEST_F(JoystickTest, WithoutTheDeviceLayerTheFirstTwoControllersAreReadByIndex) {
  fake.layerAvailable = false;
  for (int i = 0; i < 3; ++i) fake.joysticks.push_back({"Stick " + std::to_string(i), 2, true});
  fake.joysticks[0].reading.buttons[5] = 0x80;  // the sixth button
  fake.joysticks[0].reading.buttons[9] = 0x80;  // beyond the eight the fallback reads
  fake.joysticks[0].reading.axes[3] = 32767;    // the fallback has no rotations
  fake.joysticks[1].reading.axes[1] = -32768;
  fake.joysticks[1].reading.hat = 9000;
  fake.joysticks[2].reading.axes[0] = 32767;
  Start(true);
  EXPECT_EQ(JoyAxisX(0), 0.0) << "a stick at rest reads centred";
  EXPECT_EQ(JoyButton(0, 5), 32) << "a fallback button reads as its own bit";
  EXPECT_EQ(JoyButton(0, 9), 0);
  EXPECT_EQ(JoyAxisRX(0), 0.0);
  EXPECT_EQ(JoyAxisY(1), -1.0);
  EXPECT_EQ(JoyPovX(1), 1);
  EXPECT_EQ(JoyAxisX(2), 0.0) << "a third controller is not read";
  EXPECT_FALSE(Called("joystick.readIndex 2"));
  JoystickState state;
  EXPECT_FALSE(Engine().input->JoyGetState(&state, 2));
  EXPECT_TRUE(Engine().input->JoyGetState(&state, 1));
  EXPECT_STREQ(JoyName(2).c_str(), "Stick 2");
  JoyRumble(0, 500, 1, 0);
  EXPECT_TRUE(fake.effects.empty()) << "no force feedback without the device layer";
}

TEST_F(JoystickTest, RumbleMakesOneConstantForce) {
  // The direction is the input clamped to −1..1 and then multiplied by 32767 and truncated, so 0.5
  // gives 16383. The table's magnitudes fit 5000 × (x² + y²): (1, −1) gives 10000 and (0.5, 0.5)
  // gives 2500. A NaN direction counts as 0. The duration in milliseconds becomes micros ×1000:
  // 0.25 gives 250. Negative and NaN durations give 0, and very large ones stop at 4294967295.
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double duration, x, y;
    int32_t directionX, directionY, magnitude;
    uint32_t micros;
  } kCases[] = {
      {500, 1, 0, 32767, 0, 5000, 500000},
      {500, 2, -3, 32767, -32767, 10000, 500000},  // clamped to -1..1
      {20, 0.5, 0.5, 16383, 16383, 2500, 20000},
      {0.25, 0, -1, 0, -32767, 5000, 250},
      {-5, 1, 0, 32767, 0, 5000, 0},
      {kNaN, kNaN, 1, 0, 32767, 5000, 0},
      {1e12, 1, 0, 32767, 0, 5000, 4294967295u},  // bounded before it becomes an integer
      {1e300, 1, 0, 32767, 0, 5000, 4294967295u},
  };
  StartWithPad();
  for (const auto& c : kCases) {
    fake.calls.clear();
    fake.effects.clear();
    // Clearing the held effect handle along with the fake's list means each case starts with no
    // effect to release. Exactly one new effect is then expected.
    Engine().input->joystickEffects[0] = 0;
    JoyRumble(0, c.duration, c.x, c.y);
    ASSERT_EQ(fake.effects.size(), 1u) << c.duration;
    const InputFakeEffect& e = fake.effects[0];
    EXPECT_EQ(e.force.directionX, c.directionX) << c.duration << " " << c.x << " " << c.y;
    EXPECT_EQ(e.force.directionY, c.directionY) << c.duration << " " << c.x << " " << c.y;
    EXPECT_EQ(e.force.magnitude, c.magnitude) << c.duration << " " << c.x << " " << c.y;
    EXPECT_EQ(e.force.durationMicros, c.micros) << c.duration;
    EXPECT_EQ(e.iterations, 1u) << "played once";
    EXPECT_TRUE(Called("force.reset 0"));
  }
}

TEST_F(JoystickTest, RumblingEveryFrameNeverFillsTheEffectMemory) {
  StartWithPad();
  // There is room for one effect only. Each rumble releases the previous effect before making its
  // own, so all five start and only the last is still held.
  Pad().effectRoom = 1;
  for (int frame = 0; frame < 5; ++frame) JoyRumble(0, 100, 0, 1);
  ASSERT_EQ(fake.effects.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(fake.effects[i].iterations, 1u) << "effect " << i << " started";
    EXPECT_EQ(fake.effects[i].released, i < 4) << "effect " << i;
  }
  InputServiceGet().destroy(Engine().input);
  Engine().input = nullptr;
  EXPECT_TRUE(fake.effects[4].released) << "the end releases the last effect";
}

// Controller 0 has no force feedback. Indices 1, −1 and 10 have no controller.
TEST_F(JoystickTest, RumbleWithoutForceFeedbackOrControllerDoesNothing) {
  StartWithPad();
  Pad().force = false;
  JoyRumble(0, 500, 1, 0);
  JoyRumble(1, 500, 1, 0);
  JoyRumble(-1, 500, 1, 0);
  JoyRumble(10, 500, 1, 0);
  EXPECT_TRUE(fake.effects.empty());
  EXPECT_FALSE(Called("force.reset 0"));
}

// No Start has run, so there is no input object. Every command must answer zero or empty rather
// than read one.
TEST_F(JoystickTest, WithoutAnInputObjectEveryCommandAnswersNothing) {
  EXPECT_EQ(JoyCount(), 0);
  EXPECT_EQ(JoyAxisX(0), 0.0);
  EXPECT_EQ(JoyPovY(0), 0);
  EXPECT_EQ(JoyButton(0, 0), 0);
  EXPECT_STREQ(JoyName(0).c_str(), "");
  JoyRumble(0, 1, 1, 1);
}

}  // namespace
