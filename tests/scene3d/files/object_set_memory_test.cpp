// Object set descriptions from outside: what one costs before its entries
// are resolved stays within 32 bytes of memory per byte of the description,
// whatever its counts declare and however many short lines it holds.
#include <gtest/gtest.h>

#include <string>

#include "tests/scene3d/pure_scene_fixture.h"
#include "runtime/files/pack_archive.h"
#include "scene3d/files/object_set.h"
#include "tests/support/memory_rise.h"
#include "xdo_fixtures.h"

namespace {

using ObjectSetMemory = PureSceneTest;

// The text followed by line repeated up to bytes.
std::string Padded(std::string text, const std::string& line, size_t bytes) {
  while (text.size() + line.size() <= bytes) text += line;
  return text;
}

TEST_F(ObjectSetMemory, ADescriptionCostsAtMost32BytesPerByteBeforeItsEntriesAreResolved) {
  PackResetRecords(DynString(), DynString());
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's allocator adds a header and a red zone to every block
  // and keeps freed ones for a while.
  constexpr int64_t kPerByte = 32 * 4;
#else
  constexpr int64_t kPerByte = 32;
#endif
  constexpr size_t kBytes = 1 << 20;
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      // 1,000,000 parts declared, padded with a comment: more than 1 MB can name.
      {"a count beyond its lines", Padded(";XOS\n[objects]\ncount=1000000\n", ";" + std::string(200, 'x') + "\n", kBytes)},
      // The most entries 1 MB of "k=x" lines holds, none of them there: empty parts.
      {"a count its lines could hold", Padded(";XOS\n[objects]\ncount=128000\n", ";\n", kBytes)},
      {"the shortest pairs", Padded(";XOS\n[objects]\ncount=1000\n", "=v\n", kBytes)},
      {"picture and part keys", Padded(";XOS\n[textures]\ncount=9000\n[objects]\ncount=9000\n", "1ta=1\n", kBytes)},
  };
  for (const Case& c : cases) {
    const std::string set = WriteTempFile("big.set", c.text);
    const int64_t rise = PeakMemoryRise([&] {
      SceneObject object;
      ObjectSetLoad(DynString(set.c_str()), object, 0);
    });
    EXPECT_LT(rise, kPerByte * static_cast<int64_t>(c.text.size())) << c.name;
  }
}

}  // namespace
