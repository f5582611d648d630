#include "network/http/http_transfer_internal.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "network/http/http_request_internal.h"
#include "network/sockets/socket_layer.h"

namespace {

constexpr uint16_t kHttpDefaultPort = 80;
// Each read takes at most this many bytes less one: on loopback, reads of
// 64 KiB move a large body faster than smaller or larger ones.
constexpr int32_t kWorkingBufferSize = 64 * 1024;

// How a transfer that reached the server ends: the connection closed, the
// socket layer released; a failure keeps the last error that caused it, not
// the close's or the release's.
int32_t Finish(int32_t slot, bool ok) {
  const int32_t error = SockGetLastError();
  if (slot >= 0) SockClose(slot);
  SockShutdown();
  SockSetLastError(ok ? 0 : error);
  return ok ? 1 : 0;
}

// Reads until the server closes, feeding the body to the sink.
bool ReadBody(int32_t slot, int32_t stallMs, HttpBodySink& sink) {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kWorkingBufferSize]);
  if (!buffer) return false;
  HttpHeaderScan header;
  for (;;) {
    const int32_t n = SockReceive(slot, buffer.get(), kWorkingBufferSize - 1, 0);
    if (n == -2) {
      // Nothing yet: wait for the next bytes, as long as the time limit allows.
      const int32_t ready = SockWaitReadable(slot, stallMs);
      if (ready == -2) SockSetLastError(kNetErrorTimedOut);
      if (ready != 1) return false;
      continue;
    }
    // The socket layer reads a reset like a close; only an orderly close
    // ends the body, a reset may have cut it short.
    if (n == 0) return SockGetLastError() != kNetErrorReset;
    if (n < 0) return false;
    const int32_t headerBytes = HttpHeaderFeed(header, buffer.get(), n);
    if (headerBytes == n) continue;
    switch (sink.Take(buffer.get() + headerBytes, n - headerBytes)) {
      case HttpPiece::More:
        break;
      case HttpPiece::Enough:
        return true;
      case HttpPiece::Failed:
        return false;
    }
  }
}

// The connection's time-out, as the socket layer takes it, also bounds every
// wait for the server.
int32_t TimeLimitMs(int32_t timeoutMs) {
  return timeoutMs < 1 || timeoutMs > kSockConnectLimitMs ? kSockConnectLimitMs : timeoutMs;
}

}  // namespace

int32_t HttpTransfer(const char* host, const char* path, uint16_t port, int32_t timeoutMs, HttpBodySink& sink) {
  host = host ? host : "";
  path = path ? path : "";
  // The request's length must fit a send.
  if (std::strlen(host) + std::strlen(path) > static_cast<size_t>(INT32_MAX) - 100) {
    SockSetLastError(kNetErrorInvalid);
    return 0;
  }
  if (port == 0) port = kHttpDefaultPort;
  if (SockStartup() == 0) return 0;
  const SocketAddress address = SockResolveHost(host, port);
  if (SockIsNoAddress(address)) return Finish(-1, false);
  const int32_t slot = SockConnectTcp(address, timeoutMs);
  if (slot < 0) return Finish(-1, false);
  if (SockSetBlocking(slot, 0) != 0) return Finish(slot, false);
  const std::string request = HttpRequestText(host, path);
  const int32_t length = static_cast<int32_t>(request.size());
  if (SockSendWithin(slot, request.data(), length, nullptr, TimeLimitMs(timeoutMs)) <= 0) {
    return Finish(slot, false);
  }
  return Finish(slot, ReadBody(slot, TimeLimitMs(timeoutMs), sink));
}
