// Any bytes read through a file channel, from a memory file or from disk:
// byte 0 chooses disk (its low bit), byte 1 the number of steps (up to 32),
// the steps that follow choose a list of reads (each kind of value, lines,
// texts of a count given or read from the file, seeks), the rest is the
// file. A read the file cannot serve reports its error and the program goes
// on here (FuzzQuietEngine); none may reserve what the file cannot hold.
#include <cstddef>

#include "fuzz/fuzz_support.h"
#include "runtime/files/file_channels.h"

namespace {

constexpr uint32_t kChannel = 3;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool onDisk = data[0] & 1;
  const size_t stepCount = data[1] % 33 < size - 2 ? data[1] % 33 : size - 2;
  const uint8_t* steps = data + 2;
  FuzzInputFile source(steps + stepCount, size - 2 - stepCount, onDisk, "channel.bin");
  if (!ChannelOpen(kChannel, DynString(source.name()), 1)) return 0;
  int32_t i = 0;
  double d = 0;
  DynString text;
  for (size_t k = 0; k < stepCount; ++k) {
    const uint8_t step = steps[k];
    switch (step % 12) {
      case 0: ChannelReadUInt8(kChannel, i); break;
      case 1: ChannelReadInt16(kChannel, i); break;
      case 2: ChannelReadInt32(kChannel, i); break;
      case 3: ChannelReadFloat32(kChannel, d); break;
      case 4: ChannelReadFloat64(kChannel, d); break;
      case 5: ChannelReadLine(kChannel, text); break;
      case 6: ChannelReadLineInt(kChannel, i); break;
      case 7: ChannelReadLineNum(kChannel, d); break;
      case 8: ChannelReadText(kChannel, text, i); break;  // a count read from the file
      case 9: ChannelReadText(kChannel, text, step / 12); break;
      case 10: ChannelSeek(kChannel, step / 12 - 10, step & 1 ? -1 : 1); break;
      default: ChannelAtEnd(kChannel); ChannelPosition(kChannel); break;
    }
  }
  ChannelClose(kChannel);
  return 0;
}
