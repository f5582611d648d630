#include "runtime/callbacks.h"

#include <cstring>

#include "runtime/system/debug_output.h"
#include "runtime/state_reset.h"

namespace {

constexpr CallbackEntry kEndOnly[] = {{nullptr, nullptr}};
const CallbackEntry* callbackTable = kEndOnly;

// Non-empty exactly while the runner is calling a loop function.
DynString currentLoopName;
DynString nextLoopName;

bool NameMatches(const char* rowName, const DynString& name) {
  const char* row = rowName ? rowName : "";
  return std::strlen(row) == name.length && std::memcmp(row, name.data, name.length) == 0;
}

}  // namespace

void CallbackTableSet(const CallbackEntry* table) { callbackTable = table ? table : kEndOnly; }

CallbackFunction CallbackFind(const DynString& name) {
  for (const CallbackEntry* row = callbackTable; row->function; ++row) {
    if (NameMatches(row->name, name)) return row->function;
  }
  return nullptr;
}

int32_t CallbackCallByName(const DynString& name) {
  if (CallbackFunction function = CallbackFind(name)) {
    function();
    return 1;
  }
  if (NameMatches("VTL_ON_QUIT", name) || NameMatches("VTL_WIN32_MSG", name)) return 0;
  DynString text("CALLBYNAME \"");
  StrAppend(text, name);
  StrAppendCStr(text, "\" *** failed ***\n");
  DebugWrite(text);
  return 0;
}

void CallbackRunLoop(const DynString& name) {
  if (!currentLoopName.empty()) {
    // A switch request from inside the running loop function: it happens
    // when that function returns.
    nextLoopName = StrCopy(name);
    StrRelease(currentLoopName);
    return;
  }
  StrRelease(nextLoopName);
  currentLoopName = StrCopy(name);
  while (!currentLoopName.empty()) {
    CallbackFunction function = CallbackFind(currentLoopName);
    if (!function) {
      // No loop runs any more: a later call must start a runner again.
      StrRelease(currentLoopName);
      return;
    }
    do {
      function();
    } while (!currentLoopName.empty());
    currentLoopName = StrCopy(nextLoopName);
  }
}

void CallbacksStateReset() {
  callbackTable = kEndOnly;
  StrRelease(currentLoopName);
  StrRelease(nextLoopName);
}
