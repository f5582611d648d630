/*
 * Finds byte patterns with a skip-table searcher. Each public search builds a ByteSearcher and
 * runs Find over a byte range. Both kinds of text are first reduced to a pointer-and-length Bytes
 * view, so the forward and reverse searches are written once. The reverse search and StrReplace
 * reuse one searcher for repeated forward scans, each resuming after the previous hit.
 * StrFindFirstOf and StrFindFirstNotOf test bytes against a ByteSet instead.
 */
#include "values/text/text_search.h"

#include <cstring>

#include "values/text/byte_set.h"

namespace {

// One pattern with its skip table, built once per operation and used for every
// search that operation makes.
class ByteSearcher {
 public:
  ByteSearcher(const char* pattern, uint32_t length) : pattern_(pattern), length_(length) {
    // Patterns shorter than two bytes never read the skip table, because Find handles lengths 0
    // and 1 without it.
    if (!pattern_ || length_ < 2) return;
    for (uint32_t& entry : skip_) entry = length_;
    // The last pattern byte is left out, so an entry is the distance from that byte's last earlier
    // place to the end: for "abca", a gets 3, b 2, c 1, and every other byte 4.
    for (uint32_t i = 0; i + 1 < length_; ++i) skip_[static_cast<unsigned char>(pattern_[i])] = length_ - 1 - i;
  }

  int64_t Find(const char* range, uint32_t rangeLength) const {
    if (length_ == 0 || !range || !pattern_ || length_ > rangeLength) return -1;
    if (length_ == rangeLength) return std::memcmp(range, pattern_, length_) == 0 ? 0 : -1;
    const unsigned char last = static_cast<unsigned char>(pattern_[length_ - 1]);
    if (length_ == 1) {
      const void* hit = std::memchr(range, last, rangeLength);
      return hit ? static_cast<const char*>(hit) - range : -1;
    }
    // Only the window's last byte picks the shift. Each entry is at least 1, so the window always
    // advances and the loop ends.
    for (uint64_t offset = 0; offset + length_ <= rangeLength;) {
      unsigned char c = static_cast<unsigned char>(range[offset + length_ - 1]);
      if (c == last && std::memcmp(range + offset, pattern_, length_ - 1) == 0) return static_cast<int64_t>(offset);
      offset += skip_[c];
    }
    return -1;
  }

 private:
  const char* pattern_;
  uint32_t length_;
  uint32_t skip_[256];
};

struct Bytes {
  const char* data;
  uint32_t length;
};

Bytes View(const DynString& text) { return {text.data, text.length}; }
Bytes View(const char* text) { return {text ? text : "", text ? static_cast<uint32_t>(std::strlen(text)) : 0}; }

int32_t Find(Bytes text, Bytes find, int32_t start) {
  if (start < 0) start = 0;
  // A start at or past the end finds nothing. The hit is relative to text.data + start, so start
  // is added back.
  if (static_cast<uint32_t>(start) >= text.length) return -1;
  int64_t hit = ByteSearcher(find.data, find.length).Find(text.data + start, text.length - start);
  return hit < 0 ? -1 : static_cast<int32_t>(hit + start);
}

int32_t FindReverse(Bytes text, Bytes find, int32_t start) {
  int64_t limit = start;
  // With a negative start, the limit is the last index where find still fits: text length 10 and
  // find length 3 give 7.
  if (start < 0) limit = int64_t{text.length} - find.length;
  if (limit < 0) return -1;
  // Forward from 0, then from one past each hit, until a hit passes the limit.
  ByteSearcher searcher(find.data, find.length);
  int64_t best = -1;
  for (uint64_t from = 0; from < text.length;) {
    int64_t hit = searcher.Find(text.data + from, static_cast<uint32_t>(text.length - from));
    if (hit < 0) break;
    int64_t at = static_cast<int64_t>(from) + hit;
    if (at > limit) break;
    best = at;
    // Resuming one byte after a hit, not after its end, lets overlapping hits count: "aa" in
    // "aaaa" hits 0, 1 and 2.
    from = static_cast<uint64_t>(at) + 1;
  }
  return static_cast<int32_t>(best);
}

}  // namespace

int32_t ByteSearch(const char* range, uint32_t rangeLength, const char* pattern, uint32_t patternLength) {
  return static_cast<int32_t>(ByteSearcher(pattern, patternLength).Find(range, rangeLength));
}

int32_t StrFind(const DynString& text, const DynString& find, int32_t start) { return Find(View(text), View(find), start); }
int32_t StrFind(const DynString& text, const char* find, int32_t start) { return Find(View(text), View(find), start); }
int32_t StrFind(const char* text, const DynString& find, int32_t start) { return Find(View(text), View(find), start); }
int32_t StrFind(const char* text, const char* find, int32_t start) { return Find(View(text), View(find), start); }

int32_t StrFindReverse(const DynString& text, const DynString& find, int32_t start) {
  return FindReverse(View(text), View(find), start);
}
int32_t StrFindReverse(const DynString& text, const char* find, int32_t start) {
  return FindReverse(View(text), View(find), start);
}
int32_t StrFindReverse(const char* text, const DynString& find, int32_t start) {
  return FindReverse(View(text), View(find), start);
}
int32_t StrFindReverse(const char* text, const char* find, int32_t start) {
  return FindReverse(View(text), View(find), start);
}

const char* StrFindFirstOf(const char* text, const char* set) {
  if (!text) return nullptr;
  ByteSet members = ByteSet::FromCStr(set);
  for (const char* p = text; *p; ++p)
    if (members.Contains(*p)) return p;
  return nullptr;
}

const char* StrFindFirstNotOf(const char* text, const char* set) {
  if (!text) return nullptr;
  ByteSet members = ByteSet::FromCStr(set);
  for (const char* p = text; *p; ++p)
    if (!members.Contains(*p)) return p;
  return nullptr;
}

DynString StrReplace(const DynString& text, const DynString& find, const DynString& replacement) {
  const uint32_t f = find.length, r = replacement.length;
  ByteSearcher searcher(find.data, f);
  auto nextHit = [&](uint64_t from) -> int64_t {
    if (from >= text.length) return -1;
    int64_t hit = searcher.Find(text.data + from, static_cast<uint32_t>(text.length - from));
    return hit < 0 ? -1 : static_cast<int64_t>(from) + hit;
  };
  // Searching resumes behind each replaced occurrence, so the hits are the
  // non-overlapping occurrences of find in the original text, left to right.
  if (f == r) {
    // Equal lengths keep every byte in place, so the copy is overwritten at each hit; an empty
    // find never hits, which leaves a plain copy.
    DynString result = StrCopy(text);
    for (int64_t h = nextHit(0); h >= 0; h = nextHit(static_cast<uint64_t>(h) + f))
      MemCopy(result.data + h, replacement.data, r);
    return result;
  }
  // Other lengths: count first, so the new text is allocated once.
  uint64_t hits = 0;
  for (int64_t h = nextHit(0); h >= 0; h = nextHit(static_cast<uint64_t>(h) + f)) ++hits;
  if (hits == 0) return StrCopy(text);
  // Example: 10 bytes with 2 hits of a 3-byte find and a 5-byte replacement give 10 - 6 + 10 = 14.
  uint64_t size = uint64_t{text.length} - hits * f + hits * r;
  DynString result;
  if (size == 0) return result;
  StrReserve(result, size, false);
  char* out = result.data;
  uint64_t copied = 0;
  // This pass finds the same hits in the same order as the counting pass, so exactly size bytes
  // are written.
  for (int64_t h = nextHit(0); h >= 0; h = nextHit(static_cast<uint64_t>(h) + f)) {
    MemCopy(out, text.data + copied, static_cast<size_t>(static_cast<uint64_t>(h) - copied));
    out += static_cast<uint64_t>(h) - copied;
    MemCopy(out, replacement.data, r);
    out += r;
    copied = static_cast<uint64_t>(h) + f;
  }
  MemCopy(out, text.data + copied, static_cast<size_t>(text.length - copied));
  result.length = static_cast<uint32_t>(size);
  result.data[size] = 0;
  return result;
}
