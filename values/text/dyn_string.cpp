#include "values/text/dyn_string.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#include "values/error_codes.h"
#include "values/value_failure.h"

namespace {

// Never written: every text on it has capacity 0, and every write checks that.
alignas(16) char g_emptyBuffer[16] = {};

constexpr uint32_t kWideBufferChars = 512;
WideChar g_wideBuffer[kWideBufferChars];

bool OwnsBuffer(const DynString& text) { return text.data != g_emptyBuffer && text.data != nullptr; }

// Capacity for n bytes of text: the next multiple of 16 above n + 1.
uint32_t CapacityFor(uint64_t n) {
  uint64_t capacity = ((n + 1) & ~uint64_t{15}) + 16;
  if (capacity > UINT32_MAX) ValueFail(kErrorOutOfMemory);
  return static_cast<uint32_t>(capacity);
}

// Owned buffers come from malloc, so that a text growing with keep can be
// resized in place (realloc extends the block, or remaps the pages of a large
// one) instead of being copied at every 16-byte step.
char* AllocateBuffer(uint32_t capacity) {
  char* buffer = static_cast<char*>(std::malloc(capacity));
  if (!buffer) ValueFail(kErrorOutOfMemory);
  return buffer;
}

void FreeBuffer(DynString& text) {
  if (OwnsBuffer(text)) std::free(text.data);
}

size_t CStrLength(const char* text) { return text ? std::strlen(text) : 0; }

// True when bytes lie in the text's own buffer, which growing it moves or frees.
bool InOwnBuffer(const DynString& text, const char* bytes) {
  return text.capacity > 0 && std::less_equal<const char*>()(text.data, bytes) &&
         std::less<const char*>()(bytes, text.data + text.capacity);
}

}  // namespace

const char* StrSharedEmpty() { return g_emptyBuffer; }

DynString::DynString() noexcept : data(g_emptyBuffer), capacity(0), length(0) {}

DynString::DynString(const char* text) : DynString() {
  size_t k = CStrLength(text);
  if (k == 0) return;
  StrReserve(*this, k, false);
  MemCopy(data, text, k);
  length = static_cast<uint32_t>(k);
  data[length] = 0;
}

DynString::DynString(const DynString& other) : DynString() {
  if (other.length == 0) return;
  StrReserve(*this, other.length, false);
  MemCopy(data, other.data, other.length);
  length = other.length;
  data[length] = 0;
}

DynString::DynString(DynString&& other) noexcept : data(other.data), capacity(other.capacity), length(other.length) {
  other.data = g_emptyBuffer;
  other.capacity = 0;
  other.length = 0;
}

DynString& DynString::operator=(DynString&& other) noexcept {
  if (this == &other) return *this;
  StrRelease(*this);
  data = other.data;
  capacity = other.capacity;
  length = other.length;
  other.data = g_emptyBuffer;
  other.capacity = 0;
  other.length = 0;
  return *this;
}

DynString& DynString::operator=(const char* text) { return StrAssignCStr(*this, text); }

DynString::~DynString() { StrRelease(*this); }

void StrInitEmpty(DynString& text) {
  text.data = g_emptyBuffer;
  text.capacity = 0;
  text.length = 0;
}

DynString StrFromCStr(const char* text) { return DynString(text); }

DynString StrFromBytes(const char* bytes, uint32_t count) {
  DynString result;
  StrAppendBytes(result, bytes, count);
  return result;
}

DynString StrCopy(const DynString& source) { return DynString(source); }

void StrRelease(DynString& text) {
  FreeBuffer(text);
  text.data = g_emptyBuffer;
  text.capacity = 0;
  text.length = 0;
}

DynString& StrAssignGrowing(DynString& target, const DynString& source) {
  if (target.data == source.data) return target;
  if (source.length == 0) {
    if (target.capacity > 0) target.data[0] = 0;
    target.length = 0;
    return target;
  }
  StrReserve(target, source.length, false);
  MemCopy(target.data, source.data, size_t{source.length} + 1);
  target.length = source.length;
  return target;
}

DynString StrJoin(const char* a, uint32_t aLength, const char* b, uint32_t bLength) {
  DynString result;
  const uint64_t total = uint64_t{aLength} + bLength;
  if (total == 0) return result;
  // The copy of a takes the growth rule's room for a; the append grows it
  // only when the whole does not fit.
  uint64_t capacity = aLength > 0 ? CapacityFor(aLength) : 0;
  if (capacity < total + 1) capacity = CapacityFor(total);
  result.data = AllocateBuffer(static_cast<uint32_t>(capacity));
  result.capacity = static_cast<uint32_t>(capacity);
  if (aLength) std::memcpy(result.data, a, aLength);
  if (bLength) std::memcpy(result.data + aLength, b, bLength);
  result.data[total] = 0;
  result.length = static_cast<uint32_t>(total);
  return result;
}

DynString& StrAssignCStr(DynString& target, const char* text) {
  DynString temporary(text);
  std::swap(target.data, temporary.data);
  std::swap(target.capacity, temporary.capacity);
  std::swap(target.length, temporary.length);
  return target;  // the temporary releases the old contents
}

DynString& StrAssignExact(DynString& target, const char* text) {
  const size_t k = CStrLength(text);
  if (k == 0) {
    StrRelease(target);
    return target;
  }
  if (k + 1 > UINT32_MAX) ValueFail(kErrorOutOfMemory);
  const uint32_t capacity = static_cast<uint32_t>(k + 1);
  char* buffer = AllocateBuffer(capacity);
  MemCopy(buffer, text, k);
  buffer[k] = 0;
  // The old buffer goes only now: the text may lie inside it.
  FreeBuffer(target);
  target.data = buffer;
  target.capacity = capacity;
  target.length = static_cast<uint32_t>(k);
  return target;
}

void StrReserve(DynString& text, uint64_t n, bool keep) {
  if (n == 0 || uint64_t{text.capacity} >= n + 1) return;
  uint32_t capacity = CapacityFor(n);
  if (keep && OwnsBuffer(text)) {
    // The shared empty buffer is never handed to realloc: it is not the
    // allocator's. A failed realloc leaves the old buffer as it was.
    char* buffer = static_cast<char*>(std::realloc(text.data, capacity));
    if (!buffer) ValueFail(kErrorOutOfMemory);
    buffer[text.length] = 0;
    text.data = buffer;
    text.capacity = capacity;
    return;
  }
  char* buffer = AllocateBuffer(capacity);
  if (keep) {
    MemCopy(buffer, text.data, text.length);
    buffer[text.length] = 0;
  } else {
    std::memset(buffer, 0, 4);
  }
  FreeBuffer(text);
  text.data = buffer;
  text.capacity = capacity;
}

char* StrReserveBuffer(DynString& text, uint64_t n) {
  StrReserve(text, n, true);
  return text.data;
}

void StrFixLength(DynString& text) {
  if (text.capacity == 0) {
    text.length = 0;
    return;
  }
  const void* zero = std::memchr(text.data, 0, text.capacity);
  if (zero) {
    text.length = static_cast<uint32_t>(static_cast<const char*>(zero) - text.data);
  } else {
    text.data[text.capacity - 1] = 0;
    text.length = text.capacity - 1;
  }
}

void StrAppendByteGrowing(DynString& text, char b) {
  StrReserve(text, uint64_t{text.length} + 1, true);
  text.data[text.length++] = b;
  text.data[text.length] = 0;
}

void StrAppendBytes(DynString& text, const char* bytes, uint32_t count) {
  if (count == 0) return;
  const uint64_t n = uint64_t{text.length} + count;
  if (n >= text.capacity && InOwnBuffer(text, bytes)) {
    // The text's own bytes: found again at the same offset in the grown buffer.
    const size_t offset = static_cast<size_t>(bytes - text.data);
    StrReserve(text, n, true);
    bytes = text.data + offset;
  } else {
    StrReserve(text, n, true);
  }
  MemCopy(text.data + text.length, bytes, count);
  text.length += count;
  text.data[text.length] = 0;
}

void StrAppendCStr(DynString& text, const char* s) {
  size_t k = CStrLength(s);
  if (k == 0) return;
  if (k > UINT32_MAX) ValueFail(kErrorOutOfMemory);
  StrAppendBytes(text, s, static_cast<uint32_t>(k));
}

void StrAppend(DynString& text, const DynString& other) {
  if (other.length == 0) return;
  StrReserve(text, uint64_t{text.length} + other.length, true);
  // Read the source only now: appending a text to itself sees the new buffer.
  uint32_t count = other.length;
  MemCopy(text.data + text.length, other.data, count);
  text.length += count;
  text.data[text.length] = 0;
}

uint32_t StrTextLength(const DynString& text) { return static_cast<uint32_t>(std::strlen(text.data)); }

bool StrEquals(const DynString& a, const DynString& b) {
  return a.length == b.length && std::memcmp(a.data, b.data, a.length) == 0;
}

bool StrEquals(const DynString& a, const char* b) {
  size_t k = CStrLength(b);
  return k == a.length && (k == 0 || std::memcmp(a.data, b, k) == 0);
}

const WideChar* StrToWide(const DynString& text) {
  // Bytes map one to one onto the first 256 characters, as the C locale does.
  uint32_t count = text.length < kWideBufferChars - 1 ? text.length : kWideBufferChars - 1;
  for (uint32_t i = 0; i < count; ++i) g_wideBuffer[i] = static_cast<unsigned char>(text.data[i]);
  g_wideBuffer[count] = 0;
  return g_wideBuffer;
}

DynString& StrAssignFromWide(DynString& target, const WideChar* wide) {
  uint64_t n = 0;
  if (wide)
    while (wide[n]) ++n;
  // Room for the text and its terminator, as the platform's conversion writes both.
  StrReserve(target, n + 1, false);
  for (uint64_t i = 0; i < n; ++i) target.data[i] = wide[i] < 256 ? static_cast<char>(wide[i]) : '?';
  if (target.capacity > 0) target.data[n] = 0;
  target.length = static_cast<uint32_t>(n);
  return target;
}

DynString StrFromWide(const WideChar* wide) {
  DynString result;
  StrAssignFromWide(result, wide);
  return result;
}

void* MemCopy(void* destination, const void* source, size_t n) {
  if (n) std::memmove(destination, source, n);
  return destination;
}
