// Media files made by the tests themselves: ffmpeg (from the system's
// packages) writes sound and movie clips from its built-in sources into the
// test's own folder.
#pragma once
#include <cstdlib>
#include <string>

#include "tests/support/test_files.h"

// Runs ffmpeg with the arguments, writing the named file in the test's
// folder; its path, or the empty text when ffmpeg failed.
inline std::string MakeMedia(const std::string& name, const std::string& arguments) {
  const std::string path = TestTempDir() + "/" + name;
  const std::string command =
      "ffmpeg -hide_banner -loglevel error -nostdin -y " + arguments + " '" + path + "' </dev/null";
  return std::system(command.c_str()) == 0 ? path : std::string();
}

// A sine tone of the given length as Ogg Vorbis.
inline std::string MakeOggTone(const std::string& name, double seconds) {
  return MakeMedia(name, "-f lavfi -i sine=f=440:sample_rate=44100:d=" + std::to_string(seconds) +
                             " -c:a libvorbis");
}

// The first `keep` bytes of a file, as a new file: a copy cut short.
inline std::string CutShort(const std::string& path, const std::string& name, size_t keep) {
  const std::string out = TestTempDir() + "/" + name;
  WriteFileBytes(out, ReadFileBytes(path).substr(0, keep));
  return out;
}
