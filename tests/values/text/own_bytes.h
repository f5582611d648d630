// The functions that write bytes or a zero-terminated text into a text they
// change, each beside what std::string does with the same source. A function
// of a zero-terminated text ignores the count.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "values/text/dyn_string.h"
#include "values/text/text_operators.h"

struct OwnBytesWriter {
  const char* name;
  void (*dyn)(DynString& text, const char* source, uint32_t count);
  void (*reference)(std::string& text, const char* source, size_t count);
};

inline const std::vector<OwnBytesWriter>& OwnBytesWriters() {
  static const std::vector<OwnBytesWriter> writers = {
      {"StrAppendBytes", [](DynString& t, const char* s, uint32_t n) { StrAppendBytes(t, s, n); },
       [](std::string& t, const char* s, size_t n) { t.append(s, n); }},
      {"StrAppendCStr", [](DynString& t, const char* s, uint32_t) { StrAppendCStr(t, s); },
       [](std::string& t, const char* s, size_t) { t.append(s); }},
      {"operator+=", [](DynString& t, const char* s, uint32_t) { t += s; },
       [](std::string& t, const char* s, size_t) { t += s; }},
      {"StrAssignCStr", [](DynString& t, const char* s, uint32_t) { StrAssignCStr(t, s); },
       [](std::string& t, const char* s, size_t) { t.assign(s); }},
      {"operator=", [](DynString& t, const char* s, uint32_t) { t = s; },
       [](std::string& t, const char* s, size_t) { t = s; }},
      {"StrAssignExact", [](DynString& t, const char* s, uint32_t) { StrAssignExact(t, s); },
       [](std::string& t, const char* s, size_t) { t.assign(s); }},
  };
  return writers;
}
