/*
 * Supplies the POSIX system backend and the process services that need no backend. The clock,
 * sleeping and debugger questions go through PlatSystem, which answers a switched-in table when
 * one is set and kPosix otherwise. The rest read the environment, /proc and the recorded arguments
 * directly. PlatSystemStateReset restores the real backend and forgets the arguments, so
 * PlatRecordArguments must run again after it.
 */
#include "platform/system/system.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/state_reset.h"
#include "platform/thread/thread.h"

extern char** environ;

namespace {

const PlatSystemBackend* backend = nullptr;

std::vector<std::string> g_arguments;

int64_t MonotonicMicros() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// Matches MonotonicMicros, which counts in microseconds.
int64_t ClockFrequency() { return 1000000; }

uint32_t TickCountMs() { return static_cast<uint32_t>(static_cast<uint64_t>(MonotonicMicros()) / 1000); }

void SleepMs(uint32_t ms) { PlatThreadsPosix().sleepMs(ms); }

void SleepUntilMicros(int64_t micros) {
  timespec deadline;
  // Splits the absolute deadline into the timespec clock_nanosleep takes: 3,250,000 micros is 3 s
  // and 250,000,000 ns.
  deadline.tv_sec = static_cast<time_t>(micros / 1000000);
  deadline.tv_nsec = static_cast<long>(micros % 1000000) * 1000;
  // A signal ends the sleep early; the deadline stays the same.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

// TracerPid in /proc/self/status names the tracer; 0 when there is none.
bool DebuggerAttached() {
  FILE* status = std::fopen("/proc/self/status", "re");
  if (!status) return false;
  char line[256];
  long tracer = 0;
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, "TracerPid:", 10) == 0) {
      tracer = std::strtol(line + 10, nullptr, 10);
      break;
    }
  }
  std::fclose(status);
  return tracer != 0;
}

// The table PlatSystem falls back to when no backend is set and PlatSystemPosix hands out.
const PlatSystemBackend kPosix = {
    .clockFrequency = ClockFrequency,
    .clockMicros = MonotonicMicros,
    .tickCountMs = TickCountMs,
    .sleepMs = SleepMs,
    .sleepUntilMicros = SleepUntilMicros,
    .debuggerAttached = DebuggerAttached,
};

}  // namespace

const PlatSystemBackend& PlatSystem() { return backend ? *backend : kPosix; }

void PlatSystemSetBackend(const PlatSystemBackend* replacement) { backend = replacement; }

const PlatSystemBackend& PlatSystemPosix() { return kPosix; }

void PlatSystemStateReset() {
  backend = nullptr;
  g_arguments.clear();
}

std::string PlatTempFolder() {
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? std::string(dir) : std::string("/tmp");
}

const char* PlatEnvGet(const char* name) { return name ? std::getenv(name) : nullptr; }

bool PlatEnvPut(const char* entry) {
  if (!entry) return false;
  const char* eq = std::strchr(entry, '=');
  if (!eq || eq == entry) return false;
  std::string name(entry, eq);
  if (eq[1] == 0) return unsetenv(name.c_str()) == 0;
  return setenv(name.c_str(), eq + 1, 1) == 0;
}

std::vector<std::string> PlatEnvList() {
  std::vector<std::string> list;
  for (char** e = environ; e && *e; ++e) list.emplace_back(*e);
  return list;
}

std::string PlatProgramPath() {
  std::string path(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  // A link that fills all 4096 bytes may have been cut short, so it counts as unreadable, like a
  // failed read.
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return std::string();
  path.resize(static_cast<size_t>(n));
  return path;
}

void PlatRecordArguments(int argc, const char* const* argv) {
  g_arguments.clear();
  // Stops at the first null pointer even when argc counts more; a null argv records nothing.
  for (int i = 0; i < argc && argv && argv[i]; ++i) g_arguments.emplace_back(argv[i]);
}

std::string PlatCommandLine() {
  std::string line;
  for (size_t i = 0; i < g_arguments.size(); ++i) {
    if (i > 0) line += ' ';
    const std::string& a = g_arguments[i];
    // Only a blank brings quotes; a tab inside an argument is copied unchanged, so
    // PlatCommandLineWords would split that argument in two.
    if (a.find(' ') != std::string::npos)
      line += '"' + a + '"';
    else
      line += a;
  }
  return line;
}

void PlatDebugOutput(const char* text) {
  // Asks the backend in use, so under a fake its debugger answer decides whether text reaches
  // stderr.
  if (!text || !PlatSystem().debuggerAttached()) return;
  std::fputs(text, stderr);
  std::fflush(stderr);
}
