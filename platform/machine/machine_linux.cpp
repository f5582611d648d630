// The machine on Linux: the battery from the kernel's power-supply folders,
// the logical pixels per inch from the X resources the desktop sets
// (Xft.dpi), the language from the POSIX locale variables, the folders from
// the XDG base and user folders, random bytes from getrandom.
#include <X11/Xlib.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "platform/machine/machine.h"

namespace {

constexpr int32_t kDefaultDpi = 96;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string Home() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  struct passwd entry;
  struct passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return std::string();
}

// An XDG base folder: the variable when it holds an absolute path, else the
// fallback below the home folder.
std::string BaseFolder(const char* variable, const char* fallback) {
  std::string value = Env(variable);
  if (!value.empty() && value[0] == '/') return value;
  const std::string home = Home();
  return home.empty() ? std::string() : home + "/" + fallback;
}

// Makes the folder and its missing parents, private to the user as the XDG
// folders are.
void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    mkdir(part.c_str(), 0700);
    if (slash == std::string::npos) break;
  }
}

int32_t BatteryPercent() {
  std::vector<PlatFolderEntry> supplies;
  const std::string root = "/sys/class/power_supply";
  if (!PlatFolderList(root.c_str(), supplies)) return kBatteryUnknown;
  for (const PlatFolderEntry& supply : supplies) {
    if (supply.name[0] == '.') continue;
    const std::string folder = root + "/" + supply.name;
    if (FirstLine(folder + "/type") != "Battery") continue;
    if (FirstLine(folder + "/present") == "0") continue;
    const std::string capacity = FirstLine(folder + "/capacity");
    char* end = nullptr;
    const long percent = std::strtol(capacity.c_str(), &end, 10);
    if (end == capacity.c_str() || percent < 0) continue;
    return percent > 100 ? 100 : static_cast<int32_t>(percent);
  }
  return kBatteryUnknown;
}

int32_t ScreenDpi() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  int32_t dpi = kDefaultDpi;
  if (const char* resources = XResourceManagerString(display)) {
    const char* at = std::strstr(resources, "Xft.dpi:");
    // The resource at a line's start only.
    while (at && at != resources && at[-1] != '\n') at = std::strstr(at + 1, "Xft.dpi:");
    if (at) {
      const double value = std::strtod(at + 8, nullptr);
      if (value >= 1.0 && value < 10000.0) dpi = static_cast<int32_t>(std::lround(value));
    }
  }
  XCloseDisplay(display);
  return dpi;
}

uint16_t UiLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string value = Env(variable);
    if (!value.empty()) return PlatLanguageOfLocale(value.c_str());
  }
  return 0;
}

// XDG_DOCUMENTS_DIR from the user-folders file, "$HOME/..." or an absolute
// path in double quotes; else the home's "Documents".
std::string DocumentsFolder() {
  const std::string home = Home();
  if (home.empty()) return std::string();
  const std::string config = BaseFolder("XDG_CONFIG_HOME", ".config");
  std::ifstream in(config + "/user-dirs.dirs");
  for (std::string line; std::getline(in, line);) {
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    if (line.compare(0, key.size(), key) != 0) continue;
    const size_t close = line.find('"', key.size());
    if (close == std::string::npos) break;
    std::string value = line.substr(key.size(), close - key.size());
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
    break;
  }
  return home + "/Documents";
}

std::string DataFolder() {
  const std::string folder = BaseFolder("XDG_DATA_HOME", ".local/share");
  if (!folder.empty() && !PlatPathQuery(folder.c_str()).isFolder) MakeFolders(folder);
  return folder;
}

bool RandomBytes(void* out, size_t n) {
  char* at = static_cast<char*>(out);
  while (n > 0) {
    const ssize_t got = getrandom(at, n, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

const PlatMachineBackend kLinux = {
    .batteryPercent = BatteryPercent,
    .screenDpi = ScreenDpi,
    .uiLanguage = UiLanguage,
    .documentsFolder = DocumentsFolder,
    .dataFolder = DataFolder,
    .randomBytes = RandomBytes,
};

}  // namespace

const PlatMachineBackend& PlatMachineLinux() { return kLinux; }
