// WAV files as the sound slots read them: "RIFF", a size, "WAVE", then chunks
// of a four-character id, a u32 size and that many bytes, little-endian. The
// chunks are taken in file order: everything before the first "fmt " is
// skipped (a "data" chunk there too), then everything up to the first "data".
// Sizes are used as they stand, with no pad byte after an odd size.
#include <cstring>

#include "devices/sound/sound_slot.h"
#include "platform/audio/audio.h"
#include "runtime/files/file_stream.h"

namespace {

struct WavFormat {
  uint16_t channels = 0;
  uint32_t samplesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Reads exactly `count` bytes: a header that stops short fails the load, on
// disk and in memory alike.
bool ReadWhole(FileStream& stream, uint8_t* buffer, int32_t count) {
  if (stream.position < 0 || stream.size - stream.position < count) return false;
  return StreamRead(stream, buffer, count);
}

// Skips chunks until one with the given id; its size is given then.
bool FindChunk(FileStream& stream, const char* id, uint32_t& size) {
  uint8_t header[8];
  for (;;) {
    if (!ReadWhole(stream, header, 8)) return false;
    size = ReadU32(header + 4);
    if (std::memcmp(header, id, 4) == 0) return true;
    StreamSeek(stream, stream.position + size);
  }
}

bool ReadFormat(FileStream& stream, WavFormat& format) {
  uint32_t size = 0;
  if (!FindChunk(stream, "fmt ", size)) return false;
  uint8_t bytes[16];
  if (!ReadWhole(stream, bytes, 16)) return false;
  // The format tag (bytes 0-1) and the bytes per second (8-11) are not used:
  // the samples are always taken as PCM.
  format.channels = ReadU16(bytes + 2);
  format.samplesPerSecond = ReadU32(bytes + 4);
  format.blockAlign = ReadU16(bytes + 12);
  format.bits = ReadU16(bytes + 14);
  if (size > 16) StreamSeek(stream, stream.position + (size - 16));
  // Only what the output can play: 1 or 2 channels of 8 or 16 bits.
  return format.channels >= 1 && format.channels <= 2 && (format.bits == 8 || format.bits == 16) &&
         format.samplesPerSecond != 0 && format.blockAlign != 0;
}

bool ReadWav(SoundSlot& slot, FileStream& stream) {
  uint8_t riff[12];
  if (!ReadWhole(stream, riff, 12)) return false;
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
  WavFormat format;
  if (!ReadFormat(stream, format)) return false;
  uint32_t dataSize = 0;
  if (!FindChunk(stream, "data", dataSize)) return false;
  // The data chunk holds at most what the file still has.
  int64_t left = stream.size - stream.position;
  if (left < 0) left = 0;
  if (dataSize > left) dataSize = static_cast<uint32_t>(left);
  if (!SoundCreateBuffer(slot, dataSize, format.samplesPerSecond, format.bits, format.blockAlign,
                         format.channels > 1)) {
    return false;
  }
  return SoundFillBuffer(slot, stream, dataSize, -1);
}

}  // namespace

bool SoundSlotLoadWav(SoundSlot& slot) {
  if (slot.fileName == nullptr || slot.fileName[0] == 0) return false;
  FileStream stream;
  if (!StreamOpen(stream, slot.fileName)) return false;
  bool loaded = ReadWav(slot, stream);
  StreamClose(stream);
  return loaded;
}

bool SoundFillBuffer(SoundSlot& slot, FileStream& stream, uint32_t bytes, int32_t offset) {
  if (offset != -1) StreamSeek(stream, offset);
  uint32_t room = 0;
  uint8_t* data = AudioBufferBytes(slot.buffers[0], &room);
  if (data == nullptr || bytes > room) return false;
  return StreamRead(stream, data, static_cast<int32_t>(bytes));
}
