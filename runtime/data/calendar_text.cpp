/*
 * Formats the time with snprintf; the precision in %.4d pads the year with leading zeros to four
 * digits, so 987 becomes 0987.
 */
#include "runtime/data/calendar_text.h"

#include <cstdio>

DynString CalendarText(const PlatCalendar& c) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4d-%.2d-%.2d %.2d:%.2d:%.2d", c.year, c.month, c.day, c.hour, c.minute,
                c.second);
  return DynString(buffer);
}
