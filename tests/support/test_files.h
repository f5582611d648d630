// Small file helpers for tests: each test process has a TMPDIR of its own.
#pragma once
#include <string>

// $TMPDIR, else "/tmp".
std::string TestTempDir();
// The whole file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// Replaces the file with these bytes.
void WriteFileBytes(const std::string& path, const std::string& bytes);
bool PathExists(const std::string& path);
// The repository's Media folder (the game's pictures and levels), whatever
// folder the test program runs from.
std::string RepositoryMediaFolder();
