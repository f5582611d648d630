#include "devices/video/video_screen.h"

#include "devices/state_reset.h"
#include "graphics2d/screens/movie_picture.h"
#include "graphics2d/renderer.h"
#include "platform/window/window.h"
#include "runtime/engine_state.h"

namespace {

void ClientSize(int32_t* width, int32_t* height) {
  *width = *height = 0;
  if (OpenGLSorvanti* renderer = Engine().renderer) PlatWindowClientSize(renderer->window, width, height);
}
void Draw(const PlatMediaPicture& picture, const VideoRect& dest) {
  if (OpenGLSorvanti* renderer = Engine().renderer) {
    MoviePictureDraw(*renderer, picture.rgba, picture.width, picture.height, dest.x, dest.y, dest.w, dest.h);
  }
}
void Present() {
  if (OpenGLSorvanti* renderer = Engine().renderer) MoviePicturePresent(*renderer);
}
// The next frame of the program starts on a back buffer prepared as a shown
// frame leaves it: cleared, or holding the background picture.
void Release() {
  if (OpenGLSorvanti* renderer = Engine().renderer) {
    MoviePictureRelease();
    renderer->ClearOrDrawBackground();
  }
}

const VideoScreen kRenderer = {.clientSize = ClientSize, .draw = Draw, .present = Present, .release = Release};
const VideoScreen* current = nullptr;

}  // namespace

void VideoScreenSet(const VideoScreen* screen) { current = screen; }
void VideoScreenStateReset() { current = nullptr; }
const VideoScreen& VideoScreenGet() { return current ? *current : kRenderer; }
