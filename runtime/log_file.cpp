#include "runtime/log_file.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/system/system.h"
#include "runtime/files/file_stream.h"

namespace {

constexpr int kOpenAttempts = 5;
constexpr size_t kTempPathMax = 1024;

}  // namespace

DynString LogFilePath() {
  std::string folder = PlatTempFolder();
  // The temporary folder as the platform reports it is taken to at most 1024 bytes.
  if (folder.size() > kTempPathMax) folder.resize(kTempPathMax);
  for (char& c : folder)
    if (c == '\\') c = '/';
  if (folder.empty() || folder.back() != '/') folder += '/';
  folder += "ErrorLog.txt";
  return StrFromCStr(folder.c_str());
}

void LogAppend(const char* text) {
  DynString path = LogFilePath();
  if (!text) text = "NULL";
  FileStream stream;
  bool open = false;
  // Another writer may hold the file for a moment: try again at once, a few times.
  for (int attempt = 0; attempt < kOpenAttempts && !open; ++attempt)
    open = StreamAppend(stream, path.c_str(), true);
  if (!open) return;
  size_t n = std::strlen(text);
  if (n > INT32_MAX) n = INT32_MAX;
  StreamWrite(stream, text, static_cast<int32_t>(n));
  StreamClose(stream);
}

void LogDeleteFile() {
  DynString path = LogFilePath();
  FileDelete(path.c_str());
}

void LogGlMissing(const char* name) {
  // Names up to 239 bytes fit whole; a longer one is cut.
  char line[256];
  std::snprintf(line, sizeof line, "ext: %-35s   [FAILED]", name ? name : "");
  LogAppend(line);
}
