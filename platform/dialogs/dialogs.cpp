/*
 * Picks the dialog backend in use.
 */
#include "platform/dialogs/dialogs.h"

namespace {
const PlatDialogBackend* backend = nullptr;
}  // namespace

// A null backend means GTK's, so removing a fake restores the real dialogs.
const PlatDialogBackend& PlatDialogs() { return backend ? *backend : PlatDialogsGtk(); }

void PlatDialogsSetBackend(const PlatDialogBackend* replacement) { backend = replacement; }
