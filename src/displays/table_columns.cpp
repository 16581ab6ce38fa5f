// Columns shared by the tables of the displays.
#include "displays/table_columns.h"

#include <cmath>
#include <cstdint>

#include "console/console.h"
#include "dates/dates.h"
#include "settings/settings.h"

std::string TableDateColumns(double jd) {
  int16_t year, month, day;
  std::string monthName;
  double hours;
  JulianToCalendar(std::round(jd * 86400.0) / 86400.0, year, month, day, monthName, hours);
  std::string line = " ";
  line += FixedReal(jd, 13, 5, false);
  line += FixedInteger(year, 6, false);
  line += ' ';
  line += monthName;
  line += FixedInteger(day, 3, false);
  line += FormatSexagesimal(hours, 3, 0, 2, 0, 9);
  return line;
}

double TableInstant(double start, double step, int i) { return start + i * step; }

void ShowEphemerisRefusal(EphemerisStatus status) {
  if (status != EphemerisOk) WriteLine(FreeFormLine(EphemerisRefusalText(status)));
}
