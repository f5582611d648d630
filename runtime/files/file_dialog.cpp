#include "runtime/files/file_dialog.h"

#include <cstring>
#include <string>

#include "platform/dialogs/dialogs.h"
#include "platform/files/files.h"
#include "runtime/engine_state.h"
#include "runtime/files/file_names.h"
#include "runtime/frame_step.h"
#include "runtime/services/input_service.h"
#include "runtime/services/renderer_service.h"
#include "runtime/services/sound_service.h"

namespace {

constexpr size_t kBufferSize = 1024;
// A longer filter is cut: the buffer keeps room for the two 0 bytes that end it.
constexpr uint32_t kFilterLimit = kBufferSize - 2;
constexpr int32_t kFramesAfterFullScreen = 5;

// The screen as the project wants it once the dialog is gone.
void RestoreScreen() {
  EngineState& e = Engine();
  OpenGLSorvanti* renderer = e.renderer;
  if (!renderer) return;
  const RendererService& r = RendererServiceGet();
  if (e.fullScreen == 0) {
    r.applyWindowMode(renderer);
    return;
  }
  e.fullScreen = 1;
  r.setScreenMode(renderer, e.windowWidth, e.windowHeight, 1);
  const uintptr_t window = r.window(renderer);
  if (e.input) {
    InputServiceGet().pointerReapply(e.input);
    InputServiceGet().setWindow(e.input, window);
  }
  e.mainWindow = window;
  if (e.soundDevice) SoundServiceGet().setCooperative(e.soundDevice, window);
  for (int32_t i = 0; i < kFramesAfterFullScreen; ++i) {
    FramePresent();
    FrameResetState();
  }
}

}  // namespace

DynString FileDialog(int32_t open, const DynString& filter) {
  char filterBuffer[kBufferSize] = {};
  char file[kBufferSize] = {};
  const uint32_t length = filter.length < kFilterLimit ? filter.length : kFilterLimit;
  std::memcpy(filterBuffer, filter.data, length);
  for (uint32_t i = 0; i < length; ++i) {
    if (filterBuffer[i] == '|') filterBuffer[i] = 0;
  }

  const std::string folder = PlatCurrentFolderGet();
  EngineState& e = Engine();
  if (e.renderer) RendererServiceGet().leaveFullScreen(e.renderer);
  const bool chosen = PlatDialogs().fileDialog(open != 0, filterBuffer, folder.c_str(), file, kBufferSize);
  // The dialog may have moved the current folder while the user browsed.
  if (!folder.empty()) PlatCurrentFolderSet(folder.c_str());
  RestoreScreen();

  if (!chosen || file[0] == 0) return DynString("NO_FILE");
  DynString name(file);
  PathToSlashes(name);
  return name;
}
