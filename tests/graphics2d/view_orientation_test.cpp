#include "graphics2d/view_orientation.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewOrientation, PointConversionsAreInversesInsideTheWindow) {
  const int32_t W = 20, H = 12;
  for (int32_t o : {0, 1, 2, 3, 7}) {
    for (int32_t wy = 0; wy < H; ++wy) {
      for (int32_t wx = 0; wx < W; ++wx) {
        int32_t x, y, bx, by;
        OrientationPointFromWindow(o, W, H, wx, wy, &x, &y);
        OrientationPointToWindow(o, W, H, x, y, &bx, &by);
        ASSERT_EQ(bx, wx) << "orientation " << o;
        ASSERT_EQ(by, wy) << "orientation " << o;
      }
    }
  }
}

TEST(ViewOrientation, TableOfConversions) {
  const int32_t W = 800, H = 480;
  struct Case {
    int32_t o;
    int32_t fromX, fromY;  // OrientPointFromWindow(10, 20)
    int32_t toX, toY;      // OrientPointToWindow(10, 20)
    int32_t vx, vy;        // OrientVector(3, 5)
    PixelRect rect, rev;   // the rectangle (10, 20, 30, 40) both ways
  } cases[] = {
      {0, 10, 20, 10, 20, 3, 5, {10, 20, 30, 40}, {10, 20, 30, 40}},
      {1, 20, 789, 779, 10, -5, 3, {779, 10, -40, 30}, {779, 10, 40, -30}},
      {2, 789, 459, 789, 459, -3, -5, {789, 459, -30, -40}, {789, 459, -30, -40}},
      {3, 459, 10, 20, 469, 5, -3, {20, 469, 40, -30}, {20, 469, -40, 30}},
      {7, 10, 20, 10, 20, 3, 5, {10, 20, 30, 40}, {10, 20, 30, 40}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.o);
    int32_t a, b;
    OrientationPointFromWindow(k.o, W, H, 10, 20, &a, &b);
    EXPECT_EQ(a, k.fromX);
    EXPECT_EQ(b, k.fromY);
    OrientationPointToWindow(k.o, W, H, 10, 20, &a, &b);
    EXPECT_EQ(a, k.toX);
    EXPECT_EQ(b, k.toY);
    OrientationVector(k.o, 3, 5, &a, &b);
    EXPECT_EQ(a, k.vx);
    EXPECT_EQ(b, k.vy);
    PixelRect r = OrientationRectToWindow(k.o, W, H, {10, 20, 30, 40});
    EXPECT_EQ(r.x, k.rect.x);
    EXPECT_EQ(r.y, k.rect.y);
    EXPECT_EQ(r.w, k.rect.w);
    EXPECT_EQ(r.h, k.rect.h);
    r = OrientationRectToWindowReversed(k.o, W, H, {10, 20, 30, 40});
    EXPECT_EQ(r.x, k.rev.x);
    EXPECT_EQ(r.y, k.rev.y);
    EXPECT_EQ(r.w, k.rev.w);
    EXPECT_EQ(r.h, k.rev.h);
  }
}

TEST(ViewOrientation, GlViewportOfALogicalRectangle) {
  // Orientation 2, logical (10, 20, 100, 50) in 800 x 480: the rectangle
  // lands at (690, 410) from the top-left, GL y counted from the bottom.
  PixelRect v = OrientationGlViewport(2, 800, 480, {10, 20, 100, 50});
  EXPECT_EQ(v.x, 690);
  EXPECT_EQ(v.y, 20);
  EXPECT_EQ(v.w, 100);
  EXPECT_EQ(v.h, 50);
  // Orientation 1, the whole logical screen 480 x 800 covers the window.
  v = OrientationGlViewport(1, 800, 480, {0, 0, 480, 800});
  EXPECT_EQ(v.x, 0);
  EXPECT_EQ(v.y, 0);
  EXPECT_EQ(v.w, 800);
  EXPECT_EQ(v.h, 480);
  v = OrientationGlViewport(3, 800, 480, {10, 20, 100, 50});
  EXPECT_EQ(v.x, 20);
  EXPECT_EQ(v.y, 10);  // window top 480 - 10 - 100 = 370, GL y 480 - 100 - 370
  EXPECT_EQ(v.w, 50);
  EXPECT_EQ(v.h, 100);
}

// Where the ortho-then-turn projection puts a logical point, in window pixels
// from the top-left, for a viewport covering the whole window.
void ProjectToWindow(int32_t o, float lw, float lh, float W, float H, float x, float y, float* wx, float* wy) {
  float turn[16], ortho[16];
  OrientationTurnMatrix(o, turn);
  OrthoMatrix(0, lw, lh, 0, -1, 1, ortho);
  float nx = ortho[0] * x + ortho[12], ny = ortho[5] * y + ortho[13];
  float tx = turn[0] * nx + turn[4] * ny, ty = turn[1] * nx + turn[5] * ny;
  *wx = (tx + 1) * 0.5f * W;
  *wy = (1 - (ty + 1) * 0.5f) * H;
}

TEST(ViewOrientation, ProjectionPutsTheLogicalOriginInTheTurnedCorner) {
  struct Case {
    int32_t o;
    float lw, lh, wx, wy;  // the logical origin's window corner
  } cases[] = {{0, 800, 480, 0, 0}, {1, 480, 800, 800, 0}, {2, 800, 480, 800, 480}, {3, 480, 800, 0, 480}};
  for (const Case& k : cases) {
    float wx, wy;
    ProjectToWindow(k.o, k.lw, k.lh, 800, 480, 0, 0, &wx, &wy);
    EXPECT_NEAR(wx, k.wx, 1e-3) << k.o;
    EXPECT_NEAR(wy, k.wy, 1e-3) << k.o;
    // The centre of logical pixel (0, 0) is the window pixel the point
    // conversion names.
    ProjectToWindow(k.o, k.lw, k.lh, 800, 480, 0.5f, 0.5f, &wx, &wy);
    int32_t px, py;
    OrientationPointToWindow(k.o, 800, 480, 0, 0, &px, &py);
    EXPECT_NEAR(wx, px + 0.5f, 1e-3) << k.o;
    EXPECT_NEAR(wy, py + 0.5f, 1e-3) << k.o;
  }
}

}  // namespace
