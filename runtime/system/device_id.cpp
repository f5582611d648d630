// The machine's identifier. Linux volumes have no serial number to take it
// from, so it always lives in a file of the application-data folder: read
// back on every later call, and made once from the system's random source.
#include <cstring>

#include "platform/files/folders.h"
#include "platform/machine/machine.h"
#include "runtime/files/file_stream.h"
#include "runtime/files/file_system.h"
#include "runtime/system/platform_info.h"
#include "values/text/text_edit.h"
#include "values/text/text_hex.h"

namespace {

constexpr int32_t kIdentifierBytes = 16;
// The identifier is a short text; more of a file than this is not read.
constexpr int64_t kStoredLimit = 4096;

DynString Failed() { return DynString("FA17ED"); }

// The file's bytes up to the first 0, without white space at either end.
DynString ReadStored(const DynString& path) {
  FileStream stream;
  if (!StreamOpen(stream, path.c_str(), true)) return DynString();
  const int64_t size = StreamSize(stream);
  const int32_t count = static_cast<int32_t>(size < kStoredLimit ? size : kStoredLimit);
  char buffer[kStoredLimit + 1] = {};
  const bool read = count <= 0 || StreamRead(stream, buffer, count);
  StreamClose(stream);
  if (!read) return DynString();
  const DynString blanks(" \t\r\n\f\v");
  return StrTrimLeft(StrTrimRight(DynString(buffer), blanks), blanks);
}

}  // namespace

DynString DeviceIdentifier() {
  DynString path = PlatformInfo(DynString("APPDATA"));
  StrAppendCStr(path, "/vantrel.deviceid");
  if (FileExists(path)) {
    DynString stored = ReadStored(path);
    if (stored.length > 0) return stored;
  }
  uint8_t bytes[kIdentifierBytes];
  if (!PlatMachine().randomBytes(bytes, sizeof bytes)) return Failed();
  DynString identifier = StrHexFromBytes(bytes, kIdentifierBytes, true);
  // Written beside the file and renamed over it: the identifier is whole or not there.
  if (!PlatFileWriteReplace(path.c_str(), identifier.data, identifier.length)) return Failed();
  return identifier;
}
