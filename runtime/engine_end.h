// The one way the program ends, after every kind of end (fatal errors
// included): exit code 0.
#pragma once

// Runs once; a second call while the end runs returns at once.
void EngineEnd();
