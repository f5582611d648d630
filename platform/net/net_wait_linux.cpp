// The waits of the BSD sockets backend: poll over one or many sockets, kept
// whole across interruptions, and the wake-up (an eventfd) that lets another
// thread end a wait at once.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <vector>

#include "platform/net/net.h"
#include "platform/net/net_internal.h"

namespace {

int64_t NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace

int NetPosixPoll(pollfd* fds, unsigned long count, int32_t timeoutMs) {
  const int64_t end = NowMs() + (timeoutMs > 0 ? timeoutMs : 0);
  for (;;) {
    const int64_t left = end - NowMs();
    const int n = poll(fds, static_cast<nfds_t>(count), left > 0 ? static_cast<int>(left) : 0);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

int32_t NetPosixWaitMany(PlatNetWaitItem* items, int32_t count, int32_t wake, int32_t timeoutMs) {
  if (count < 0 || (count > 0 && !items)) {
    NetPosixSetError(kNetErrorInvalid);
    return -1;
  }
  // The worker's set changes little between waits: one buffer per thread.
  thread_local std::vector<pollfd> fds;
  fds.clear();
  for (int32_t i = 0; i < count; ++i) {
    const short events = static_cast<short>(POLLIN | (items[i].forWriting ? POLLOUT : 0));
    fds.push_back(pollfd{items[i].socket, events, 0});
  }
  if (wake >= 0) fds.push_back(pollfd{wake, POLLIN, 0});
  const int n = NetPosixPoll(fds.data(), fds.size(), timeoutMs);
  if (n < 0) {
    NetPosixSetErrno(errno);
    return -1;
  }
  int32_t ready = 0;
  for (int32_t i = 0; i < count; ++i) {
    // poll leaves negative numbers alone; they are no descriptor either.
    items[i].ready = fds[i].revents != 0 || items[i].socket < 0;
    ready += items[i].ready ? 1 : 0;
  }
  if (wake >= 0 && fds.back().revents != 0) {
    uint64_t signals;
    // Non-blocking: reading takes every signal given so far at once.
    while (read(wake, &signals, sizeof signals) < 0 && errno == EINTR) {
    }
    ++ready;
  }
  NetPosixSetError(0);
  return ready;
}

int32_t NetPosixWakeOpen() {
  const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (fd < 0) NetPosixSetErrno(errno);
  return fd;
}

void NetPosixWakeSignal(int32_t wake) {
  if (wake < 0) return;
  const uint64_t one = 1;
  // A counter at its limit already wakes the wait; nothing is lost then.
  while (write(wake, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void NetPosixWakeClose(int32_t wake) {
  if (wake >= 0) close(wake);
}
