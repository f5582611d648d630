/*
 * Puts every replaceable hook of the platform layer back to its real one, then has each area clear
 * its own tables, and last returns to the folder the process started in.
 */
#include "platform/state_reset.h"

#include <string>

#include "platform/dialogs/dialogs.h"
#include "platform/files/files.h"
#include "platform/machine/machine.h"
#include "platform/media/media.h"
#include "platform/net/net.h"
#include "platform/programs/programs.h"
#include "platform/thread/thread.h"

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
  // The folder comes back last, so a test that changed it leaves nothing behind; when the first
  // reading gave an empty string, the folder is left as it is.
  if (!startFolder.empty()) PlatCurrentFolderSet(startFolder.c_str());
}
