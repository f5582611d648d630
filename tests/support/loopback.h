// Sockets on the loopback interface for the network tests and benchmarks.
#pragma once
#include <netinet/in.h>

#include <cstddef>
#include <cstdint>

// 127.0.0.1 at a port (0: any).
sockaddr_in LoopbackAddress(uint16_t port);
// A TCP socket listening on a free loopback port, its port in *port; -1 when
// none could be made.
int LoopbackListener(int backlog, uint16_t* port);
// A loopback port of the socket type that was free a moment ago (0 when none
// was found): nothing listens there.
uint16_t LoopbackFreePort(int type);
// Sends all n bytes on a blocking socket (no SIGPIPE); false when the
// connection failed first.
bool LoopbackSendAll(int fd, const void* bytes, size_t n);
