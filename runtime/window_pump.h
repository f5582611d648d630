// The engine's only message loop, over platform's message queue.
#pragma once
#include <cstdint>

#include "runtime/services/renderer_service.h"

// With wait, first waits for a message. Then takes every pending message of
// the renderer's window (all messages when there is none): a typed character
// goes to the typed-character queue, and every message to the window
// procedure. With a hook, the hook runs once before each message is taken.
// Returns 1.
int32_t WindowPumpMessages(OpenGLSorvanti* renderer, MessageHook hook, bool wait);
