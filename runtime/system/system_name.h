// The form in which a file name is handed to the platform: a copy in a buffer
// of 1024 bytes. Longer names are refused, so they read as missing files and
// can be neither created nor deleted.
#pragma once
#include <cstddef>

constexpr size_t kSystemNameSize = 1024;

struct SystemName {
  char text[kSystemNameSize];
};

// False when the name is null or longer than 1023 bytes.
bool SystemNameMake(const char* name, SystemName& out);
