// Programs started with posix_spawnp from an argument vector. Every
// descriptor above the standard streams is closed in the child, and the
// child starts with no blocked and no ignored signals. A program that is not
// waited for is reaped by a small thread of its own, started before the
// program is, so it leaves no zombie: when no thread can be had, nothing is
// started.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/programs/programs.h"
#include "platform/thread/thread.h"

extern char** environ;

namespace {

int CloseFromReal(void* actions, int lowest) {
  return posix_spawn_file_actions_addclosefrom_np(static_cast<posix_spawn_file_actions_t*>(actions), lowest);
}

int (*closeFrom)(void*, int) = CloseFromReal;

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// The reaper reads the program's id from its pipe (none when the start
// failed) and waits for the program.
uint32_t Reap(void* pipeEnd) {
  const int fd = static_cast<int>(reinterpret_cast<intptr_t>(pipeEnd));
  pid_t pid = 0;
  ssize_t n;
  do {
    n = read(fd, &pid, sizeof pid);
  } while (n < 0 && errno == EINTR);
  close(fd);
  if (n == static_cast<ssize_t>(sizeof pid) && pid > 0) WaitFor(pid);
  return 0;
}

// A reaper waiting for the id written to the returned descriptor; -1 when
// none could be started.
int StartReaper() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return -1;
  if (!PlatThreads().threadStart(Reap, reinterpret_cast<void*>(static_cast<intptr_t>(ends[0])), false)) {
    close(ends[0]);
    close(ends[1]);
    return -1;
  }
  return ends[1];
}

// Hands the reaper the program's id, or 0 when nothing was started. A few
// bytes into an empty pipe are written whole and at once.
void HandOver(int reaper, pid_t pid) {
  ssize_t n;
  do {
    n = write(reaper, &pid, sizeof pid);
  } while (n < 0 && errno == EINTR);
  close(reaper);
}

bool Start(const char* commandLine, bool wait, uint32_t* exitCode) {
  std::vector<std::string> words = PlatCommandLineWords(commandLine);
  if (words.empty() || words[0].empty()) return false;
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  if (posix_spawnattr_init(&attr) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  // A child that could inherit this process's descriptors is not started.
  if (closeFrom(&actions, 3) != 0) {
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  const int reaper = wait ? -1 : StartReaper();
  pid_t pid = 0;
  const int failed = !wait && reaper < 0 ? EAGAIN : posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (reaper >= 0) HandOver(reaper, failed != 0 ? 0 : pid);
  if (failed != 0) return false;
  if (!wait) return true;
  const int status = WaitFor(pid);
  if (exitCode && status >= 0) {
    if (WIFEXITED(status)) *exitCode = static_cast<uint32_t>(WEXITSTATUS(status));
    else if (WIFSIGNALED(status)) *exitCode = 128u + static_cast<uint32_t>(WTERMSIG(status));
  }
  return true;
}

const PlatProgramBackend kSpawn = {
    .start = Start,
};

}  // namespace

const PlatProgramBackend& PlatProgramsSpawn() { return kSpawn; }

void PlatProgramsSetCloseFromCall(int (*call)(void* fileActions, int lowest)) {
  closeFrom = call ? call : CloseFromReal;
}
