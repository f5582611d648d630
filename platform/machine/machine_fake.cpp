/*
 * Serves the machine backend from the MachineFake that MachineFakeInstall records. Each answer
 * reads the struct when it is called, so a test may change fields while the fake is installed.
 * MachineFakeRemove restores the real backend before it drops the pointer.
 */
#include "platform/machine/machine_fake.h"

namespace {

MachineFake* fake = nullptr;

int32_t BatteryPercent() { return fake->batteryPercent; }
int32_t ScreenDpi() { return fake->screenDpi; }
uint16_t UiLanguage() { return fake->uiLanguage; }
std::string DocumentsFolder() { return fake->documentsFolder; }
std::string DataFolder() { return fake->dataFolder; }

bool RandomBytes(void* out, size_t n) {
  if (!fake->randomWorks) return false;
  uint8_t* bytes = static_cast<uint8_t*>(out);
  // The bytes count up from nextRandom and wrap after 255, and the count carries over to the next
  // call.
  for (size_t i = 0; i < n; ++i) bytes[i] = fake->nextRandom++;
  return true;
}

const PlatMachineBackend kFake = {
    .batteryPercent = BatteryPercent,
    .screenDpi = ScreenDpi,
    .uiLanguage = UiLanguage,
    .documentsFolder = DocumentsFolder,
    .dataFolder = DataFolder,
    .randomBytes = RandomBytes,
};

}  // namespace

void MachineFakeInstall(MachineFake* installed) {
  fake = installed;
  PlatMachineSetBackend(&kFake);
}

void MachineFakeRemove() {
  PlatMachineSetBackend(nullptr);
  fake = nullptr;
}
