// Key states polled once per frame, the typed-character queue as the message
// pump fills it, waiting for a key, and the key-to-character table.
#include <chrono>
#include <thread>

#include "devices/input/input_commands.h"
#include "platform/window/window.h"
#include "runtime/window_proc.h"
#include "tests/devices/input/input_fixture.h"

namespace {

// The fake counts every keyboard snapshot in keyboardReads, so this test can tell a fresh read
// from a reused one. Only a key byte with 0x80 set reads as down.
TEST_F(InputTest, KeysAreReadAtTheFirstQueryOfAFrameAndThenEveryHundredFirst) {
  Start(true);
  fake.keys[57] = 0x80;
  NextFrame();
  EXPECT_EQ(KeyState(57), 1);
  EXPECT_EQ(fake.keyboardReads, 1);
  // The key is released here, but these 100 queries are all answered from the snapshot taken at
  // the frame's first query. That is why keyboardReads stays at 1 and the key still reads 1.
  fake.keys[57] = 0;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(KeyState(57), 1) << "query " << i + 2 << " uses the frame's reading";
  EXPECT_EQ(fake.keyboardReads, 1);
  // This is the 102nd query of the frame, the 101st after the reading one. It takes a new snapshot
  // and so sees the released key.
  EXPECT_EQ(KeyState(57), 0) << "the 101st query after the reading one reads again";
  EXPECT_EQ(fake.keyboardReads, 2);
  NextFrame();
  KeyState(1);
  EXPECT_EQ(fake.keyboardReads, 3) << "a new frame reads at its first query";
}

// A window that is not focused has no keyboard to read.
TEST_F(InputTest, AWindowInTheBackgroundKeepsItsLastKeyStates) {
  Start(true);
  fake.keys[1] = 0x80;
  NextFrame();
  EXPECT_EQ(KeyState(1), 1);
  // The next frame's read fails while unfocused, and the states from the last good read stay. The
  // released key therefore still reads 1.
  fake.focused = false;
  fake.keys[1] = 0;
  NextFrame();
  EXPECT_EQ(KeyState(1), 1);
  fake.focused = true;
  NextFrame();
  EXPECT_EQ(KeyState(1), 0) << "the lost keyboard is taken back at the next read";
  EXPECT_TRUE(Called("keyboard.acquire"));
}

// With the device layer missing, Start builds neither device and logs "No DX_Input" as the first
// line. A key held in the fake then never reads down.
TEST_F(InputTest, WithoutTheDeviceLayerNoKeyReadsDown) {
  fake.layerAvailable = false;
  InputDevices& input = Start(true);
  EXPECT_FALSE(input.keyboard);
  EXPECT_FALSE(input.mouse);
  fake.keys[1] = 0x80;
  NextFrame();
  EXPECT_EQ(KeyState(1), 0);
  std::vector<std::string> log = LogLines();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "No DX_Input");
}

// Each byte is pushed and read back at once, so the queue never holds more than one character per
// case. In these cases, byte 13 comes back as 10, while 8, 9 and 10 stay as they are. Bytes 0, 3,
// 27 and 31 are dropped, and 32 and 200 are kept.
TEST_F(InputTest, TypedCharactersQueueByTheirRules) {
  Start(true);
  // Input byte -> what the queue gives back (0: dropped).
  const struct {
    uint8_t typed;
    int queued;
  } kCases[] = {{'A', 'A'}, {13, 10}, {8, 8}, {9, 9}, {10, 10}, {27, 0}, {3, 0}, {0, 0}, {31, 0}, {32, 32}, {200, 200}};
  for (const auto& c : kCases) {
    TypedCharPush(c.typed);
    DynString got = KeyReadChar();
    if (c.queued == 0) {
      EXPECT_TRUE(got.empty()) << "byte " << int(c.typed);
    } else {
      ASSERT_EQ(got.length, 1u) << "byte " << int(c.typed);
      EXPECT_EQ(static_cast<uint8_t>(got.data[0]), c.queued);
    }
  }
  EXPECT_TRUE(KeyReadChar().empty()) << "an empty queue gives the empty text";
}

// The queue holds 16 characters. The 17th push ('q') is lost, and the first 16 are not
// overwritten.
TEST_F(InputTest, TheSeventeenthCharacterIsLostAndTheFirstSixteenStayInOrder) {
  InputDevices& input = Start(true);
  for (int i = 0; i < 17; ++i) TypedCharPush(static_cast<uint8_t>('a' + i));
  EXPECT_EQ(input.typedChars.count, 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(input.KeyQueuePop(), 'a' + i);
  // Once the queue is drained, a pop gives 0 and a discard reports false.
  EXPECT_EQ(input.KeyQueuePop(), 0);
  EXPECT_FALSE(input.KeyQueueDiscard());
}

// 'x' and 'y' are queued before the call, so KeyWait must skip them. Only the characters the
// thread posts a second later, through the message pump, may end the wait.
TEST_F(InputTest, KeyWaitDropsEarlierCharactersAndEndsOnANewOne) {
  InputDevices& input = Start(true);
  TypedCharPush('x');
  TypedCharPush('y');
  // A key held is activity: the idle steps stop waiting after one pass.
  fake.keys[42] = 0x80;
  const auto start = std::chrono::steady_clock::now();
  std::thread typist([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    PlatMessagePost({0, kMsgChar, 'z', 0});
    PlatMessagePost({0, kMsgChar, 'w', 0});
  });
  KeyWait();
  typist.join();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000))
      << "the characters typed before the call do not end the wait";
  EXPECT_EQ(input.typedChars.count, 0) << "the queue is empty afterwards";
  // The frame counter stays at 0, so the waiting loop does not count frames.
  EXPECT_EQ(Engine().frameCounter, 0);
}

// For each case, shift (42) and control (29) are both cleared and then at most one is held.
// NextFrame plus KeyState(0) takes the snapshot that KeyToAscii reads the modifiers from.
TEST_F(InputTest, KeyToAsciiTable) {
  Start(true);
  const struct {
    uint32_t key;
    int shiftOrControl;  // 0 none, 42 shift, 29 control
    int expected;
  } kCases[] = {{28, 0, 10},  {156, 0, 10}, {14, 0, 8},  {29, 0, 0},    {42, 0, 0},  {54, 0, 0},  {56, 0, 0},
                {58, 0, 0},   {69, 0, 0},   {221, 0, 0}, {16, 0, 'q'},  {16, 42, 'Q'}, {16, 29, 0}, {300, 0, 0}};
  for (const auto& c : kCases) {
    fake.keys[42] = fake.keys[29] = 0;
    if (c.shiftOrControl) fake.keys[c.shiftOrControl] = 0x80;
    NextFrame();
    KeyState(0);
    EXPECT_EQ(KeyToAscii(c.key), c.expected) << "key " << c.key << " with " << c.shiftOrControl;
  }
}

}  // namespace
