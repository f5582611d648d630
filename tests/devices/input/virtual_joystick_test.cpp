// The joystick commands over SDL's joysticks, with virtual controllers
// plugged in and out inside the test: what the commands read is what the
// controller holds, and an unplugged controller reads centred. The rest of
// the input layer is the scripted one.
#include <vector>

#include "devices/input/joystick_commands.h"
#include "platform/input/virtual_joystick.h"
#include "tests/devices/input/input_fixture.h"

namespace {

class VirtualJoystickTest : public InputTest {
 protected:
  // The test stops if a real controller is attached, so the counts below cover only the virtual
  // ones. The backend is the scripted one, with every joystick entry replaced by SDL's. It is a
  // member, so it lives as long as the test.
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_EQ(PlatInputSdl().joystickCount(), 0) << "a controller is plugged into this machine";
    // The scripted layer with SDL's controllers in it.
    layer = PlatInput();
    const PlatInputBackend& sdl = PlatInputSdl();
    layer.joystickCount = sdl.joystickCount;
    layer.joystickOpen = sdl.joystickOpen;
    layer.joystickSetDeadZone = sdl.joystickSetDeadZone;
    layer.joystickNames = sdl.joystickNames;
    layer.joystickClose = sdl.joystickClose;
    layer.joystickRead = sdl.joystickRead;
    layer.joystickAcquire = sdl.joystickAcquire;
    layer.joystickReadIndex = sdl.joystickReadIndex;
    layer.joystickForceCapable = sdl.joystickForceCapable;
    layer.joystickForceReset = sdl.joystickForceReset;
    layer.joystickEffectCreate = sdl.joystickEffectCreate;
    layer.joystickEffectStart = sdl.joystickEffectStart;
    layer.joystickEffectRelease = sdl.joystickEffectRelease;
    PlatInputSetBackend(&layer);
  }
  // The input object is taken down first, closing its controllers while the virtual ones are still
  // attached, and only then are they detached.
  void TearDown() override {
    InputTest::TearDown();
    for (int32_t id : plugged) PlatVirtualJoystickDetach(id);
  }

  // Each id is recorded so TearDown detaches it even when an expectation fails.
  int32_t Plug(const char* name, int32_t axes, int32_t buttons, int32_t hats) {
    const int32_t id = PlatVirtualJoystickAttach(name, axes, buttons, hats);
    EXPECT_GE(id, 0) << "SDL cannot make a virtual controller";
    plugged.push_back(id);
    return id;
  }

  PlatInputBackend layer;
  std::vector<int32_t> plugged;
};

TEST_F(VirtualJoystickTest, EveryCommandReadsWhatTheControllerHolds) {
  // Enumeration leaves out the one-axis controller, so the count is 2.
  const int32_t left = Plug("Left Pad", 6, 12, 1);
  const int32_t right = Plug("Right Pad", 2, 4, 0);
  Plug("One Axis", 1, 2, 0);  // no Y axis: left out
  Start(true);
  EXPECT_EQ(JoyCount(), 2);
  EXPECT_STREQ(JoyName(0).c_str(), "Left Pad, Left Pad");
  EXPECT_STREQ(JoyName(1).c_str(), "Right Pad, Right Pad");
  EXPECT_STREQ(JoyName(2).c_str(), "");

  EXPECT_EQ(JoyAxisX(0), 0.0) << "a new controller rests centred";
  EXPECT_EQ(JoyPovY(0), 0);
  // The six values go to X, Y, Z, RX, RY and RZ in that order. The hat at 22500 reads as (−1, 1).
  const int16_t kAxes[6] = {32767, -32768, 16384, -16384, 8192, 32767};
  for (int32_t axis = 0; axis < 6; ++axis) PlatVirtualJoystickSetAxis(left, axis, kAxes[axis]);
  PlatVirtualJoystickSetHat(left, 22500);
  PlatVirtualJoystickSetButton(left, 0, true);
  PlatVirtualJoystickSetButton(left, 11, true);
  PlatVirtualJoystickSetAxis(right, 0, -32768);

  EXPECT_DOUBLE_EQ(JoyAxisX(0), 1.0);
  EXPECT_DOUBLE_EQ(JoyAxisY(0), -1.0);
  EXPECT_DOUBLE_EQ(JoyAxisZ(0), 16384.0f / 32767.0f);
  EXPECT_DOUBLE_EQ(JoyAxisRX(0), -16384.0f / 32767.0f);
  EXPECT_DOUBLE_EQ(JoyAxisRY(0), 8192.0f / 32767.0f);
  EXPECT_DOUBLE_EQ(JoyAxisRZ(0), 1.0);
  EXPECT_EQ(JoyPovX(0), -1);
  EXPECT_EQ(JoyPovY(0), 1);
  EXPECT_EQ(JoyButton(0, 0), 128);
  EXPECT_EQ(JoyButton(0, 1), 0);
  EXPECT_EQ(JoyButton(0, 11), 128);
  EXPECT_DOUBLE_EQ(JoyAxisX(1), -1.0);
  // The right pad has only two axes, so Z reads 0.
  EXPECT_EQ(JoyAxisZ(1), 0.0) << "an axis the controller lacks reads 0";
  int32_t x, y, b1, b2;
  // JoyState reads controller 0. X at 32767 gives 1 and Y at −32768 gives −1, both past the 30000
  // threshold.
  JoyState(&x, &y, &b1, &b2);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, -1);
  EXPECT_EQ(b1, 128);
  EXPECT_EQ(b2, 0);

  Engine().renderer->orientation = 2;
  EXPECT_DOUBLE_EQ(JoyAxisX(0), -1.0) << "the stick turns with the screen";
  EXPECT_EQ(JoyPovX(0), 1);

  PlatVirtualJoystickSetButton(left, 0, false);
  EXPECT_EQ(JoyButton(0, 0), 0) << "each command reads the controller afresh";
}

TEST_F(VirtualJoystickTest, AnUnpluggedControllerReadsCentredAndKeepsItsName) {
  const int32_t pad = Plug("Gone Pad", 6, 4, 1);
  Start(true);
  PlatVirtualJoystickSetAxis(pad, 0, 32767);
  PlatVirtualJoystickSetHat(pad, 0);
  PlatVirtualJoystickSetButton(pad, 2, true);
  ASSERT_EQ(JoyAxisX(0), 1.0);
  ASSERT_EQ(JoyPovY(0), -1);

  // The id is cleared so TearDown does not detach the controller a second time. The rumble
  // afterwards must simply return.
  PlatVirtualJoystickDetach(pad);
  plugged.clear();
  EXPECT_EQ(JoyAxisX(0), 0.0);
  EXPECT_EQ(JoyPovX(0), 0);
  EXPECT_EQ(JoyPovY(0), 0);
  EXPECT_EQ(JoyButton(0, 2), 0);
  EXPECT_EQ(JoyCount(), 1) << "the set of controllers is fixed at start-up";
  EXPECT_STREQ(JoyName(0).c_str(), "Gone Pad, Gone Pad");
  JoyRumble(0, 500, 1, 0);
}

// Without force feedback, no effect is made, so the held handle stays 0.
TEST_F(VirtualJoystickTest, AControllerWithoutForceFeedbackIgnoresARumble) {
  Plug("Still Pad", 2, 2, 0);
  Start(true);
  JoyRumble(0, 500, 1, 0);
  EXPECT_EQ(Engine().input->joystickEffects[0], 0u);
}

// Without the device layer, the name is single, button 5 reads as bit value 32, and the hat at
// 9000 reads right.
TEST_F(VirtualJoystickTest, WithoutTheDeviceLayerTheControllersAreReadByIndex) {
  fake.layerAvailable = false;
  const int32_t pad = Plug("Plain Stick", 3, 8, 1);
  Start(true);
  EXPECT_STREQ(JoyName(0).c_str(), "Plain Stick");
  EXPECT_EQ(JoyAxisX(0), 0.0) << "at rest";
  PlatVirtualJoystickSetAxis(pad, 1, 32767);
  PlatVirtualJoystickSetButton(pad, 5, true);
  PlatVirtualJoystickSetHat(pad, 9000);
  EXPECT_DOUBLE_EQ(JoyAxisY(0), 1.0);
  EXPECT_EQ(JoyButton(0, 5), 32);
  EXPECT_EQ(JoyPovX(0), 1);
}

}  // namespace
