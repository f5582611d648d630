// Environment variables set for one test: the old values (or their absence)
// come back when the object goes.
#pragma once
#include <map>
#include <string>
#include <utility>

class Variables {
 public:
  ~Variables();
  // Sets name to value; a null value removes the variable.
  void Set(const char* name, const char* value);

 private:
  std::map<std::string, std::pair<bool, std::string>> saved_;
};
