/*
 * Forwards collision and picking queries to the engine's scene, narrowing doubles to float and
 * turning box sizes into half extents. When the engine's debug switch is on, each object query
 * then draws what it tested, coloured by the result. With no scene the boolean queries give false,
 * the ray 0 and the face query 0.
 */
#include "scene3d/commands/scene_collision_commands.h"

#include "runtime/engine_state.h"
#include "scene3d/scene.h"
#include "scene3d/commands/scene_command_state.h"
#include "scene3d/geometry/vec3.h"

namespace {

// Colours are 0x00BBGGRR words, so 0x0000FF is red and 0x00FFFF yellow.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr float kMissedRayLength = 1000.0f;

// Read on every call, so switching debug on or off takes effect with the next query.
bool DebugDrawing() { return Engine().debugSwitch != 0; }

}  // namespace

bool SceneSphereHitsObject(int32_t id, int32_t frame, double radius, double x, double y, double z) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return false;
  const float centre[3] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  const float r = static_cast<float>(radius);
  const bool hit = scene->SphereHitsObject(id, frame, r, centre[0], centre[1], centre[2]);
  if (DebugDrawing()) scene->DrawWireSphere(centre, r, hit ? kRed : kGreen, hit ? 5 : 1);
  return hit;
}

bool SceneBoxHitsObject(int32_t id, int32_t frame, double x, double y, double z, double sx, double sy, double sz) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return false;
  const float c[3] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  // The half axes in the order the query takes them: x, then z, then y.
  const float a[3] = {static_cast<float>(sx / 2), 0, 0};
  const float b[3] = {0, 0, static_cast<float>(sz / 2)};
  const float h[3] = {0, static_cast<float>(sy / 2), 0};
  const bool hit = scene->BoxHitsObject(id, frame, c, a, b, h);
  if (DebugDrawing()) scene->DrawBox(c, a, b, h, hit ? kRed : kGreen, hit ? 5 : 1);
  return hit;
}

bool SceneSphereHitsBox(double x, double y, double z, double radius, double sx, double sy, double sz) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return false;
  // Gets half sizes like the box query, and draws nothing in debug mode.
  return scene->SphereHitsBox(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                              static_cast<float>(radius), static_cast<float>(sx / 2), static_cast<float>(sy / 2),
                              static_cast<float>(sz / 2));
}

double SceneRayHitsObject(int32_t id, int32_t frame, double x, double y, double z, double dx, double dy,
                          double dz) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return 0.0;
  const Vec3 origin = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  const Vec3 direction = {static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz)};
  const float distance =
      scene->RayHitsObject(id, frame, origin.x, origin.y, origin.z, direction.x, direction.y, direction.z);
  if (DebugDrawing()) {
    // The line ends at the crossing: the distance counts along the ray's
    // unit direction whatever length the direction was given with.
    const float along = distance == 0.0f ? kMissedRayLength : distance;
    float from[3], to[3];
    Vec3Store(origin, from);
    Vec3Store(origin + Vec3Normalised(direction) * along, to);
    const uint32_t colour = distance == 0.0f ? kRed : (distance > 0.0f ? kGreen : kYellow);
    // Width 1 for a miss, 5 for a crossing on either side.
    scene->DrawLine(from, to, colour, distance == 0.0f ? 1.0f : 5.0f);
  }
  return distance;
}

int32_t SceneGetHitFace() {
  Sorvanti3D* scene = CommandScene();
  return scene ? scene->GetHitFace() : 0;
}
