// Object sets: a description in INI form, beginning with the bytes ";XOS",
// that names texture pictures and one object file per part:
//
//   [textures]  count=n, 1=picture ... n=picture
//   [objects]   count=m, 1=object file ... m=object file,
//               kta= and ktb= (1ta, 1tb, ...): the 1-based pictures part k
//               uses on texture units 0 and 1
//
// Section and key names match without regard to case; the description is
// only read, never written back.
#pragma once
#include <cstdint>

#include "scene3d/scene_object.h"
#include "values/text/dyn_string.h"

// The four bytes that make a file an object set description.
bool ObjectSetIsDescription(const uint8_t head[4]);

// Fills object from the description name: used, with its own texture names
// (0 for a picture that cannot be read) and one part per object file (empty
// when it cannot be read), each triangulated and bounded. colourKey is handed
// to the picture readers. File names are taken relative to the description's
// folder and resolved through the packed archive; a description read from
// memory (or from the archive) resolves them by name alone. An entry that
// names a memory file, or resolves nowhere, stays empty. Always true.
bool ObjectSetLoad(const DynString& name, SceneObject& object, uint32_t colourKey);
