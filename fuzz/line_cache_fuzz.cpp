// Any bytes as a text file for the text-line cache. The first byte chooses a
// line, the second the length of a text taken from the bytes after it, the
// rest is the file. The file is read from a memory file and from disk; the
// text is set as that line and the file written back and loaded again: every
// line must read as it did before the write-back, so loading and writing back
// agree and setting a line moves no other.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "runtime/files/text_line_cache.h"

namespace {

std::vector<std::string> AllLines(const char* name) {
  std::vector<std::string> lines;
  for (uint32_t n = 0; n < uint32_t(kLineCacheLines); ++n) {
    DynString out;
    LineCacheGet(name, n, out);
    lines.emplace_back(out.data, out.length);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint32_t line = data[0];
  const size_t textLength = data[1] < size - 2 ? data[1] : size - 2;
  const std::string text(reinterpret_cast<const char*>(data) + 2, textLength);
  const uint8_t* file = data + 2 + textLength;
  const size_t fileSize = size - 2 - textLength;

  LineCacheSelect(LineCache(), nullptr);
  {
    FuzzInputFile memory(file, fileSize, false);
    AllLines(memory.name());
    LineCacheSelect(LineCache(), nullptr);
  }
  FuzzInputFile disk(file, fileSize, true, "input.txt");
  LineCacheSet(disk.name(), line, DynString(text.c_str()));
  const std::vector<std::string> held = AllLines(disk.name());
  LineCacheSelect(LineCache(), nullptr);  // written back
  if (AllLines(disk.name()) != held) std::abort();
  LineCacheSelect(LineCache(), nullptr);
  return 0;
}
