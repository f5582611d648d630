// A session peer made of a raw loopback socket, written from the packet
// description alone (7-byte little-endian header, then the payload), to
// drive a host or to stand in for one byte by byte.
#pragma once
#include <cstdint>
#include <string>

struct RawPacket {
  uint8_t kind = 0;
  uint16_t length = 0;
  uint16_t to = 0;
  uint16_t from = 0;
  std::string payload;
  std::string bytes;  // the packet as it came, header included
};

// The bytes of a packet.
std::string RawPacketBytes(uint8_t kind, uint16_t to, uint16_t from, const std::string& payload = "");
// A u16 as two little-endian bytes.
std::string RawWord(uint16_t value);
// The 136-byte join announcement: slot -1, id 0xFFFE, isQuery, 0, the name zero-padded.
std::string RawAnnouncement(const std::string& name, bool isQuery);

class RawPeer {
 public:
  RawPeer() = default;
  explicit RawPeer(int fd) : fd_(fd) {}
  RawPeer(RawPeer&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  RawPeer& operator=(RawPeer&& other) noexcept;
  ~RawPeer();

  // Connects to 127.0.0.1:port.
  bool Connect(uint16_t port);
  bool Send(const std::string& bytes);
  bool SendPacket(uint8_t kind, uint16_t to, uint16_t from, const std::string& payload = "") {
    return Send(RawPacketBytes(kind, to, from, payload));
  }
  // One whole packet within ms; false on time-out or a closed connection.
  bool Read(RawPacket* packet, int ms = 3000);
  // Whether the other side closed (or reset) the connection within ms,
  // reading and dropping whatever comes before.
  bool SeesClose(int ms = 3000);
  // Joins a host: sends the announcement and reads the answer; the id, or 0.
  uint16_t Join(const std::string& name, bool isQuery = false);
  // Makes the receive buffer small, so that a peer that never reads fills it soon.
  void ShrinkReceiveBuffer();
  void Close();
  int fd() const { return fd_; }

 private:
  bool ReadExactly(std::string* out, size_t n, int ms);
  int fd_ = -1;
};

// A raw listening socket on 127.0.0.1 at a port the system picks.
class RawListener {
 public:
  RawListener();
  ~RawListener();
  uint16_t port() const { return port_; }
  // The next connection within ms (a peer with fd -1 when none came).
  RawPeer Accept(int ms = 3000);

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};
