#include "runtime/system/system_name.h"

#include <cstring>

bool SystemNameMake(const char* name, SystemName& out) {
  out.text[0] = 0;
  if (!name) return false;
  size_t n = strnlen(name, kSystemNameSize);
  if (n >= kSystemNameSize) return false;
  // Folder separators are left as the caller wrote them: the platform takes
  // both "\" and "/".
  std::memcpy(out.text, name, n + 1);
  return true;
}
