/*
 * Console input and output over the C standard streams: each write is flushed at once, and each
 * read takes one line from standard input.
 */
#include "runtime/system/console.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kReadLimit = 4095;  // bytes, the terminating 0 byte included

void WriteText(FILE* out, const DynString& text) {
  std::fputs(text.c_str(), out);
  std::fflush(out);
}

}  // namespace

void ConsoleWrite(const DynString& text) { WriteText(stdout, text); }

void ConsoleWriteError(const DynString& text) { WriteText(stderr, text); }

DynString ConsoleReadLine() {
  char line[kReadLimit];
  if (!std::fgets(line, kReadLimit, stdin)) return DynString();
  size_t n = std::strlen(line);
  // The line end is cut off whether it is "\n" or "\r\n": for "ab\r\n", n goes from 4 to 3 and
  // then to 2.
  if (n > 0 && line[n - 1] == '\n') {
    line[--n] = 0;
    if (n > 0 && line[n - 1] == '\r') line[--n] = 0;
  }
  return StrFromCStr(line);
}

void ConsoleOpen() {}
