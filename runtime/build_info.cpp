#include "runtime/build_info.h"

// The build sets VT_BUILD_HOST_ID (runtime/CMakeLists.txt); a build without
// it names no machine.
#ifndef VT_BUILD_HOST_ID
#define VT_BUILD_HOST_ID "00000000"
#endif

namespace {
constexpr const char kProjectVersion[] = "000.001";
}  // namespace

DynString BuildStamp() {
  DynString stamp(__DATE__);
  StrAppendCStr(stamp, "-");
  StrAppendCStr(stamp, __TIME__);
  return stamp;
}

DynString BuildHostId() { return DynString(VT_BUILD_HOST_ID); }

DynString ProjectVersion() { return DynString(kProjectVersion); }
