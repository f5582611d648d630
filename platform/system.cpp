/*
 * Answers the clock, sleeping, environment, program path, command line and debugger questions on
 * Linux. Tests can force a hand-moved clock and a debugger answer, both kept in file-scope state.
 * Each clock query checks whether the fake is installed and otherwise reads CLOCK_MONOTONIC;
 * PlatSleepMs advances the fake instead of sleeping. PlatRecordArguments fills the list
 * PlatCommandLine joins, and PlatSystemStateReset drops the fake, the debugger answer and the
 * arguments.
 */
#include "platform/system.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/state_reset.h"
#include "platform/system_fake.h"
#include "platform/thread.h"

extern char** environ;

namespace {

struct FakeClock {
  bool installed = false;
  int64_t frequency = 0;
  int64_t micros = 0;
  uint32_t tickMs = 0;
};
FakeClock g_fake;
int g_fakeDebugger = -1;

std::vector<std::string> g_arguments;

int64_t MonotonicMicros() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Whole seconds scaled up plus truncated nanoseconds: 2 s and 1,500,999 ns give 2,001,500.
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

}  // namespace

void FakeClockInstall(int64_t frequency, int64_t micros, uint32_t tickMs) {
  g_fake = FakeClock{true, frequency, micros, tickMs};
}

void FakeClockRemove() { g_fake = FakeClock{}; }

void FakeClockAdvanceMs(double ms) {
  g_fake.micros += static_cast<int64_t>(ms * 1000.0);
  // tickMs takes only whole milliseconds of each step: 2.5 ms adds 2,500 to micros but 2 to
  // tickMs, so repeated fractional steps leave tickMs behind micros / 1000.
  g_fake.tickMs += static_cast<uint32_t>(static_cast<int64_t>(ms));
}

void FakeClockSetTickMs(uint32_t tickMs) { g_fake.tickMs = tickMs; }

// Any positive value is stored as 1, so 5 reads as attached.
void FakeDebuggerSet(int attached) { g_fakeDebugger = attached < 0 ? -1 : (attached ? 1 : 0); }

void PlatSystemStateReset() {
  FakeClockRemove();
  FakeDebuggerSet(-1);
  g_arguments.clear();
}

int64_t PlatClockFrequency() { return g_fake.installed ? g_fake.frequency : 1000000; }

int64_t PlatClockMicros() { return g_fake.installed ? g_fake.micros : MonotonicMicros(); }

uint32_t PlatTickCountMs() {
  if (g_fake.installed) return g_fake.tickMs;
  // Wraps modulo 2^32 ms, about every 49.7 days.
  return static_cast<uint32_t>(static_cast<uint64_t>(MonotonicMicros()) / 1000);
}

void PlatSleepMs(uint32_t ms) {
  if (g_fake.installed) {
    FakeClockAdvanceMs(ms);
    return;
  }
  PlatThreadsPosix().sleepMs(ms);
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
  for (int i = 0; i < argc && argv && argv[i]; ++i) g_arguments.emplace_back(argv[i]);
}

std::string PlatCommandLine() {
  std::string line;
  for (size_t i = 0; i < g_arguments.size(); ++i) {
    if (i > 0) line += ' ';
    const std::string& a = g_arguments[i];
    // Only a blank brings quotes; an argument holding a tab or a double quote is copied unchanged.
    if (a.find(' ') != std::string::npos)
      line += '"' + a + '"';
    else
      line += a;
  }
  return line;
}

bool PlatDebuggerAttached() {
  if (g_fakeDebugger >= 0) return g_fakeDebugger == 1;
  FILE* status = std::fopen("/proc/self/status", "re");
  if (!status) return false;
  char line[256];
  long tracer = 0;
  while (std::fgets(line, sizeof line, status)) {
    // The 10 compared characters are the label; strtol skips the whitespace before the number.
    if (std::strncmp(line, "TracerPid:", 10) == 0) {
      tracer = std::strtol(line + 10, nullptr, 10);
      break;
    }
  }
  std::fclose(status);
  return tracer != 0;
}

void PlatDebugOutput(const char* text) {
  if (!text || !PlatDebuggerAttached()) return;
  std::fputs(text, stderr);
  std::fflush(stderr);
}
