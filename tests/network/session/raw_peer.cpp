/*
 * Builds session packets by hand and moves them over raw loopback TCP sockets. RawPacketBytes
 * writes a 7-byte header (a kind byte, then payload length, to and from as little-endian 16-bit
 * words) before the payload. RawPeer::Read parses the same layout back through ReadExactly.
 * RawPeer owns its descriptor and closes it on Close, on destruction and before taking another by
 * move-assignment. RawListener hands each accepted descriptor to a new RawPeer. Join sends an
 * announcement as a kind-1 packet and takes the id from the to field of the kind-2 answer.
 */
#include "tests/network/session/raw_peer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "tests/support/loopback.h"

namespace {

bool WaitReadable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, ms) > 0;
}

}  // namespace

std::string RawWord(uint16_t value) {
  // Low byte first: 0x1234 gives the bytes 0x34 then 0x12.
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string RawPacketBytes(uint8_t kind, uint16_t to, uint16_t from, const std::string& payload) {
  std::string bytes(1, static_cast<char>(kind));
  // The length counts payload bytes only, not the 7-byte header.
  bytes += RawWord(static_cast<uint16_t>(payload.size()));
  bytes += RawWord(to);
  bytes += RawWord(from);
  return bytes + payload;
}

std::string RawAnnouncement(const std::string& name, bool isQuery) {
  std::string a = "\xff\xff\xff\xff";
  a += RawWord(0xFFFE);
  a += static_cast<char>(isQuery ? 1 : 0);
  a += '\0';
  // The name is cut to 127 bytes and padded to 128, so a zero always ends it. That makes 4 + 2 + 1
  // + 1 + 128 = 136 bytes.
  std::string padded = name.substr(0, 127);
  padded.resize(128, '\0');
  return a + padded;
}

RawPeer& RawPeer::operator=(RawPeer&& other) noexcept {
  // Closes this peer's own socket first. The other peer is left with -1, so its destructor does
  // not close the socket taken over.
  Close();
  fd_ = other.fd_;
  other.fd_ = -1;
  return *this;
}

RawPeer::~RawPeer() { Close(); }

void RawPeer::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool RawPeer::Connect(uint16_t port) {
  Close();
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in a = LoopbackAddress(port);
  return connect(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
}

bool RawPeer::Send(const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

bool RawPeer::ReadExactly(std::string* out, size_t n, int ms) {
  // One deadline covers every read of this call. Each recv asks for at most the bytes still
  // missing, so no byte of the next packet is consumed.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  out->clear();
  while (out->size() < n) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !WaitReadable(fd_, static_cast<int>(left.count()))) return false;
    char buffer[2048];
    const ssize_t got = recv(fd_, buffer, std::min(sizeof buffer, n - out->size()), 0);
    if (got <= 0) return false;
    out->append(buffer, static_cast<size_t>(got));
  }
  return true;
}

bool RawPeer::Read(RawPacket* packet, int ms) {
  std::string header;
  if (!ReadExactly(&header, 7, ms)) return false;
  const auto* h = reinterpret_cast<const uint8_t*>(header.data());
  packet->kind = h[0];
  packet->length = static_cast<uint16_t>(h[1] | h[2] << 8);
  packet->to = static_cast<uint16_t>(h[3] | h[4] << 8);
  packet->from = static_cast<uint16_t>(h[5] | h[6] << 8);
  // ReadExactly sets a new deadline, so the payload gets its own full ms and a whole Read can take
  // up to about twice ms.
  if (!ReadExactly(&packet->payload, packet->length, ms)) return false;
  packet->bytes = header + packet->payload;
  return true;
}

bool RawPeer::SeesClose(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    // Once the deadline has passed, the wait is zero: poll checks once without blocking.
    if (!WaitReadable(fd_, std::max(0, static_cast<int>(left.count())))) return false;
    char buffer[4096];
    // A zero return (orderly close) and an error (reset) both count as closed. Data that arrives
    // is dropped and the wait goes on.
    if (recv(fd_, buffer, sizeof buffer, 0) <= 0) return true;
  }
}

uint16_t RawPeer::Join(const std::string& name, bool isQuery) {
  // The announcement goes out with to and from both 0. Any answer other than kind 2 gives 0.
  if (!SendPacket(1, 0, 0, RawAnnouncement(name, isQuery))) return 0;
  RawPacket answer;
  if (!Read(&answer) || answer.kind != 2) return 0;
  return answer.to;
}

void RawPeer::ShrinkReceiveBuffer() {
  const int size = 4096;
  setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
}

RawListener::RawListener() {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a = LoopbackAddress(0);
  socklen_t length = sizeof a;
  bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  listen(fd_, 16);
  getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length);
  port_ = ntohs(a.sin_port);
}

RawListener::~RawListener() { close(fd_); }

RawPeer RawListener::Accept(int ms) {
  // On a time-out, the result is a default peer with fd -1.
  if (!WaitReadable(fd_, ms)) return RawPeer();
  return RawPeer(accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
}
