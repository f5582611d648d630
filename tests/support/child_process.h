// Runs a piece of code in a forked child process and collects what it wrote to
// standard output and standard error and how it ended. For the paths that end
// the program (fatal errors, the engine's end).
#pragma once
#include <functional>
#include <string>

struct ChildResult {
  int exitCode = -1;  // -1 when the child was killed by a signal
  int signal = 0;
  std::string out;
  std::string err;
};

// The child runs body and exits with code 0 when it returns.
ChildResult RunInChild(const std::function<void()>& body);
// True inside such a child.
bool InChildProcess();
