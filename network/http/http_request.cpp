/*
 * Builds the GET request text, checks a host or path for line breaks, and finds the header's end
 * across reads, so only the body reaches the sink.
 */
#include "network/http/http_request_internal.h"

#include <cstring>

std::string HttpRequestText(const char* host, const char* path) {
  std::string request;
  request.reserve(std::strlen(host) + std::strlen(path) + 100);
  request += "GET ";
  request += path;
  request += " HTTP/1.1\r\nHost: ";
  request += host;
  request += "\r\nAccept: */*\r\nConnection: Close\r\nUser-Agent: Vantrel\r\n\r\n";
  return request;
}

bool HttpFitsRequestLine(const char* text) { return std::strpbrk(text, "\r\n") == nullptr; }

int32_t HttpHeaderFeed(HttpHeaderScan& scan, const char* bytes, int32_t count) {
  if (scan.ended) return 0;
  for (int32_t i = 0; i < count; ++i) {
    if (bytes[i] == '\n') {
      if (++scan.lineFeeds == 2) {
        scan.ended = true;
        // For "ab\r\n\r\nxy" the second line feed is at index 5, so 6 bytes are counted as header
        // and "xy" is left as body.
        return i + 1;
      }
    } else if (bytes[i] != '\r') {
      scan.lineFeeds = 0;
    }
  }
  return count;
}
