// Any bytes as an object set description, from a memory file or from disk
// (the last byte's low bit chooses): its counts and keys read and its
// entries resolved and read as object files beside it. There is no GL
// context, so its pictures stay 0.
#include "fuzz/fuzz_support.h"
#include "scene3d/files/object_set.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile file(data, size, size > 0 && (data[size - 1] & 1), "input.set");
  SceneObject object;
  ObjectSetLoad(DynString(file.name()), object, 0);
  return 0;
}
