// INI documents: named sections of key and value texts, read whole from a
// file, looked up and changed in memory, and written back as "[name]" CR LF
// and key "=" value CR LF lines when changed. Section names and keys match
// without regard to case; every lookup takes the first match.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"
#include "values/arrays/grow_array.h"

struct IniPair {
  DynString key;  // spelled as first read or written
  DynString value;
};

// Copying a section is IniSectionAssign: the name, and a new pair array
// (step 128, first allocation 512) reserved for the source's capacity, filled
// with copies of its pairs, then given the source's step and first allocation.
struct IniSection {
  DynString name;
  GrowArray<IniPair> pairs;
};

struct IniDocument {
  GrowArray<IniSection> sections{128, 512};
  DynString fileName;  // read from and written to; empty = none
  uint8_t modified = 0;
  // Where the document is saved: the file name made absolute when it was
  // taken, so a later change of the current folder does not move the file.
  DynString savePath;

  IniDocument() = default;
  IniDocument(const IniDocument&) = delete;
  IniDocument& operator=(const IniDocument&) = delete;
  // Saves the document (when modified and named), then frees it.
  ~IniDocument();
};

// Empties the document and reads the file (resolved through the packed
// archive) into it; the document keeps the name even when it cannot be read.
void IniParse(IniDocument& document, const DynString& fileName);
// The value of the first matching key in the first matching section, else a copy of the default.
DynString IniGet(const IniDocument& document, const DynString& section, const DynString& key,
                 const DynString& defaultValue);
// The first section of that name (no case), as IniGet finds it; null when none.
const IniSection* IniFindSection(const IniDocument& document, const DynString& name);
// Writes the document when modified and named (never to a memory file).
void IniSave(const IniDocument& document);
// Empties the document: no sections, no name, not modified.
void IniEmpty(IniDocument& document);

IniSection& IniSectionAssign(IniSection& target, const IniSection& source);
bool IniPairsReserve(GrowArray<IniPair>& pairs, int32_t n);
void IniPairsClear(GrowArray<IniPair>& pairs, bool freeStorage);

// The process-wide document of the program's INI commands, made on first use
// and written back (when changed) and freed at process exit.
IniDocument& IniDocumentGet();
void IniDocumentRelease();
// Saves the changed document, then reads the file into it (an empty name only empties it).
void IniOpen(const DynString& fileName);
DynString IniRead(const DynString& section, const DynString& key, const DynString& defaultValue);
// Sets, replaces or (with an empty value) removes a key; an empty key removes the section.
void IniWrite(const DynString& section, const DynString& key, const DynString& value);
