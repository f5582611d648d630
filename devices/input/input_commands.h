// The input commands a program calls: keys, typed characters and line input,
// the mice. Each acts on the one input object of the engine state and answers
// 0 (or nothing) while there is none.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Keyboard and typed characters.
int32_t KeyState(uint8_t key);
DynString KeyReadChar();
void KeyWait();
int32_t KeyToAscii(uint32_t scanCode);
void InputLine(DynString& text, int32_t x, int32_t y, int32_t proportional);
void InputLineInt(int32_t& value, int32_t x, int32_t y, int32_t proportional);
void InputLineFloat(double& value, int32_t x, int32_t y, int32_t proportional);

// Mice.
void MouseState(int32_t* x, int32_t* y, int32_t* button1, int32_t* button2);
void MouseStateF(double* x, double* y, double* button1, double* button2);
int32_t MouseAxis(int32_t i);
int32_t MouseGetCount();
void MouseSelect(int32_t n);
void MousePointerShow(double v);
void MouseSetPosition(int32_t x, int32_t y);
void MouseWait();
