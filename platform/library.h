// Binding functions of other libraries by name, over dlopen/dlsym. A Windows
// system library name ("user32.dll" and the like, any letter case) maps to a
// built-in table of the functions the runtime binds from it.
#pragma once
#include <cstdint>

// A loaded library, 0 when it cannot be loaded.
uintptr_t PlatLibraryLoad(const char* name);
// The address of an entry (names compared with their case), null when missing.
void* PlatLibrarySymbol(uintptr_t library, const char* entry);
// Releases one load of the library.
void PlatLibraryFree(uintptr_t library);
