/*
 * Holds the switched-in machine backend; while none is set, every question goes to the Linux one.
 */
#include "platform/machine/machine.h"

namespace {
const PlatMachineBackend* backend = nullptr;
}  // namespace

const PlatMachineBackend& PlatMachine() { return backend ? *backend : PlatMachineLinux(); }

void PlatMachineSetBackend(const PlatMachineBackend* replacement) { backend = replacement; }
