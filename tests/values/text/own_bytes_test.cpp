// Texts fed their own bytes: every function that writes bytes or a
// zero-terminated text into a text works when they lie in that text's own
// buffer: the text ends as std::string ends with the same bytes, with the
// capacity it would have from the same bytes held elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "tests/values/text/own_bytes.h"

namespace {

std::string Bytes(const DynString& s) { return std::string(s.data, s.length); }

struct Case {
  const char* name;
  std::string text;
  uint32_t offset, count;  // the source starts at offset; StrAppendBytes takes count bytes
};

TEST(OwnBytes, EveryWriterTakesItsOwnBytes) {
  const Case cases[] = {
      {"whole text, fits", "abcdef", 0, 6},
      {"middle, fits", "abcdef", 2, 3},
      {"whole text, grows", "abcdefghijklm", 0, 13},
      {"middle, grows", "abcdefghijklm", 5, 8},
      {"tail and its 0 byte", "abcdef", 4, 3},
      {"after a 0 byte", std::string("ab\0cdefghijklmn", 16), 3, 13},
      {"long text, grows", std::string(200, 'q') + "tail", 100, 104},
  };
  for (const OwnBytesWriter& writer : OwnBytesWriters()) {
    for (const Case& c : cases) {
      DynString text = StrFromBytes(c.text.data(), static_cast<uint32_t>(c.text.size()));
      // The same source outside the text: the bytes from offset and the 0 byte.
      const std::string outside(text.data + c.offset, text.length + 1 - c.offset);
      DynString elsewhere = StrCopy(text);
      writer.dyn(elsewhere, outside.data(), c.count);
      std::string expected = c.text;
      writer.reference(expected, outside.data(), c.count);

      writer.dyn(text, text.data + c.offset, c.count);

      SCOPED_TRACE(std::string(writer.name) + ": " + c.name);
      EXPECT_EQ(Bytes(text), expected);
      EXPECT_EQ(text.data[text.length], 0);
      EXPECT_EQ(text.capacity, elsewhere.capacity);
    }
  }
}

// A wide text stored in a text's buffer always fits it once narrowed.
TEST(OwnBytes, WideTextInTheTextsOwnBuffer) {
  const WideChar wide[] = {u'w', u'i', u'd', u'e', 0};
  DynString text = StrFromBytes(reinterpret_cast<const char*>(wide), sizeof wide);
  const uint32_t capacity = text.capacity;
  StrAssignFromWide(text, reinterpret_cast<const WideChar*>(text.data));
  EXPECT_EQ(Bytes(text), "wide");
  EXPECT_EQ(text.capacity, capacity);
}

}  // namespace
