// Recording stand-ins for the services start-up, the frame step and shutdown
// reach: every call is appended to the log as "+name ...", so the log is one
// trace of the runtime's own lines and the calls in their true order.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct RecorderScript {
  bool windowMade = true;          // what createGlWindow answers
  std::set<uint8_t> keysDown;      // what keyState answers
  uint32_t musicLength = 0;        // what musicLength answers
  int32_t mouseCount = 1;
  std::vector<uint8_t> typed;      // the typed-character queue's contents
  std::set<std::string> glExtensions;  // what hasGlExtension finds
};

RecorderScript& Script();
// Registers the recording renderer, input, sound, scene and network services,
// their script as a new one.
void RegisterRecordingServices();
// Appends "+text\n" to the log.
void Record(const std::string& text);

// The whole log, and its lines.
std::string LogText();
std::vector<std::string> LogLines();
// The lines from the first that equals first (inclusive) on.
std::vector<std::string> LinesFrom(const std::string& first);
