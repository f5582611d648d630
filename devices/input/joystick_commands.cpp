/*
 * Implements the joystick commands on top of JoyGetState, so each call reads its controller
 * afresh. With no input object, the default state answers: axes 0, hats centred and buttons up.
 * Stick pairs and hat directions pass through the renderer's OrientVector to follow a turned
 * screen, while Z and its rotation are only scaled. JoyState divides by 30000, so a stick counts
 * only when pushed past that value.
 */
#include "devices/input/joystick_commands.h"

#include <cfloat>

#include "devices/input/input_devices.h"
#include "graphics2d/renderer.h"
#include "runtime/engine_state.h"

namespace {

constexpr float kAxisScale = 32767.0f;
constexpr float kStateScale = 30000.0f;

InputDevices* Input() { return Engine().input; }

JoystickState Read(int32_t n) {
  JoystickState state;
  if (InputDevices* input = Input()) input->JoyGetState(&state, n);
  return state;
}

// The pair as the screen is turned; unchanged without a renderer.
void Turn(int32_t x, int32_t y, int32_t* ox, int32_t* oy) {
  *ox = x;
  *oy = y;
  if (OpenGLSorvanti* renderer = Engine().renderer) renderer->OrientVector(x, y, ox, oy);
}

// 16384 gives about 0.5, and -32768 is clamped to -1.
double Axis(int32_t value) {
  float v = static_cast<float>(value) / kAxisScale;
  v = v < 1.0f ? v : 1.0f;
  v = v > -1.0f ? v : -1.0f;
  return v;
}

double TurnedAxis(int32_t x, int32_t y, bool second) {
  int32_t ox, oy;
  Turn(x, y, &ox, &oy);
  return Axis(second ? oy : ox);
}

// Only the eight exact directions count; a hat at rest or between them reads 0.
int32_t HatX(uint32_t pov) {
  // Hundredths of a degree clockwise from north, so 4500 is north-east.
  switch (pov) {
    case 4500: case 9000: case 13500: return 1;
    case 22500: case 27000: case 31500: return -1;
    default: return 0;
  }
}

int32_t HatY(uint32_t pov) {
  switch (pov) {
    // North reads -1 because y grows downwards.
    case 0: case 4500: case 31500: return -1;
    case 13500: case 18000: case 22500: return 1;
    default: return 0;
  }
}

// The hat turns with the screen as the stick does, with no offsets, so each
// direction stays -1, 0 or 1.
int32_t TurnedHat(int32_t n, bool second) {
  const uint32_t pov = Read(n).pov[0];
  int32_t ox, oy;
  // The unit pair from -1 to 1 is turned, so each result stays -1, 0 or 1.
  Turn(HatX(pov), HatY(pov), &ox, &oy);
  return second ? oy : ox;
}

// A double beyond the range of a float becomes the float's largest value.
float Narrow(double v) {
  // 1e40 gives FLT_MAX; a value that is not a number fails both tests and passes through
  // unchanged.
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(v);
}

}  // namespace

void JoyState(int32_t* x, int32_t* y, int32_t* button1, int32_t* button2) {
  // Division truncates toward zero: 32767 gives 1, 29999 gives 0 and -32768 gives -1.
  const JoystickState state = Read(0);
  *x = static_cast<int32_t>(static_cast<float>(state.x) / kStateScale);
  *y = static_cast<int32_t>(static_cast<float>(state.y) / kStateScale);
  *button1 = state.buttons[0];
  *button2 = state.buttons[1];
}

void JoyStateF(double* x, double* y, double* button1, double* button2) {
  int32_t ix, iy, b1, b2;
  JoyState(&ix, &iy, &b1, &b2);
  *x = ix;
  *y = iy;
  *button1 = b1;
  *button2 = b2;
}

double JoyAxisX(int32_t n) {
  const JoystickState s = Read(n);
  return TurnedAxis(s.x, s.y, false);
}

double JoyAxisY(int32_t n) {
  const JoystickState s = Read(n);
  return TurnedAxis(s.x, s.y, true);
}

double JoyAxisZ(int32_t n) { return Axis(Read(n).z); }

double JoyAxisRX(int32_t n) {
  const JoystickState s = Read(n);
  return TurnedAxis(s.rx, s.ry, false);
}

double JoyAxisRY(int32_t n) {
  const JoystickState s = Read(n);
  return TurnedAxis(s.rx, s.ry, true);
}

double JoyAxisRZ(int32_t n) { return Axis(Read(n).rz); }

int32_t JoyPovX(int32_t n) { return TurnedHat(n, false); }
int32_t JoyPovY(int32_t n) { return TurnedHat(n, true); }

int32_t JoyButton(int32_t n, int32_t b) {
  // Guards the 32 entries of buttons.
  if (b < 0 || b > 31) return 0;
  return Read(n).buttons[b];
}

DynString JoyName(int32_t n) {
  char buffer[kJoystickNameSize];
  // Stays empty when there is no input object.
  buffer[0] = 0;
  if (InputDevices* input = Input()) input->JoyGetName(buffer, n);
  return DynString(buffer);
}

int32_t JoyCount() {
  InputDevices* input = Input();
  return input ? input->JoyGetCount() : 0;
}

void JoyRumble(int32_t n, double duration, double x, double y) {
  // One iteration, so the force plays once.
  if (InputDevices* input = Input()) input->JoySetForce(n, 1, Narrow(duration), Narrow(x), Narrow(y));
}
