// Any bytes as an INI document: parsed from a memory file or from disk (the
// last byte's low bit chooses), looked up, changed and, from disk, written
// back and parsed again.
#include "fuzz/fuzz_support.h"
#include "runtime/files/ini_document.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile file(data, size, size > 0 && (data[size - 1] & 1), "input.ini");
  IniDocument document;
  IniParse(document, DynString(file.name()));
  const DynString section = document.sections.count > 0 ? document.sections[0].name : DynString("s");
  IniGet(document, section, DynString("key"), DynString("none"));
  if (document.sections.count > 0 && document.sections[0].pairs.count > 0)
    IniGet(document, section, document.sections[0].pairs[0].key, DynString());
  IniOpen(DynString(file.name()));
  IniWrite(section, DynString("key"), DynString("value"));
  IniWrite(DynString("added"), DynString("k"), DynString("v"));
  IniOpen(DynString(file.name()));  // written back when on disk, then read again
  IniOpen(DynString());
  IniEmpty(document);
  return 0;
}
