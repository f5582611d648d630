/*
 * Routes the system backend's clock, sleep and debugger calls to one SystemFake owned by the test.
 * Installing stores the pointer and switches in kFake; every call reads through that pointer, so
 * the fake must outlive its installation.
 */
#include "platform/system/system_fake.h"

#include "platform/system/system.h"

namespace {

SystemFake* fake = nullptr;

int64_t ClockFrequency() { return fake->frequency; }
int64_t ClockMicros() { return fake->micros; }
uint32_t TickCountMs() { return fake->tickMs; }
void SleepMs(uint32_t ms) { fake->AdvanceMs(ms); }
// The clock jumps to the deadline, never back.
void SleepUntilMicros(int64_t micros) {
  // A deadline 2,500 micros ahead advances by 2.5 ms: micros lands exactly on it and tickMs gains
  // 2.
  if (micros > fake->micros) fake->AdvanceMs(static_cast<double>(micros - fake->micros) / 1000.0);
}
bool DebuggerAttached() { return fake->debuggerAttached; }

const PlatSystemBackend kFake = {
    .clockFrequency = ClockFrequency,
    .clockMicros = ClockMicros,
    .tickCountMs = TickCountMs,
    .sleepMs = SleepMs,
    .sleepUntilMicros = SleepUntilMicros,
    .debuggerAttached = DebuggerAttached,
};

}  // namespace

void SystemFake::AdvanceMs(double ms) {
  micros += static_cast<int64_t>(ms * 1000.0);
  tickMs += static_cast<uint32_t>(static_cast<int64_t>(ms));
}

void SystemFakeInstall(SystemFake* installed) {
  fake = installed;
  PlatSystemSetBackend(&kFake);
}

void SystemFakeRemove() {
  PlatSystemSetBackend(nullptr);
  fake = nullptr;
}
