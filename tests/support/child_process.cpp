/*
 * Forks a child that runs the body with standard output and error sent into two temporary files
 * under TestTempDir. The parent waits for the child, records its exit code or signal, reads both
 * files back and removes them.
 */
#include "tests/support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "tests/support/test_files.h"

namespace {
bool inChild = false;
}  // namespace

bool InChildProcess() { return inChild; }

ChildResult RunInChild(const std::function<void()>& body) {
  std::string dir = TestTempDir();
  std::string outPath = dir + "/child-out-XXXXXX";
  std::string errPath = dir + "/child-err-XXXXXX";
  int outFd = mkstemp(outPath.data());
  int errFd = mkstemp(errPath.data());
  // Flushing before the fork keeps text still buffered in the parent from being written a second
  // time by the child.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    inChild = true;
    dup2(outFd, 1);
    dup2(errFd, 2);
    body();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
  }
  ChildResult result;
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  close(outFd);
  close(errFd);
  result.out = ReadFileBytes(outPath);
  result.err = ReadFileBytes(errPath);
  unlink(outPath.c_str());
  unlink(errPath.c_str());
  return result;
}
