// Functions of other libraries that the system may call but must not
// require: declared by module and entry name while the static objects are
// made, all resolved in one pass at start-up. A slot whose module or entry is
// missing stays null; its user tests it before calling through it.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"
#include "values/arrays/grow_array.h"

struct DeclareEntry {
  const char* module = nullptr;  // not copied: lives as long as the program
  const char* entry = nullptr;   // not copied
  void* slot = nullptr;          // address of the function-pointer variable
};

struct DeclareRegistry {
  GrowArray<uintptr_t> handles;      // one per loaded module, in load order
  GrowArray<DynString> names;        // lower-case name of each loaded module
  GrowArray<DeclareEntry> declarations;
};

// The one registry; the first call makes it and registers its release at exit.
DeclareRegistry& DeclareRegistryGet();
// slot := null and the declaration is kept; nothing is loaded.
void DeclareFunctionSlot(const char* module, const char* entry, void* slot);
template <typename Function>
void DeclareFunction(const char* module, const char* entry, Function* slot) {
  *slot = nullptr;
  DeclareFunctionSlot(module, entry, static_cast<void*>(slot));
}
// Resolves one declaration; failures go to the debugger and the log.
void DeclareResolve(const char* module, const char* entry, void* slot);
// Resolves every declaration in registration order, after "Delay load DLLs".
void DeclareResolveAll();
// Process exit: every loaded module released once, in load order.
void DeclareRegistryRelease();
