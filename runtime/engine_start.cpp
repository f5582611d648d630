#include "runtime/engine_start.h"

#include "platform/system/system.h"
#include "platform/window/window.h"
#include "runtime/callbacks.h"
#include "runtime/system/console.h"
#include "runtime/system/dll_binding.h"
#include "runtime/engine_end.h"
#include "runtime/engine_state.h"
#include "runtime/files/file_stream.h"
#include "runtime/files/file_system.h"
#include "runtime/files/pack_archive.h"
#include "runtime/log_file.h"
#include "runtime/system/process_texts.h"
#include "runtime/program.h"
#include "runtime/services/input_service.h"
#include "runtime/services/network_service.h"
#include "runtime/services/renderer_service.h"
#include "runtime/services/scene_service.h"
#include "runtime/services/sound_service.h"
#include "runtime/state_reset.h"
#include "runtime/timers.h"
#include "runtime/window_proc.h"
#include "values/text/number_text.h"
#include "values/math/random_numbers.h"

namespace {

bool startupFinished = false;

// The pointer-input entry points are declared among the static initialisers,
// before the program's entry, so that start-up resolves them. This unit holds
// the initialiser because every program that starts the engine links it.
struct PointerInputDeclarations {
  PointerInputDeclarations() { PointerInputStaticInit(); }
} pointerInputDeclarations;

// The program's file name with every "\" turned into "/".
DynString ProgramFile() {
  DynString name(PlatProgramPath().c_str());
  for (uint32_t i = 0; i < name.length; ++i) {
    if (name.data[i] == '\\') name.data[i] = '/';
  }
  return name;
}

void TakePresentTimes() {
  EngineState& e = Engine();
  e.currentPresentMs = TimerReadMs();
  e.previousPresentMs = e.currentPresentMs;
  e.startupMs = e.currentPresentMs;
}

// Font 0 is the first default-font candidate that exists. The candidate's
// own name goes to FontLoad, which resolves it itself.
void FindDefaultFont() {
  static const char* const kCandidates[] = {"Media/smalfont.png", "Media/smalfont.bmp", "smalfont.png",
                                            "smalfont.bmp"};
  const RendererService& renderer = RendererServiceGet();
  for (const char* candidate : kCandidates) {
    DynString probe(candidate);
    if (PackResolveName(probe)) {
      renderer.fontLoad(DynString(candidate), 0);
      break;
    }
  }
  renderer.fontSelect(0, 1.0);
}

}  // namespace

DynString& CaptionText() {
  static DynString caption;
  return caption;
}

bool StartupFinished() { return startupFinished; }

DynString ProgramFolder() {
  DynString folder = ProgramFile();
  for (uint32_t i = folder.length; i > 0; --i) {
    if (folder.data[i - 1] == '/') {
      folder.length = i - 1;
      folder.data[i - 1] = '\0';
      break;
    }
  }
  return folder;
}

void ProjectDefaults() {
  EngineState& e = Engine();
  e.windowWidth = 640;
  e.windowHeight = 480;
  e.fullScreen = 0;
  e.frameRate = 60;
  e.pointerCapture = 1;
  e.debugSwitch = 0;
  e.multisampleCount = 0;
  AppNameText() = "Mo_Tarvu";
}

namespace {

// A new log, and the timers every later step reads.
void StartLogAndTimers(uintptr_t instance) {
  EngineState& e = Engine();
  startupFinished = false;
  e.instance = instance;
  FileDelete(LogFilePath().c_str());
  LogAppend("Start new log...\n");
  e.autoPause = 1;
  LogAppend("timer\n");
  TimerInit();
}

// The renderer and its window with the caption; false when no window could
// be made. The random numbers are seeded from the first timer reading.
bool OpenMainWindow(const RendererService& renderer, uintptr_t instance, const char* caption) {
  EngineState& e = Engine();
  LogAppend("sorv\n");
  e.renderer = renderer.construct();
  LogAppend("sorv init\n");
  if (!renderer.createGlWindow(e.renderer, instance, e.windowWidth, e.windowHeight, 0, e.frameRate,
                               e.multisampleCount, e.fullScreen != 0)) {
    return false;
  }

  e.mainWindow = renderer.window(e.renderer);
  PlatWindowSetTitle(e.mainWindow, caption);
  LogAppend("Cptn\n");
  CaptionText() = caption;

  // The seed is the whole milliseconds since window creation's first timer reading.
  RandomSeed(static_cast<uint32_t>(NumberToInt32(TimerReadMsSinceStart())));
  return true;
}

// The network session, the 3D scene and the input object, then the window's
// mode and the input bound to the window.
void StartSessionSceneAndInput(const RendererService& renderer, const InputService& input, uintptr_t instance) {
  EngineState& e = Engine();
  LogAppend("Network\n");
  e.netSession = NetworkServiceGet().construct();
  e.scene = SceneServiceGet().construct(e.renderer);

  LogAppend("Input\n");
  e.input = input.construct();

  LogAppend("Window mode\n");
  if (e.fullScreen) {
    renderer.changeDisplayMode(e.renderer);
  } else {
    renderer.applyWindowMode(e.renderer);
  }

  LogAppend("Create DXin\n");
  input.init(e.input, e.mainWindow, instance, e.pointerCapture != 0);
  LogAppend("reptr\n");
  e.currentFont = 0;
  input.setWindow(e.input, renderer.window(e.renderer));
}

// The program's folder becomes the current folder, and the archive appended
// to the program is opened.
void EnterProgramFolderAndArchive() {
  LogAppend("getexe\n");
  DynString folder = ProgramFolder();
  LogAppend("cd\n");
  // The call turns the name it is given into the system's form: it gets a copy.
  DynString systemName = folder;
  FolderSetCurrent(systemName);
  DynString line("exepath=curdir= ");
  StrAppend(line, folder);
  StrAppendCStr(line, "\n");
  LogAppend(line.c_str());

  PackCreateRecords();
  LogAppend("vellumping...\n");
  DynString programFile = ProgramFile();
  PackResetRecords(programFile, programFile);
}

// The first cleared and shown frame, the 2D state and the default font.
void ShowFirstFrame(const RendererService& renderer) {
  EngineState& e = Engine();
  LogAppend("init gettimer\n");
  TakePresentTimes();
  LogAppend("clear screen\n");
  renderer.setClearColour(0);
  LogAppend("flip\n");
  renderer.showScreen(e.renderer, nullptr);
  LogAppend("mk2D\n");
  renderer.init2DState(e.renderer);
  renderer.buildBuiltinFont(e.renderer, 0);
  LogAppend("finding font...\n");
  FindDefaultFont();
  e.paused = 0;
  TakePresentTimes();
}

// The pointer's entry points resolved, and the mouse delivered as pointer
// messages where the system offers it.
void BindPointerInput() {
  EngineState& e = Engine();
  DeclareResolveAll();
  if (e.enableMouseInPointerEntry) {
    LogAppend("Win8+ mouse as pointer\n");
    e.enableMouseInPointerEntry(1);
  } else {
    ConsoleWriteError(DynString(
        "!!! EnableMouseInPointer() not found in user32.dll. If this is >=Win8, you get no mouse messages.\n"));
  }
}

void StartSound(const RendererService& renderer) {
  EngineState& e = Engine();
  const SoundService& sound = SoundServiceGet();
  e.soundDevice = sound.construct();
  e.soundSlots = sound.constructSlots(kSoundSlotCount);
  sound.create(e.soundDevice, e.mainWindow);
  sound.setCooperative(e.soundDevice, renderer.window(e.renderer));
}

}  // namespace

int32_t EngineInit(uintptr_t instance, int32_t showState, const char* caption) {
  EngineState& e = Engine();
  StartLogAndTimers(instance);
  const RendererService& renderer = RendererServiceGet();
  if (!OpenMainWindow(renderer, instance, caption)) return 0;
  const InputService& input = InputServiceGet();
  StartSessionSceneAndInput(renderer, input, instance);
  EnterProgramFolderAndArchive();
  ShowFirstFrame(renderer);

  if (showState == 0) {
    renderer.leaveFullScreen(e.renderer);
    PlatWindowHide(e.mainWindow);
  }
  input.pointerShow(e.input, e.pointerCapture == 0 ? 1 : 0);

  BindPointerInput();
  StartSound(renderer);

  LogAppend("Init Finalized\n");
  startupFinished = true;
  return 0;
}

int32_t EngineInitEntry(uintptr_t instance, uintptr_t, uintptr_t) {
  ProjectDefaults();
  EngineInit(instance, 1, AppNameText().c_str());
  EngineState& e = Engine();
  e.lastErrorCode = 0;
  e.errorLine = 0;
  e.currentLine = 0;
  return 1;
}

int32_t WinMain(uintptr_t instance, uintptr_t, const char*, int32_t showState) {
  CommandLineSet(PlatCommandLine().c_str());
  ProjectDefaults();
  EngineInit(instance, showState, AppNameText().c_str());
  // Without its window the program cannot run: it ends at once rather than
  // enter the main program without the services.
  if (!startupFinished) {
    EngineEnd();
    return 0;
  }
  EngineState& e = Engine();
  e.lastErrorCode = 0;
  e.errorLine = 0;
  e.currentLine = 0;
  ProgramMainCall();
  DynString loop("VTL_ON_LOOP");
  if (CallbackFind(loop)) CallbackRunLoop(loop);
  EngineEnd();
  return 0;
}

void StartupStateReset() {
  startupFinished = false;
  CaptionText() = DynString();
}
