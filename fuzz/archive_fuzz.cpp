// Any bytes as the program's file with its packed archive at the end: names
// resolved through both records, entries unpacked into memory and into
// temporary files, and the unpacked entries read back.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "runtime/engine_state.h"
#include "runtime/files/file_stream.h"
#include "runtime/files/pack_archive.h"

namespace {

void ReadWhole(const char* name) {
  FileStream stream;
  if (!StreamOpen(stream, name)) return;
  uint8_t block[256];
  while (stream.position < stream.size) {
    const int64_t left = stream.size - stream.position;
    if (!StreamRead(stream, block, int32_t(left < 256 ? left : 256))) break;
  }
  StreamClose(stream);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietEngine();
  // No disk file of an entry's name stands in the current folder.
  const std::string folder = FuzzTempPath("archive");
  std::filesystem::create_directories(folder);
  if (chdir(folder.c_str()) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile program(data, size, size > 0 && (data[size - 1] & 1), "program.bin");
  PackResetRecords(DynString(program.name()), DynString(program.name()));
  for (const char* wanted : {"a.txt", "data/1.dat", "Media\\\\tiles.bmp", "x"}) {
    DynString name(wanted);
    if (PackResolveName(name)) ReadWhole(name.data);
    char onDisk[kPackNameSize];
    if (PackExtract(*Engine().packFileRecord, wanted, onDisk, 0)) ReadWhole(onDisk);
  }
  PackReleaseRecords();
  return 0;
}
