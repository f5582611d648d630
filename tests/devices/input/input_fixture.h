// The input object on the scripted input layer: a fixture that registers the
// input service, builds the engine's one input object over an InputFake and
// a renderer record for the window size and orientation, and takes both down.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "devices/input/input_devices.h"
#include "devices/input/input_registration.h"
#include "graphics2d/renderer.h"
#include "platform/input/input_fake.h"
#include "runtime/engine_state.h"
#include "runtime/log_file.h"
#include "runtime/services/input_service.h"

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InputFakeInstall(&fake);
    InputRegister();
    LogDeleteFile();
    EngineState& e = Engine();
    // The renderer only answers window size and orientation here; it is
    // never drawn with, so it is kept for the process (no GL to release).
    static OpenGLSorvanti* renderer = new OpenGLSorvanti;
    renderer->windowWidth = 800;
    renderer->windowHeight = 480;
    renderer->orientation = 0;
    e.renderer = renderer;
    e.virtualScale = 0.0f;
    e.virtualOffsetX = e.virtualOffsetY = 0;
    for (TouchSlot& slot : e.touchSlots) slot = TouchSlot{};
  }
  void TearDown() override {
    EngineState& e = Engine();
    if (e.input) InputServiceGet().destroy(e.input);
    e.input = nullptr;
    e.renderer = nullptr;
    InputFakeRemove();
  }

  // Start-up's two steps, with the pointer captured or not.
  InputDevices& Start(bool captureMouse) {
    const InputService& service = InputServiceGet();
    InputDevices* input = service.construct();
    Engine().input = input;
    service.init(input, fake.window, 0, captureMouse);
    service.setWindow(input, fake.window);
    return *input;
  }

  // The frame reset's part: the next poll reads the keyboard.
  void NextFrame() { InputServiceGet().keyPollReset(Engine().input); }

  static std::vector<std::string> LogLines() {
    std::ifstream in(LogFilePath().c_str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  bool Called(const std::string& call) const {
    for (const std::string& c : fake.calls) {
      if (c == call) return true;
    }
    return false;
  }

  InputFake fake;
};
