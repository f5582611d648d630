// A recording stand-in for the engine commands the game calls, with a scripted
// input: each frame's keys and mouse come from a script, and every drawing
// call is kept as a line of text ("frame 100 8 32 48").
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ScriptedFrame {
  int32_t mouseX = 0;
  int32_t mouseY = 0;
  int32_t button1 = 0;
  int32_t button2 = 0;
  bool escape = false;
  bool space = false;
};

struct CommandRecorder {
  std::vector<std::string> calls;        // drawing calls of the current frame
  std::vector<std::string> screenshots;  // one entry per saved screenshot: "<frame> <file>"
  int32_t frame = 0;                     // frames shown so far
  // The input of frame n; frames past the end repeat the default (nothing
  // held) with Escape down once escapeAt is reached.
  std::function<ScriptedFrame(int32_t frame)> script;
  // Called at the end of every shown frame, before the calls are cleared.
  std::function<void(CommandRecorder&)> onFrame;

  int32_t Count(const std::string& prefix) const;
};

// Installs the recorder as the game's commands and resets the game state.
CommandRecorder& UseRecorder();
// The same with drawing that records nothing: for runs of thousands of frames
// that look only at the world.
CommandRecorder& UseQuietRecorder();
