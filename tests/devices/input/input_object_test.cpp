// Setting the input object up and taking it down: pointer capture on and off,
// the log lines of failed acquisitions, controller enumeration, and the
// cursor given back at the end.
#include <algorithm>

#include "tests/devices/input/input_fixture.h"

namespace {

// Start(false) builds no mouse device but keeps the keyboard. The arrow is shown and one mouse
// slot exists.
TEST_F(InputTest, WithoutPointerCaptureTheArrowShowsAndNoMouseDeviceIsMade) {
  InputDevices& input = Start(false);
  EXPECT_EQ(input.pointerShown, 1);
  EXPECT_FALSE(input.mouse);
  EXPECT_TRUE(input.keyboard);
  EXPECT_TRUE(fake.cursorShown);
  EXPECT_EQ(input.mice.count, 1);
}

// Both acquisitions fail because the window is unfocused, and each failure is logged. The mouse
// device is still kept, at level 5 with the pointer hidden. The start position is the cursor minus
// the client origin: 130 − 100 = 30 and 90 − 50 = 40.
TEST_F(InputTest, AFailedMouseAcquisitionIsLoggedAndTheDeviceKept) {
  fake.focused = false;
  fake.cursorX = 130;
  fake.cursorY = 90;
  InputDevices& input = Start(true);
  EXPECT_TRUE(input.mouse);
  EXPECT_EQ(input.pointerShown, 0);
  EXPECT_EQ(input.mouseCooperativeLevel, 5);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"can't aquire keyboard - first try",
                                                  "can't aquire mouse - first try", "No DX_Mouse"}));
  EXPECT_EQ(input.mice[0].frameX, 30) << "the mouse starts at the cursor, in client pixels";
  EXPECT_EQ(input.mice[0].frameY, 40);
}

// Pad 1 is opened and then rejected, pad 2 fails to open, and pads 3 to 11 fill slots 1 to 9. That
// makes exactly ten, each named by two names joined with ", ".
TEST_F(InputTest, AtMostTenControllersAndOneWithoutStickAxesIsReleased) {
  for (int i = 0; i < 12; ++i) fake.joysticks.push_back({"Pad " + std::to_string(i), 2, true});
  fake.joysticks[1].axes = 1;    // no Y axis: its dead zone cannot be set
  fake.joysticks[2].opens = false;
  InputDevices& input = Start(true);
  ASSERT_EQ(input.joystickCount, 10);
  EXPECT_STREQ(input.joystickNames[0], "Pad 0, Pad 0");
  EXPECT_STREQ(input.joystickNames[1], "Pad 3, Pad 3") << "the next controller takes the rejected one's place";
  EXPECT_STREQ(input.joystickNames[9], "Pad 11, Pad 11");
  EXPECT_TRUE(Called("joystick.close 1")) << "the rejected controller is released";
  fake.calls.clear();
  // Taking the input object down closes each of the ten kept controllers once.
  InputServiceGet().destroy(Engine().input);
  Engine().input = nullptr;
  EXPECT_EQ(std::count_if(fake.calls.begin(), fake.calls.end(),
                          [](const std::string& c) { return c.rfind("joystick.close", 0) == 0; }),
            10);
}

// Each part of the name is cut to 259 characters before the two parts are joined.
TEST_F(InputTest, ControllerNamesAreCutToTheirRoom) {
  fake.joysticks.push_back({std::string(400, 'n'), 2, true});
  InputDevices& input = Start(true);
  ASSERT_EQ(input.joystickCount, 1);
  EXPECT_EQ(std::string(input.joystickNames[0]), std::string(259, 'n') + ", " + std::string(259, 'n'));
}

// Without the device layer, names are single and no handle is kept in joysticks. Key map entry 0
// reads 255.
TEST_F(InputTest, WithoutTheDeviceLayerControllersAreOnlyCountedAndNamed) {
  fake.layerAvailable = false;
  for (int i = 0; i < 16; ++i) fake.joysticks.push_back({"Stick " + std::to_string(i), 2, true});
  InputDevices& input = Start(true);
  EXPECT_EQ(input.joystickCount, 10);
  EXPECT_STREQ(input.joystickNames[9], "Stick 9");
  EXPECT_EQ(input.joysticks[0], 0u) << "no controller stays open";
  EXPECT_EQ(input.keyMap[0], 255);
}

// Taking the object down first shows the pointer, which puts the cursor at the last snapshot plus
// the client origin: (11 + 100, 22 + 50) = (111, 72). It then releases the mouse, the keyboard and
// the layer, in that order.
TEST_F(InputTest, TheEndGivesTheCursorBackAtTheLastSnapshot) {
  InputDevices& input = Start(true);
  input.mice[0].frameX = 11;
  input.mice[0].frameY = 22;
  fake.cursorShown = false;
  fake.calls.clear();
  InputServiceGet().destroy(Engine().input);
  Engine().input = nullptr;
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"mouse.unacquire", "mouse.level 6", "mouse.acquire",
                                                   "cursor.set 111,72", "cursor.show", "mouse.unacquire",
                                                   "mouse.release", "keyboard.unacquire", "keyboard.release",
                                                   "layer.release"}));
  EXPECT_TRUE(fake.cursorShown);
}

}  // namespace
