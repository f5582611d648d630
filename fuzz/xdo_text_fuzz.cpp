// Any bytes as a text object file, from a memory file or from disk (the last
// byte's low bit chooses): parsed, built into a part (normals built for
// files before version 1.1), triangulated, and its shadow edges found.
#include "fuzz/fuzz_support.h"
#include "scene3d/mesh/mesh_object_x.h"
#include "scene3d/scene.h"
#include "scene3d/files/xdo_text_model.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile file(data, size, size > 0 && (data[size - 1] & 1), "input.txt");
  XdoTextModel model;
  if (!XdoReadText(model, file.name())) return 0;
  MeshObjectX part;
  if (part.BuildFromXdoText(model)) {
    part.Triangulate();
    Sorvanti3D::ComputeBounds(part);
    Sorvanti3D::BuildShadowEdges(part);
  }
  return 0;
}
