// The typed forms of a time zone (hours with a fraction, hours and minutes)
// and of an ISO 8601 date, and the text of a zone in the tables.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "dates/dates.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of `count` digits of text from `at`; false when one of them is
// not a digit or the text is too short.
bool Digits(std::string_view text, size_t at, size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (!IsDigit(text[i])) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Julian day number of a Gregorian calendar date (the day that begins at
// the Julian date JDN - 0.5).  Fliegel and Van Flandern (1968), integer
// division truncating toward zero.
int32_t JulianDayNumber(int32_t year, int32_t month, int32_t day) {
  const int32_t a = (month - 14) / 12;
  return day - 32075 + 1461 * (year + 4800 + a) / 4 + 367 * (month - 2 - a * 12) / 12 -
         3 * ((year + 4900 + a) / 100) / 4;
}

}  // namespace

bool ParseTimeZone(std::string_view text, ZoneOffset& zone) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Whole hours; more than 32768 is out of range whatever follows.
  long hours = 0;
  size_t hourDigits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++hourDigits) {
    hours = hours * 10 + (text[i] - '0');
    if (hours > 32768) return false;
  }
  long minutes = 0;
  if (i < text.size() && text[i] == ':') {
    // Hours and minutes: two digits of minutes, below 60, and nothing after.
    int mm = 0;
    if (hourDigits == 0 || !Digits(text, i + 1, 2, mm) || i + 3 != text.size() || mm >= 60)
      return false;
    minutes = mm;
  } else if (i < text.size() && text[i] == '.') {
    // Hours with a decimal fraction.  Trailing zeros aside, a fraction of
    // whole minutes has at most two digits: d / 10^k hours is 60 d / 10^k
    // minutes, which for k >= 3 and d not ending in 0 is never whole.
    std::string_view fraction = text.substr(i + 1);
    for (char c : fraction)
      if (!IsDigit(c)) return false;
    if (hourDigits == 0 && fraction.empty()) return false;
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    if (fraction.size() > 2) return false;
    long d = 0, scale = 1;
    for (char c : fraction) {
      d = d * 10 + (c - '0');
      scale *= 10;
    }
    if (d * 60 % scale != 0) return false;
    minutes = d * 60 / scale;
  } else if (i != text.size() || hourDigits == 0) {
    return false;
  }
  // Within the range of a whole-hour zone, -32768 to 32767 hours.
  const long limit = negative ? 32768 : 32767;
  if (hours > limit || (hours == limit && minutes > 0)) return false;
  zone.hours = static_cast<int16_t>(negative ? -hours : hours);
  zone.minutes = static_cast<int16_t>(negative ? -minutes : minutes);
  return true;
}

double ZoneHours(const ZoneOffset& zone) { return zone.hours + zone.minutes / 60.0; }

std::string FormatTimeZone(double hours, int width, bool signAlways) {
  // Beyond these a zone is no 16-bit number of hours; shown as asterisks.
  if (!std::isfinite(hours) || std::fabs(hours) >= 1.0e9)
    return std::string(static_cast<size_t>(width), '*');
  const double minutesInAll = std::round(std::fabs(hours) * 60.0);
  const long h = static_cast<long>(minutesInAll / 60.0);
  const long m = static_cast<long>(minutesInAll) - 60 * h;
  if (m == 0) return FixedInteger(hours < 0.0 ? -h : h, width, signAlways);
  std::string head(1, hours < 0.0 ? '-' : '+');
  head += std::to_string(h);
  if (head.size() > static_cast<size_t>(width))
    return std::string(static_cast<size_t>(width) + 3, '*');
  std::string text(static_cast<size_t>(width) - head.size(), ' ');
  text += head;
  text += ':';
  text += static_cast<char>('0' + m / 10);
  text += static_cast<char>('0' + m % 10);
  return text;
}

bool ParseIsoDate(std::string_view text, double& julianDate) {
  // YYYY-MM-DD, then optionally Thh:mm and :ss.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (text.size() != 10 && text.size() != 16 && text.size() != 19) return false;
  if (!Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) || text[7] != '-' ||
      !Digits(text, 8, 2, day))
    return false;
  if (text.size() >= 16) {
    if ((text[10] != 'T' && text[10] != 't') || !Digits(text, 11, 2, hour) || text[13] != ':' ||
        !Digits(text, 14, 2, minute))
      return false;
  }
  if (text.size() == 19 && (text[16] != ':' || !Digits(text, 17, 2, second))) return false;
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  if (hour > 23 || minute > 59 || second > 59) return false;
  const int32_t seconds = hour * 3600 + minute * 60 + second;
  julianDate = (JulianDayNumber(year, month, day) - 0.5) + seconds / 86400.0;
  return true;
}
