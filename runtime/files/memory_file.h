// Memory files: a range of the process's own memory read as a file under a
// name "mem://" + size + "." + address (format "mem://%8x.%8lx"). Only ranges
// the runtime itself handed out are accepted: a range is registered by its
// owner (the packed archive, the readers that make memory copies) and read
// under its name until the owner unregisters it. Any other "mem://" name reads
// as a missing file.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// True when the name starts with the six bytes "mem://" (case matters).
bool IsMemoryFileName(const char* name);

// Registers a range and gives its name; the empty text when the size does not
// fit the name's 31-bit size field or base is null. Registering the same base
// again replaces its size.
DynString MemoryFileRegister(const void* base, int64_t size);
// Forgets the range starting at base.
void MemoryFileUnregister(const void* base);

// Reads a memory-file name back; true only for a registered range, whose start
// and size are given then.
bool MemoryFileLookup(const char* name, const uint8_t*& base, int64_t& size);
