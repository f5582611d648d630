#include "runtime/files/file_names.h"

#include <cstring>
#include <string>

#include "platform/files/files.h"

namespace {

unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

}  // namespace

int32_t NameCompareNoCase(const char* a, const char* b) {
  const unsigned char* x = reinterpret_cast<const unsigned char*>(a ? a : "");
  const unsigned char* y = reinterpret_cast<const unsigned char*>(b ? b : "");
  while (*x && Fold(*x) == Fold(*y)) ++x, ++y;
  return int32_t(Fold(*x)) - int32_t(Fold(*y));
}

bool WildcardMatch(const char* pattern, const char* name) {
  if (!pattern || !name) return false;
  if (std::strcmp(pattern, "*.*") == 0) return true;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(pattern);
  const unsigned char* t = reinterpret_cast<const unsigned char*>(name);
  // The last "*" met and the name position it takes up to: when a later
  // comparison fails, that "*" takes one more character and the rest is
  // compared again. One saved pair is enough for patterns of "*" alone.
  const unsigned char* starPattern = nullptr;
  const unsigned char* starName = nullptr;
  while (*t) {
    if (*p == '*') {
      starPattern = ++p;
      starName = t;
      if (!*p) return true;
    } else if (*p && Fold(*p) == Fold(*t)) {
      ++p, ++t;
    } else if (starPattern) {
      p = starPattern;
      t = ++starName;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == 0;
}

double FileNameCompare(const DynString& a, const DynString& b) { return NameCompareNoCase(a.data, b.data); }

void PathToSlashes(DynString& text) {
  for (char* c = text.data; *c; ++c)
    if (*c == '\\') *c = '/';
}

DynString PathAbsolute(const char* name) {
  std::string path = PlatSystemPath(name);
  if (!path.empty() && path[0] != '/') {
    std::string folder = PlatCurrentFolderGet();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    path = folder + path;
  }
  return DynString(path.c_str());
}
