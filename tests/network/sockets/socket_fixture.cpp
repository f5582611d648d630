/*
 * Out-of-line fixture helpers: free ports come from the loopback support code, and descriptor
 * counts come from listing /proc/self/fd.
 */
#include "tests/network/sockets/socket_fixture.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/loopback.h"

uint16_t SocketTest::FreeUdpPort() { return LoopbackFreePort(SOCK_DGRAM); }

uint16_t SocketTest::ClosedTcpPort() { return LoopbackFreePort(SOCK_STREAM); }

int SocketTest::OpenDescriptors() {
  DIR* dir = opendir("/proc/self/fd");
  int count = 0;
  while (dirent* entry = readdir(dir)) count += entry->d_name[0] != '.';
  closedir(dir);
  return count - 1;  // the listing's own descriptor
}
