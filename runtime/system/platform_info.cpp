/*
 * Answers platform questions by text key. The key is upper-cased once and compared with each known
 * name in turn. Answers come from the platform's machine, calendar and folder queries, from the
 * renderer, from the build information or from fixed texts. Folders come back with "/" separators,
 * and an answer that cannot be had reads "NO_DATA".
 */
#include "runtime/system/platform_info.h"

#include <cstring>
#include <string>

#include "platform/files/folders.h"
#include "platform/machine/machine.h"
#include "platform/system/system.h"
#include "runtime/build_info.h"
#include "runtime/data/calendar_text.h"
#include "runtime/files/file_names.h"
#include "runtime/files/file_system.h"
#include "runtime/data/locale_codes.h"
#include "runtime/log_file.h"
#include "runtime/services/renderer_service.h"
#include "values/text/number_text.h"
#include "values/text/text_edit.h"

namespace {

constexpr int32_t kLowestDpi = 96;
constexpr int32_t kFullBattery = 100;
constexpr uint32_t kGlPrefixLength = 6;  // "GLEXT:"

DynString NoData() { return DynString("NO_DATA"); }

bool Is(const DynString& key, const char* name) { return StrEquals(key, name); }

// A folder as the runtime gives folders back: "/" separators.
DynString FolderText(const std::string& folder) {
  DynString text(folder.c_str());
  PathToSlashes(text);
  return text;
}

// The name behind "GLEXT:" as the caller wrote it. A missing extension is
// logged; consecutive failures run together in the log, as no line end follows.
DynString GlExtension(const DynString& key) {
  const DynString name = StrMid(key, kGlPrefixLength, -1);
  if (RendererServiceGet().hasGlExtension(name.c_str())) return DynString("1");
  LogGlMissing(name.c_str());
  return DynString("0");
}

DynString Calendar(bool local) {
  PlatCalendar c;
  const int64_t now = PlatCalendarNow();
  if (!(local ? PlatLocalCalendar(now, c) : PlatUtcCalendar(now, c))) return NoData();
  return CalendarText(c);
}

DynString Documents() {
  const std::string folder = PlatMachine().documentsFolder();
  return folder.empty() ? NoData() : FolderText(folder);
}

// The local application-data folder's "Vantrel", made when it is missing.
DynString AppData() {
  const std::string folder = PlatMachine().dataFolder();
  if (folder.empty()) return NoData();
  DynString path = FolderText(folder);
  StrAppendCStr(path, "/Vantrel");
  // The folder is created here, so a file such as the device identifier's can be written straight
  // into the returned path.
  if (!FolderExists(path)) FolderCreate(path);
  return path;
}

// Always ends in "/".
DynString Temp() {
  DynString path = FolderText(PlatTempFolder());
  // An empty folder text becomes "/", "/tmp" becomes "/tmp/", and "/tmp/" is left as it is.
  if (path.length == 0 || path.data[path.length - 1] != '/') StrAppendByte(path, '/');
  return path;
}

DynString Battery() {
  const int32_t percent = PlatMachine().batteryPercent();
  // Capped at 100: a reading of 150 gives "100", and any reading under 100, negative ones
  // included, is given as it is.
  return StrFromInt(percent < kFullBattery ? percent : kFullBattery);
}

DynString Dpi() {
  const int32_t dpi = PlatMachine().screenDpi();
  // Raised to at least 96: a reading of 72 gives "96", while 144 stays "144".
  return StrFromInt(dpi < kLowestDpi ? kLowestDpi : dpi);
}

}  // namespace

DynString PlatformInfo(const DynString& key) {
  const DynString upper = StrUpper(key);
  if (upper.length == 0) return DynString("LINUX");
  if (Is(upper, "DEVICE")) return DynString("DESKTOP");
  // The prefix is tested on the upper-cased key, so "glext:" matches as well. The length test
  // keeps memcmp within the text, and the extension name is then taken from the key as the caller
  // wrote it.
  if (upper.length >= kGlPrefixLength && std::memcmp(upper.data, "GLEXT:", kGlPrefixLength) == 0)
    return GlExtension(key);
  // "ID" calls back into this function for the "APPDATA" folder, which may create that folder.
  if (Is(upper, "ID")) return DeviceIdentifier();
  if (Is(upper, "TIME")) return Calendar(true);
  if (Is(upper, "UTCTIME")) return Calendar(false);
  if (Is(upper, "BATTERY")) return Battery();
  if (Is(upper, "COMPILED")) return BuildStamp();
  if (Is(upper, "HOSTID")) return BuildHostId();
  if (Is(upper, "VERSION")) return ProjectVersion();
  if (Is(upper, "LOCALE")) return LocaleCode(PlatMachine().uiLanguage());
  if (Is(upper, "DOCUMENTS")) return Documents();
  if (Is(upper, "APPDATA")) return AppData();
  if (Is(upper, "TEMP")) return Temp();
  if (Is(upper, "DPI")) return Dpi();
  return NoData();
}
