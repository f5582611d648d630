// 256 MiB over one loopback TCP connection in 64 KiB pieces, through
// SockSend/SockReceive (wait-all) against plain send/recv on the same two
// sockets, in turns, in both modes:
// - blocking: the sockets switched to blocking, so both sides wait in the
//   system (plain: send and recv with MSG_WAITALL); layer_over_plain;
// - non-blocking, as the layer leaves its sockets: a receive that finds
//   nothing yet (-2) is tried again after a yield, and the plain side does
//   what the layer does (poll on a full or empty socket, a yield when nothing
//   came); nonblocking_layer_over_plain.
// The goal for both ratios: at least 0.9.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "network/sockets/socket_layer.h"
#include "network/sockets/socket_layer_slots.h"
#include "network/threads.h"

namespace {

constexpr int32_t kPiece = 64 * 1024;
constexpr int64_t kTotal = 256LL * 1024 * 1024;

struct Connection {
  int32_t client = -1;
  int32_t server = -1;
};

Connection Open() {
  Connection c;
  SockStartup();
  const int32_t listener = SockListenTcp(0);
  SocketAddress to;
  SockMakeIpv4Address(to, 1, 0, 0, 127, SockAddressPort(SockGetPeerAddress(listener)));
  c.client = SockConnectTcp(to, 3000);
  for (int i = 0; i < 1000 && c.server < 0; ++i) {
    c.server = SockAcceptTcp(listener, nullptr);
    if (c.server < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  SockClose(listener);
  return c;
}

template <typename Send, typename Receive>
double SecondsToMove(Send&& send, Receive&& receive) {
  std::vector<char> out(kPiece, 'x');
  std::vector<char> in(kPiece);
  const auto start = std::chrono::steady_clock::now();
  std::thread sender([&] {
    for (int64_t moved = 0; moved < kTotal; moved += kPiece) send(out.data());
  });
  for (int64_t moved = 0; moved < kTotal; moved += kPiece) receive(in.data());
  sender.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WaitFor(int fd, short events) {
  pollfd p{fd, events, 0};
  poll(&p, 1, -1);
}

void BM_Loopback256MiB(benchmark::State& state) {
  const Connection c = Open();
  if (c.client < 0 || c.server < 0) {
    state.SkipWithError("no loopback connection");
    return;
  }
  const int clientFd = SlotSocket(c.client);
  const int serverFd = SlotSocket(c.server);
  double layer = 0, plain = 0, layerNonBlocking = 0, plainNonBlocking = 0;
  bool failed = false;

  auto layerSend = [&](const char* piece) { failed |= SockSend(c.client, piece, kPiece, nullptr) != kPiece; };
  auto layerReceive = [&](char* piece) {
    int32_t n;
    while ((n = SockReceive(c.server, piece, kPiece, 1)) == -2) ThreadYield();
    failed |= n != kPiece;
  };
  auto plainSend = [&](const char* piece) {
    for (int32_t sent = 0; sent < kPiece;) {
      const ssize_t n = send(clientFd, piece + sent, kPiece - sent, MSG_NOSIGNAL);
      if (n > 0) {
        sent += static_cast<int32_t>(n);
      } else if (n < 0 && errno == EAGAIN) {
        WaitFor(clientFd, POLLOUT);
      } else {
        failed = true;
        return;
      }
    }
  };
  auto plainReceive = [&](char* piece) {
    for (int32_t got = 0; got < kPiece;) {
      const ssize_t n = recv(serverFd, piece + got, kPiece - got, MSG_WAITALL);
      if (n > 0) {
        got += static_cast<int32_t>(n);
      } else if (n < 0 && errno == EAGAIN) {
        if (got == 0) {
          sched_yield();
        } else {
          WaitFor(serverFd, POLLIN);
        }
      } else {
        failed = true;
        return;
      }
    }
  };

  for (auto _ : state) {
    layerNonBlocking += SecondsToMove(layerSend, layerReceive);
    plainNonBlocking += SecondsToMove(plainSend, plainReceive);
    SockSetBlocking(c.client, 1);
    SockSetBlocking(c.server, 1);
    plain += SecondsToMove(plainSend, plainReceive);
    layer += SecondsToMove(layerSend, layerReceive);
    SockSetBlocking(c.client, 0);
    SockSetBlocking(c.server, 0);
  }
  if (failed) state.SkipWithError("a transfer failed");
  const double mib = static_cast<double>(kTotal) / (1024.0 * 1024.0) * static_cast<double>(state.iterations());
  state.counters["layer_MiB_per_s"] = mib / layer;
  state.counters["plain_MiB_per_s"] = mib / plain;
  state.counters["layer_over_plain"] = plain / layer;
  state.counters["nonblocking_layer_over_plain"] = plainNonBlocking / layerNonBlocking;
  SockShutdown();
}
BENCHMARK(BM_Loopback256MiB)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
