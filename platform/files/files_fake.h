// A disk for tests that fills up or fails to close: file writes go to the
// real files until the space left is used up, then fail with "no space left
// on device"; closes fail while told to, after closing the file.
#pragma once
#include <cstdint>

#include "platform/files/files.h"

struct FileWriteFake {
  int64_t spaceLeft = INT64_MAX;  // bytes that still fit
  bool closeFails = false;
  int64_t written = 0;            // bytes written while installed
  int32_t failedWrites = 0;
  int32_t failedCloses = 0;
};

// Routes every file write and close of the platform layer to the fake until
// FileWriteFakeRemove.
void FileWriteFakeInstall(FileWriteFake* fake);
void FileWriteFakeRemove();
