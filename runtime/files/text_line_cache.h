// The text-line cache: one text file held as 256 lines of up to 1024 bytes,
// read and written by line number. Asking for another file writes a changed
// one back first; the held file is also written back at process exit. A line
// that cannot be given reads "NO_FILE" (the file could not be loaded) or
// "NO_DATA" (the line is empty or beyond the last one).
#pragma once
#include <cstdint>
#include <string>

#include "values/text/dyn_string.h"

constexpr int32_t kLineCacheLines = 256;
constexpr int32_t kLineCacheLineSize = 1024;

struct TextLineCache {
  char filePath[kLineCacheLineSize];  // the file held; empty = none
  char lines[kLineCacheLines][kLineCacheLineSize];
  int32_t lastLine;  // index of the last line in use
  uint8_t modified;
  // What the slots cannot hold is kept so that a write-back loses nothing: a
  // line longer than a slot goes on in the next slot without a line end
  // between them, and the bytes after slot 255 are written back as they were.
  uint8_t joinsNext[kLineCacheLines];
  // The bytes each slot holds, as written back: a zero byte inside a line is
  // kept, though a line read as text ends before it.
  uint16_t lengths[kLineCacheLines];
  std::string rest;
  // The file made absolute when it was selected: where it is written back.
  std::string savePath;
};

// Makes name the held file: 0 on success or when it is held already, 3 (with
// error 3) when it cannot be opened. A null name only writes back and empties.
double LineCacheSelect(TextLineCache& cache, const char* name);
double LineCacheGet(const char* name, uint32_t n, DynString& out);
double LineCacheSet(const char* name, uint32_t n, const DynString& text);
void LineCacheSaveAtExit();
// The process-wide cache.
TextLineCache& LineCache();

// Commands: the getters resolve the name through the packed archive and change
// nothing when it resolves nowhere; the setters take the name as it is.
void LineCacheGetText(const DynString& name, double n, DynString& out);
void LineCacheGetInt(const DynString& name, double n, int32_t& out);
void LineCacheGetNumber(const DynString& name, double n, double& out);
void LineCacheSetText(const DynString& name, double n, const DynString& text);
void LineCacheSetNumber(const DynString& name, double n, double value);
