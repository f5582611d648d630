// The game executable's composition root: the services of the layers above
// the runtime, the game's main program and its shutdown hook, registered
// before start-up. The one place that knows every layer.
#pragma once

void ProgramRegisterServices();
