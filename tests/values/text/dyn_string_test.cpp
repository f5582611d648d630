/*
 * Checks the byte string type. Empty texts point at one shared 0 byte with capacity 0, and owned
 * buffers grow in 16-byte steps that leave room for a closing 0 byte. Length counts every byte,
 * embedded 0 bytes included, while StrTextLength stops at the first one. Tests also cover
 * reserving, appending a text to itself, fixing the length after direct writes, conversion to and
 * from 16-bit text, and the failure that ends the program on an oversized request.
 */
#include "values/text/dyn_string.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/child_process.h"

namespace {

// An empty text needs all three: the shared buffer, no capacity and no length.
bool OnSharedEmpty(const DynString& s) { return s.data == StrSharedEmpty() && s.capacity == 0 && s.length == 0; }

TEST(DynString, EmptyTextsOwnNothing) {
  DynString a;
  EXPECT_TRUE(OnSharedEmpty(a));
  // Releasing a text that owns nothing leaves it on the shared buffer.
  StrRelease(a);
  EXPECT_TRUE(OnSharedEmpty(a));
  EXPECT_TRUE(OnSharedEmpty(StrFromCStr("")));
  EXPECT_TRUE(OnSharedEmpty(StrFromCStr(nullptr)));

  DynString owning = StrFromCStr("0123456789abcdef");  // 16 bytes: capacity 32
  ASSERT_EQ(owning.capacity, 32u);
  // Assigning an empty text keeps the buffer and writes a 0 byte at its start.
  StrAssign(owning, DynString());
  EXPECT_EQ(owning.capacity, 32u);  // keeps its buffer
  EXPECT_EQ(owning.length, 0u);
  EXPECT_EQ(owning.data[0], 0);
  EXPECT_TRUE(OnSharedEmpty(StrCopy(owning)));  // copying an empty text allocates nothing
}

TEST(DynString, GrowthRuleInSixteenByteSteps) {
  struct Case {
    uint32_t n, capacity;
  } cases[] = {{1, 16}, {14, 16}, {15, 32}, {30, 32}, {31, 48}, {63, 80}, {128, 144}};
  for (const Case& c : cases) {
    std::string bytes(c.n, 'x');
    DynString s = StrFromCStr(bytes.c_str());
    EXPECT_EQ(s.capacity, c.capacity) << c.n;
    EXPECT_EQ(s.length, c.n);
    EXPECT_EQ(s.data[c.n], 0);
  }
}

TEST(DynString, ReserveOnlyWhenTooSmall) {
  DynString s;
  // Reserving 0 on the shared empty text allocates nothing.
  StrReserve(s, 0, true);
  EXPECT_TRUE(OnSharedEmpty(s));
  StrReserve(s, 15, false);
  ASSERT_EQ(s.capacity, 32u);
  char* before = s.data;
  StrReserve(s, 31, true);  // capacity exactly n + 1: nothing happens
  EXPECT_EQ(s.data, before);
  EXPECT_EQ(s.length, 0u);  // the length is the caller's business
}

TEST(DynString, AssignAndAppend) {
  DynString a = StrFromCStr("ab");
  StrAssign(a, a);
  EXPECT_TRUE(StrEquals(a, "ab"));
  // Appending a text to itself must read the source before overwriting it: "ab" becomes "abab".
  StrAppend(a, a);
  EXPECT_TRUE(StrEquals(a, "abab"));
  StrAppendByte(a, 'c');
  StrAppendCStr(a, "de");
  StrAppendCStr(a, nullptr);
  EXPECT_TRUE(StrEquals(a, "ababcde"));

  DynString big = StrFromCStr(std::string(40, 'q').c_str());
  StrAppend(big, big);
  EXPECT_EQ(big.length, 80u);
  // 80 bytes plus the 0 byte round down to 80 and gain 16, giving 96.
  EXPECT_EQ(big.capacity, 96u);
  EXPECT_EQ(std::string(big.data), std::string(80, 'q'));

  DynString exact;
  StrAssignExact(exact, "abc");
  // The exact form allocates the length plus one, with no step.
  EXPECT_EQ(exact.capacity, 4u);
  EXPECT_EQ(exact.length, 3u);
  StrAssignExact(exact, "");
  EXPECT_TRUE(OnSharedEmpty(exact));

  DynString taken = StrFromCStr("0123456789abcdefghij");
  StrAssignCStr(taken, "xy");
  EXPECT_EQ(taken.capacity, 16u);  // the new text's own buffer
  EXPECT_TRUE(StrEquals(taken, "xy"));
}

// One byte at a time: the buffer grows by 16 bytes whenever the byte and the 0
// byte after it no longer fit, and keeps every byte, 0 bytes included.
TEST(DynString, AppendingByteByByteKeepsEveryByte) {
  DynString s;
  std::string expected;
  for (uint32_t k = 1; k <= 300; ++k) {
    const char b = static_cast<char>(k % 7 == 0 ? 0 : 'a' + k % 26);
    StrAppendByte(s, b);
    expected.push_back(b);
    // Appending the k-th byte grows the buffer only when it and its 0 byte outgrow it: 15 bytes
    // fit in 16 places, and the 16th byte moves to 32.
    ASSERT_EQ(s.capacity, (k & ~15u) + 16) << k;
    ASSERT_EQ(s.length, k);
    ASSERT_EQ(s.data[k], 0);
  }
  EXPECT_EQ(std::string(s.data, s.length), expected);
  // The shared empty byte is never written.
  EXPECT_EQ(StrSharedEmpty()[0], 0);
}

TEST(DynString, EmbeddedZeroBytes) {
  DynString s;
  StrAppendByte(s, 'a');
  StrAppendByte(s, 0);
  StrAppendByte(s, 'b');
  EXPECT_EQ(s.length, 3u);
  EXPECT_EQ(StrTextLength(s), 1u);
  // Comparison with a C string covers the whole length, so "a", 0, "b" differs from "a".
  EXPECT_FALSE(StrEquals(s, "a"));
  DynString copy = s;
  EXPECT_TRUE(StrEquals(copy, s));
  EXPECT_EQ(copy.data[2], 'b');
  // An empty text equals a null C string.
  EXPECT_TRUE(StrEquals(DynString(), nullptr));
}

TEST(DynString, FixLengthAfterDirectWrite) {
  DynString s;
  char* buffer = StrReserveBuffer(s, 15);
  ASSERT_EQ(s.capacity, 32u);
  // The caller writes all 32 bytes, the place for the 0 byte included.
  std::memset(buffer, 'z', 32);
  // With no 0 byte in the buffer, the length is capped at the capacity minus one and a 0 byte is
  // written there.
  StrFixLength(s);
  EXPECT_EQ(s.length, 31u);
  EXPECT_EQ(s.data[31], 0);

  DynString t;
  std::memset(StrReserveBuffer(t, 1), 0, 16);
  std::memcpy(t.data, "hello", 5);
  // Otherwise the length runs to the first 0 byte, here 5.
  StrFixLength(t);
  EXPECT_TRUE(StrEquals(t, "hello"));
}

TEST(DynString, WideText) {
  const WideChar abc[] = {u'a', u'b', u'c', 0};
  DynString s = StrFromWide(abc);
  EXPECT_EQ(s.length, 3u);
  EXPECT_TRUE(StrEquals(s, "abc"));

  const WideChar odd[] = {u'x', 0x263A, 0xE9, 0};
  DynString t = StrFromWide(odd);
  ASSERT_EQ(t.length, 3u);
  // A character above 255 becomes '?', while one up to 255 is kept as its byte.
  EXPECT_EQ(t.data[1], '?');
  EXPECT_EQ(static_cast<unsigned char>(t.data[2]), 0xE9);

  DynString longText = StrFromCStr(std::string(600, 'w').c_str());
  const WideChar* wide = StrToWide(longText);
  // Conversion to wide text keeps at most 511 characters, so place 510 holds the last one.
  EXPECT_EQ(wide[510], u'w');
  EXPECT_EQ(wide[511], 0);  // at most 511 characters
  EXPECT_TRUE(StrEquals(StrFromWide(StrToWide(StrFromCStr("round"))), "round"));
}

TEST(DynString, OversizedReserveIsAnAllocationFailure) {
  ChildResult r = RunInChild([] {
    DynString s;
    // UINT32_MAX bytes plus the 0 byte do not fit in 32 bits, and the child must end with "error:
    // 7" on standard output.
    StrReserve(s, uint64_t{UINT32_MAX}, true);
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "error: 7\n");
}

}  // namespace
