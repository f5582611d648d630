// EngineState: the one global state block of the runtime. Each service keeps
// its own fields in its own section; services of higher layers are reached
// through the pointers the runtime owns (set when they register at start-up).
#pragma once
#include <cstdint>

#include "runtime/file_stream.h"

struct PackRecord;
struct SoundDevice;
struct SoundSlot;

struct EngineState {
  // Project settings.
  int32_t windowWidth = 640;
  int32_t windowHeight = 480;
  int32_t fullScreen = 0;
  int32_t frameRate = 60;
  int32_t pointerCapture = 1;
  int32_t debugSwitch = 0;
  int32_t multisampleCount = 0;

  // Error record.
  int32_t lastErrorCode = 0;
  int32_t errorLine = 0;
  int32_t currentLine = 0;
  int32_t currentSource = 0;

  // Timers.
  uint32_t timerHighResolution = 0;
  double timerFrequency = 0;
  double timerBaseMs = 0;
  bool timerBaseTaken = false;  // the first reading may itself be 0
  double startupMs = 0;

  // Frame step: present times and pause.
  int32_t paused = 0;
  int32_t activationRequest = 0;
  double currentPresentMs = 0;
  double previousPresentMs = 0;

  // Files: the 8 file channels and the two packed-archive records.
  FileStream channels[8];
  PackRecord* packFileRecord = nullptr;    // extraction to temporary files
  PackRecord* packMemoryRecord = nullptr;  // extraction into memory

  // End of the program.
  int32_t quitCallbackDone = 0;
  int32_t endStarted = 0;

  // Sound: the device and its 4096 slots (devices/), made at start-up.
  SoundDevice* soundDevice = nullptr;
  SoundSlot* soundSlots = nullptr;
};

EngineState& Engine();
