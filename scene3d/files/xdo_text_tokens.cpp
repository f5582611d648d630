// Tokens of the text object file. Separators are space, tab, line feed and
// carriage return. A separator before a token still takes a position of the
// token buffer, as the format's own reader stores every byte it reads; a
// token with its leading separators that would not fit is refused rather
// than written past the buffer. '#' skips the rest of its line (at most 512
// bytes; a longer comment line goes on as tokens) and ends a token it follows.
#include "scene3d/files/xdo_input_internal.h"
#include "scene3d/files/xdo_text_model.h"
#include "values/text/number_text.h"

namespace {

constexpr int32_t kLastPosition = kXdoTokenSize - 1;  // the terminator's place at the latest
constexpr int32_t kCommentSkip = 512;

bool IsSeparator(int32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Skips the comment after its '#', up to (not including) the next line feed.
void SkipComment(XdoInput& input) {
  for (int32_t k = 0; k < kCommentSkip; ++k) {
    const int32_t c = input.Peek();
    if (c < 0 || c == '\n') return;
    input.Next();
  }
}

}  // namespace

XdoTokenStatus XdoReadTextToken(char* token, XdoInput& input, int32_t& start) {
  int32_t at = 0;
  int32_t begin = -1;
  for (;;) {
    const int32_t c = input.Next();
    if (c < 0) break;
    if (c == '#') {
      SkipComment(input);
      if (begin >= 0) break;
      continue;
    }
    if (IsSeparator(c)) {
      if (begin >= 0) break;
    } else if (begin < 0) {
      begin = at;
    }
    if (at >= kLastPosition) return XdoTokenStatus::kTooLong;
    token[at++] = static_cast<char>(c);
  }
  if (begin < 0) return XdoTokenStatus::kMissing;
  token[at] = 0;
  start = begin;
  return XdoTokenStatus::kRead;
}

float XdoReadTextNumber(char* token, XdoInput& input, XdoTokenStatus& status) {
  int32_t start = 0;
  status = XdoReadTextToken(token, input, start);
  if (status != XdoTokenStatus::kRead) return 0.0f;
  return static_cast<float>(StrToNumber(token + start));
}
