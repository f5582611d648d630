// The cel-shading steps, the ramp textures made from them and the drop of
// every ramp when the steps change.
#include "scene3d/effects/shade_ramp.h"

#include <GL/gl.h>

#include <memory>
#include <new>

#include "graphics2d/sprites/sprite_table.h"
#include "graphics2d/sprites/texture_state.h"
#include "scene3d/mesh/mesh_vertex.h"
#include "scene3d/scene.h"
#include "scene3d/scene_gl_names.h"

namespace {

// Used while the table is empty; with these 16 steps a ramp is 64 texels wide, four per step.
constexpr uint8_t kDefaultSteps[16] = {100, 160, 160, 160, 160, 160, 160, 207,
                                       255, 255, 255, 255, 255, 255, 255, 255};
constexpr int32_t kNarrowestRamp = 64;
constexpr int32_t kWidestRamp = 512;
constexpr int32_t kTallestPowerOfTwo = 16384;

}  // namespace

GrowArray<uint8_t>& SceneShadeTable() {
  static GrowArray<uint8_t> table{128, 512};
  return table;
}

void SceneShadeTableReset() {
  GrowArray<uint8_t>& table = SceneShadeTable();
  table.Clear(true);
  table.growStep = 128;
  table.firstAllocation = 512;
}

void SceneShadeTableDefaults() {
  GrowArray<uint8_t>& table = SceneShadeTable();
  // Only the count is zeroed, so the storage stays and the steps go in again by Push.
  table.count = 0;
  for (uint8_t step : kDefaultSteps) table.Push(step);
}

ShadeRampSize ShadeRampDimensions(int32_t paletteCount, int64_t steps) {
  ShadeRampSize size;
  size.height = paletteCount;
  // The smallest power of two not below the palette count: 5 entries give 8 rows, 0 entries give
  // 1, and a count above 16384 stays as it is.
  for (int32_t h = 1; h <= kTallestPowerOfTwo; h *= 2) {
    if (h >= paletteCount) {
      size.height = h;
      break;
    }
  }
  // Four texels per step, in 64 bits: a table may hold billions of steps.
  const int64_t wanted = 4 * steps;
  size.width = kNarrowestRamp;
  while (size.width < wanted && size.width < kWidestRamp) size.width *= 2;
  return size;
}

void ShadeRampTexels(const GrowArray<uint32_t>& palette, const GrowArray<uint8_t>& table, ShadeRampSize size,
                     uint8_t* out) {
  const int64_t steps = table.count;
  for (int32_t r = 0; r < size.height; ++r) {
    // A part without a palette shades white.
    uint32_t word = kColourWhite;
    // Rows past the palette repeat entry 0.
    if (palette.count > 0) word = palette[r < palette.count ? r : 0];
    for (int32_t x = 0; x < size.width; ++x) {
      // With 16 steps and width 64, columns 0 to 3 show step 0; the product is in 64 bits. An
      // empty table gives 255 everywhere.
      const uint32_t s = steps > 0 ? table[static_cast<int32_t>(x * steps / size.width)] : 255;
      uint8_t* texel = out + (static_cast<int64_t>(r) * size.width + x) * 4;
      if (word < kColourWhite) {
        // Red 200 at step 160 gives 200 * 160 / 255 = 125.
        texel[0] = static_cast<uint8_t>((word & 0xFF) * s / 255);
        texel[1] = static_cast<uint8_t>(((word >> 8) & 0xFF) * s / 255);
        texel[2] = static_cast<uint8_t>(((word >> 16) & 0xFF) * s / 255);
      } else {
        texel[0] = texel[1] = texel[2] = static_cast<uint8_t>(s);
      }
      texel[3] = 255;
    }
  }
}

void Sorvanti3D::MakeShadeTexture(MeshObjectX& part, bool bgra) {
  // A part keeps its ramp until SetShadeTable drops it.
  if (part.shadeTexture != 0) return;
  GrowArray<uint8_t>& table = SceneShadeTable();
  if (table.count == 0) SceneShadeTableDefaults();
  const ShadeRampSize size = ShadeRampDimensions(part.palette.count, table.count);
  // Rows are 1/height apart in texture space; 8 rows give 0.125.
  part.shadeRowHeight = 1.0f / static_cast<float>(size.height);
  std::unique_ptr<uint8_t[]> texels(new (std::nothrow)
                                        uint8_t[static_cast<size_t>(size.width) * size.height * 4]);
  // Without memory the part keeps no ramp, so a later call tries again.
  if (!texels) return;
  ShadeRampTexels(part.palette, table, size, texels.get());

  // Rows are sampled at their centres, so the rows' wrap mode shows nowhere;
  // the steps end clamped.
  part.shadeTexture = TextureNewBound(TextureWrap::kClampToEdge, GL_LINEAR, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, bgra ? GL_RGBA8 : GL_RGBA, size.width, size.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texels.get());
}

void Sorvanti3D::SetShadeTable(const uint8_t* steps, int32_t n) {
  GrowArray<uint8_t>& table = SceneShadeTable();
  table.count = 0;
  // With no steps, one step of 255 shows every colour at full brightness.
  if (n < 1) {
    table.Push(255);
  } else {
    // Storage is reserved before the indexed copy, and the count is set after it.
    table.Reserve(n);
    for (int32_t i = 0; i < n; ++i) table[i] = steps[i];
    table.count = n;
  }
  // Every part's ramp is deleted and zeroed, so the next MakeShadeTexture builds it from the new
  // steps.
  for (int32_t id = 0; id < objects.count; ++id) {
    SceneObject& object = objects[id];
    for (int32_t p = 0; p < object.parts.count; ++p) {
      MeshObjectX& part = object.parts[p];
      SceneDeleteTextures(part.shadeTexture != 0 ? 1 : 0, &part.shadeTexture);
      part.shadeTexture = 0;
    }
  }
}
