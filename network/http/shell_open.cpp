#include "network/http/shell_open.h"

#include <string>

#include "platform/programs/programs.h"
#include "platform/system/system.h"
#include "runtime/engine_end.h"
#include "runtime/pause.h"

namespace {

// One word of a command line, quoted so that blanks, quotes and backslashes
// in it reach the program unchanged.
std::string Quoted(const char* text, size_t length) {
  std::string word = "\"";
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == '"' || text[i] == '\\') word += '\\';
    word += text[i];
  }
  return word + "\"";
}

}  // namespace

int32_t ShellOpenDocument(const DynString& target) {
  const bool ends = EscapeEndsGet() != 0;
  if (ends) EngineShutdown();
  const char* opener = PlatEnvGet("VT_DOCUMENT_OPENER");
  if (!opener || !opener[0]) opener = "xdg-open";
  // The text ends at its first zero byte, as the system's call would read it.
  const std::string line = Quoted(opener, std::char_traits<char>::length(opener)) + " " +
                           Quoted(target.c_str(), std::char_traits<char>::length(target.c_str()));
  const bool started = PlatPrograms().start(line.c_str(), false, nullptr);
  if (ends) EngineEnd();
  return started ? 1 : 0;
}
