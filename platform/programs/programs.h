// Starting other programs. A command line names the program by its first
// word, looked up on PATH when it holds no "/", and gives it the other words
// as its arguments; no shell ever reads it, so nothing in it is expanded or
// run besides that one program. The program gets the environment, the
// current folder and the standard streams; no other descriptor of this
// process reaches it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PlatProgramBackend {
  // Starts the program. With wait, blocks until it ends and gives its exit
  // code (128 plus the signal's number when a signal ended it); without,
  // the program runs on by itself. False when it cannot be started (no such
  // program, nothing to run).
  bool (*start)(const char* commandLine, bool wait, uint32_t* exitCode);
};

// The backend in use: posix_spawnp's unless another is switched in.
const PlatProgramBackend& PlatPrograms();
// Null brings the real one back.
void PlatProgramsSetBackend(const PlatProgramBackend* backend);

// The real backend itself.
const PlatProgramBackend& PlatProgramsSpawn();
// The call with which the real backend has the child close every
// descriptor from `lowest` up (posix_spawn_file_actions_addclosefrom_np,
// given the file actions): tests switch in one that fails. Null brings the
// real one back. A program not waited for gets its reaper from the thread
// backend in use (platform/thread/thread.h).
void PlatProgramsSetCloseFromCall(int (*call)(void* fileActions, int lowest));

// The words of a command line: separated by blanks and tabs; double quotes
// keep blanks inside a word and are taken away; a backslash before a double
// quote or a backslash stands for that character; any other backslash stays.
std::vector<std::string> PlatCommandLineWords(const char* commandLine);
