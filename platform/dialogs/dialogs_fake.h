// A dialog layer for tests: it answers from a script (the file the user
// picks, or a cancel; a folder the user browses to, made current while the
// dialog is open, as the system's dialog may do) and records what each
// dialog was given.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialogs/dialogs.h"

struct DialogFake {
  bool chooses = true;
  std::string chosen;
  std::string browseTo;  // empty: the current folder is left alone
  // Runs while the dialog is open, to look at the program as it is then.
  void (*whileOpen)() = nullptr;

  int32_t runs = 0;
  bool open = false;
  std::vector<std::string> filterParts;
  std::string folder;
  size_t size = 0;
};

// Routes the dialog layer to the fake until DialogFakeRemove.
void DialogFakeInstall(DialogFake* fake);
void DialogFakeRemove();
