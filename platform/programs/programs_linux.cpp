// Programs started with posix_spawnp from an argument vector. Every
// descriptor above the standard streams is closed in the child, and the
// child starts with no blocked and no ignored signals. A program that is not
// waited for is reaped by a small thread of its own, so it leaves no zombie.
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "platform/programs/programs.h"

extern char** environ;

namespace {

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

void* Reap(void* pid) {
  WaitFor(static_cast<pid_t>(reinterpret_cast<intptr_t>(pid)));
  return nullptr;
}

void ReapLater(pid_t pid) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return;
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  pthread_create(&thread, &attr, Reap, reinterpret_cast<void*>(static_cast<intptr_t>(pid)));
  pthread_attr_destroy(&attr);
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
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;

  if (!wait) {
    ReapLater(pid);
    return true;
  }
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
