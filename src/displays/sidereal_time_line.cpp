// The composed lines of the Sidereal Time table.
#include <cmath>
#include <string>

#include "astro/time_scales.h"
#include "console/console.h"
#include "dates/dates.h"
#include "displays/sidereal_times.h"
#include "displays/table_columns.h"

std::string SiderealTimeLine(double jd, double longitude) {
  const double whole = std::trunc(jd);
  const double fraction = jd - whole;
  const double mean = SiderealTime(whole, fraction, SiderealKind::Mean, Accuracy::Full);
  const double apparent = SiderealTime(whole, fraction, SiderealKind::Apparent, Accuracy::Full);
  const double local = apparent + longitude / 15.0;

  std::string line = TableDateColumns(jd);
  PutField(line, 38, CircleSexagesimal(apparent, 3, 2, 4, 14));
  PutField(line, 53, CircleSexagesimal(mean, 3, 2, 4, 13));
  PutField(line, 67, CircleSexagesimal(local, 3, 2, 4, 14));
  return line;
}
