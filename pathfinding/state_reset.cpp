/*
 * Hands the whole reset to the runtime's reset, which covers everything beneath path finding.
 */
#include "pathfinding/state_reset.h"

#include "runtime/state_reset.h"

void PathfindingStateReset() { RuntimeStateReset(); }
