/*
 * Keeps which thread backend is in use; with none set, PlatThreads answers pthreads'.
 */
#include "platform/thread/thread.h"

namespace {
const PlatThreadBackend* backend = nullptr;
}  // namespace

const PlatThreadBackend& PlatThreads() { return backend ? *backend : PlatThreadsPosix(); }

void PlatThreadsSetBackend(const PlatThreadBackend* replacement) { backend = replacement; }
