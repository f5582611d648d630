#include "runtime/files/file_channels.h"

#include <cstdlib>
#include <cstring>

#include "runtime/engine_end.h"
#include "runtime/engine_state.h"
#include "runtime/errors.h"
#include "runtime/files/file_stream.h"
#include "runtime/files/memory_file.h"
#include "runtime/data/byte_allocation.h"
#include "runtime/files/pack_archive.h"
#include "runtime/program.h"
#include "runtime/state_reset.h"
#include "values/error_codes.h"

namespace {

constexpr int32_t kLineMaximum = 1024;

// The unpacked archive entry a channel reads: the channel owns it, so later
// name resolutions cannot pull the bytes away.
uint8_t* g_entryCopy[kChannelCount];
// Channels opened for writing or appending: a failed close of one is a
// failed write.
bool g_writing[kChannelCount];

FileStream& Stream(uint32_t channel) { return Engine().channels[channel]; }

// False when a channel opened for writing failed to close.
bool CloseChannel(uint32_t channel) {
  const bool closed = StreamClose(Stream(channel)) || !g_writing[channel];
  g_writing[channel] = false;
  if (g_entryCopy[channel]) {
    MemoryFileUnregister(g_entryCopy[channel]);
    BytesRelease(g_entryCopy[channel]);
    g_entryCopy[channel] = nullptr;
  }
  return closed;
}

// At process exit the channels are closed once more, from 7 down to 0.
void CloseChannelsAtExit() {
  for (int32_t channel = kChannelCount - 1; channel >= 0; --channel) CloseChannel(uint32_t(channel));
}

void RegisterExitClose() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(CloseChannelsAtExit);
  }
}

void Fatal(int32_t code) {
  ErrorReport(code);
  EngineEnd();
}

void CloseChecked(uint32_t channel) {
  if (!CloseChannel(channel)) Fatal(3);
}

// False (after the fatal report) for a number above 7.
bool Checked(uint32_t channel) {
  if (channel < uint32_t(kChannelCount)) return true;
  Fatal(7);
  return false;
}

void WriteBytes(uint32_t channel, const void* bytes, int32_t count) {
  if (!Checked(channel)) return;
  if (!StreamWrite(Stream(channel), bytes, count)) Fatal(3);
}

// The value's bytes start as 0; a read across the end of a memory channel
// fills the low bytes with what remains.
template <typename T>
bool ReadValue(uint32_t channel, T& value) {
  std::memset(&value, 0, sizeof(T));
  if (!Checked(channel)) return false;
  if (StreamRead(Stream(channel), &value, int32_t(sizeof(T)))) return true;
  Fatal(3);
  return false;
}

// The most bytes a text read may ask of the stream: what a disk file holds
// after the position, or the whole of a memory block (a read across its end
// is filled with 0 bytes).
int64_t TextCountLimit(FileStream& stream) {
  if (stream.base) return stream.size;
  if (!stream.handle || stream.position < 0) return 0;
  return StreamSize(stream) - stream.position;
}

bool OpenForReading(uint32_t channel, const DynString& name) {
  DynString resolved = name;
  if (!PackResolveName(resolved)) {
    ErrorReport(kErrorNoSuchFile);
    return false;
  }
  g_entryCopy[channel] = PackTakeMemoryCopy(resolved.data);
  return StreamOpen(Stream(channel), resolved.data);
}

}  // namespace

int32_t ChannelOpen(uint32_t channel, const DynString& name, int32_t mode) {
  ErrorClear();
  if (channel >= uint32_t(kChannelCount)) {
    ErrorReport(kErrorOutOfMemory);
    return 0;
  }
  RegisterExitClose();
  CloseChecked(channel);
  bool opened;
  if (mode > 0) {
    opened = OpenForReading(channel, name);
  } else {
    opened = mode == 0 ? StreamCreate(Stream(channel), name.data) : StreamAppend(Stream(channel), name.data);
    g_writing[channel] = opened;
    if (!opened) ErrorReport(kErrorNoSuchFile);
  }
  if (!opened) CloseChannel(channel);
  return opened ? 1 : 0;
}

void ChannelClose(uint32_t channel) {
  ErrorClear();
  if (Checked(channel)) CloseChecked(channel);
}

void ChannelsStateReset() {
  for (uint32_t channel = 0; channel < uint32_t(kChannelCount); ++channel) CloseChannel(channel);
}

void ChannelCloseAll() {
  for (uint32_t channel = 0; channel < uint32_t(kChannelCount); ++channel) CloseChecked(channel);
  GameShutdownHookCall();
}

void ChannelSeek(uint32_t channel, int64_t offset, int32_t mode) {
  if (!Checked(channel)) return;
  FileStream& stream = Stream(channel);
  if (!stream.handle && !stream.base) return;
  // Wrapping arithmetic: an absurd offset gives an absurd position, which
  // later reads refuse, never undefined behaviour.
  uint64_t from = mode < 0 ? uint64_t(stream.size) : mode > 0 ? uint64_t(stream.position) : 0;
  StreamSeek(stream, int64_t(from + uint64_t(offset)));
}

int64_t ChannelPosition(uint32_t channel) {
  if (!Checked(channel)) return 0;
  return Stream(channel).position;
}

bool ChannelAtEnd(uint32_t channel) {
  if (channel >= uint32_t(kChannelCount)) return true;
  return Stream(channel).position >= Stream(channel).size;
}

int32_t ChannelFindFree() {
  for (int32_t channel = 0; channel < kChannelCount; ++channel) {
    const FileStream& stream = Engine().channels[channel];
    if (!stream.handle && !stream.base) return channel;
  }
  return -1;
}

void ChannelWriteText(uint32_t channel, const DynString& text) {
  if (text.length == 0) return;
  WriteBytes(channel, text.data, int32_t(text.length));
}

void ChannelWriteLine(uint32_t channel, const DynString& text) {
  if (!Checked(channel)) return;
  if (text.length > 0 && !StreamWrite(Stream(channel), text.data, int32_t(text.length))) {
    Fatal(3);
    return;
  }
  WriteBytes(channel, "\r\n", 2);
}

void ChannelWriteUInt8(uint32_t channel, int32_t value) {
  uint8_t b = uint8_t(value);
  WriteBytes(channel, &b, 1);
}
void ChannelWriteInt8(uint32_t channel, int32_t value) { ChannelWriteUInt8(channel, value); }
void ChannelWriteUInt16(uint32_t channel, int32_t value) {
  uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
  WriteBytes(channel, b, 2);
}
void ChannelWriteInt16(uint32_t channel, int32_t value) { ChannelWriteUInt16(channel, value); }
void ChannelWriteUInt32(uint32_t channel, int32_t value) {
  uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
  WriteBytes(channel, b, 4);
}
void ChannelWriteInt32(uint32_t channel, int32_t value) { ChannelWriteUInt32(channel, value); }
void ChannelWriteFloat32(uint32_t channel, double value) {
  float f = float(value);
  WriteBytes(channel, &f, 4);
}
void ChannelWriteFloat64(uint32_t channel, double value) { WriteBytes(channel, &value, 8); }

void ChannelReadLine(uint32_t channel, DynString& text) {
  if (!Checked(channel)) return;
  StrReserve(text, kLineMaximum, true);
  std::memset(text.data, 0, kLineMaximum + 1);
  // Room for 1024 bytes and the terminator: a line of up to 1024 bytes comes
  // whole, a longer one in pieces of 1024.
  if (!StreamReadLine(Stream(channel), text.data, kLineMaximum + 1)) {
    Fatal(3);
    return;
  }
  // The text always ends inside its 1024 bytes.
  text.data[kLineMaximum] = 0;
  text.length = uint32_t(std::strlen(text.data));
}

void ChannelReadLineInt(uint32_t channel, int32_t& value) {
  DynString line;
  ChannelReadLine(channel, line);
  // As the C runtime's atoi: the low 32 bits of the long it reads.
  value = int32_t(std::strtol(line.data, nullptr, 10));
}

void ChannelReadLineNum(uint32_t channel, double& value) {
  DynString line;
  ChannelReadLine(channel, line);
  value = std::strtod(line.data, nullptr);
}

void ChannelReadText(uint32_t channel, DynString& text, int32_t count) {
  if (count <= 0) {
    text = "";
    return;
  }
  if (!Checked(channel)) return;
  // A count read from a damaged file must not make the text reserve what the
  // channel cannot hold: more than a disk file has left from the position
  // fails as the short read would, more than a memory block holds likewise.
  if (count > TextCountLimit(Stream(channel))) {
    Fatal(3);
    return;
  }
  uint64_t room = uint64_t(count) + 32;
  StrReserve(text, room, true);
  std::memset(text.data, 0, room);
  if (!StreamRead(Stream(channel), text.data, count)) {
    Fatal(3);
    return;
  }
  text.length = uint32_t(count);
  text.data[count] = 0;
}

void ChannelReadUInt8(uint32_t channel, int32_t& value) {
  uint8_t b;
  if (ReadValue(channel, b)) value = b;
}
void ChannelReadInt8(uint32_t channel, int32_t& value) {
  uint8_t b;
  if (ReadValue(channel, b)) value = int8_t(b);
}
void ChannelReadUInt16(uint32_t channel, int32_t& value) {
  uint8_t b[2];
  if (ReadValue(channel, b)) value = b[0] | b[1] << 8;
}
void ChannelReadInt16(uint32_t channel, int32_t& value) {
  uint8_t b[2];
  if (ReadValue(channel, b)) value = int16_t(b[0] | b[1] << 8);
}
void ChannelReadUInt32(uint32_t channel, int32_t& value) {
  uint8_t b[4];
  if (ReadValue(channel, b)) value = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}
void ChannelReadInt32(uint32_t channel, int32_t& value) { ChannelReadUInt32(channel, value); }
void ChannelReadFloat32(uint32_t channel, double& value) {
  float f;
  if (ReadValue(channel, f)) value = f;
}
void ChannelReadFloat64(uint32_t channel, double& value) {
  double d;
  if (ReadValue(channel, d)) value = d;
}
