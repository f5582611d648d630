#include "values/text/text_url.h"

namespace {

bool IsAlphanumeric(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A letter or digit stays, a byte from 128 up takes two escapes ("%c3%a9"), any other one.
uint32_t EncodedSize(unsigned char b) { return IsAlphanumeric(b) ? 1 : b >= 128 ? 6 : 3; }

int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A text is rebuilt into a buffer of at most its known final size, then taken over.
class ByteWriter {
 public:
  explicit ByteWriter(uint64_t most) { StrReserve(text_, most, false); }
  void Put(unsigned char b) { text_.data[text_.length++] = static_cast<char>(b); }
  void PutEscape(unsigned char b) {
    static const char kDigits[] = "0123456789abcdef";
    Put('%');
    Put(static_cast<unsigned char>(kDigits[b >> 4]));
    Put(static_cast<unsigned char>(kDigits[b & 15]));
  }
  DynString Take() {
    if (text_.capacity > 0) text_.data[text_.length] = 0;
    return static_cast<DynString&&>(text_);
  }

 private:
  DynString text_;
};

}  // namespace

DynString StrUrlEncode(const DynString& text) {
  uint64_t size = 0;
  for (uint32_t i = 0; i < text.length; ++i) size += EncodedSize(static_cast<unsigned char>(text.data[i]));
  ByteWriter out(size);
  for (uint32_t i = 0; i < text.length; ++i) {
    unsigned char b = static_cast<unsigned char>(text.data[i]);
    if (IsAlphanumeric(b)) {
      out.Put(b);
    } else if (b >= 128) {
      out.PutEscape(b < 192 ? 0xc2 : 0xc3);
      out.PutEscape(static_cast<unsigned char>((b & 63) + 128));
    } else {
      out.PutEscape(b);
    }
  }
  return out.Take();
}

DynString StrUrlDecode(const DynString& text) {
  ByteWriter out(text.length);
  const unsigned char* in = reinterpret_cast<const unsigned char*>(text.data);
  for (uint32_t i = 0; i < text.length;) {
    unsigned char b = in[i];
    if (b == '+') {
      out.Put(' ');
      ++i;
    } else if (b != '%') {
      out.Put(b);
      ++i;
    } else if (i + 1 >= text.length || HexValue(in[i + 1]) < 0) {
      i += 2;  // '%' and the byte after it are dropped
    } else if (i + 2 >= text.length || HexValue(in[i + 2]) < 0) {
      i += 2;  // '%' and the digit are dropped; the third byte is read again
    } else {
      out.Put(static_cast<unsigned char>(HexValue(in[i + 1]) * 16 + HexValue(in[i + 2])));
      i += 3;
    }
  }
  DynString decoded = out.Take();
  StrUtf8ToBytes(decoded);
  return decoded;
}

void StrUtf8ToBytes(DynString& text) {
  // The result is never longer than the text, so it is written over it.
  unsigned char* bytes = reinterpret_cast<unsigned char*>(text.data);
  const uint32_t n = text.length;
  uint32_t out = 0;
  for (uint32_t i = 0; i < n;) {
    unsigned char b = bytes[i];
    uint32_t follow = b < 128 ? 0 : b >= 192 && b <= 223 ? 1 : b >= 224 && b <= 239 ? 2 : b >= 240 && b <= 247 ? 3 : 4;
    if (follow == 0) {
      bytes[out++] = b;
      ++i;
    } else if (follow == 4 || n - i <= follow) {
      ++i;  // a stray byte or a sequence cut off by the end
    } else if (follow == 1) {
      bytes[out++] = static_cast<unsigned char>(b * 64 + (bytes[i + 1] & 63));
      i += 2;
    } else if (follow == 2) {
      bytes[out++] = static_cast<unsigned char>(bytes[i + 1] * 64 + (bytes[i + 2] & 63));
      i += 3;
    } else {
      bytes[out++] = static_cast<unsigned char>(bytes[i + 2] * 64 + (bytes[i + 3] & 63) - 80);
      i += 4;
    }
  }
  if (out == n) return;
  text.data[out] = 0;
  text.length = out;
}
