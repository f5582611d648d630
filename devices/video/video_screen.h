// What a movie draws with: the main window's client size, a picture drawn
// scaled into a rectangle of it, the frame shown, and the picture's resources
// released when the movie ends. The renderer's own by default; tests switch
// in their own to follow the pictures.
#pragma once
#include <cstdint>

#include "platform/media/media.h"

// Client pixels, from the top-left corner.
struct VideoRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
};

struct VideoScreen {
  void (*clientSize)(int32_t* width, int32_t* height);
  void (*draw)(const PlatMediaPicture& picture, const VideoRect& dest);
  void (*present)();
  void (*release)();
};

// Null brings the renderer's back.
void VideoScreenSet(const VideoScreen* screen);
const VideoScreen& VideoScreenGet();
