/*
 * Looks up functions by library and name, answering the names of a small built-in table itself and
 * passing every other library to dlopen and dlsym. A built-in library's handle is the address of
 * its table entry, which Builtin recognises, so symbol lookup and freeing never hand such a handle
 * to dlsym or dlclose.
 */
#include <dlfcn.h>
#include <strings.h>

#include <cstring>

#include "platform/system/system.h"
#include "platform/window/window.h"

namespace {

// The pointer functions of "user32.dll". The system reports itself as one
// without pointer input: the mouse stays with the mouse device, and finger
// contacts arrive as pointer messages whose state is read here.
int32_t GetPointerTouchInfo(uint32_t pointerId, PlatPointerInfo* info) {
  return PlatPointerInfoGet(pointerId, info) ? 1 : 0;
}
int32_t EnableMouseInPointer(int32_t) { return 1; }

struct BuiltinEntry {
  const char* name;
  void* address;
};

struct BuiltinLibrary {
  const char* name;
  const BuiltinEntry* entries;
};

// The null name ends the scan in PlatLibrarySymbol.
const BuiltinEntry kUser32[] = {
    {"GetPointerTouchInfo", reinterpret_cast<void*>(&GetPointerTouchInfo)},
    {"EnableMouseInPointer", reinterpret_cast<void*>(&EnableMouseInPointer)},
    {nullptr, nullptr},
};

const BuiltinLibrary kBuiltins[] = {{"user32.dll", kUser32}};

const BuiltinLibrary* Builtin(uintptr_t library) {
  for (const BuiltinLibrary& builtin : kBuiltins) {
    if (library == reinterpret_cast<uintptr_t>(&builtin)) return &builtin;
  }
  return nullptr;
}

}  // namespace

uintptr_t PlatLibraryLoad(const char* name) {
  if (!name || !*name) return 0;
  for (const BuiltinLibrary& builtin : kBuiltins) {
    // Only a bare built-in name is caught here; any other name, a path ending in that name
    // included, goes to dlopen.
    if (strcasecmp(builtin.name, name) == 0) return reinterpret_cast<uintptr_t>(&builtin);
  }
  return reinterpret_cast<uintptr_t>(dlopen(name, RTLD_NOW | RTLD_LOCAL));
}

void* PlatLibrarySymbol(uintptr_t library, const char* entry) {
  if (!library || !entry) return nullptr;
  if (const BuiltinLibrary* builtin = Builtin(library)) {
    for (const BuiltinEntry* e = builtin->entries; e->name; ++e) {
      if (std::strcmp(e->name, entry) == 0) return e->address;
    }
    return nullptr;
  }
  return dlsym(reinterpret_cast<void*>(library), entry);
}

void PlatLibraryFree(uintptr_t library) {
  // Built-in handles are never closed, and 0 is ignored.
  if (library && !Builtin(library)) dlclose(reinterpret_cast<void*>(library));
}
