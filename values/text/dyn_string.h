// DynString: the one text type of the system. A growable run of bytes with an
// explicit length, always followed by a 0 byte. Texts that own no buffer point
// at one shared, never-written empty buffer with capacity 0. Buffers grow in
// 16-byte steps: holding n bytes takes capacity ((n + 1) & ~15) + 16. Owned
// buffers are malloc blocks: a text that grows keeping its bytes is resized in
// place, so appending one byte at a time costs linear time, not quadratic.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

struct DynString {
  char* data;
  uint32_t capacity;  // 0 while data is the shared empty buffer
  uint32_t length;

  DynString() noexcept;                      // empty, no allocation
  DynString(const char* text);               // copy of a zero-terminated text (null = empty)
  DynString(const DynString& other);         // byte copy; an empty source allocates nothing
  DynString(DynString&& other) noexcept;     // takes the buffer over
  inline DynString& operator=(const DynString& other);  // StrAssign
  DynString& operator=(DynString&& other) noexcept;
  DynString& operator=(const char* text);    // StrAssignCStr
  ~DynString();                              // StrRelease

  const char* c_str() const { return data; }
  bool empty() const { return length == 0; }
};

// The wide (UTF-16) character of the wide-text conversions.
using WideChar = char16_t;

// The shared empty buffer every text without an owned buffer points at.
const char* StrSharedEmpty();

// Construction and release.
void StrInitEmpty(DynString& text);
DynString StrFromCStr(const char* text);
DynString StrFromBytes(const char* bytes, uint32_t count);
DynString StrCopy(const DynString& source);
void StrRelease(DynString& text);

// Assignment. A source that fits the target's buffer is copied in place, here
// in the caller; anything else goes through StrAssignGrowing.
DynString& StrAssignGrowing(DynString& target, const DynString& source);
inline DynString& StrAssign(DynString& target, const DynString& source) {
  if (target.data == source.data) return target;
  // The text and its 0 byte fit: an empty source writes just the 0 byte.
  if (source.length < target.capacity) {
    std::memcpy(target.data, source.data, size_t{source.length} + 1);
    target.length = source.length;
    return target;
  }
  return StrAssignGrowing(target, source);
}
// The zero-terminated text may lie in the target's own buffer: it is read
// before the old buffer goes. StrAssignExact gives a buffer of exactly the
// text and its 0 byte.
DynString& StrAssignCStr(DynString& target, const char* text);
DynString& StrAssignExact(DynString& target, const char* text);

inline DynString& DynString::operator=(const DynString& other) { return StrAssign(*this, other); }

// The bytes of a followed by those of b as a new text, in one buffer of the
// capacity a copy of a followed by an append of b would reach.
DynString StrJoin(const char* a, uint32_t aLength, const char* b, uint32_t bLength);

// Growth and direct writing. Sizes that do not fit the 32-bit capacity are an
// allocation failure (error 7, then the end).
void StrReserve(DynString& text, uint64_t n, bool keep);
char* StrReserveBuffer(DynString& text, uint64_t n);
void StrFixLength(DynString& text);

// Appending; all keep what the text holds, and the bytes or text appended may
// lie in the text's own buffer, the text itself included. A byte that fits the
// buffer with its 0 byte is stored here, in the caller; anything else goes
// through StrAppendByteGrowing.
void StrAppendByteGrowing(DynString& text, char b);
inline void StrAppendByte(DynString& text, char b) {
  if (uint64_t{text.length} + 1 < text.capacity) {
    text.data[text.length++] = b;
    text.data[text.length] = 0;
    return;
  }
  StrAppendByteGrowing(text, b);
}
void StrAppendCStr(DynString& text, const char* s);
void StrAppendBytes(DynString& text, const char* bytes, uint32_t count);
void StrAppend(DynString& text, const DynString& other);

// Length and equality.
uint32_t StrTextLength(const DynString& text);
bool StrEquals(const DynString& a, const DynString& b);
bool StrEquals(const DynString& a, const char* b);

// Wide text. StrToWide converts at most 511 characters into one static buffer
// that the next call overwrites. StrFromWide turns characters above 255 into "?".
const WideChar* StrToWide(const DynString& text);
DynString StrFromWide(const WideChar* wide);
DynString& StrAssignFromWide(DynString& target, const WideChar* wide);

// Copies n bytes; overlapping ranges are copied as if through a buffer.
void* MemCopy(void* destination, const void* source, size_t n);
