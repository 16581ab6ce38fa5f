// The composed lines of the Sidereal Time table.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "astro/time_scales.h"
#include "console/console.h"
#include "dates/dates.h"
#include "displays/sidereal_times.h"

std::string SiderealTimeLine(double jd, double longitude) {
  int16_t year, month, day;
  std::string monthName;
  double hourOfDay;
  // The date and time of day are shown to the whole second.  Taking the
  // calendar of the instant rounded to the second keeps an instant a hair
  // before midnight (a step added line by line, e.g. hourly) on the next day
  // at 0 00 00 instead of showing the previous day at 24 00 00.
  JulianToCalendar(std::round(jd * 86400.0) / 86400.0, year, month, day,
                   monthName, hourOfDay);

  const double whole = std::trunc(jd);
  const double fraction = jd - whole;
  const double mean = SiderealTime(whole, fraction, 0);
  const double apparent = SiderealTime(whole, fraction, 1);
  const double local = apparent + longitude / 15.0;

  char buf[64];
  std::string line = " ";
  std::snprintf(buf, sizeof buf, "%13.5f", jd);
  std::string jdText = buf;
  if (jdText.size() > 13) jdText = std::string(13, '*');
  PutField(line, 2, jdText);
  std::snprintf(buf, sizeof buf, "%6d", static_cast<int>(year));
  PutField(line, 15, buf);
  PutField(line, 22, monthName);
  std::snprintf(buf, sizeof buf, "%3d", static_cast<int>(day));
  PutField(line, 25, buf);
  PutField(line, 28, FormatSexagesimal(hourOfDay, 3, 0, 2, 0, 9));
  PutField(line, 38, FormatSexagesimal(apparent, 3, 0, 2, 4, 14));
  PutField(line, 53, FormatSexagesimal(mean, 3, 0, 2, 4, 13));
  PutField(line, 67, FormatSexagesimal(local, 3, 0, 2, 4, 14));
  return line;
}
