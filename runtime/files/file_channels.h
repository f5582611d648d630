// The program's 8 file channels (0 to 7): opened for reading (mode above 0),
// writing (mode 0, the file replaced) or appending (mode below 0); text lines
// end in CR LF; binary values are little-endian. A bad channel number, and
// every failed read or write, reports its code and ends the program.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

constexpr int32_t kChannelCount = 8;

int32_t ChannelOpen(uint32_t channel, const DynString& name, int32_t mode);
void ChannelClose(uint32_t channel);
// Closes all 8 in order, then calls the game's shutdown hook.
void ChannelCloseAll();
// mode below 0: from the end; above 0: from the position; 0: from the start.
void ChannelSeek(uint32_t channel, int64_t offset, int32_t mode);
int64_t ChannelPosition(uint32_t channel);
bool ChannelAtEnd(uint32_t channel);
// The lowest channel that holds neither a file nor a memory block; -1 when none.
int32_t ChannelFindFree();

void ChannelWriteLine(uint32_t channel, const DynString& text);
void ChannelWriteText(uint32_t channel, const DynString& text);
void ChannelWriteUInt8(uint32_t channel, int32_t value);
void ChannelWriteInt8(uint32_t channel, int32_t value);
void ChannelWriteUInt16(uint32_t channel, int32_t value);
void ChannelWriteInt16(uint32_t channel, int32_t value);
void ChannelWriteUInt32(uint32_t channel, int32_t value);
void ChannelWriteInt32(uint32_t channel, int32_t value);
void ChannelWriteFloat32(uint32_t channel, double value);
void ChannelWriteFloat64(uint32_t channel, double value);

// A line of at most 1024 bytes; a longer one goes on at the next read.
void ChannelReadLine(uint32_t channel, DynString& text);
void ChannelReadLineInt(uint32_t channel, int32_t& value);
void ChannelReadLineNum(uint32_t channel, double& value);
// count bytes, 0 bytes inside included; count 0 or below gives the empty text.
// A count beyond what the channel holds (a disk file's bytes after the
// position, a memory block's size) fails before anything is reserved.
void ChannelReadText(uint32_t channel, DynString& text, int32_t count);
void ChannelReadUInt8(uint32_t channel, int32_t& value);
void ChannelReadInt8(uint32_t channel, int32_t& value);
void ChannelReadUInt16(uint32_t channel, int32_t& value);
void ChannelReadInt16(uint32_t channel, int32_t& value);
void ChannelReadUInt32(uint32_t channel, int32_t& value);
void ChannelReadInt32(uint32_t channel, int32_t& value);
void ChannelReadFloat32(uint32_t channel, double& value);
void ChannelReadFloat64(uint32_t channel, double& value);
