/*
 * Keeps which program backend is in use and splits a command line into words. With no replacement
 * set, PlatPrograms answers the spawn backend, so setting null is all a reset needs.
 */
#include "platform/programs/programs.h"

namespace {
const PlatProgramBackend* backend = nullptr;
}  // namespace

const PlatProgramBackend& PlatPrograms() { return backend ? *backend : PlatProgramsSpawn(); }

void PlatProgramsSetBackend(const PlatProgramBackend* replacement) { backend = replacement; }

std::vector<std::string> PlatCommandLineWords(const char* commandLine) {
  std::vector<std::string> words;
  if (!commandLine) return words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (const char* at = commandLine; *at; ++at) {
    const char c = *at;
    if (c == '\\' && (at[1] == '"' || at[1] == '\\')) {
      word += *++at;
      inWord = true;
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}
