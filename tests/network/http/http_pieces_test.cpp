// The HTTP client's handling of a response however it is cut into reads:
// random responses, fed whole and in random pieces, must give the same
// header end and the same text as a plain reading of the whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "network/http/http_request_internal.h"
#include "network/http/http_targets_internal.h"

namespace {

// The header ends after the first two line feeds with nothing but carriage
// returns between them; npos when it never ends.
size_t HeaderEndOf(const std::string& response) {
  int row = 0;
  for (size_t i = 0; i < response.size(); ++i) {
    if (response[i] == '\n' && ++row == 2) return i + 1;
    if (response[i] != '\n' && response[i] != '\r') row = 0;
  }
  return std::string::npos;
}

TEST(HttpPieces, RandomResponsesInRandomPieces) {
  std::mt19937 random(20240519);
  const char alphabet[] = {'\r', '\n', 'a', '\0', ':'};
  for (int round = 0; round < 3000; ++round) {
    std::string response(random() % 60, ' ');
    for (char& c : response) c = alphabet[random() % sizeof alphabet];
    const size_t end = HeaderEndOf(response);
    const std::string body = end == std::string::npos ? "" : response.substr(end);
    const int32_t maximum = static_cast<int32_t>(random() % 40);
    const std::string expected = body.substr(0, std::min<size_t>(body.size(), maximum)).c_str();

    HttpHeaderScan scan;
    DynString text;
    HttpTextTarget target(text, maximum);
    char buffer[64];
    HttpBufferTarget fixed(buffer, maximum + 1);
    std::string seenBody;
    bool enough = false;
    for (size_t at = 0; at < response.size() && !enough;) {
      const size_t n = std::min<size_t>(1 + random() % 8, response.size() - at);
      const int32_t header = HttpHeaderFeed(scan, response.data() + at, static_cast<int32_t>(n));
      const char* piece = response.data() + at + header;
      const int32_t count = static_cast<int32_t>(n) - header;
      if (count > 0) {
        seenBody.append(piece, static_cast<size_t>(count));
        fixed.Take(piece, count);
        enough = target.Take(piece, count) == HttpPiece::Enough;
      }
      at += n;
    }
    ASSERT_EQ(scan.ended, end != std::string::npos) << round;
    ASSERT_EQ(seenBody, body.substr(0, seenBody.size())) << round;
    ASSERT_EQ(std::string(text.data, text.length), expected) << round;
    ASSERT_EQ(std::string(buffer), expected) << round;
    ASSERT_TRUE(enough || seenBody.size() == body.size()) << round;
  }
}

}  // namespace
