// What every fuzz target shares: the engine kept from ending the process (a
// fatal error reports and returns, as while the end already runs), the
// reports kept off standard output, and the input handed to a reader as a
// memory file or as a file on disk.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Once per process, before the first input.
void FuzzQuietEngine();
// Ends the run as a finding when what must hold does not, naming it.
void FuzzCheck(bool holds, const char* what);
// A file of this name in the process's temporary folder.
std::string FuzzTempPath(const char* leaf);

// The input as a file the readers open: a memory file, or a disk file in the
// temporary folder. The name stays valid while the object lives.
class FuzzInputFile {
 public:
  FuzzInputFile(const uint8_t* data, size_t size, bool onDisk, const char* leaf = "input.bin");
  ~FuzzInputFile();
  FuzzInputFile(const FuzzInputFile&) = delete;
  FuzzInputFile& operator=(const FuzzInputFile&) = delete;
  const char* name() const { return name_.c_str(); }

 private:
  std::string name_;
  uint8_t* copy_ = nullptr;
};
