// The bytes of an object file, binary or text, read through one buffer: a
// memory file where it lies, a disk file in blocks. The file's size is known
// from the start, so a reader can bound every count by the bytes left before
// it allocates anything for it.
#pragma once
#include <cstdint>

#include "runtime/files/file_stream.h"

class XdoInput {
 public:
  XdoInput() = default;
  XdoInput(const XdoInput&) = delete;
  XdoInput& operator=(const XdoInput&) = delete;
  ~XdoInput();

  // A disk path or a registered memory-file name; false when it cannot be opened.
  bool Open(const char* name);
  void Close();

  // Bytes of the whole file.
  int64_t Size() const { return size_; }
  // Bytes of the file not yet taken.
  int64_t Remaining() const { return left_ + (end_ - next_); }

  // The next byte, or -1 at the end of the data.
  int32_t Next() { return next_ < end_ ? *next_++ : NextSlow(); }
  // The next byte without taking it, or -1 at the end.
  int32_t Peek() { return next_ < end_ ? *next_ : PeekSlow(); }
  // count contiguous bytes (at most kBlockSize), or null when the data end
  // first; the pointer holds until the next call.
  const uint8_t* Take(int32_t count) {
    if (end_ - next_ >= count) {
      const uint8_t* at = next_;
      next_ += count;
      return at;
    }
    return TakeSlow(count);
  }

  static constexpr int32_t kBlockSize = 1 << 16;

 private:
  int32_t NextSlow();
  int32_t PeekSlow();
  const uint8_t* TakeSlow(int32_t count);
  // Moves the bytes not yet taken to the front of the block and reads more
  // after them; false when nothing more could be read.
  bool Refill();

  FileStream stream_;
  uint8_t* block_ = nullptr;  // disk files only
  const uint8_t* next_ = nullptr;
  const uint8_t* end_ = nullptr;
  int64_t left_ = 0;  // bytes of a disk file not yet in the block
  int64_t size_ = 0;
};
