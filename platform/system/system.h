// Process-wide facts and services: the clock, sleeping, the temporary folder,
// environment variables, the program's own path, the command line and the
// debugger. The clock, sleeping and the debugger question are a replaceable
// set on POSIX; tests switch in a clock moved by hand and a debugger that is
// attached or not (platform/system/system_fake.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PlatSystemBackend {
  // The high-resolution clock: counts per second (1,000,000; 0 = none) and
  // the monotonic count in microseconds.
  int64_t (*clockFrequency)();
  int64_t (*clockMicros)();
  // The coarse millisecond count; wraps after 2^32 ms.
  uint32_t (*tickCountMs)();
  // Sleeps for ms milliseconds; 0 gives up the rest of the time slice.
  void (*sleepMs)(uint32_t ms);
  // Sleeps until the monotonic count of clockMicros reaches micros (at once
  // when it has): a deadline, so the time spent before the call does not add up.
  void (*sleepUntilMicros)(int64_t micros);
  // Whether a debugger (a tracer) is attached to the process.
  bool (*debuggerAttached)();
};

// The backend in use: POSIX's unless a fake is switched in.
const PlatSystemBackend& PlatSystem();
// Null brings the real one back.
void PlatSystemSetBackend(const PlatSystemBackend* backend);
// The POSIX backend itself.
const PlatSystemBackend& PlatSystemPosix();

// $TMPDIR, else "/tmp".
std::string PlatTempFolder();

// The value of a variable, null when it is not set.
const char* PlatEnvGet(const char* name);
// Takes "name=value": sets the variable; an empty value removes it. False when
// the entry has no "=" or an empty name.
bool PlatEnvPut(const char* entry);
// Every "name=value" entry of the environment, in its order.
std::vector<std::string> PlatEnvList();

// The program's own file (/proc/self/exe), empty when it cannot be read.
std::string PlatProgramPath();
// Keeps the arguments the process was started with; the entry calls it first.
void PlatRecordArguments(int argc, const char* const* argv);
// The command line rebuilt from them: arguments joined by single blanks, one
// holding a blank put in double quotes, the program's own name first.
std::string PlatCommandLine();

// Sends text to the attached debugger (standard error here); dropped when none is attached.
void PlatDebugOutput(const char* text);

// Binding functions of other libraries by name, over dlopen/dlsym. A Windows
// system library name ("user32.dll" and the like, any letter case) maps to a
// built-in table of the functions the runtime binds from it.
// A loaded library, 0 when it cannot be loaded.
uintptr_t PlatLibraryLoad(const char* name);
// The address of an entry (names compared with their case), null when missing.
void* PlatLibrarySymbol(uintptr_t library, const char* entry);
// Releases one load of the library.
void PlatLibraryFree(uintptr_t library);
