/*
 * Checks the message queue. Posted messages come out in order, a window filter skips other windows
 * and posted quits, a wait ends on a post from another thread or on its own, and default handling
 * turns the close command into a close message. On a display, SDL events left by a destroyed
 * window are dropped rather than given to the newest one. It also checks the key numbers for SDL
 * scancodes and the built-in table behind system library names.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/input/input.h"
#include "platform/system/system.h"
#include "platform/window/window.h"
#include "tests/support/display_required.h"

namespace {

// Peeking for window 0 with removal takes messages until none is left, so each test starts with
// only what it posts.
void Drain() {
  PlatMessage m;
  while (PlatMessagePeek(0, &m, true)) {
  }
}

TEST(MessageQueue, PeekKeepsOrderAndFiltersByWindow) {
  Drain();
  // The quit is posted between the windows' messages, so one sequence tests both the order and the
  // filter.
  PlatMessagePost({7, kMsgChar, 'a', 0});
  PlatMessagePostQuit(0);
  PlatMessagePost({8, kMsgChar, 'b', 0});
  PlatMessagePost({7, kMsgChar, 'c', 0});
  PlatMessage m;
  ASSERT_TRUE(PlatMessagePeek(7, &m, false));
  EXPECT_EQ(m.wParam, 'a');
  ASSERT_TRUE(PlatMessagePeek(7, &m, true));
  EXPECT_EQ(m.wParam, 'a') << "a peek without removing leaves the message in place";
  ASSERT_TRUE(PlatMessagePeek(7, &m, true));
  EXPECT_EQ(m.wParam, 'c') << "a window filter passes over other windows and posted quits";
  EXPECT_FALSE(PlatMessagePeek(7, &m, true));
  // The unfiltered peeks then give what the filter passed over in posted order, the quit before b.
  ASSERT_TRUE(PlatMessagePeek(0, &m, true));
  EXPECT_EQ(m.code, kMsgQuit);
  ASSERT_TRUE(PlatMessagePeek(0, &m, true));
  EXPECT_EQ(m.wParam, 'b');
}

TEST(MessageQueue, AMessagePostedByAnotherThreadEndsTheWait) {
  Drain();
  // The post comes about 50 ms later from another thread, while the main thread waits, and is then
  // found in the queue.
  std::thread poster([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PlatMessagePost({7, kMsgActivate, 1, 0});
  });
  PlatMessageWait();
  poster.join();
  PlatMessage m;
  ASSERT_TRUE(PlatMessagePeek(7, &m, true));
  EXPECT_EQ(m.code, kMsgActivate);
}

TEST(MessageQueue, AnEmptyWaitEndsOnItsOwn) {
  Drain();
  PlatMessageWait();  // returns although nothing arrives
  // An empty queue answers false even when given a null message.
  EXPECT_FALSE(PlatMessagePeek(0, nullptr, false));
}

TEST(MessageQueue, DefaultHandlingOfTheCloseCommandAsksToClose) {
  Drain();
  // Extra bits beside kSysCommandClose, here 3, still leave it read as the close command.
  PlatWindowDefaultProc({7, kMsgSysCommand, kSysCommandClose | 3, 0});
  PlatMessage m;
  ASSERT_TRUE(PlatMessagePeek(7, &m, true));
  EXPECT_EQ(m.code, kMsgClose);
}

// A window's last events (its focus lost as it went) may still wait in SDL's
// queue when it is gone: they belong to no window, never to the newest one,
// which would take the loss of focus as its own and pause the program.
TEST(MessageQueue, EventsOfADestroyedWindowAreDropped) {
  REQUIRE_DISPLAY();
  ASSERT_TRUE(PlatVideoInit());
  const PlatHandle gone = PlatWindowCreate("gone", 64, 64, 0);
  ASSERT_NE(gone, 0u);
  // The SDL id is read while the window still exists, so the event pushed with it stands for one
  // left over after the destroy.
  const Uint32 goneId = SDL_GetWindowID(reinterpret_cast<SDL_Window*>(gone));
  PlatWindowDestroy(gone);
  const PlatHandle next = PlatWindowCreate("next", 64, 64, 0);
  ASSERT_NE(next, 0u);
  Drain();
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  focusLost.window.windowID = goneId;
  // Both events are pushed after the drain, the gone window's first. Only the newest window's loss
  // of focus comes out, as kMsgActivate with wParam 0.
  SDL_PushEvent(&focusLost);
  focusLost.window.windowID = SDL_GetWindowID(reinterpret_cast<SDL_Window*>(next));
  SDL_PushEvent(&focusLost);
  PlatMessage m;
  ASSERT_TRUE(PlatMessagePeek(0, &m, true));
  EXPECT_EQ(m.window, next);
  EXPECT_EQ(m.code, kMsgActivate);
  EXPECT_EQ(m.wParam, 0);
  EXPECT_FALSE(PlatMessagePeek(0, &m, true)) << "the destroyed window's event went to no window";
  PlatWindowDestroy(next);
}

TEST(KeyTable, EngineKeyNumbers) {
  struct Case {
    const char* name;
    uint8_t key;
  } cases[] = {{"Escape", 1}, {"Backspace", 14}, {"Return", 28}, {"Left Ctrl", 29}, {"Left Shift", 42},
               {"Left Alt", 56}, {"Space", 57}, {"F4", 62}, {"Keypad Enter", 156}, {"Up", 200},
               {"Left", 203}, {"Right", 205}, {"Down", 208}, {"Application", 221}};
  // SDL scancodes of these keys, in the order above.
  const int32_t scancodes[] = {41, 42, 40, 224, 225, 226, 44, 61, 88, 82, 80, 79, 81, 101};
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    EXPECT_EQ(PlatKeyFromScancode(scancodes[i]), cases[i].key) << cases[i].name;
  }
  // Scancode 0 maps to key 0.
  EXPECT_EQ(PlatKeyFromScancode(0), 0);
}

TEST(LibraryBinding, SystemLibraryNamesMapToTheBuiltInTable) {
  // Library names match without regard to case, so both spellings give the same handle, while
  // symbol names keep their case. kernel32.dll is not in the table and gives 0.
  uintptr_t user32 = PlatLibraryLoad("USER32.DLL");
  ASSERT_NE(user32, 0u);
  EXPECT_EQ(PlatLibraryLoad("user32.dll"), user32);
  EXPECT_NE(PlatLibrarySymbol(user32, "GetPointerTouchInfo"), nullptr);
  EXPECT_NE(PlatLibrarySymbol(user32, "EnableMouseInPointer"), nullptr);
  EXPECT_EQ(PlatLibrarySymbol(user32, "enablemouseinpointer"), nullptr) << "entry names keep their case";
  EXPECT_EQ(PlatLibraryLoad("kernel32.dll"), 0u);
  PlatLibraryFree(user32);
}

}  // namespace
