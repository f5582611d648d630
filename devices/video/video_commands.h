// Movies played in the main window: scaled to fit its client area, keeping
// their shape, and centred. A call blocks until the movie ends, a character
// is typed or a mouse button is pressed; the window's messages keep flowing
// and looping music keeps its time meanwhile.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// 0 when the movie played (to its end or until stopped), 3 when it cannot be
// played: not found, not a movie the decoders read, or without a picture.
// loop != 0 starts it again at its end until a key or button stops it.
int32_t VideoPlay(const DynString& file, int32_t loop);
int32_t VideoPlayLoop(const DynString& file);
int32_t VideoPlayOnce(const DynString& file);
