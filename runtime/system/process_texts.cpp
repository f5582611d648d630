/*
 * Reads and sets environment variables through the platform, and keeps the command line and the
 * application name in function-level statics that the state reset empties.
 */
#include "runtime/system/process_texts.h"

#include <string>

#include "platform/system/system.h"
#include "runtime/state_reset.h"

DynString EnvGet(const DynString& name) {
  if (name.length > 0) return StrFromCStr(PlatEnvGet(name.c_str()));
  DynString all;
  for (const std::string& entry : PlatEnvList()) {
    StrAppendCStr(all, entry.c_str());
    StrAppendByte(all, '\n');
  }
  return all;
}

void EnvSet(const DynString& name, const DynString& value) {
  // The name and value are built into one "name=value" entry, the form in which the platform's put
  // call receives them.
  DynString entry = StrCopy(name);
  StrAppendByte(entry, '=');
  StrAppend(entry, value);
  PlatEnvPut(entry.c_str());
}

void CommandLineSet(const char* text) {
  DynString copy = StrFromCStr(text);
  DynString& held = CommandLineText();
  held = static_cast<DynString&&>(copy);
}

// Returns a copy, so changes the caller makes never reach the held text.
DynString CommandLineGet() { return StrCopy(CommandLineText()); }

// Function-level statics: built on first use, their release registered with
// the process's exit handlers once.
DynString& CommandLineText() {
  static DynString text;
  return text;
}

DynString& AppNameText() {
  static DynString text;
  return text;
}

void ProcessTextsStateReset() {
  CommandLineText() = DynString();
  AppNameText() = DynString();
}
