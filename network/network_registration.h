// Registers the message session as the runtime's network service: start-up
// makes the session, shutdown sends the local players' leave packets, stops
// the worker, releases the socket layer and deletes the session, all through
// that table.
#pragma once

void NetworkRegister();
