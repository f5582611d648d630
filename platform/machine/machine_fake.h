// A machine for tests: the battery, the screen, the language and the user's
// folders answer from a script; random bytes come from a fixed byte that
// counts up, or fail.
#pragma once
#include <cstdint>
#include <string>

#include "platform/machine/machine.h"

struct MachineFake {
  int32_t batteryPercent = kBatteryUnknown;
  int32_t screenDpi = 96;
  uint16_t uiLanguage = 0x0409;
  std::string documentsFolder;
  std::string dataFolder;
  bool randomWorks = true;
  uint8_t nextRandom = 0;
};

// Routes the machine questions to the fake until MachineFakeRemove.
void MachineFakeInstall(MachineFake* fake);
void MachineFakeRemove();
