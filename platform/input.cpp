/*
 * Returns the input backend a caller switched in, else SDL's.
 */
#include "platform/input.h"

namespace {
const PlatInputBackend* backend = nullptr;
}  // namespace

const PlatInputBackend& PlatInput() { return backend ? *backend : PlatInputSdl(); }

void PlatInputSetBackend(const PlatInputBackend* replacement) { backend = replacement; }
