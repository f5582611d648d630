#include "network/http/http_targets_internal.h"

#include <algorithm>
#include <cstring>

#include "platform/files/files.h"
#include "runtime/files/file_stream.h"
#include "runtime/files/memory_file.h"

HttpFileTarget::~HttpFileTarget() { PlatFileReplaceAbandon(replacement_); }

bool HttpFileTarget::Open(const char* name) {
  if (IsMemoryFileName(name) || !SystemNameMake(name, name_) || !name_.text[0]) return false;
  return PlatFileReplaceBegin(name_.text, replacement_);
}

bool HttpFileTarget::Write(const char* bytes, int32_t count) {
  return PlatFileReplaceWrite(replacement_, bytes, count);
}

bool HttpFileTarget::Finish(bool transferred) {
  if (!transferred) {
    PlatFileReplaceAbandon(replacement_);
    return false;
  }
  // A folder of that name gives way to the file; the program steps out of
  // it first when it is the current folder.
  if (PlatPathQuery(name_.text).isFolder) FileDelete(name_.text);
  // Not forced to the disk first, as download tools do: that would halve
  // the speed of a large download. ext4 (with its default options) writes a
  // file that replaces another by rename out before the rename itself, so a
  // crash there leaves the old file or the new one.
  return PlatFileReplaceCommit(replacement_, false);
}

HttpBufferTarget::HttpBufferTarget(char* buffer, int32_t size) : at_(buffer), remaining_(buffer ? size : 0) {
  if (remaining_ > 0) *at_ = 0;
}

void HttpBufferTarget::Take(const char* bytes, int32_t count) {
  if (Full()) return;
  const int32_t n = std::min(remaining_ - 1, count);
  // As text: the copy stops at a zero byte and zeros fill the rest of the n places.
  std::strncpy(at_, bytes, static_cast<size_t>(n));
  at_ += n;
  *at_ = 0;
  remaining_ -= n;
}

HttpTextTarget::HttpTextTarget(DynString& text, int32_t maxLength)
    : text_(text), limit_(maxLength > 0 ? static_cast<uint32_t>(maxLength) : 0) {
  text_ = DynString();
}

HttpPiece HttpTextTarget::Take(const char* bytes, int32_t count) {
  const uint32_t n = std::min(static_cast<uint32_t>(count), limit_ - counted_);
  if (!cut_ && n > 0) {
    const void* zero = std::memchr(bytes, 0, n);
    const uint32_t keep = zero ? static_cast<uint32_t>(static_cast<const char*>(zero) - bytes) : n;
    cut_ = zero != nullptr;
    const uint64_t need = uint64_t{text_.length} + keep;
    // Room grows by doubling, so a long body is copied a few times only,
    // and never beyond the maximum.
    if (need + 1 > text_.capacity) {
      StrReserve(text_, std::min<uint64_t>(std::max<uint64_t>(need, uint64_t{text_.length} * 2), limit_), true);
    }
    StrAppendBytes(text_, bytes, keep);
  }
  counted_ += n;
  return counted_ >= limit_ ? HttpPiece::Enough : HttpPiece::More;
}
