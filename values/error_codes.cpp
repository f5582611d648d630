#include "values/error_codes.h"

// Gives each listed error code its text; any other code, 8 and 21 among them, reads "unknown
// error".
const char* ErrorCodeText(int32_t code) {
  switch (code) {
    case kErrorNone: return "success";
    case kErrorNoSuchFile: return "no such file";
    case kErrorOutOfMemory: return "out of memory";
    case kErrorOutOfBounds: return "out of bounds";
    case kErrorOutOfData: return "out of data";
    default: return "unknown error";
  }
}
