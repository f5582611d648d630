// The 3D commands that load objects from files and save them. They act on the
// engine's scene and do nothing while there is none; an id outside 0..4095
// reports error 7 and changes nothing.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Frees object id, then loads it from the file, which is found as a memory
// file, a disk file or an entry of the packed archive; the object stays free
// when the name resolves nowhere or the file is no object.
void SceneLoadObject(const DynString& name, int32_t id);
// Writes part 0 of object id as a binary object file; false when it could
// not be written (the old file of that name is then left as it was).
bool SceneSaveObject(const DynString& name, int32_t id);
