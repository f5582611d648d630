/*
 * Sends every caller to the switched-in backend when one is set, else to PlatNetPosix.
 */
#include "platform/net/net.h"

namespace {
const PlatNetBackend* backend = nullptr;
}  // namespace

const PlatNetBackend& PlatNet() { return backend ? *backend : PlatNetPosix(); }

void PlatNetSetBackend(const PlatNetBackend* replacement) { backend = replacement; }
