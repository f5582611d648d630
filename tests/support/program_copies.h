// Copies of a test or benchmark program that play a part beside it: a copy is this
// same executable started with VT_COPY_ROLE (and VT_COPY_PORT) set, which
// runs its role before main and ends. Also the process's CPU time.
#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// User and system CPU seconds of this process so far.
inline double ProcessCpuSeconds() {
  rusage use;
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// Starts a copy in the role with the port; its pid, or -1.
inline pid_t StartProgramCopy(const char* role, uint16_t port) {
  std::vector<std::string> vars = {std::string("VT_COPY_ROLE=") + role, "VT_COPY_PORT=" + std::to_string(port)};
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  for (std::string& v : vars) env.push_back(v.data());
  env.push_back(nullptr);
  char self[] = "/proc/self/exe";
  char* argv[] = {self, nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()) != 0) return -1;
  return pid;
}

// Waits for the copies; false when one failed or they took longer than 150 s
// (those are killed).
inline bool WaitProgramCopies(std::vector<pid_t>& pids) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(150);
  bool ok = true;
  for (pid_t pid : pids) {
    int status = 0;
    for (;;) {
      const pid_t r = waitpid(pid, &status, WNOHANG);
      if (r == pid) break;
      if (std::chrono::steady_clock::now() > give_up) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ok = false;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ok &= WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  pids.clear();
  return ok;
}

// The role this process was started in and its port; false in the program itself.
inline bool ProgramCopyRole(std::string* role, uint16_t* port) {
  const char* r = std::getenv("VT_COPY_ROLE");
  const char* p = std::getenv("VT_COPY_PORT");
  if (!r || !p) return false;
  *role = r;
  *port = static_cast<uint16_t>(std::atoi(p));
  return true;
}
