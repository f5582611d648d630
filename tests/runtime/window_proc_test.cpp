/*
 * Drives the window procedure and the message pump against recording services. Typed characters
 * reach the input service's queue, pointer messages fill touch slots through a fake pointer-info
 * entry, and a close command ends the program. Screen-size notices update the engine and reach the
 * renderer. SetUp registers the recording services, starts the engine and deletes the log file, so
 * each test reads only its own log lines.
 */
#include "runtime/window_proc.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/engine_start.h"
#include "runtime/engine_state.h"
#include "runtime/log_file.h"
#include "runtime/services/input_service.h"
#include "runtime/window_pump.h"
#include "tests/runtime/recording_services.h"
#include "tests/support/child_process.h"

namespace {

class WindowProcedure : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRecordingServices();
    ProjectDefaults();
    EngineInit(1, 10, "Mo_Tarvu");
    ASSERT_TRUE(StartupFinished());
    LogDeleteFile();
  }
  // Copies the typed queue so expectations compare by value; tests set count to 0 first so the
  // queue starts empty.
  std::vector<uint8_t> Queue() {
    GrowArray<uint8_t>* queue = InputServiceGet().typedQueue(Engine().input);
    return std::vector<uint8_t>(queue->data, queue->data + queue->count);
  }
};

TEST_F(WindowProcedure, TypedCharacters) {
  // Each case pairs the pushed bytes with the queued ones: 13 becomes 10, and 0, 1, 3, 27 and 31
  // are dropped. 8, 9, 10 and every byte from 32 to 255 pass unchanged.
  struct Case {
    std::vector<uint8_t> typed;
    std::vector<uint8_t> queued;
  } cases[] = {
      {{'A', 13, 8}, {'A', 10, 8}},
      {{27, 3, 0, 1, 31}, {}},
      {{9, 10, 32, 127, 128, 255}, {9, 10, 32, 127, 128, 255}},
  };
  for (const Case& c : cases) {
    InputServiceGet().typedQueue(Engine().input)->count = 0;
    for (uint8_t ch : c.typed) TypedCharPush(ch);
    EXPECT_EQ(Queue(), c.queued);
  }
}

TEST_F(WindowProcedure, SixteenCharactersWaitAtMost) {
  InputServiceGet().typedQueue(Engine().input)->count = 0;
  // 0x5150 is the handle WindowGetHandle reports; all 17 messages are posted before a single pump
  // delivers them.
  for (int i = 0; i < 17; ++i) PlatMessagePost({0x5150, kMsgChar, 'a' + i, 0});
  WindowPumpMessages(nullptr, nullptr, false);
  std::vector<uint8_t> expected;
  for (int i = 0; i < 16; ++i) expected.push_back(static_cast<uint8_t>('a' + i));
  EXPECT_EQ(Queue(), expected) << "the 17th is lost, the first 16 stay in order";
}

// Pointer states by id, kept across tests. For an id missing from the map FakePointerInfo returns
// 0, and the procedure then leaves the slots alone.
std::map<uint32_t, PlatPointerInfo> pointers;
int32_t FakePointerInfo(uint32_t id, PlatPointerInfo* info) {
  auto it = pointers.find(id);
  if (it == pointers.end()) return 0;
  *info = it->second;
  return 1;
}

TEST_F(WindowProcedure, TouchSlots) {
  EngineState& e = Engine();
  e.getPointerTouchInfoEntry = &FakePointerInfo;
  // Stores the state first, because the procedure reads it back through getPointerTouchInfoEntry
  // using the id carried in the message.
  auto send = [](uint32_t code, uint32_t id, int32_t x, int32_t y, uint32_t flags) {
    pointers[id] = PlatPointerInfo{x, y, flags};
    WindowProc({0x5150, code, static_cast<int64_t>(id), 0});
  };
  send(kMsgPointerDown, 7, 10, 20, kPointerFirstButton);
  send(kMsgPointerDown, 9, 30, 40, kPointerFirstButton | kPointerThirdButton);
  EXPECT_EQ(e.touchSlots[0].pointerId, 7);
  // The slot keeps one bit per button: first is 1, second 2, third 4, so first plus third gives 5.
  EXPECT_EQ(e.touchSlots[0].buttons, 1);
  EXPECT_EQ(e.touchSlots[1].pointerId, 9);
  EXPECT_EQ(e.touchSlots[1].buttons, 5);
  send(kMsgPointerUpdate, 9, 35, 45, kPointerSecondButton);
  EXPECT_EQ(e.touchSlots[1].x, 35);
  EXPECT_EQ(e.touchSlots[1].y, 45);
  EXPECT_EQ(e.touchSlots[1].buttons, 2);
  EXPECT_EQ(e.touchSlots[0].x, 10) << "only the moving pointer's slot changes";
  send(kMsgPointerUp, 7, 11, 21, 0);
  EXPECT_EQ(e.touchSlots[0].pointerId, 0) << "lifting frees the slot";
  EXPECT_EQ(e.touchSlots[0].x, 11);
  EXPECT_EQ(e.touchSlots[0].y, 21);
  EXPECT_EQ(e.touchSlots[0].buttons, 0);

  send(kMsgPointerUpdate, 12, 50, 60, kPointerFirstButton);
  EXPECT_EQ(e.touchSlots[0].x, 50) << "a pointer without a slot moves the first free one";
  EXPECT_EQ(e.touchSlots[0].pointerId, 0);

  // Neither 99 nor 0 is in the map, so both reads fail.
  WindowProc({0x5150, kMsgPointerDown, 99, 0});
  EXPECT_EQ(e.touchSlots[2].pointerId, 0) << "a pointer whose state cannot be read changes nothing";
  WindowProc({0x5150, kMsgPointerDown, 0, 0});
  EXPECT_EQ(e.touchSlots[2].pointerId, 0);
}

TEST_F(WindowProcedure, AllSlotsHeldLeavesThemUnchanged) {
  EngineState& e = Engine();
  e.getPointerTouchInfoEntry = &FakePointerInfo;
  // Ids 100 onward hold every slot, so pointer 5 finds no free one.
  for (int32_t i = 0; i < kTouchSlotCount; ++i) e.touchSlots[i] = TouchSlot{1, 1, 1, 100 + i};
  pointers[5] = PlatPointerInfo{9, 9, kPointerFirstButton};
  WindowProc({0x5150, kMsgPointerDown, 5, 0});
  for (const TouchSlot& slot : e.touchSlots) EXPECT_EQ(slot.x, 1);
}

TEST_F(WindowProcedure, SystemCommandsAndPlainMessages) {
  EXPECT_EQ(WindowProc({0x5150, kMsgSysCommand, kSysCommandScreenSave, 0}), 0);
  EXPECT_EQ(WindowProc({0x5150, kMsgSysCommand, kSysCommandMonitorPower | 2, 0}), 0);
  EXPECT_EQ(WindowProc({0x5150, kMsgEraseBackground, 0, 0}), 1);
  EXPECT_EQ(WindowProc({0x5150, kMsgSysKeyUp, 0, 0}), 0);
}

TEST_F(WindowProcedure, ClosingTheWindowEndsTheProgram) {
  // Closing exits the process, so it runs in a child: the output must be "exit" alone, proving the
  // second pump and the puts are never reached.
  ChildResult r = RunInChild([] {
    PlatMessagePost({0x5150, kMsgSysCommand, kSysCommandClose, 0});
    WindowPumpMessages(nullptr, nullptr, false);
    WindowPumpMessages(nullptr, nullptr, false);
    std::puts("not ended");
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "exit\n");
  EXPECT_EQ(LogLines().back(), "vtl is shut down");
}

TEST_F(WindowProcedure, ScreenSizeNotification) {
  ScreenSizeNotify(1024, 768);
  int32_t w = 0, h = 0;
  ScreenSizeGet(&w, &h);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
  EXPECT_EQ(Engine().desktopWidth, 1024);
  // The notice is logged first, then passed to the renderer's setWindowSize.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"vtl_notify_screen_size 1024x768", "+renderer.setWindowSize 1024 768"}));
  h = 0;
  // A null width pointer is accepted; only the height is written.
  ScreenSizeGet(nullptr, &h);
  EXPECT_EQ(h, 768);
  EXPECT_EQ(WindowGetHandle(), 0x5150u);
  EXPECT_EQ(GfxBackupTextures(3), 1);
}

}  // namespace
