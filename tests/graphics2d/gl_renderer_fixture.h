// A renderer with an 800 x 480 window on Mesa under Xvfb, the 2D state set
// up and smoothing off, for tests that read pixels back before any swap.
#pragma once
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "graphics2d/images/image_buffer.h"
#include "graphics2d/renderer.h"
#include "runtime/engine_state.h"
#include "tests/support/display_required.h"

class GlRendererTest : public ::testing::Test {
 protected:
  static constexpr int32_t W = 800, H = 480;
  void SetUp() override {
    REQUIRE_DISPLAY();
    r = std::make_unique<OpenGLSorvanti>();
    Engine().renderer = r.get();
    ASSERT_TRUE(r->CreateGlWindow(1, W, H, 0, 0, 0));
    r->Init2DState();
    r->SetSmoothing(0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void TearDown() override {
    Engine().renderer = nullptr;
    r.reset();
  }
  // The window pixel at (x, y) from the top, as 0xAABBGGRR.
  static uint32_t WindowPixel(int32_t x, int32_t y) {
    uint32_t c = 0;
    glReadBuffer(GL_BACK);
    glReadPixels(x, H - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &c);
    return c;
  }
  // A w x h opaque picture of one colour 0x00BBGGRR, with the pixels where
  // clear(x, y) holds fully transparent.
  template <typename Clear>
  static void Picture(ImageBuffer& image, int32_t w, int32_t h, uint32_t colour, Clear clear) {
    image.Resize(w, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        uint8_t* p = image.Pixel(x, y);
        if (clear(x, y)) continue;
        p[0] = colour & 0xFF;
        p[1] = (colour >> 8) & 0xFF;
        p[2] = (colour >> 16) & 0xFF;
        p[3] = 255;
      }
  }
  void MakeSprite(int32_t id, int32_t w, int32_t h, uint32_t colour) {
    ImageBuffer image;
    Picture(image, w, h, colour, [](int32_t, int32_t) { return false; });
    ASSERT_TRUE(r->CreateSpriteFromImage(id, image, -1, false));
  }
  std::unique_ptr<OpenGLSorvanti> r;
};
