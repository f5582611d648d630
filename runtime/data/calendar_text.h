// A calendar time as the runtime writes it: "YYYY-MM-DD hh:mm:ss", every
// part but the year two digits with a leading 0.
#pragma once

#include "platform/files/folders.h"
#include "values/text/dyn_string.h"

DynString CalendarText(const PlatCalendar& c);
