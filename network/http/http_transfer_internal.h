// One HTTP GET over one connection, on the calling thread: the request sent,
// the response header skipped, and whatever the server sends after it, up to
// its close, handed to a sink piece by piece. The status line and the header
// fields are not read: an error page is a body like any other, a chunked
// body stays as it came, and the end is the server's close, never a length.
#pragma once
#include <cstdint>

// What a sink says after each piece of the body.
enum class HttpPiece {
  More,    // go on reading
  Enough,  // the target is full: the transfer ends well here
  Failed,  // the target could not take the piece: the transfer fails
};

class HttpBodySink {
 public:
  virtual HttpPiece Take(const char* bytes, int32_t count) = 0;

 protected:
  ~HttpBodySink() = default;
};

// The connection time-out in milliseconds (below 1 or above 30000: 30000)
// bounds the connection and also every wait for the next bytes: a server
// that takes that long to take the request or to send more fails the
// transfer (error 10060).
//
// 1 when the server closed the connection in good order after the header
// (or the sink had enough), 0 on failure: the name does not resolve, the
// connection fails or times out, the request cannot be sent, a read fails,
// the server resets the connection (the body may be cut short), the server
// stalls, or the sink fails. The socket layer's last error then tells the
// network cause. A port of 0 means 80. Takes one start-up of the socket
// layer and releases it on every way out.
int32_t HttpTransfer(const char* host, const char* path, uint16_t port, int32_t timeoutMs, HttpBodySink& sink);
