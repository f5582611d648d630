// Small helpers for tests that work with files in the test's own TMPDIR.
#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline std::string TempDir() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

inline std::string TempPath(const std::string& name) { return TempDir() + "/" + name; }

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}
