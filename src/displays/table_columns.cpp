// Columns shared by the tables of the displays.
#include "displays/table_columns.h"

#include <cmath>
#include <cstdint>

#include "console/console.h"
#include "dates/dates.h"
#include "settings/settings.h"

// Supplies what the table displays share: date columns, line instants, circle values that do not
// print as a full turn, and the choice of an edition by date. A display decodes the start date
// first, because DecodeInterval needs the form found there, and then gets each line's instant from
// TableInstant. Both decoders read Settings and write the magnitude back, so a second call no
// longer sees a minus sign.
std::string TableDateColumns(double jd) {
  int16_t year, month, day;
  std::string monthName, time;
  CalendarDateAndTime(jd, 0, 9, year, month, day, monthName, time);
  std::string line = " ";
  line += FixedReal(jd, 13, 5, false);
  // Asterisks take the same width as the number they replace, six for the year and three for the
  // day, so the time stays in its column.
  line += year == YearOutOfRange ? std::string(6, '*') : FixedInteger(year, 6, false);
  line += ' ';
  line += monthName;
  line += day >= 1 ? FixedInteger(day, 3, false) : std::string(3, '*');
  line += time;
  return line;
}

// Multiplying from the start keeps rounding errors from adding up line by line; start 2451545,
// step 0.5 and i = 3 give 2451546.5.
double TableInstant(double start, double step, int i) { return start + i * step; }

DecodedDate DecodeStartDate(const SettingsRecord& settings) {
  return DecodeDate(settings.startDate);
}

double DecodeInterval(const SettingsRecord& settings, DateForm startForm) {
  return DecodeStep(settings.interval, startForm).days;
}

namespace {

// True when a text of the formatter, blanks in front, begins with the full
// circle `turn` ("24" or "360") as its leading field and holds nothing but
// zeros after it: the value was carried up to the full circle by rounding.
bool ShowsFullCircle(const std::string& text, std::string_view turn) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  // In " 24 00 00.0000" the leading field is "24" and only zeros follow, so the result is true;
  // "24 00 00.0001" fails at its last digit.
  const size_t gap = text.find(' ', first);
  if (gap == std::string::npos || std::string_view(text).substr(first, gap - first) != turn)
    return false;
  return text.find_first_not_of(" 0.", gap) == std::string::npos;
}

}  // namespace

std::string CircleSexagesimal(double value, int16_t unit, int16_t intDigits, int16_t decimals,
                              int16_t width) {
  std::string text = FormatSexagesimal(value, unit, 0, intDigits, decimals, width);
  const bool time = unit == 1 || unit == 3;
  // Rounding can carry 23.999999999 h up to 24 00 00.0000; formatting 0.0 instead shows the start
  // of the circle.
  if (ShowsFullCircle(text, time ? "24" : "360"))
    text = FormatSexagesimal(0.0, unit, 0, intDigits, decimals, width);
  return text;
}

std::string CircleDegMin(double degrees, int16_t width) {
  std::string text = FormatDegMin(degrees, 1, width);
  if (ShowsFullCircle(text, "360")) text = FormatDegMin(0.0, 1, width);
  return text;
}

// Halves round away from zero, so 2.5 gives 3; -0.4 gives a plain 0 without its sign.
std::string WholeNumber(double value, int width) {
  return FixedInteger(std::lround(value), width, false);
}
