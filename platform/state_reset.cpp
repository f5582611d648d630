#include "platform/state_reset.h"

#include <string>

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/media.h"
#include "platform/net.h"
#include "platform/programs.h"
#include "platform/thread.h"

void PlatStateReset() {
  // The folder the process started in, taken at the first reset (before the
  // first test runs).
  static const std::string startFolder = PlatCurrentFolderGet();
  PlatDialogsSetBackend(nullptr);
  PlatMachineSetBackend(nullptr);
  PlatMediaSetBackend(nullptr);
  PlatMusicSetLengthCall(nullptr);
  PlatNetSetBackend(nullptr);
  PlatProgramsSetBackend(nullptr);
  PlatProgramsSetCloseFromCall(nullptr);
  PlatThreadsSetBackend(nullptr);
  PlatThreadsSetCreateCall(nullptr);
  PlatAudioStateReset();
  PlatJoystickStateReset();
  PlatInputStateReset();
  PlatDisplayStateReset();
  PlatWindowStateReset();
  PlatFilesStateReset();
  PlatSystemStateReset();
  if (!startFolder.empty()) PlatCurrentFolderSet(startFolder.c_str());
}
