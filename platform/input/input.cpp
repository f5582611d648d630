/*
 * Picks the input backend, a test's fake or else SDL's; the state reset drops the fake and resets
 * SDL's devices.
 */
#include "platform/input/input.h"

#include "platform/input/input_events_internal.h"
#include "platform/state_reset.h"

namespace {
const PlatInputBackend* backend = nullptr;
}  // namespace

const PlatInputBackend& PlatInput() { return backend ? *backend : PlatInputSdl(); }

void PlatInputSetBackend(const PlatInputBackend* replacement) { backend = replacement; }

void PlatInputStateReset() {
  backend = nullptr;
  SdlInputDevicesReset();
}
