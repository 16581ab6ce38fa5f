// DecodeDate and DecodeStep: typed start dates and steps to Julian dates and
// day counts.
#include <cmath>
#include <cstdint>

#include "dates/dates.h"

namespace {

// p - trunc(p / q) * q on reals (sign of p).
double Mod(double p, double q) { return p - std::trunc(p / q) * q; }

// Nearest whole number, halves away from zero.
double RoundHalfAway(double x) { return std::round(x); }

// The one decoding of both: `smallIsDays` reads a magnitude of at most 999
// as plain days (a step after a Julian date).
DecodedDate Decode(double value, bool smallIsDays) {
  const bool negative = value < 0.0;
  const double a = std::fabs(value);

  if (a > 999999.0) return {a, DateForm::JulianDate};
  if (a <= 999.0 && smallIsDays) return {a, DateForm::DayCount};

  DecodedDate d;
  if (a > 999.0) {  // yymmdd.hhmmss
    const int32_t yy = static_cast<int32_t>(std::trunc(a * 0.0001));
    const int32_t mm = static_cast<int32_t>(std::trunc(Mod(a, 10000.0) * 0.01));
    const int32_t dd = static_cast<int32_t>(std::trunc(Mod(a, 100.0)));
    int32_t year = yy + 1900;
    if (year < 1950) year += 100;
    // Short Julian-date formula, valid March 1901 to 2099.
    const int32_t j = 367 * year - (7 * (year + (mm + 9) / 12)) / 4 + (275 * mm) / 9 + dd + 1721013;
    d = {j + 0.5, DateForm::CalendarDate};
  } else {  // ddd.hhmmss
    d = {std::trunc(a), DateForm::DaysAndTime};
  }

  const double f = Mod(a, 1.0);
  if (f > 0.9 || f < 0.0000001) {
    d.days += f;  // a fraction of a day
  } else {        // hhmmss
    const double g = RoundHalfAway(f * 1000000.0);
    const double hh = std::trunc(g * 0.0001);
    const double mi = std::trunc(Mod(g, 10000.0) * 0.01);
    const double ss = Mod(g, 100.0);
    const double t = hh / 24.0 + mi / 1440.0 + ss / 86400.0;
    d.days = negative ? d.days - t : d.days + t;
  }
  return d;
}

}  // namespace

DecodedDate DecodeDate(double value) { return Decode(value, false); }

DecodedDate DecodeStep(double value, DateForm startForm) {
  return Decode(value, startForm == DateForm::JulianDate || startForm == DateForm::DayCount);
}
