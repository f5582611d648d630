#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/engine_state.h"
#include "runtime/files/memory_file.h"

void FuzzQuietEngine() {
  // A second end while one runs returns at once: fatal errors report and go on.
  Engine().endStarted = 1;
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
}

void FuzzCheck(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

std::string FuzzTempPath(const char* leaf) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + leaf;
}

FuzzInputFile::FuzzInputFile(const uint8_t* data, size_t size, bool onDisk, const char* leaf) {
  if (onDisk) {
    name_ = FuzzTempPath(leaf);
    std::FILE* f = std::fopen(name_.c_str(), "wb");
    if (!f || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) std::abort();
    return;
  }
  // A memory range is never empty; the name states the input's own size.
  copy_ = new uint8_t[size + 1];
  if (size > 0) std::memcpy(copy_, data, size);
  name_ = MemoryFileRegister(copy_, static_cast<int64_t>(size)).data;
}

FuzzInputFile::~FuzzInputFile() {
  if (copy_) {
    MemoryFileUnregister(copy_);
    delete[] copy_;
  } else {
    std::remove(name_.c_str());
  }
}
