// EngineState: the one global state block of the runtime. Each service keeps
// its own fields in its own section; services of higher layers are reached
// through the pointers the runtime owns (set when they register at start-up).
#pragma once
#include <cstdint>

#include "runtime/files/file_stream.h"

struct PackRecord;
struct SoundDevice;
struct SoundSlot;

class OpenGLSorvanti;
class Sorvanti3D;
class NetSession;
class InputDevices;
struct DataBlock;
struct PlatPointerInfo;

// One pointer contact as the window procedure records it.
struct TouchSlot {
  int32_t x = 0;  // client pixels
  int32_t y = 0;
  int32_t buttons = 0;    // bit 0 first, bit 1 second, bit 2 third button
  int32_t pointerId = 0;  // 0 = free
};
constexpr int32_t kTouchSlotCount = 32;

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

  // 2D view: the virtual resolution, written by the view commands. The
  // offset is in window pixels; scale 0.0 means the virtual resolution is off.
  int32_t virtualOffsetX = 0;
  int32_t virtualOffsetY = 0;
  int32_t virtualWidth = 0;
  int32_t virtualHeight = 0;
  float virtualScale = 0.0f;

  // Files: the 8 file channels and the two packed-archive records.
  FileStream channels[8];
  PackRecord* packFileRecord = nullptr;    // extraction to temporary files
  PackRecord* packMemoryRecord = nullptr;  // extraction into memory

  // Services, made by start-up and taken down by shutdown (null = none).
  uintptr_t instance = 0;
  OpenGLSorvanti* renderer = nullptr;
  Sorvanti3D* scene = nullptr;
  NetSession* netSession = nullptr;
  InputDevices* input = nullptr;
  uintptr_t mainWindow = 0;
  int32_t desktopWidth = 0;
  int32_t desktopHeight = 0;
  int32_t currentFont = 0;

  // Frame step: pause and exit keys, idle counting, the message hook, looping music.
  int32_t autoPause = 1;
  int32_t escapeEndsProgram = 1;
  int32_t frameCounter = 0;
  int32_t win32MsgHookState = -1;  // -1 not looked up, 0 none, 1 found
  void (*win32MsgHook)() = nullptr;
  float frameResetColour[4] = {-1.0f, -1.0f, -1.0f, -1.0f};  // the colour the frame reset set last
  double musicRestartMs = 0;  // > 0: when looping music starts again

  // Window procedure: touch slots and the pointer-input entry points.
  TouchSlot touchSlots[kTouchSlotCount];
  int32_t (*getPointerTouchInfoEntry)(uint32_t pointerId, PlatPointerInfo* info) = nullptr;
  int32_t (*enableMouseInPointerEntry)(int32_t enable) = nullptr;

  // The current data list.
  DataBlock* dataBlock = nullptr;

  // End of the program.
  int32_t quitCallbackDone = 0;
  int32_t endStarted = 0;

  // Sound: the device and its 4096 slots (devices/), made at start-up.
  SoundDevice* soundDevice = nullptr;
  SoundSlot* soundSlots = nullptr;
};

EngineState& Engine();
