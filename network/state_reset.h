// The network back as a fresh process has it, with the runtime, values and
// platform beneath: the socket layer not started, every slot free, no last
// error, IPv4 the family of new sockets. A test program runs many tests in
// one process and calls this before each; the game never does. Every
// process-wide table of network/ has its part here, defined beside it.
#pragma once

void NetworkStateReset();

// socket_layer_slots.cpp: slots forgotten, not closed (the backend that made them
// may be a fake that is gone); socket_layer_errors.cpp, socket_layer_connections.cpp.
void SockSlotsStateReset();
void SockErrorStateReset();
void SockFamilyStateReset();
