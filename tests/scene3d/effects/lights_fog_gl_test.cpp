// Lights and fog under Xvfb: the lit and the unlit side of a face, fogged
// colours, the GL light each setting makes, the shadow settings, and lights
// drawn as dots and lines with the debug switch.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/engine_state.h"
#include "scene3d/commands/scene_draw_commands.h"
#include "scene3d/commands/scene_light_commands.h"
#include "scene3d/commands/scene_transform_commands.h"
#include "tests/scene3d/scene_draw_fixture.h"

namespace {

using LightsAndFog = SceneDrawTest;

float LightValue(GLenum light, GLenum what, int index = 0) {
  float v[4] = {-9, -9, -9, -9};
  glGetLightfv(light, what, v);
  return v[index];
}

TEST_F(LightsAndFog, TheSideFacingTheLightIsLitTheOtherIsNot) {
  BuildSquare(1, -2, 0, 0, 0x00FFFFFF);        // faces the camera and the light
  BuildSquare(2, 2, 0, 0, 0x00FFFFFF, true);   // faces away
  SceneSetLight(0, 0xFFFFFF, 0, 0, 0, 0, 0, -1, 180);  // shining along -z
  SceneDrawObjectFrame(1, 0);
  SceneDrawObjectFrame(2, 0);
  const uint32_t lit = PixelAt(-2, 0, 0), unlit = PixelAt(2, 0, 0);
  for (int c = 0; c < 3; ++c) {
    EXPECT_GE(Channel(lit, c), 0xF0u) << c;
    EXPECT_LE(Channel(unlit, c), 0x20u) << c;
  }
  // A point light behind the faces lights the other side.
  StartFrame();
  SceneSetLight(0, 0x0000FF, 0, 0, -20, 0, 0, 0, 120);
  SceneDrawObjectFrame(1, 0);
  SceneDrawObjectFrame(2, 0);
  EXPECT_LE(Channel(PixelAt(-2, 0, 0), 0), 0x20u);
  EXPECT_GE(Channel(PixelAt(2, 0, 0), 0), 0x80u);
  EXPECT_LE(Channel(PixelAt(2, 0, 0), 1), 0x20u);  // red light
  // Switched off, both sides show their own white.
  StartFrame();
  SceneSetLight(0, 0, 0, 0, 0, 0, 0, 0, 0);
  SceneDrawObjectFrame(1, 0);
  SceneDrawObjectFrame(2, 0);
  EXPECT_EQ(PixelAt(-2, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(2, 0, 0), 0xFFFFFFFFu);
}

TEST_F(LightsAndFog, FogBlendsTowardsItsColourWithDistance) {
  BuildSquare(1, 0, 0, 0, 0x0000FF);  // red, 10 units from the camera
  struct FogCase {
    const char* name;
    double exponential, a, b;
    double redShare;  // what is left of the red
  };
  const FogCase cases[] = {
      {"linear from 5 to 15", 0, 5, 15, 0.5},
      {"linear over the frame's near and far", 0, 0, 0, (100.0 - 10.0) / (100.0 - 1.0)},
      {"exponential of density 0.1", 1, 0.1, 0, std::exp(-1.0)},
  };
  for (const FogCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartFrame();
    SceneSetFog(0xFF0000, c.exponential, c.a, c.b);  // blue
    SceneDrawObjectFrame(1, 0);
    const uint32_t p = PixelAt(0, 0, 0);
    EXPECT_NEAR(Channel(p, 0), 255 * c.redShare, 3);
    EXPECT_NEAR(Channel(p, 2), 255 * (1 - c.redShare), 3);
  }
  SceneSetFog(-1, 0, 0, 0);
  StartFrame();
  SceneDrawObjectFrame(1, 0);
  EXPECT_EQ(PixelAt(0, 0, 0), 0xFF0000FFu);
  // Colour words put red in the low byte; the fog colour's alpha is 0.
  SceneSetFog(0x0000FF, 0, 0, 0);
  float colour[4];
  glGetFloatv(GL_FOG_COLOR, colour);
  EXPECT_EQ(colour[0], 1.0f);
  EXPECT_EQ(colour[2], 0.0f);
  EXPECT_EQ(colour[3], 0.0f);
  EXPECT_TRUE(glIsEnabled(GL_FOG));
  SceneSetFog(4294967295.0, 0, 0, 0);  // the same word as -1
  EXPECT_FALSE(glIsEnabled(GL_FOG));
}

TEST_F(LightsAndFog, EachCutOffMakesItsKindOfLight) {
  // In world space after the camera: the view only moves along z.
  SceneSetLight(9, 0x00FF00, 1, 2, 3, 0, 0, -2, 30);  // id 9 is light 1: a spot
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  EXPECT_EQ(scene->lightBits, 0x02);
  EXPECT_FLOAT_EQ(LightValue(GL_LIGHT1, GL_SPOT_CUTOFF), 30.0f);
  EXPECT_FLOAT_EQ(LightValue(GL_LIGHT1, GL_SPOT_DIRECTION, 2), -1.0f);  // normalised
  EXPECT_FLOAT_EQ(LightValue(GL_LIGHT1, GL_POSITION, 2), 3.0f - 10.0f);
  EXPECT_FLOAT_EQ(LightValue(GL_LIGHT1, GL_DIFFUSE, 1), 1.0f);
  EXPECT_FLOAT_EQ(LightValue(GL_LIGHT1, GL_SPECULAR, 1), 1.0f);

  SceneSetLight(2, 0xFFFFFF, 0, 0, 0, 0, 3, 4, 180);  // directional: towards -d
  EXPECT_FLOAT_EQ(LightValue(GL_LIGHT2, GL_POSITION, 1), -0.6f);
  EXPECT_FLOAT_EQ(LightValue(GL_LIGHT2, GL_POSITION, 2), -0.8f);
  EXPECT_EQ(LightValue(GL_LIGHT2, GL_POSITION, 3), 0.0f);
  EXPECT_EQ(LightValue(GL_LIGHT2, GL_SPECULAR, 0), 0.0f);

  SceneSetLight(3, 0xFFFFFF, 1, 0, 0, 0, 0, 0, 91);  // a point light
  EXPECT_EQ(LightValue(GL_LIGHT3, GL_SPOT_CUTOFF), 180.0f);
  EXPECT_EQ(LightValue(GL_LIGHT3, GL_POSITION, 3), 1.0f);

  // Nothing given: from +z of the current space, without changing its stack.
  GLint depth = 0, depthAfter = -1;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  SceneSetLight(4, 0xFFFFFF, 0, 0, 0, 0, 0, 0, 45);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
  EXPECT_EQ(depthAfter, depth);
  EXPECT_EQ(LightValue(GL_LIGHT4, GL_POSITION, 2), 1.0f);
  EXPECT_EQ(LightValue(GL_LIGHT4, GL_POSITION, 3), 0.0f);
  EXPECT_EQ(LightValue(GL_LIGHT4, GL_SPECULAR, 0), 0.0f);

  // Lighting stays on while any light is; the last one off switches it off.
  for (int32_t id : {1, 2, 3}) {
    SceneSetLight(id, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << id;
  }
  SceneSetLight(4, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT4));
  EXPECT_EQ(scene->lightBits, 0);
}

TEST_F(LightsAndFog, TheLightAtTheCameraShinesTowardsTheOrigin) {
  SceneSetCamera(0, 6, 8, 0, 0, 0);
  SceneSetLightAtCamera(0, 0xFFFFFF);
  // GL keeps the position in eye space: the direction towards the camera.
  float p[4];
  glGetLightfv(GL_LIGHT0, GL_POSITION, p);
  EXPECT_NEAR(p[0], 0.0f, 1e-6f);
  EXPECT_NEAR(p[1], 0.0f, 1e-6f);
  EXPECT_NEAR(p[2], 1.0f, 1e-6f);
  EXPECT_EQ(p[3], 0.0f);
}

TEST_F(LightsAndFog, NegativeIdsCarryTheShadowSettings) {
  SceneSetLight(-1, 0x112233, 1, 2, 3, 0, 0, 0, -0.5);  // the absolute value counts
  EXPECT_EQ(scene->shadowsOn, 1);
  EXPECT_EQ(scene->shadowMode, 1);
  EXPECT_EQ(scene->shadowColour, 0x112233u);
  EXPECT_EQ(scene->shadowLight[2], 3.0f);
  EXPECT_EQ(scene->shadowPass, 0);
  SceneSetLight(-2, 0x445566, 7, 7, 7, 0, 0, 0, 0.000001);  // too small: off, the rest kept
  EXPECT_EQ(scene->shadowsOn, 0);
  EXPECT_EQ(scene->shadowMode, 2);
  EXPECT_EQ(scene->shadowColour, 0x112233u);
  EXPECT_EQ(scene->shadowLight[0], 1.0f);
  SceneSetLight(-3, 0x0000FF, 0, 10, 0, 0, 0, 0, 1);
  EXPECT_EQ(scene->shadowMode, 3);
  EXPECT_EQ(scene->shadowPass, 1);  // the pass starts at once
  SceneSetLight(-3, 0x0000FF, 0, 10, 0, 0, 0, 0, 0);
  EXPECT_EQ(scene->shadowPass, 0);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

TEST_F(LightsAndFog, TheDebugSwitchDrawsLightsAsDotsAndLines) {
  Engine().debugSwitch = 1;
  SceneSetLight(1, 0xFFFFFF, -2, 0, 0, 1, 0, 0, 30);  // a spot at (-2, 0, 0) shining along +x
  SceneSetLight(2, 0xFFFFFF, 2, 2, 0, 0, 0, 0, 120);  // a point light: a dot only
  Engine().debugSwitch = 0;
  const uint32_t dot = PixelAt(-2, 0.3, 0);  // inside the dot, off the line drawn over it
  EXPECT_NEAR(Channel(dot, 0), 0xFF, 2);
  EXPECT_NEAR(Channel(dot, 1), 0xC8, 2);
  EXPECT_NEAR(Channel(dot, 2), 0x80, 2);
  const uint32_t line = PixelAt(3, 0, 0);
  EXPECT_NEAR(Channel(line, 0), 0xE1, 2);
  EXPECT_NEAR(Channel(line, 1), 0xAA, 2);
  EXPECT_NEAR(Channel(line, 2), 0x6C, 2);
  EXPECT_NEAR(Channel(PixelAt(2, 2, 0), 1), 0xC8, 2);
  EXPECT_EQ(PixelAt(2, 3, 0), 0xFF000000u);
  EXPECT_EQ(PixelAt(4, 2, 0), 0xFF000000u);  // no line from the point light
  // The lights stay lit; the drawing left the colour white.
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  float colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[1], 1.0f);
  // Without the switch nothing is drawn.
  StartFrame();
  SceneSetLight(1, 0xFFFFFF, -2, 0, 0, 1, 0, 0, 30);
  EXPECT_EQ(PixelAt(-2, 0.3, 0), 0xFF000000u);
  EXPECT_EQ(PixelAt(3, 0, 0), 0xFF000000u);
}

}  // namespace
