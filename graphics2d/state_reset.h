// The 2D graphics back as a fresh process has it, with the runtime, values
// and platform beneath: no window class registered, no software warning
// given, the GL entry points unfetched and fetched from the platform again,
// the texture-backup id not made, the drawing unit's caches as at start-up.
// A test program runs many tests in one process and calls this before each;
// the game never does. Every process-wide table of graphics2d/ has its part
// here, defined beside it.
#pragma once

void Gfx2DStateReset();

void GlEntryPointsStateReset();  // gl_entry_points.cpp: every entry point null, the platform's lookup
void GlWindowStateReset();       // gl_window.cpp: class, warning and renderer text as never seen
void RendererStateReset();       // renderer.cpp: backup id not made, the renderer's colour cache empty
void ScreensStateReset();        // offscreen_screens.cpp: no orientation saved
void ScreenGrabStateReset();     // screen_grab.cpp: the alpha bits not asked yet
void CommandStateReset();        // draw_core.cpp, view_commands.cpp: command colour cache empty, no screen
void MoviePictureStateReset();   // movie_picture.cpp: no movie texture (its context is gone)
void TextureCacheStateReset();   // texture_state.cpp: nothing known of the texture units
void TexelMappingStateReset();   // texel_mapping.cpp: the GL matrices not known
