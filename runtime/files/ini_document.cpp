#include "runtime/files/ini_document.h"

#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#include "platform/files/folders.h"
#include "runtime/files/file_names.h"
#include "runtime/files/file_stream.h"
#include "runtime/files/memory_file.h"
#include "runtime/files/pack_archive.h"
#include "runtime/state_reset.h"
#include "values/error_codes.h"
#include "values/text/text_edit.h"
#include "values/value_failure.h"

namespace {

constexpr int32_t kLineSize = 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

const char* SkipBlanks(const char* p) {
  while (IsBlank(*p)) ++p;
  return p;
}

// Runs to the first blank, "=" or the end of the line.
const char* SkipWord(const char* p) {
  while (*p && !IsBlank(*p) && *p != '=') ++p;
  return p;
}

// Room for one more element while a file is read, the storage at least
// doubling: with the arrays' own steps (16 sections, 32 pairs at a time) a
// file of many short lines would have every element moved over again and
// again, the work and the freed storage growing with the square of its size.
template <typename T>
void RoomForOneMore(GrowArray<T>& array) {
  if (array.count < array.capacity) return;
  const int32_t step = array.growStep;
  if (array.count > step) array.growStep = array.count;
  array.Reserve(array.count + 1);
  array.growStep = step;
}

struct ParseState {
  DynString section;
  GrowArray<IniPair> pairs{32, 32};
};

// A section is added only when it received pairs. Its pairs get storage for
// their own count (at most twice it): a copy's storage (room for at least 512
// pairs) would make every few bytes of a file that start a section cost 16 KB.
void FlushSection(IniDocument& document, ParseState& state) {
  if (state.pairs.count == 0) return;
  RoomForOneMore(document.sections);
  IniSection& section = document.sections.Append(IniSection());
  section.name = state.section;
  GrowArray<IniPair>& pairs = section.pairs;
  // A section that fills at least half of the parse's storage takes it over:
  // a copy would hold both at once, at the end of a file of many short lines
  // the largest part of what the document costs.
  if (state.pairs.count >= state.pairs.capacity / 2) {
    pairs.Swap(state.pairs);
    GrowArray<IniPair> fresh{32, 32};
    state.pairs.Swap(fresh);
    return;
  }
  pairs.firstAllocation = state.pairs.count;
  pairs.Reserve(state.pairs.count - 1);
  for (int32_t i = 0; i < state.pairs.count; ++i) pairs[i] = std::move(state.pairs[i]);
  pairs.count = state.pairs.count;
  pairs.growStep = state.pairs.growStep;
  pairs.firstAllocation = state.pairs.firstAllocation;
  IniPairsClear(state.pairs, false);
}

void ParseLine(IniDocument& document, ParseState& state, const char* line) {
  const char* p = SkipBlanks(line);
  if (*p == ';') return;
  if (*p == '[') {
    FlushSection(document, state);
    const char* start = SkipBlanks(p + 1);
    const char* end = SkipWord(start);
    if (end > start && end[-1] == ']') --end;
    if (end > start) state.section = StrFromBytes(start, uint32_t(end - start));
    return;
  }
  const char* keyStart = p;
  const char* keyEnd = SkipWord(p);
  p = keyEnd;
  if (!*p) return;
  if (*p != '=') {
    p = SkipBlanks(p);
    if (*p != '=') return;
  }
  p = SkipBlanks(p + 1);
  if (!*p) return;
  IniPair pair;
  pair.key = StrFromBytes(keyStart, uint32_t(keyEnd - keyStart));
  pair.value = DynString(p);
  StrTrimControlTail(pair.value);
  RoomForOneMore(state.pairs);
  state.pairs.Append(pair);
}

int32_t FindSection(const IniDocument& document, const DynString& name) {
  for (int32_t i = 0; i < document.sections.count; ++i)
    if (NameCompareNoCase(document.sections[i].name.data, name.data) == 0) return i;
  return -1;
}

int32_t FindPair(const IniSection& section, const DynString& key) {
  for (int32_t i = 0; i < section.pairs.count; ++i)
    if (NameCompareNoCase(section.pairs[i].key.data, key.data) == 0) return i;
  return -1;
}

void Put(std::string& out, const DynString& text) { out.append(text.data, text.length); }

IniDocument* g_document = nullptr;

}  // namespace

IniDocument::~IniDocument() { IniSave(*this); }

IniSection& IniSectionAssign(IniSection& target, const IniSection& source) {
  target.name = source.name;
  target.pairs = source.pairs;
  return target;
}

bool IniPairsReserve(GrowArray<IniPair>& pairs, int32_t n) { return pairs.Reserve(n); }

void IniPairsClear(GrowArray<IniPair>& pairs, bool freeStorage) { pairs.Clear(freeStorage); }

void IniEmpty(IniDocument& document) {
  document.modified = 0;
  document.fileName = "";
  document.savePath = "";
  document.sections.Clear(true);
}

void IniParse(IniDocument& document, const DynString& fileName) {
  IniEmpty(document);
  DynString resolved = fileName;
  PackResolveName(resolved);
  document.sections.growStep = 16;
  document.sections.firstAllocation = 8;
  document.fileName = resolved;
  if (!IsMemoryFileName(resolved.data)) document.savePath = PathAbsolute(resolved.data);
  FileStream stream;
  if (!StreamOpen(stream, resolved.data)) return;
  ParseState state;
  char line[kLineSize];
  while (StreamReadLine(stream, line, kLineSize)) ParseLine(document, state, line);
  FlushSection(document, state);
  StreamClose(stream);
}

const IniSection* IniFindSection(const IniDocument& document, const DynString& name) {
  const int32_t s = FindSection(document, name);
  return s < 0 ? nullptr : &document.sections[s];
}

DynString IniGet(const IniDocument& document, const DynString& section, const DynString& key,
                 const DynString& defaultValue) {
  int32_t s = FindSection(document, section);
  if (s < 0) return defaultValue;
  int32_t k = FindPair(document.sections[s], key);
  return k < 0 ? defaultValue : document.sections[s].pairs[k].value;
}

void IniSave(const IniDocument& document) {
  if (!document.modified || document.fileName.length == 0 || IsMemoryFileName(document.fileName.data)) return;
  std::string out;
  for (int32_t s = 0; s < document.sections.count; ++s) {
    const IniSection& section = document.sections[s];
    out += '[';
    Put(out, section.name);
    out += "]\r\n";
    for (int32_t k = 0; k < section.pairs.count; ++k) {
      Put(out, section.pairs[k].key);
      out += '=';
      Put(out, section.pairs[k].value);
      out += "\r\n";
    }
  }
  // Written beside the file and renamed over it: a failed write keeps the old file.
  PlatFileWriteReplace(document.savePath.data, out.data(), int64_t(out.size()));
}

IniDocument& IniDocumentGet() {
  if (!g_document) {
    g_document = new (std::nothrow) IniDocument;
    if (!g_document) ValueFail(kErrorOutOfMemory);
    std::atexit(IniDocumentRelease);
  }
  return *g_document;
}

void IniDocumentRelease() {
  delete g_document;
  g_document = nullptr;
}

void IniOpen(const DynString& fileName) {
  IniDocument& document = IniDocumentGet();
  if (document.modified) IniSave(document);
  IniEmpty(document);
  if (fileName.length == 0) return;
  IniParse(document, fileName);
}

DynString IniRead(const DynString& section, const DynString& key, const DynString& defaultValue) {
  return IniGet(IniDocumentGet(), section, key, defaultValue);
}

void IniWrite(const DynString& section, const DynString& key, const DynString& value) {
  IniDocument& document = IniDocumentGet();
  GrowArray<IniSection>& sections = document.sections;
  int32_t s = FindSection(document, section);
  if (key.length == 0) {
    // The last section moves into the gap.
    if (s < 0) return;
    int32_t last = --sections.count;
    if (s != last) IniSectionAssign(sections[s], sections[last]);
    sections[last] = IniSection();
    document.modified = 1;
    return;
  }
  if (s < 0) {
    IniSection fresh;
    fresh.name = section;
    sections.Append(fresh);
    s = sections.count - 1;
  }
  GrowArray<IniPair>& pairs = sections[s].pairs;
  int32_t k = FindPair(sections[s], key);
  if (k < 0) {
    if (value.length == 0) return;
    document.modified = 1;
    if (pairs.count >= pairs.capacity) IniPairsReserve(pairs, pairs.count + 1);
    pairs.Append(IniPair{key, value});
    return;
  }
  document.modified = 1;
  if (value.length > 0) {
    pairs[k].value = value;
    return;
  }
  // The last pair moves into the gap.
  int32_t last = --pairs.count;
  if (k != last) pairs[k] = pairs[last];
  pairs[last] = IniPair();
}

void IniStateReset() {
  if (g_document) IniEmpty(*g_document);
}
