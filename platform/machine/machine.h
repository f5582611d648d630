// The machine and its user, as the platform-information questions need them:
// the battery, the screen's pixels per inch, the language of the user
// interface, the user's documents and application-data folders, and random
// bytes from the system. Tests switch in a scripted fake
// (platform/machine/machine_fake.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The charge of an unknown battery, or of a machine without one.
constexpr int32_t kBatteryUnknown = 255;

struct PlatMachineBackend {
  // The battery's charge in percent, or kBatteryUnknown.
  int32_t (*batteryPercent)();
  // The screen's logical pixels per inch across (the desktop's font scaling,
  // 96 when it sets none); 0 without a display.
  int32_t (*screenDpi)();
  // The user-interface language as a 16-bit language identifier (primary
  // language in the low 10 bits, sublanguage in the high 6); 0 when the
  // user's locale names none the identifiers cover.
  uint16_t (*uiLanguage)();
  // The user's documents folder and local application-data folder (the
  // latter made when missing); empty when there is no home to find them in.
  std::string (*documentsFolder)();
  std::string (*dataFolder)();
  // n bytes from the system's random source; false when it cannot give them.
  bool (*randomBytes)(void* out, size_t n);
};

// The backend in use: the real one unless a fake is switched in.
const PlatMachineBackend& PlatMachine();
// Null brings the real one back.
void PlatMachineSetBackend(const PlatMachineBackend* backend);

// The real backend itself.
const PlatMachineBackend& PlatMachineLinux();

// The language identifier of a POSIX locale name ("de_CH.UTF-8",
// "sr_RS@latin"); 0 for "C", "POSIX", an empty name and languages the
// identifiers do not cover.
uint16_t PlatLanguageOfLocale(const char* locale);
