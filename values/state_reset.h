// The value layer back as a fresh process has it: no failure or debugger
// handler installed and the random generator unseeded. A test program runs
// many tests in one process and calls this before each; the game never does.
// Every process-wide table of values/ has its part here, defined beside it.
#pragma once

void ValuesStateReset();

void ValueHandlersReset();  // value_failure.cpp
void RandomStateReset();    // random_numbers.cpp
