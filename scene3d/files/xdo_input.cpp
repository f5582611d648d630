/*
 * Serves an object file's bytes through one window, next_ to end_. Open points the window at a
 * memory stream's bytes, or allocates a 64 KB block for a disk file. The slow paths call Refill,
 * which keeps the untaken bytes and reads more after them, so a Take never splits its bytes.
 */
#include "scene3d/files/xdo_input_internal.h"

#include <cstring>
#include <new>

XdoInput::~XdoInput() { Close(); }

bool XdoInput::Open(const char* name) {
  // Reopening first releases the previous stream and block.
  Close();
  if (!StreamOpen(stream_, name)) return false;
  size_ = stream_.size;
  // The whole file lies in memory; left_ stays 0 and block_ null, so Refill always refuses.
  if (stream_.base) {
    next_ = stream_.base;
    end_ = stream_.base + stream_.size;
    return true;
  }
  block_ = new (std::nothrow) uint8_t[kBlockSize];
  if (!block_) {
    Close();
    return false;
  }
  next_ = end_ = block_;
  left_ = stream_.size;
  return true;
}

void XdoInput::Close() {
  StreamClose(stream_);
  delete[] block_;
  block_ = nullptr;
  next_ = end_ = nullptr;
  left_ = 0;
  size_ = 0;
}

bool XdoInput::Refill() {
  if (!block_ || left_ <= 0) return false;
  const int64_t kept = end_ - next_;
  std::memmove(block_, next_, static_cast<size_t>(kept));
  const int64_t room = kBlockSize - kept;
  const int32_t want = static_cast<int32_t>(left_ < room ? left_ : room);
  // A file that shrank while it was read ends where its bytes stopped coming.
  if (want <= 0 || !StreamRead(stream_, block_ + kept, want)) {
    left_ = 0;
    next_ = block_;
    end_ = block_ + kept;
    return false;
  }
  left_ -= want;
  next_ = block_;
  end_ = block_ + kept + want;
  return true;
}

int32_t XdoInput::NextSlow() { return Refill() ? *next_++ : -1; }

int32_t XdoInput::PeekSlow() { return Refill() ? *next_ : -1; }

const uint8_t* XdoInput::TakeSlow(int32_t count) {
  // A larger count could never fit in the block, however often it is refilled.
  if (count < 0 || count > kBlockSize) return nullptr;
  while (end_ - next_ < count) {
    if (!Refill()) return nullptr;
  }
  const uint8_t* at = next_;
  next_ += count;
  return at;
}
