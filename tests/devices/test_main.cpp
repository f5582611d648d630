// Every test of this program starts from a fresh process's state.
#include "devices/state_reset.h"
#include "tests/support/test_main.h"

int main(int argc, char** argv) { return RunTests(argc, argv, &DevicesStateReset); }
