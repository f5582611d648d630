// The joystick commands a program calls: joystick 0 in four values, the six
// axes turned with the screen, the hat, buttons, names, the count and a
// rumble. Each reads its controller afresh from the engine's one input
// object and answers 0 (or the empty text) while there is none.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Joystick 0: x and y -1, 0 or 1 (the stick pushed nearly all the way), and
// the raw bytes of buttons 1 and 2.
void JoyState(int32_t* x, int32_t* y, int32_t* button1, int32_t* button2);
void JoyStateF(double* x, double* y, double* button1, double* button2);
// Axes from -1 to 1; X and Y, and the X and Y rotations, turn with the screen.
double JoyAxisX(int32_t n);
double JoyAxisY(int32_t n);
double JoyAxisZ(int32_t n);
double JoyAxisRX(int32_t n);
double JoyAxisRY(int32_t n);
double JoyAxisRZ(int32_t n);
// The hat's directions, -1, 0 or 1 (y grows downwards), turned with the screen.
int32_t JoyPovX(int32_t n);
int32_t JoyPovY(int32_t n);
// Button b (0 to 31) as read: 128 while pressed; 0 outside that range.
int32_t JoyButton(int32_t n, int32_t b);
DynString JoyName(int32_t n);
int32_t JoyCount();
// A constant force for duration milliseconds, pushing along (x, y), played once.
void JoyRumble(int32_t n, double duration, double x, double y);
