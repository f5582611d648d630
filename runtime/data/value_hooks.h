// Connects the value layer's failure and debugger hooks to the runtime: a
// fatal value failure is reported and ends the program through EngineEnd.
#pragma once

// The entry calls it before anything else runs.
void RuntimeInstallValueHooks();
