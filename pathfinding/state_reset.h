// Path finding back as a fresh process has it, with the runtime, values and
// platform beneath. The planners keep no process-wide state of their own; a
// table added here gets its part in this reset. A test program runs many
// tests in one process and calls this before each; the game never does.
#pragma once

void PathfindingStateReset();
