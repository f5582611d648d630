// A movie's pictures drawn into a rectangle of the main window: in window
// pixels, whatever the 2D view, orientation, virtual resolution or current
// off-screen screen, with the rest of the window black. Every GL state the
// drawing touches is put back; the picture's texture lives until released.
#pragma once
#include <cstdint>

class OpenGLSorvanti;

// rgba: width x height pixels, top row first, width * 4 bytes apart. False
// when the picture is larger than the GL's texture limit (nothing drawn).
bool MoviePictureDraw(OpenGLSorvanti& renderer, const uint8_t* rgba, int32_t width, int32_t height, int32_t x,
                      int32_t y, int32_t w, int32_t h);
// Shows the drawn frame.
void MoviePicturePresent(OpenGLSorvanti& renderer);
// Deletes the picture's texture.
void MoviePictureRelease();
