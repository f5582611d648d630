// The window, renderer and scene a 3D benchmark draws with, registered in the
// engine state as the program's own are. Needs a display (run under Xvfb).
#pragma once
#include <cstdint>
#include <cstdlib>

#include "graphics2d/renderer.h"
#include "runtime/engine_state.h"
#include "scene3d/scene.h"

// False without a display or when the window cannot be opened; the scene is
// made only once the window is open.
inline bool OpenSceneBenchWindow(int32_t width, int32_t height, OpenGLSorvanti*& renderer, Sorvanti3D*& scene) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  renderer = new OpenGLSorvanti();
  Engine().renderer = renderer;
  if (!renderer->CreateGlWindow(1, width, height, 0, 0, 0)) return false;
  renderer->Init2DState();
  scene = new Sorvanti3D(renderer);
  Engine().scene = scene;
  return true;
}
