/*
 * BindAnyPort binds to port 0 so the kernel picks a free port, then reads that port back with
 * getsockname. The listener keeps this socket, while LoopbackFreePort closes it at once.
 */
#include "tests/support/loopback.h"

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Binds s to a free loopback port and returns the port; 0 when that fails.
uint16_t BindAnyPort(int s) {
  sockaddr_in a = LoopbackAddress(0);
  socklen_t length = sizeof a;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return 0;
  if (getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) != 0) return 0;
  return ntohs(a.sin_port);
}

}  // namespace

sockaddr_in LoopbackAddress(uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  return a;
}

int LoopbackListener(int backlog, uint16_t* port) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  *port = BindAnyPort(s);
  // A failed bind or listen closes the socket and resets *port to 0, so the caller sees -1 and no
  // port.
  if (*port == 0 || listen(s, backlog) != 0) {
    close(s);
    *port = 0;
    return -1;
  }
  return s;
}

uint16_t LoopbackFreePort(int type) {
  const int s = socket(AF_INET, type | SOCK_CLOEXEC, 0);
  if (s < 0) return 0;
  const uint16_t port = BindAnyPort(s);
  close(s);
  return port;
}

bool LoopbackSendAll(int fd, const void* bytes, size_t n) {
  const char* at = static_cast<const char*>(bytes);
  while (n > 0) {
    // MSG_NOSIGNAL makes a closed peer give an error return instead of SIGPIPE; a short send only
    // advances the pointer and loops for the rest.
    const ssize_t k = send(fd, at, n, MSG_NOSIGNAL);
    if (k <= 0) return false;
    at += k;
    n -= static_cast<size_t>(k);
  }
  return true;
}
