// Functions of the program reachable by name: the event functions the
// runtime calls ("VTL_ON_LOOP", "VTL_ON_QUIT", "VTL_ON_PAUSE",
// "VTL_ON_RESUME", "VTL_WIN32_MSG"), calls by a name held in a text, and the
// main loop switched from one function to another by name.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

using CallbackFunction = void (*)();

// One row of the program's callback table; the table ends at the first row
// whose function is null.
struct CallbackEntry {
  CallbackFunction function;
  const char* name;
};

// The program's table (null: a table holding only the end row). Rows are
// never added or removed while the program runs.
void CallbackTableSet(const CallbackEntry* table);

// The function of the first row whose name has the same length and bytes
// (case matters), or null.
CallbackFunction CallbackFind(const DynString& name);
// Calls the first matching row's function: 1, else 0 and, except for
// "VTL_ON_QUIT" and "VTL_WIN32_MSG", a failure text to the debugger.
int32_t CallbackCallByName(const DynString& name);
// Runs the named loop function again and again; from inside a loop function
// it only asks to switch to another (the empty name ends the loop).
void CallbackRunLoop(const DynString& name);
