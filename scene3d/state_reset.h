// The 3D scene library back as a fresh process has it, with the 2D graphics,
// runtime, values and platform beneath: the commands' state and the scene's
// colour cache as at start-up. A test program runs many tests in one process
// and calls this before each; the game never does. Every process-wide table
// of scene3d/ has its part here.
#pragma once

void Scene3DStateReset();
