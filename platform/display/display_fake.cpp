/*
 * Carries out the display backend against an installed DisplayFake. Queries answer from its
 * scripted fields; actions append a text line to calls and, for mode changes, update current.
 * DisplayFakeInstall must come before any display call, because each function reaches the fake
 * through the file's pointer.
 */
#include "platform/display/display_fake.h"

#include <string>

namespace {

DisplayFake* fake = nullptr;

std::string Num(int32_t v) { return std::to_string(v); }

void Record(const std::string& call) { fake->calls.push_back(call); }

int32_t FakeListModes(PlatHandle, PlatDisplayMode* modes, int32_t max) {
  int32_t n = 0;
  for (const PlatDisplayMode& m : fake->modes) {
    // Stops at max: five scripted modes with max 3 writes three and returns 3.
    if (n == max) break;
    modes[n++] = m;
  }
  return n;
}

bool FakeCurrentMode(PlatHandle, PlatDisplayMode* mode) {
  *mode = fake->current;
  return true;
}

int32_t FakeDesktopBits(PlatHandle) { return fake->desktop.bitsPerPixel; }

bool FakeEnterFullScreen(PlatHandle, const PlatDisplayMode& mode) {
  // Recorded before the scripted outcome is checked, so refused attempts still show in calls.
  Record("enter " + Num(mode.width) + "x" + Num(mode.height) + "x" + Num(mode.bitsPerPixel));
  if (!fake->modeChangeReportsSuccess) return false;
  // When modeChangeTakesEffect is false, the call reports success but current stays as it was, so
  // a caller's check of the display sees the old mode.
  if (fake->modeChangeTakesEffect) fake->current = mode;
  return true;
}

void FakeLeaveFullScreen(PlatHandle) {
  Record("leave");
  // Leaving full screen always puts the desktop's mode back, whatever was entered.
  fake->current = fake->desktop;
}

bool FakeWorkArea(PlatHandle, PlatRect* area) {
  if (!fake->hasWorkArea) return false;
  *area = fake->workArea;
  return true;
}

void FakePlaceWindowed(PlatHandle, const PlatRect& r) {
  Record("windowed " + Num(r.x) + "," + Num(r.y) + " " + Num(r.w) + "x" + Num(r.h));
}

void FakePlaceFullScreen(PlatHandle, int32_t w, int32_t h) {
  Record("fullscreen " + Num(w) + "x" + Num(h));
}

void FakeHideWindow(PlatHandle) { Record("hide"); }
void FakeWithdraw(PlatHandle) {
  Record("withdraw");
  // Withdrawing restores the desktop's mode, as leaving full screen does.
  fake->current = fake->desktop;
}
void FakeBeep() { Record("beep"); }
void FakeSettle(uint32_t ms) { Record("settle " + std::to_string(ms)); }

const PlatDisplayBackend kFake = {
    .listModes = FakeListModes,
    .currentMode = FakeCurrentMode,
    .desktopBits = FakeDesktopBits,
    .enterFullScreen = FakeEnterFullScreen,
    .leaveFullScreen = FakeLeaveFullScreen,
    .workArea = FakeWorkArea,
    .placeWindowed = FakePlaceWindowed,
    .placeFullScreen = FakePlaceFullScreen,
    .hideWindow = FakeHideWindow,
    .withdraw = FakeWithdraw,
    .beep = FakeBeep,
    .settle = FakeSettle,
};

}  // namespace

void DisplayFakeInstall(DisplayFake* f) {
  fake = f;
  PlatDisplaySetBackend(&kFake);
}

void DisplayFakeRemove() {
  // Restores the real backend before clearing the pointer, so no fake function is routed to a null
  // fake.
  PlatDisplaySetBackend(nullptr);
  fake = nullptr;
}
