// The system's file dialogs: GTK3's file chooser, run inside this process
// until the user closes it. A dialog never blocks a run without a display or
// with CI set: it answers as if cancelled. Tests switch in a scripted fake
// (platform/dialogs/dialogs_fake.h).
#pragma once
#include <cstddef>

struct PlatDialogBackend {
  // Runs the open (open true) or save dialog, starting in folder. filter:
  // pairs of a description and its patterns ("*.png;*.bmp"), every part
  // ended by a 0 byte and a second 0 byte after the last. The chosen file's
  // full name goes into file, at most size bytes with its 0. False when the
  // user cancels, the dialog fails, or the name does not fit.
  bool (*fileDialog)(bool open, const char* filter, const char* folder, char* file, size_t size);
};

// The backend in use: GTK's unless a fake is switched in.
const PlatDialogBackend& PlatDialogs();
// Null brings the real one back.
void PlatDialogsSetBackend(const PlatDialogBackend* backend);

// The GTK backend itself.
const PlatDialogBackend& PlatDialogsGtk();
