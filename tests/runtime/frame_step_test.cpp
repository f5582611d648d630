/*
 * Tests the per-frame engine steps: presenting a frame, resetting render state, the keys that end
 * the program, pause and resume, window message pumping, looping music and the message hook. The
 * fixture installs recording services that log each engine service call as a line, plus a callback
 * table of pause and resume functions. It then starts the engine and deletes the log, so each test
 * reads only its own calls through LogLines. Steps that may end the process run through
 * RunInChild, and their printed output shows whether the frame returned.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/window.h"
#include "runtime/callbacks.h"
#include "runtime/engine_start.h"
#include "runtime/engine_state.h"
#include "runtime/frame_step.h"
#include "runtime/log_file.h"
#include "runtime/pause.h"
#include "runtime/timers.h"
#include "runtime/window_pump.h"
#include "tests/runtime/recording_services.h"
#include "tests/support/child_process.h"

namespace {

using Lines = std::vector<std::string>;

void PauseCallback() { Record("VTL_ON_PAUSE"); }
void ResumeCallback() { Record("VTL_ON_RESUME"); }
const CallbackEntry kPauseTable[] = {
    {&PauseCallback, "VTL_ON_PAUSE"}, {&ResumeCallback, "VTL_ON_RESUME"}, {nullptr, nullptr}};

class FrameStep : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRecordingServices();
    CallbackTableSet(kPauseTable);
    ProjectDefaults();
    EngineInit(1, 10, "Mo_Tarvu");
    ASSERT_TRUE(StartupFinished());
    LogDeleteFile();
  }
};

// Held keys, escape setting and whether presenting ends the process: 1 and 129 end it only with
// the setting on, 56 with 62 end it either way, and each alone does not.
TEST_F(FrameStep, ExitKeys) {
  struct Case {
    std::vector<uint8_t> keys;
    int32_t escapeSetting;
    bool ends;
  } cases[] = {
      {{1}, 1, true},       {{1}, 0, false},       {{129}, 1, true},  {{129}, 0, false},
      {{56, 62}, 1, true},  {{56, 62}, 0, true},   {{62}, 1, false},  {{56}, 1, false},
      {{}, 1, false},       {{28, 57}, 1, false},
  };
  for (const Case& c : cases) {
    // In a child, since an ending frame leaves the process; "frame shown" is printed only if
    // FramePresent returns.
    ChildResult r = RunInChild([&c] {
      Script().keysDown = std::set<uint8_t>(c.keys.begin(), c.keys.end());
      EscapeEndsSet(c.escapeSetting);
      FramePresent();
      std::puts("frame shown");
    });
    std::string keys;
    for (uint8_t k : c.keys) keys += std::to_string(k) + " ";
    EXPECT_EQ(r.exitCode, 0) << keys;
    EXPECT_EQ(r.out, c.ends ? "exit\n" : "frame shown\n") << "keys " << keys << "escape setting " << c.escapeSetting;
  }
}

TEST_F(FrameStep, PresentOrder) {
  Script().mouseCount = 2;
  Engine().currentPresentMs = 0.5;
  // The engine's clock starts at the fixture's first reading: let it pass 0.5.
  while (TimerReadMs() <= 0.5) TimerSleep(0);
  FramePresent();
  Lines expected = {"+input.mouseSnapshot", "+input.mouseSnapshot", "+scene.setShadowPass 0",
                    "+renderer.showScreen hook 0"};
  EXPECT_EQ(LogLines(), expected);
  // The old current time 0.5 moves to previous, and the new current time is at least that.
  EXPECT_DOUBLE_EQ(Engine().previousPresentMs, 0.5);
  EXPECT_GE(Engine().currentPresentMs, Engine().previousPresentMs);
}

TEST_F(FrameStep, ResetStateSetsTheColourAtTheFirstResetOnly) {
  const int32_t frames = Engine().frameCounter;
  FrameResetState();
  FrameResetState();
  Lines once = {"+renderer.setViewport 0 0 0 0", "+renderer.clearOrDrawBackground", "+renderer.setAlphaTest 1",
                "+renderer.blendingOn",          "+renderer.setGlobalAlpha 1",      "+renderer.setColour 1 1 1 1",
                "+scene.setMipmapping 0",        "+scene.useShader -1",             "+input.keyPollReset"};
  Lines expected = once;
  // Element 5 is the colour call, absent from the second reset; each reset also raises
  // frameCounter by one.
  once.erase(once.begin() + 5);
  expected.insert(expected.end(), once.begin(), once.end());
  EXPECT_EQ(LogLines(), expected);
  EXPECT_EQ(Engine().frameCounter, frames + 2);
}

TEST_F(FrameStep, EscapeSetting) {
  EXPECT_EQ(EscapeEndsGet(), 1);
  // 7 is ignored and the setting stays 1; 0 is accepted.
  EscapeEndsSet(7);
  EXPECT_EQ(EscapeEndsGet(), 1);
  EscapeEndsSet(0);
  EXPECT_EQ(EscapeEndsGet(), 0);
}

TEST_F(FrameStep, PauseRequests) {
  struct Step {
    const char* action;  // "pause", "run", "auto on", "auto off"
    int32_t paused;      // paused afterwards
    const char* callback;
  };
  // Each step names the paused state afterwards and the one callback expected, if any; a callback
  // appears only when the paused state changes.
  struct Script {
    std::vector<Step> steps;
  } scripts[] = {
      {{{"pause", 1, "+VTL_ON_PAUSE"}, {"pause", 1, nullptr}, {"run", 0, "+VTL_ON_RESUME"}, {"run", 0, nullptr}}},
      {{{"auto off", 0, nullptr}, {"pause", 0, nullptr}}},
      {{{"pause", 1, "+VTL_ON_PAUSE"}, {"auto off", 0, "+VTL_ON_RESUME"}, {"auto on", 0, nullptr}}},
      {{{"pause", 1, "+VTL_ON_PAUSE"}, {"auto off", 0, "+VTL_ON_RESUME"}, {"pause", 0, nullptr}}},
  };
  for (const Script& script : scripts) {
    // Each script starts running with automatic pausing on, so scripts do not depend on each
    // other.
    Engine().paused = 0;
    PauseSetAuto(true);
    for (const Step& step : script.steps) {
      LogDeleteFile();
      std::string action = step.action;
      if (action == "pause") PauseSet(true);
      if (action == "run") PauseSet(false);
      if (action == "auto on") PauseSetAuto(true);
      if (action == "auto off") PauseSetAuto(false);
      EXPECT_EQ(Engine().paused, step.paused) << action;
      EXPECT_EQ(LogLines(), step.callback ? Lines{step.callback} : Lines{}) << action;
    }
  }
}

TEST_F(FrameStep, ActivationMessagesPauseAndResume) {
  // An activation message with 0 pauses and one with 2 resumes, each through the pause and resume
  // callbacks.
  PlatMessagePost({0x5150, kMsgActivate, 0, 0});
  WindowPumpMessages(nullptr, nullptr, false);
  EXPECT_EQ(Engine().paused, 1);
  PlatMessagePost({0x5150, kMsgActivate, 2, 0});
  WindowPumpMessages(nullptr, nullptr, false);
  EXPECT_EQ(Engine().paused, 0);
  EXPECT_EQ(LogLines(), (Lines{"+VTL_ON_PAUSE", "+VTL_ON_RESUME"}));

  LogDeleteFile();
  // With the debug switch on the same message is ignored.
  Engine().debugSwitch = 1;
  PlatMessagePost({0x5150, kMsgActivate, 0, 0});
  WindowPumpMessages(nullptr, nullptr, false);
  EXPECT_EQ(Engine().paused, 0) << "with the debug switch on, activation changes nothing";
  EXPECT_EQ(LogLines(), Lines{});
}

TEST_F(FrameStep, PauseLoopEndsWhenTheWindowIsActivatedAgain) {
  PauseSet(true);
  LogDeleteFile();
  // FramePresent stays in its pause loop until this thread posts an activation 300 ms later; the
  // frame is shown after the loop ends.
  std::thread activator([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    PlatMessagePost({0x5150, kMsgActivate, 1, 0});
  });
  const double before = TimerReadMs();
  FramePresent();
  activator.join();
  EXPECT_EQ(Engine().paused, 0);
  EXPECT_GE(Engine().currentPresentMs, before);
  Lines lines = LogLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3),
            (Lines{"pause loop in showscreen/hibernate", "+VTL_ON_RESUME", "pause loop ended"}));
  EXPECT_EQ(lines.back(), "+renderer.showScreen hook 0") << "the frame is shown after the pause";
}

TEST_F(FrameStep, IdleStepWaitsOnlyAfterThirtyQuietFrames) {
  // A key is held, yet at frameCounter 5 the step leaves the counter alone; at 30, with a message
  // posted, it resets to 0.
  Script().keysDown = {28};
  Engine().frameCounter = 5;
  WindowMessageStep();
  EXPECT_EQ(Engine().frameCounter, 5) << "a plain pump sees no activity";
  Engine().frameCounter = 30;
  PlatMessagePost({0x5150, kMsgEraseBackground, 0, 0});
  WindowMessageStep();
  EXPECT_EQ(Engine().frameCounter, 0) << "a key down is activity";
}

TEST_F(FrameStep, LoopingMusicRestartsAtItsTime) {
  struct Case {
    uint32_t length;
    double interval;
  } cases[] = {{200, 500}, {499, 500}, {500, 500}, {3000, 3000}};
  TimerSleep(10);  // a restart time in the past that is still positive
  for (const Case& c : cases) {
    LogDeleteFile();
    Script().musicLength = c.length;
    // One millisecond in the past, so the restart is due; right after it a second call must not
    // restart again.
    Engine().musicRestartMs = TimerReadMs() - 1;
    const double before = TimerReadMs();
    MusicRestartIfDue();
    const double after = TimerReadMs();
    EXPECT_GE(Engine().musicRestartMs, before + c.interval) << c.length;
    EXPECT_LE(Engine().musicRestartMs, after + c.interval) << c.length;
    EXPECT_EQ(LogLines(), Lines{"+music.restart"});
    LogDeleteFile();
    MusicRestartIfDue();
    EXPECT_EQ(LogLines(), Lines{}) << "not before its time";
  }
  // A restart time of 0 never restarts.
  Engine().musicRestartMs = 0;
  MusicRestartIfDue();
  EXPECT_EQ(LogLines(), Lines{});
}

int hookCalls = 0;
void MessageHookFunction() { ++hookCalls; }
const CallbackEntry kHookTable[] = {{&MessageHookFunction, "VTL_WIN32_MSG"}, {nullptr, nullptr}};

TEST_F(FrameStep, MessageHookRunsBeforeEveryMessage) {
  CallbackTableSet(kHookTable);
  // The lookup finds the hook in the table; the pump then calls it once per posted message, three
  // in all, and CallbackCallWin32Msg calls it once more.
  Win32MsgHookLookup();
  EXPECT_EQ(Engine().win32MsgHookState, 1);
  for (int i = 0; i < 3; ++i) PlatMessagePost({0x5150, kMsgEraseBackground, 0, 0});
  WindowPumpMessages(nullptr, Engine().win32MsgHook, false);
  EXPECT_EQ(hookCalls, 3);
  CallbackCallWin32Msg();
  EXPECT_EQ(hookCalls, 4);
  CallbackTableSet(nullptr);
  Win32MsgHookLookup();
  EXPECT_EQ(Engine().win32MsgHookState, 1) << "looked up once per process";
}

TEST_F(FrameStep, ActivationRequestIsAnnounced) {
  // Two presents in a row print a single "activate" line before "ok".
  ChildResult r = RunInChild([] {
    Engine().activationRequest = 1;
    FramePresent();
    FramePresent();
  });
  EXPECT_EQ(r.out, "activate\nok\n");
}

}  // namespace
