// A set of byte values given as the bytes of a text: a byte is a member when it
// equals one of them. Looked up in one step per byte.
#pragma once
#include <cstdint>
#include <cstring>

class ByteSet {
 public:
  ByteSet(const char* bytes, uint32_t count) {
    std::memset(member_, 0, sizeof member_);
    for (uint32_t i = 0; i < count; ++i) member_[static_cast<unsigned char>(bytes[i])] = true;
  }
  // The members are the bytes before the first 0 byte; null is the empty set.
  static ByteSet FromCStr(const char* text) {
    return ByteSet(text, text ? static_cast<uint32_t>(std::strlen(text)) : 0);
  }
  bool Contains(char c) const { return member_[static_cast<unsigned char>(c)]; }

 private:
  bool member_[256];
};
