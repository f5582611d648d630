// Registers the sound device and its slots as the runtime's sound service
// (start-up makes them, a display-mode change re-binds them, shutdown takes
// them down, all through that table).
#pragma once

void SoundRegister();
