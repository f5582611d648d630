/*
 * Plain file helpers on standard streams and access(); RepositoryMediaFolder joins Media onto the
 * VT_SOURCE_DIR macro given when the program is built.
 */
#include "tests/support/test_files.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string TestTempDir() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return tmp && *tmp ? tmp : "/tmp";
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool PathExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::string RepositoryMediaFolder() { return std::string(VT_SOURCE_DIR) + "/Media"; }
