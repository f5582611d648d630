// Any bytes as an object file, from a memory file or from disk (the last
// byte's low bit chooses): read (binary, or text when the magic is missing),
// triangulated, bounded and its shadow edges found; a part that was read is written again and must
// read back.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "scene3d/mesh/mesh_object_x.h"
#include "scene3d/scene.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile file(data, size, size > 0 && (data[size - 1] & 1), "input.xdo");
  MeshObjectX part;
  if (!part.LoadXdo(DynString(file.name()))) return 0;
  part.Triangulate();
  Sorvanti3D::ComputeBounds(part);
  Sorvanti3D::BuildShadowEdges(part);
  const std::string copy = FuzzTempPath("copy.xdo");
  if (part.SaveXdo(DynString(copy.c_str()))) {
    MeshObjectX again;
    if (!again.LoadXdo(DynString(copy.c_str())) || again.frames.count != part.frames.count) std::abort();
  }
  return 0;
}
