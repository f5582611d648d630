/*
 * These tests drive engine startup and shutdown against recording services. Each service call goes
 * into the engine log as a line that starts with "+", between the engine's own progress lines.
 * SetUp deletes the log and registers the recorders, so each test reads only its own lines.
 * Startup tests compare the whole sequence and the resulting state. Shutdown tests check order, a
 * single teardown, the socket releases and the debug end report. Tests that go through WinMain or
 * EngineEnd run in a child process because the program ends there.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/callbacks.h"
#include "runtime/engine_end.h"
#include "runtime/engine_start.h"
#include "runtime/engine_state.h"
#include "runtime/log_file.h"
#include "runtime/program.h"
#include "tests/runtime/recording_services.h"
#include "tests/support/child_process.h"

namespace {

using Lines = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    LogDeleteFile();
    RegisterRecordingServices();
  }
};

TEST_F(Lifecycle, StartupCreatesEveryServiceInOrder) {
  ProjectDefaults();
  // The third argument becomes the caption checked below.
  EngineInit(1, 10, "Mo_Tarvu");
  EXPECT_TRUE(StartupFinished());
  Lines expected = {
      "Start new log...",
      "timer",
      "sorv",
      "+renderer.construct",
      "sorv init",
      "+renderer.createGlWindow 640x480 bits 0 fps 60 samples 0 full 0",
      "Cptn",
      "Network",
      "+network.construct",
      "+scene.construct with renderer 1",
      "Input",
      "+input.construct",
      "Window mode",
      "+renderer.applyWindowMode",
      "Create DXin",
      "+input.init window 1 exclusive 1",
      "reptr",
      "+input.setWindow 1",
      "getexe",
      "cd",
      "exepath=curdir= " + std::string(ProgramFolder().c_str()),
      "vellumping...",
      "init gettimer",
      "clear screen",
      "+renderer.setClearColour 0",
      "flip",
      "+renderer.showScreen hook 0",
      "mk2D",
      "+renderer.init2DState",
      "+renderer.buildBuiltinFont 0",
      "finding font...",
      "+renderer.fontSelect 0 1",
      "+input.pointerShow 0",
      "Delay load DLLs",
      "Win8+ mouse as pointer",
      "+sound.construct",
      "+sound.constructSlots 4096",
      "+sound.create window 1",
      "+sound.setCooperative window 1",
      "Init Finalized",
  };
  // Order matters: the window is created right after the renderer and before network, scene, input
  // and sound, and "Init Finalized" comes last.
  EXPECT_EQ(LogLines(), expected);
  EngineState& e = Engine();
  EXPECT_EQ(e.mainWindow, 0x5150u);
  EXPECT_STREQ(CaptionText().c_str(), "Mo_Tarvu");
  EXPECT_EQ(e.paused, 0);
  EXPECT_EQ(e.autoPause, 1);
  EXPECT_NE(e.getPointerTouchInfoEntry, nullptr);
  // Both times are equal, which shows one timer reading at init sets both.
  EXPECT_DOUBLE_EQ(e.startupMs, e.currentPresentMs);
}

TEST_F(Lifecycle, InitialiseOnlyEntry) {
  // Error code and current line are set to non-zero values first, so the checks below show that
  // the entry clears them.
  Engine().lastErrorCode = 3;
  Engine().currentLine = 12;
  // The entry returns 1 and finishes startup. The caption comes out as "Mo_Tarvu" even though no
  // caption is passed here.
  EXPECT_EQ(EngineInitEntry(1, 0, 0), 1);
  EXPECT_TRUE(StartupFinished());
  EXPECT_STREQ(CaptionText().c_str(), "Mo_Tarvu");
  EXPECT_EQ(Engine().lastErrorCode, 0);
  EXPECT_EQ(Engine().currentLine, 0);
  EXPECT_EQ(LogLines().back(), "Init Finalized");
  // The entry's show state is 1, so startup never leaves full screen. Compare the hidden-start
  // test, where show state 0 logs leaveFullScreen.
  EXPECT_EQ(LogText().find("+renderer.leaveFullScreen"), std::string::npos) << "show state 1";
}

TEST_F(Lifecycle, ProgramFolderIsTheProgramFileCutAtItsLastSlash) {
  std::string folder = ProgramFolder().c_str();
  ASSERT_FALSE(folder.empty());
  // The folder is the program path cut at its last slash, so it has no trailing slash and contains
  // no backslash.
  EXPECT_NE(folder.back(), '/');
  EXPECT_EQ(folder.find('\\'), std::string::npos);
}

TEST_F(Lifecycle, FullScreenProjectChangesTheDisplayModeOnly) {
  ProjectDefaults();
  // Full screen changes the display mode instead of applying the window mode, and the window line
  // reports "full 1".
  Engine().fullScreen = 1;
  EngineInit(1, 10, "x");
  std::string log = LogText();
  EXPECT_NE(log.find("+renderer.changeDisplayMode\n"), std::string::npos);
  EXPECT_EQ(log.find("+renderer.applyWindowMode\n"), std::string::npos);
  EXPECT_NE(log.find(" full 1\n"), std::string::npos);
}

TEST_F(Lifecycle, HiddenStartLeavesFullScreenBeforeThePointerIsSet) {
  ProjectDefaults();
  Engine().pointerCapture = 0;
  EngineInit(1, 0, "x");
  // tail[0] is the font line itself. With show state 0 and no pointer capture, leaveFullScreen
  // comes next and the pointer is shown after it.
  Lines tail = LinesFrom("+renderer.fontSelect 0 1");
  ASSERT_GE(tail.size(), 3u);
  EXPECT_EQ(tail[1], "+renderer.leaveFullScreen");
  EXPECT_EQ(tail[2], "+input.pointerShow 1");
}

TEST_F(Lifecycle, NoWindowStopsStartupAfterSorvInit) {
  // The recorder fails window creation. Startup stops after the window line: only the renderer
  // exists, the other services stay null and no main window is set.
  Script().windowMade = false;
  ProjectDefaults();
  EngineInit(1, 10, "x");
  EXPECT_FALSE(StartupFinished());
  Lines expected = {"Start new log...", "timer", "sorv", "+renderer.construct", "sorv init",
                    "+renderer.createGlWindow 640x480 bits 0 fps 60 samples 0 full 0"};
  EXPECT_EQ(LogLines(), expected);
  EngineState& e = Engine();
  EXPECT_NE(e.renderer, nullptr);
  EXPECT_EQ(e.input, nullptr);
  EXPECT_EQ(e.scene, nullptr);
  EXPECT_EQ(e.netSession, nullptr);
  EXPECT_EQ(e.soundDevice, nullptr);
  EXPECT_EQ(e.mainWindow, 0u);
}

int32_t PrintingMain() {
  std::puts("game");
  return 7;
}

TEST_F(Lifecycle, WithoutAWindowTheProgramEndsBeforeItsMainProgram) {
  ChildResult r = RunInChild([] {
    Script().windowMade = false;
    ProgramSetMain(&PrintingMain);
    // Without a window the program ends before PrintingMain, so "game" is never printed.
    WinMain(1, 0, nullptr, 10);
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "exit\n");
  Lines lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "vtl is shut down");
  Lines tail = LinesFrom("sorv init");
  ASSERT_GE(tail.size(), 3u);
  // tail[1] is the failed window line, so shutdown starts right after it.
  EXPECT_EQ(tail[2], "Shut down VTL") << "no start-up line after sorv init";
}

int loopCalls = 0;
void LoopFunction() {
  std::puts("loop");
  // The third loop call ends the program. The exit code is 0 even though the main program returns
  // 7.
  if (++loopCalls == 3) ProgramEnd();
}
void QuitFunction() { Record("VTL_ON_QUIT"); }
const CallbackEntry kLoopTable[] = {
    {&LoopFunction, "VTL_ON_LOOP"}, {&QuitFunction, "VTL_ON_QUIT"}, {nullptr, nullptr}};

TEST_F(Lifecycle, MainProgramThenTheLoopFunctionThenTheEnd) {
  ChildResult r = RunInChild([] {
    ProgramSetMain(&PrintingMain);
    CallbackTableSet(kLoopTable);
    WinMain(1, 0, nullptr, 10);
  });
  EXPECT_EQ(r.exitCode, 0) << "whatever the main program returns";
  EXPECT_EQ(r.out, "game\nloop\nloop\nloop\nexit\n");
  Lines end = LinesFrom("Init Finalized");
  ASSERT_GE(end.size(), 2u);
  // The quit callback is the first thing logged after startup.
  EXPECT_EQ(end[1], "+VTL_ON_QUIT");
}

TEST_F(Lifecycle, ShutdownTakesEveryServiceDownInOrderOnce) {
  CallbackTableSet(kLoopTable);
  GameShutdownHookSet([] { Record("game.shutdownHook"); });
  ProjectDefaults();
  EngineInit(1, 10, "x");
  // The second call logs nothing more, so the expected list holds each teardown step once.
  EngineShutdown();
  EngineShutdown();
  Lines expected = {"Init Finalized", "+VTL_ON_QUIT", "Shut down VTL", "+music.stop", "+game.shutdownHook",
                    "+network.removeLocalPlayers", "+network.stopSession", "+network.sockShutdown",
                    "+network.destroy"};
  // The socket layer is released 16 more times after the network is destroyed.
  for (int i = 0; i < 16; ++i) expected.push_back("+network.sockShutdown");
  for (const char* line : {"+input.destroy", "+sound.destroySlots 4096", "+sound.release", "+renderer.destroy",
                           "+scene.destroy", "vtl is shut down"}) {
    expected.push_back(line);
  }
  EXPECT_EQ(LinesFrom("Init Finalized"), expected);
  EngineState& e = Engine();
  EXPECT_EQ(e.renderer, nullptr);
  EXPECT_EQ(e.input, nullptr);
  EXPECT_EQ(e.scene, nullptr);
  EXPECT_EQ(e.netSession, nullptr);
  EXPECT_EQ(e.soundDevice, nullptr);
  EXPECT_EQ(e.soundSlots, nullptr);
  EXPECT_EQ(e.mainWindow, 0u);
}

TEST_F(Lifecycle, WithoutASessionTheSocketLayerIsStillReleasedSixteenTimes) {
  ProjectDefaults();
  EngineInit(1, 10, "x");
  // With no session, destroy is skipped, but all 16 socket releases still happen.
  Engine().netSession = nullptr;
  EngineShutdown();
  Lines lines = LinesFrom("Shut down VTL");
  int releases = 0;
  for (const std::string& line : lines) {
    releases += line == "+network.sockShutdown";
    EXPECT_NE(line, "+network.destroy");
  }
  EXPECT_EQ(releases, 16);
}

TEST_F(Lifecycle, DebugSwitchWritesTheEndReport) {
  ChildResult r = RunInChild([] {
    ProjectDefaults();
    EngineInit(1, 10, "x");
    EngineState& e = Engine();
    // The debug switch writes "-End On Line", then the error code, the error line, the current
    // line and the current source, before "Shut down VTL".
    e.debugSwitch = 1;
    e.lastErrorCode = 9;
    e.errorLine = 3;
    e.currentLine = 4;
    e.currentSource = 5;
    EngineEnd();
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "exit\n");
  Lines report = LinesFrom("-End On Line");
  ASSERT_GE(report.size(), 6u);
  EXPECT_EQ(Lines(report.begin(), report.begin() + 6), (Lines{"-End On Line", "9", "3", "4", "5", "Shut down VTL"}));
}

void EndingQuitFunction() {
  // This runs during the outer end, so this EngineEnd returns and the message prints. The outer
  // end then writes "exit" only once.
  EngineEnd();
  std::puts("inner end returned");
}
const CallbackEntry kEndingQuitTable[] = {{&EndingQuitFunction, "VTL_ON_QUIT"}, {nullptr, nullptr}};

TEST_F(Lifecycle, AnEndDuringTheEndReturnsAndExitIsWrittenOnce) {
  ChildResult r = RunInChild([] {
    CallbackTableSet(kEndingQuitTable);
    ProjectDefaults();
    EngineInit(1, 10, "x");
    EngineEnd();
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "inner end returned\nexit\n");
  EXPECT_EQ(LogLines().back(), "vtl is shut down");
}

}  // namespace
