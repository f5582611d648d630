/*
 * Provides a display backend for tests that answers from an installed DisplayFake and appends each
 * action to its calls as text. Queries return the scripted modes, depth and work area. Entering
 * full screen updates current only when the script allows it, and leaving restores the desktop's
 * mode.
 */
#include "platform/display_fake.h"

#include <string>

namespace {

DisplayFake* fake = nullptr;

std::string Num(int32_t v) { return std::to_string(v); }

void Record(const std::string& call) { fake->calls.push_back(call); }

// Copies scripted modes until max is reached; for example, four modes with max 2 returns 2.
int32_t FakeListModes(PlatformHandle, PlatformDisplayMode* modes, int32_t max) {
  int32_t n = 0;
  for (const PlatformDisplayMode& m : fake->modes) {
    if (n == max) break;
    modes[n++] = m;
  }
  return n;
}

bool FakeCurrentMode(PlatformHandle, PlatformDisplayMode* mode) {
  *mode = fake->current;
  return true;
}

int32_t FakeDesktopBits(PlatformHandle) { return fake->desktop.bitsPerPixel; }

// The call is recorded first, so a scripted refusal still appears in calls.
bool FakeEnterFullScreen(PlatformHandle, const PlatformDisplayMode& mode) {
  Record("enter " + Num(mode.width) + "x" + Num(mode.height) + "x" + Num(mode.bitsPerPixel));
  if (!fake->modeChangeReportsSuccess) return false;
  // When modeChangeTakesEffect is false, success is reported but current is unchanged.
  if (fake->modeChangeTakesEffect) fake->current = mode;
  return true;
}

void FakeLeaveFullScreen(PlatformHandle) {
  Record("leave");
  // Leaving always restores the desktop's mode, whatever was entered.
  fake->current = fake->desktop;
}

bool FakeWorkArea(PlatformHandle, PlatformRect* area) {
  // When hasWorkArea is false, area is left untouched.
  if (!fake->hasWorkArea) return false;
  *area = fake->workArea;
  return true;
}

void FakePlaceWindowed(PlatformHandle, const PlatformRect& r) {
  Record("windowed " + Num(r.x) + "," + Num(r.y) + " " + Num(r.w) + "x" + Num(r.h));
}

void FakePlaceFullScreen(PlatformHandle, int32_t w, int32_t h) {
  Record("fullscreen " + Num(w) + "x" + Num(h));
}

void FakeHideWindow(PlatformHandle) { Record("hide"); }
void FakeBeep() { Record("beep"); }
void FakeSettle(uint32_t ms) { Record("settle " + std::to_string(ms)); }

// The initializer is positional, so the order of these functions must follow the order of the
// backend struct's fields.
const PlatformDisplayBackend kFakeBackend = {FakeListModes,       FakeCurrentMode, FakeDesktopBits, FakeEnterFullScreen,
                                             FakeLeaveFullScreen, FakeWorkArea,      FakePlaceWindowed,
                                             FakePlaceFullScreen, FakeHideWindow,    FakeBeep,
                                             FakeSettle};

}  // namespace

void DisplayFakeInstall(DisplayFake* f) {
  fake = f;
  // The fake must be set before the backend is switched, because every fake function reads it.
  PlatformDisplaySetBackend(&kFakeBackend);
}

void DisplayFakeRemove() {
  // Restores the real backend before clearing the pointer, so calls never reach a null fake.
  PlatformDisplaySetBackend(nullptr);
  fake = nullptr;
}
