/*
 * Holds the switched-in backend; while it is null, PlatMedia answers with the real one.
 */
#include "platform/media/media.h"

namespace {
const PlatMediaBackend* backend = nullptr;
}  // namespace

const PlatMediaBackend& PlatMedia() { return backend ? *backend : PlatMediaReal(); }

void PlatMediaSetBackend(const PlatMediaBackend* replacement) { backend = replacement; }
