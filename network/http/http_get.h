// The HTTP GET client: one request to a host, the response header skipped,
// and the body (whatever the server sends after the header, up to its close)
// written to a file, to a caller's buffer, or both. It runs on the calling
// thread and blocks it until the transfer ends.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Fetches path from host at port (0 means 80), waiting up to timeoutMs for
// the connection (below 1 or above 30000: 30000) and as long again for each
// next piece of the response; 1 when the server closed in good order, else 0.
//
// fileName (or null): the body goes to a temporary file beside it that takes
// its place only when the transfer ended well, so a failed transfer leaves
// what stood there before. Memory-file names, names over 1023 bytes and
// names where no file can be made are refused before any connection.
//
// buffer (or null) of bufferSize bytes, counting the terminating zero: the
// body's first bufferSize - 1 bytes as text, zero-terminated; a zero byte in
// the body ends the text and the places after it are zeros. Without a file
// target the transfer ends as soon as the buffer is full.
//
// A host or path holding a carriage return or a line feed is refused before
// anything is made or sent (0, socket error 10022). For the network's
// failures the socket layer's last error tells the cause.
int32_t HttpGet(const char* host, const char* path, uint16_t port, const char* fileName, char* buffer,
                int32_t bufferSize, int32_t timeoutMs);

// HttpGet with the file target only; 1 or 0.
int32_t HttpGetToFile(const DynString& host, const DynString& path, uint16_t port, const DynString& fileName,
                      int32_t timeoutMs);
// At most maxLength bytes of the body (a negative maximum counts as 0), ended
// early by a zero byte in the body. On failure, what arrived before it
// (possibly nothing).
DynString HttpGetToString(const DynString& host, const DynString& path, uint16_t port, int32_t maxLength,
                          int32_t timeoutMs);
