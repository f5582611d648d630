/*
 * Holds the one colour cache for 3D drawing and sets it from colour words.
 */
#include "scene3d/scene_colour.h"

#include "graphics2d/renderer.h"

ColourCache& SceneColour() {
  static ColourCache cache;
  return cache;
}

void SceneSetColourWord(uint32_t word) {
  // Red is the low byte, so 0x0000FF gives (1, 0, 0, 1).
  SceneColour().Set((word & 0xFF) / 255.0f, ((word >> 8) & 0xFF) / 255.0f, ((word >> 16) & 0xFF) / 255.0f, 1.0f);
}

void SceneResetColour(const OpenGLSorvanti& renderer) { SceneColour().Set(1.0f, 1.0f, 1.0f, renderer.globalAlpha); }
