#include "tests/runtime/recording_services.h"

#include <fstream>
#include <sstream>

#include "runtime/log_file.h"
#include "runtime/services/input_service.h"
#include "runtime/services/music_service.h"
#include "runtime/services/network_service.h"
#include "runtime/services/renderer_service.h"
#include "runtime/services/scene_service.h"
#include "runtime/services/sound_service.h"

namespace {

// Distinct markers for the objects the services hand out.
char rendererObject, sceneObject, sessionObject, inputObject, soundObject, slotsObject;
// The one window handle the renderer reports; the input and sound entries log 1 or 0 for whether
// they were given this same handle, so traces stay fixed text.
constexpr uintptr_t kWindow = 0x5150;

// Uses the stream's default formatting, so 0.5 logs as "0.5" rather than std::to_string's
// "0.500000".
std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Storage for the typed-character queue that the input table hands out by pointer; it outlives
// each test, so registration empties it.
GrowArray<uint8_t> typedQueue;

// Capture-free lambdas convert to the table's function pointers, and this braced list fills the
// fields in declaration order, so each entry's position decides which member it becomes.
const RendererService kRenderer = {
    [] {
      Record("renderer.construct");
      // The address of a local byte serves only as a distinct, non-null handle; no entry here
      // reads through it.
      return reinterpret_cast<OpenGLSorvanti*>(&rendererObject);
    },
    [](OpenGLSorvanti*) { Record("renderer.destroy"); },
    [](OpenGLSorvanti*, uintptr_t, int32_t w, int32_t h, int32_t bits, int32_t fps, int32_t samples, bool full) {
      Record("renderer.createGlWindow " + std::to_string(w) + "x" + std::to_string(h) + " bits " +
             std::to_string(bits) + " fps " + std::to_string(fps) + " samples " + std::to_string(samples) +
             " full " + std::to_string(full));
      // Whether window creation succeeds is set by the test through the script, true by default.
      return Script().windowMade;
    },
    [](const OpenGLSorvanti*) { return kWindow; },
    [](OpenGLSorvanti*) { Record("renderer.applyWindowMode"); },
    [](OpenGLSorvanti*) { Record("renderer.changeDisplayMode"); },
    [](OpenGLSorvanti*) { Record("renderer.leaveFullScreen"); },
    [](int32_t colour) { Record("renderer.setClearColour " + std::to_string(colour)); },
    [](OpenGLSorvanti*, MessageHook hook) {
      // Only whether a hook was given is logged, not its address, so the line compares as fixed
      // text.
      Record(std::string("renderer.showScreen hook ") + (hook ? "1" : "0"));
      return int32_t{1};
    },
    [](OpenGLSorvanti*) { Record("renderer.init2DState"); },
    [](OpenGLSorvanti*, int32_t font) { Record("renderer.buildBuiltinFont " + std::to_string(font)); },
    [](const DynString& name, int32_t font) {
      Record(std::string("renderer.fontLoad ") + name.c_str() + " " + std::to_string(font));
    },
    [](int32_t font, double scale) { Record("renderer.fontSelect " + std::to_string(font) + " " + Num(scale)); },
    [](int32_t x, int32_t y, int32_t w, int32_t h) {
      Record("renderer.setViewport " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
             std::to_string(h));
    },
    [](OpenGLSorvanti*) { Record("renderer.clearOrDrawBackground"); },
    [](OpenGLSorvanti*, float t) { Record("renderer.setAlphaTest " + Num(t)); },
    [] { Record("renderer.blendingOn"); },
    [](OpenGLSorvanti*, float a) { Record("renderer.setGlobalAlpha " + Num(a)); },
    [](float r, float g, float b, float a) {
      Record("renderer.setColour " + Num(r) + " " + Num(g) + " " + Num(b) + " " + Num(a));
    },
    [](OpenGLSorvanti*, int32_t w, int32_t h) {
      Record("renderer.setWindowSize " + std::to_string(w) + " " + std::to_string(h));
    },
    [](OpenGLSorvanti*, bool restore) {
      Record(std::string("renderer.backupTextures ") + (restore ? "1" : "0"));
      // Texture backup reports success in every case.
      return true;
    },
    [](OpenGLSorvanti*, int32_t w, int32_t h, int32_t full) {
      Record("renderer.setScreenMode " + std::to_string(w) + "x" + std::to_string(h) + " full " +
             std::to_string(full));
    },
    [](const char* name) { return Script().glExtensions.count(name) > 0; },
};

const InputService kInput = {
    [] {
      Record("input.construct");
      return reinterpret_cast<InputDevices*>(&inputObject);
    },
    [](InputDevices*, uintptr_t window, uintptr_t, bool exclusive) {
      // std::to_string on a bool prints 1 or 0.
      Record("input.init window " + std::to_string(window == kWindow) + " exclusive " + std::to_string(exclusive));
    },
    [](InputDevices*) { Record("input.destroy"); },
    [](InputDevices*, uintptr_t window) { Record("input.setWindow " + std::to_string(window == kWindow)); },
    [](InputDevices*, int32_t shown) { Record("input.pointerShow " + std::to_string(shown)); },
    [](InputDevices*, uint8_t key) { return Script().keysDown.count(key) > 0; },
    [](InputDevices*) { return Script().mouseCount; },
    [](InputDevices*) { Record("input.mouseSnapshot"); },
    [](InputDevices*, int32_t* x, int32_t* y, int32_t* b1, int32_t* b2) { *x = *y = *b1 = *b2 = 0; },
    [](InputDevices*) { Record("input.keyPollReset"); },
    [](InputDevices*) { return &typedQueue; },
    [](InputDevices*) { Record("input.pointerReapply"); },
};

const SoundService kSound = {
    [] {
      Record("sound.construct");
      return reinterpret_cast<SoundDevice*>(&soundObject);
    },
    [](int32_t count) {
      // The same marker comes back whatever the count; only the count is logged.
      Record("sound.constructSlots " + std::to_string(count));
      return reinterpret_cast<SoundSlot*>(&slotsObject);
    },
    [](SoundDevice*, uintptr_t window) {
      Record("sound.create window " + std::to_string(window == kWindow));
      return int32_t{1};
    },
    [](SoundDevice*, uintptr_t window) { Record("sound.setCooperative window " + std::to_string(window == kWindow)); },
    [](SoundSlot*, int32_t count) { Record("sound.destroySlots " + std::to_string(count)); },
    [](SoundDevice*) { Record("sound.release"); },
};

const MusicService kMusic = {
    [] { Record("music.stop"); },
    [] { return Script().musicLength; },
    [] { Record("music.restart"); },
};

const SceneService kScene = {
    [](OpenGLSorvanti* renderer) {
      Record(std::string("scene.construct with renderer ") + (renderer ? "1" : "0"));
      return reinterpret_cast<Sorvanti3D*>(&sceneObject);
    },
    [](Sorvanti3D*) { Record("scene.destroy"); },
    [](Sorvanti3D*, bool on) { Record("scene.setShadowPass " + std::to_string(on)); },
    [](Sorvanti3D*, int32_t slot) { Record("scene.useShader " + std::to_string(slot)); },
    [](int32_t value) { Record("scene.setMipmapping " + std::to_string(value)); },
};

const NetworkService kNetwork = {
    [] {
      Record("network.construct");
      return reinterpret_cast<NetSession*>(&sessionObject);
    },
    [](NetSession*) { Record("network.removeLocalPlayers"); },
    [] { Record("network.stopSession"); },
    [] { Record("network.sockShutdown"); },
    [](NetSession*) { Record("network.destroy"); },
};

}  // namespace

// A function-local static, made on first use and shared by every entry above and by the tests,
// which change its fields after registering.
RecorderScript& Script() {
  static RecorderScript script;
  return script;
}

void RegisterRecordingServices() {
  // A fresh script restores every default, so no setting from one test carries into the next.
  Script() = RecorderScript{};
  typedQueue.Clear(true);
  RendererServiceSet(&kRenderer);
  InputServiceSet(&kInput);
  SoundServiceSet(&kSound);
  MusicServiceSet(&kMusic);
  SceneServiceSet(&kScene);
  NetworkServiceSet(&kNetwork);
}

// The "+" prefix tells recorded calls apart from the runtime's own log lines.
void Record(const std::string& text) { LogAppend(("+" + text + "\n").c_str()); }

std::string LogText() {
  // Binary mode keeps "\r" and other bytes as written; a log file that is missing reads as empty
  // text.
  std::ifstream in(LogFilePath().c_str(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> LogLines() {
  std::vector<std::string> lines;
  std::istringstream in(LogText());
  // getline drops each "\n"; a last line without one is still kept, and a final newline adds no
  // empty entry.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> LinesFrom(const std::string& first) {
  std::vector<std::string> lines = LogLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    // Only the first match counts; e.g. lines {"a","+x","b","+x"} with first "+x" give
    // {"+x","b","+x"}.
    if (lines[i] == first) return std::vector<std::string>(lines.begin() + i, lines.end());
  }
  // When no line matches, the result is an empty list rather than the whole log.
  return {};
}
