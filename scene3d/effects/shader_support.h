// Whether a program without shader support has been told so yet: the
// missing support is reported once per program run, not at every load.
#pragma once

// True the first time it is asked (since start-up or the last reset).
bool ShaderSupportReportPending();
// As at start-up: the next load without support reports it again.
void SceneShaderReset();
