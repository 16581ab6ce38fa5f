// Calendar dates and the sexagesimal, degree-minute and coordinate texts.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "dates/angle_constants.h"
#include "dates/dates.h"

namespace {

constexpr char MonthNames[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr double Nudge = 1.000000000000001;  // after rounding, before splitting

double Mod(double p, double q) { return p - std::trunc(p / q) * q; }

// Nearest whole number, halves away from zero.
double RoundHalfAway(double x) { return std::round(x); }

// A whole, non-negative value right-aligned in `width` characters; asterisks
// when it does not fit.
std::string IntegerField(double v, int width) {
  if (!std::isfinite(v) || v < 0.0) return std::string(width, '*');
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.0f", width, v);
  std::string s(buf);
  if (static_cast<int>(s.size()) > width) return std::string(width, '*');
  return s;
}

// A whole value 0-99 as two digits with a leading zero.
std::string TwoDigits(double v) {
  if (!(v >= 0.0 && v <= 99.0)) return "**";
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(v));
  return buf;
}

// A fraction 0 <= f < 1 as "." and `decimals` digits (no leading zero).
std::string FractionField(double f, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, f);
  std::string s(buf);
  if (s.size() < 2 || s[0] != '0') return std::string(decimals + 1, '*');
  return s.substr(1);
}

// The rounding of a sexagesimal text (to the last shown digit, half away
// from zero, then nudged so that the split below does not fall a hair
// short) and its split into the leading field, minutes, whole seconds and
// the fraction of the second, of the magnitude.
struct SexagesimalSplit {
  double rounded, h, m, si, f;
};
SexagesimalSplit SplitSexagesimal(double x, int16_t decimals) {
  const double p = decimals < 0 ? 1.0 / 60.0 : std::pow(10.0, decimals);
  SexagesimalSplit split;
  split.rounded = RoundHalfAway(x * p) / p * Nudge;
  x = std::fabs(split.rounded);
  split.h = std::trunc(x / 3600.0);
  split.m = std::trunc((x - 3600.0 * split.h) / 60.0);
  const double s = (x - 60.0 * split.m) - 3600.0 * split.h;
  split.si = std::trunc(s);
  split.f = s - split.si;
  return split;
}

}  // namespace

void JulianToCalendar(double jd, int16_t& year, int16_t& month, int16_t& day,
                      std::string& monthName, double& hourOfDay) {
  const double t = jd + 0.5;
  // The 32-bit arithmetic below holds for |t| up to about 5e8 days (far
  // outside any date the program tabulates); beyond it, or for a value that
  // is not a number, no date is given.
  if (!(std::fabs(t) < 5.0e8)) {
    year = YearOutOfRange;
    month = day = 0;
    monthName = "***";
    hourOfDay = 0.0;
    return;
  }
  int32_t l = static_cast<int32_t>(std::trunc(t));
  hourOfDay = (t - std::trunc(t)) * 24.0;
  l = l + 68569;
  const int32_t n = (4 * l) / 146097;
  l = l - (146097 * n + 3) / 4;
  const int32_t i = (4000 * (l + 1)) / 1461001;
  l = l - (1461 * i) / 4 + 31;
  const int32_t j = (80 * l) / 2447;
  day = static_cast<int16_t>(l - (2447 * j) / 80);
  l = j / 11;
  month = static_cast<int16_t>(j + 2 - 12 * l);
  const int32_t fullYear = 100 * (n - 49) + i + l;
  year = fullYear > -32768 && fullYear <= 32767 ? static_cast<int16_t>(fullYear) : YearOutOfRange;
  if (month >= 1 && month <= 12)
    monthName.assign(MonthNames + 3 * (month - 1), 3);
  else
    monthName = "***";
}

int16_t CalendarYearOf(double jd) {
  int16_t year, month, day;
  std::string monthName;
  double hourOfDay;
  JulianToCalendar(jd, year, month, day, monthName, hourOfDay);
  return year;
}

std::string FormatSexagesimal(double value, int16_t unit, int16_t signMode, int16_t intDigits,
                              int16_t decimals, int16_t width) {
  if (width < 1) return std::string();
  if (intDigits < 1 || width < 4 || width > 40 || intDigits + decimals + 4 > width)
    return std::string(width, '*');
  if (!std::isfinite(value)) return std::string(width, '*');

  double x;
  double turn;
  switch (unit) {
    case 1:
      x = value * SecondsOfTimePerRadian;
      turn = 86400.0;
      break;
    case 2:
      x = value * NearestArcsecondsPerRadian;
      turn = ArcsecondsPerTurn;
      break;
    case 3:
      x = value * 3600.0;
      turn = 86400.0;
      break;
    default:
      x = value * 3600.0;
      turn = ArcsecondsPerTurn;
      break;
  }
  if (signMode == 0) {
    x = Mod(x, turn);
    if (x < 0.0) x += turn;
  }
  const SexagesimalSplit split = SplitSexagesimal(x, decimals);
  x = split.rounded;

  char sign = ' ';
  if (signMode != 0 && x < 0.0) sign = '-';
  if (signMode >= 2 && x > 0.0) sign = '+';

  const double h = split.h, m = split.m, si = split.si, f = split.f;

  int need = intDigits + 3;
  if (signMode != 0) need += 1;
  if (decimals >= 0) need += 3;
  if (decimals > 0) need += decimals + 1;
  if (need > width) return std::string(width, '*');

  std::string text(width - need, ' ');
  if (signMode != 0) text += sign;
  text += IntegerField(h, intDigits);
  text += ' ';
  text += TwoDigits(m);
  if (decimals >= 0) {
    text += ' ';
    text += TwoDigits(si);
  }
  if (decimals > 0) text += FractionField(f, decimals);
  return text;
}

void CalendarDateAndTime(double jd, int16_t decimals, int16_t width, int16_t& year, int16_t& month,
                         int16_t& day, std::string& monthName, std::string& timeText) {
  double hours;
  JulianToCalendar(jd, year, month, day, monthName, hours);
  // The rounding of FormatSexagesimal: to the last shown digit of the
  // seconds, or to the minute when they are not shown.
  const double p = decimals < 0 ? 1.0 / 60.0 : std::pow(10.0, decimals);
  if (RoundHalfAway(hours * 3600.0 * p) / p >= 86400.0) {
    // The midnight that ends the civil day of jd.
    JulianToCalendar(std::trunc(jd + 0.5) + 0.5, year, month, day, monthName, hours);
    hours = 0.0;
  }
  timeText = FormatSexagesimal(hours, 3, 0, 2, decimals, width);
}

void CalendarDateAndTimeFields(double jd, int16_t decimals, int16_t& year, int16_t& month,
                               int16_t& day, ShownTimeOfDay& time) {
  std::string monthName;
  double hours;
  JulianToCalendar(jd, year, month, day, monthName, hours);
  const double p = std::pow(10.0, decimals);
  if (RoundHalfAway(hours * 3600.0 * p) / p >= 86400.0) {
    JulianToCalendar(std::trunc(jd + 0.5) + 0.5, year, month, day, monthName, hours);
    hours = 0.0;
  }
  // As FormatSexagesimal(hours, 3, 0, ...) splits it: hours is in [0, 24).
  const SexagesimalSplit split = SplitSexagesimal(hours * 3600.0, decimals);
  time.hours = static_cast<int>(split.h);
  time.minutes = static_cast<int>(split.m);
  time.seconds = static_cast<int>(split.si);
  time.fraction = decimals > 0 ? FractionField(split.f, decimals) : std::string();
}

std::string FormatDegMin(double value, int16_t mode, int16_t width) {
  if (width < 1) return std::string();
  if (width < 8 || width > 40 || !std::isfinite(value)) return std::string(width, '*');

  double x = value * 60.0;  // minutes of arc
  if (mode < 2) {
    x = Mod(x, 21600.0);
    if (x < 0.0) x += 21600.0;
  }
  x = RoundHalfAway(x * 10.0) / 10.0 * Nudge;

  char letter = ' ';
  if (mode != 1 && x != 0.0) {
    if (mode == 2) letter = x > 0.0 ? 'n' : 's';
    if (mode == 3) letter = x > 0.0 ? '+' : '-';
  }
  x = std::fabs(x);
  const double d = std::trunc(x / 60.0);
  const double r = x - 60.0 * d;
  const double mi = std::trunc(r);
  const double f = r - mi;

  std::string text(width - 8, ' ');
  if (mode == 1) {
    text += IntegerField(d, 3);
  } else {
    text += letter;
    text += IntegerField(d, 2);
  }
  text += ' ';
  text += TwoDigits(mi);
  text += FractionField(f, 1);
  return text;
}

double FoldLongitude(double longitude) {
  if (longitude > 180.0) longitude -= 360.0;
  if (longitude < -180.0) longitude += 360.0;
  return longitude;
}

void FormatLonLat(double longitude, double latitude, std::string& lonText, std::string& latText) {
  longitude = FoldLongitude(longitude);

  const std::string zero = "  0 00.0";
  std::string number = FormatDegMin(std::fabs(longitude), 1, 8);
  lonText = (number == zero ? "  " : longitude >= 0.0 ? "E " : "W ") + number;
  number = FormatDegMin(std::fabs(latitude), 1, 8);
  latText = (number == zero ? "  " : latitude >= 0.0 ? "N " : "S ") + number;
}
