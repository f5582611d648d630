/*
 * Keeps a registry of declared optional library functions and resolves each entry into its slot,
 * loading each named module once. DeclareFunctionSlot appends the declarations and
 * DeclareResolveAll resolves them in order. The loaded modules are kept as parallel arrays of
 * handles and lower-case names, and DeclareRegistryRelease frees them at exit or on a state reset.
 */
#include "runtime/system/dll_binding.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/system/system.h"
#include "runtime/system/debug_output.h"
#include "runtime/log_file.h"

namespace {

// Copies the address bytes into the slot, so that a slot of any function-pointer type can be
// written through void*.
void StoreSlot(void* slot, void* address) { std::memcpy(slot, &address, sizeof(address)); }

// The message goes to the debugger and then to the log, each with a line end.
void Report(const char* message, const char* name) {
  DynString text(message);
  StrAppendCStr(text, name);
  StrAppendCStr(text, "\n");
  DebugWrite(text);
  LogAppend(text.c_str());
}

void ReleaseAtExit() { DeclareRegistryRelease(); }

}  // namespace

DeclareRegistry& DeclareRegistryGet() {
  static DeclareRegistry* registry = [] {
    static DeclareRegistry made;
    std::atexit(ReleaseAtExit);
    return &made;
  }();
  return *registry;
}

void DeclareFunctionSlot(const char* module, const char* entry, void* slot) {
  StoreSlot(slot, nullptr);
  DeclareEntry declaration;
  declaration.module = module;
  declaration.entry = entry;
  declaration.slot = slot;
  DeclareRegistryGet().declarations.Append(declaration);
}

void DeclareResolve(const char* module, const char* entry, void* slot) {
  DeclareRegistry& registry = DeclareRegistryGet();
  // Modules are matched without regard to case, so "user32.dll" and "User32.dll" share one handle;
  // the load itself is given the name as written.
  DynString lower(module);
  for (uint32_t i = 0; i < lower.length; ++i) {
    lower.data[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower.data[i])));
  }
  uintptr_t handle = 0;
  for (int32_t i = 0; i < registry.names.count; ++i) {
    if (StrEquals(registry.names[i], lower)) {
      handle = registry.handles[i];
      break;
    }
  }
  if (!handle) {
    handle = PlatLibraryLoad(module);
    // A module that does not load leaves the slot untouched, and the next declaration that names
    // it tries the load again.
    if (!handle) {
      Report("DECLARE module not found: ", lower.c_str());
      return;
    }
    registry.handles.Append(handle);
    registry.names.Append(lower);
  }
  void* address = PlatLibrarySymbol(handle, entry);
  StoreSlot(slot, address);
  if (!address) Report("DECLARE entry not found: ", entry);
}

void DeclareResolveAll() {
  DeclareRegistry& registry = DeclareRegistryGet();
  if (registry.declarations.count == 0) return;
  LogAppend("Delay load DLLs\n");
  for (int32_t i = 0; i < registry.declarations.count; ++i) {
    const DeclareEntry& d = registry.declarations[i];
    DeclareResolve(d.module, d.entry, d.slot);
  }
}

void DeclareRegistryRelease() {
  DeclareRegistry& registry = DeclareRegistryGet();
  registry.declarations.Clear(true);
  // The arrays are cleared after the handles are freed, so a later call, such as the exit handler
  // after a state reset, finds no handle left to free.
  for (int32_t i = 0; i < registry.handles.count; ++i) PlatLibraryFree(registry.handles[i]);
  registry.handles.Clear(true);
  registry.names.Clear(true);
}
