#include "platform/state_reset.h"

#include <string>

#include "platform/files.h"

void PlatStateReset() {
  // The folder the process started in, taken at the first reset (before the
  // first test runs).
  static const std::string startFolder = PlatCurrentFolderGet();
  PlatAudioStateReset();
  PlatJoystickStateReset();
  PlatInputStateReset();
  PlatDisplayStateReset();
  PlatWindowStateReset();
  PlatFilesStateReset();
  PlatSystemStateReset();
  if (!startFolder.empty()) PlatCurrentFolderSet(startFolder.c_str());
}
