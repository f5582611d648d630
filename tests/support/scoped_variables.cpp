/*
 * Only the value from before the first Set of each name is remembered, so later Sets of it still
 * restore that value, and the destructor puts back every remembered name.
 */
#include "tests/support/scoped_variables.h"

#include <cstdlib>

Variables::~Variables() {
  for (const auto& [name, value] : saved_) {
    if (value.first) setenv(name.c_str(), value.second.c_str(), 1);
    else unsetenv(name.c_str());
  }
}

void Variables::Set(const char* name, const char* value) {
  if (!saved_.count(name)) {
    const char* old = std::getenv(name);
    saved_[name] = {old != nullptr, old ? old : ""};
  }
  if (value) setenv(name, value, 1);
  else unsetenv(name);
}
