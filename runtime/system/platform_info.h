// Questions about the platform, the machine, the clock, the user's folders,
// the user's language and the build, each asked by a text key and answered
// by a text; a key that is not known answers "NO_DATA".
#pragma once

#include "values/text/dyn_string.h"

// Keys ignore letter case: "" (the platform's name), "DEVICE", "GLEXT:" and
// an OpenGL extension's name ("1" or "0"), "ID", "TIME", "UTCTIME",
// "BATTERY", "COMPILED", "HOSTID", "VERSION", "LOCALE", "DOCUMENTS",
// "APPDATA", "TEMP", "DPI".
DynString PlatformInfo(const DynString& key);

// The machine's identifier, kept in "vantrel.deviceid" in the "APPDATA"
// folder: 32 upper-case hexadecimal digits made from the system's random
// source on first use; "FA17ED" when a new one cannot be stored.
DynString DeviceIdentifier();
