// The 3D commands of shaders. They act on the engine's scene and do
// nothing (false) while there is none.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Loads slot 0..254 from a vertex and a fragment source file (a memory-file
// name reads a range of memory; an empty name leaves the stage out); the
// failures go to SceneReportShaderError.
bool SceneLoadShader(int32_t slot, const DynString& vertex, const DynString& fragment);
// Slot 0..254 draws what follows, until the frame is shown; -1 (or any
// other value) returns to fixed-function drawing.
void SceneUseShader(int32_t slot);
// The report function of the shader commands: with the debug switch on the
// text and a line end go to the debugger output; otherwise nothing.
void SceneReportShaderError(const char* text);
