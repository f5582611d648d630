/*
 * Gives socket tests ports that the system picked on the loopback address, and a count of the
 * descriptors this process has open.
 */
#include "tests/network/socket_fixture.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Binding to port 0 lets the system choose a free port, which getsockname reads back. The socket
// is closed at once, so nothing holds the port afterwards. The result is 0 if either call fails.
uint16_t PickPort(int type) {
  const int s = socket(AF_INET, type, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  uint16_t port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0) {
    port = ntohs(a.sin_port);
  }
  close(s);
  return port;
}

}  // namespace

uint16_t SocketTest::FreeUdpPort() { return PickPort(SOCK_DGRAM); }

// The socket that got this port is closed before it returns, so nothing listens there.
uint16_t SocketTest::ClosedTcpPort() { return PickPort(SOCK_STREAM); }

int SocketTest::OpenDescriptors() {
  DIR* dir = opendir("/proc/self/fd");
  int count = 0;
  while (dirent* entry = readdir(dir)) count += entry->d_name[0] != '.';
  closedir(dir);
  return count - 1;  // the listing's own descriptor
}
