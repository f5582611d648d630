#include "scene3d/scene_colour.h"

ColourCache& SceneColour() {
  static ColourCache cache;
  return cache;
}
