#include <cstdint>

// The game's main program; the game itself comes later.
int32_t GameMain() { return 0; }
