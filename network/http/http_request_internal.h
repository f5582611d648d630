// The HTTP GET client's side of the wire: the one request it sends and the
// end of the response header it skips.
#pragma once
#include <cstdint>
#include <string>

// The request, byte for byte: "GET <path> HTTP/1.1", "Host: <host>",
// "Accept: */*", "Connection: Close", "User-Agent: Vantrel", each ended by
// CR LF, then an empty line. Path and host go in unchanged.
std::string HttpRequestText(const char* host, const char* path);

// Whether a host or path can go into the request: a CR or LF in it would end
// its line early and let it add lines of its own.
bool HttpFitsRequestLine(const char* text);

// Finds the end of the response header by counting line feeds in a row: a
// carriage return neither counts nor breaks the row, any other byte starts
// it again, and the header ends with the byte that makes two. The count is
// kept from one read to the next, so an end split across reads is found.
struct HttpHeaderScan {
  int32_t lineFeeds = 0;
  bool ended = false;
};
// How many of the bytes belong to the header: all of them until it ends,
// then none.
int32_t HttpHeaderFeed(HttpHeaderScan& scan, const char* bytes, int32_t count);
