// Time zones by name (the system's IANA database through cctz) and ISO 8601
// civil times with a zone designator.
#include "dates/time_zones.h"

#include <cctz/time_zone.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "dates/dates.h"

namespace {

// Julian date of 1970 January 1.0 UT, the origin of the database's seconds.
constexpr double UnixEpochJulianDate = 2440587.5;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two digits at text[at], at + 1 as a number.
bool TwoDigits(std::string_view text, size_t at, int& value) {
  if (at + 2 > text.size() || !IsDigit(text[at]) || !IsDigit(text[at + 1])) return false;
  value = (text[at] - '0') * 10 + (text[at + 1] - '0');
  return true;
}

// The zone of `name` from the database; false when it cannot be read.
bool LoadZone(std::string_view name, cctz::time_zone& zone) {
  return cctz::load_time_zone(std::string(name), &zone);
}

}  // namespace

bool HasZoneNameForm(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  bool partStart = true;
  for (char c : name) {
    if (c == '/') {
      if (partStart) return false;  // a leading "/" or an empty part
      partStart = true;
      continue;
    }
    if (partStart && !IsLetter(c)) return false;
    if (!IsLetter(c) && !IsDigit(c) && c != '.' && c != '_' && c != '+' && c != '-') return false;
    partStart = false;
  }
  return !partStart;  // no trailing "/"
}

NamedZoneOffset NamedZoneOffsetAt(std::string_view name, double utJulianDate) {
  NamedZoneOffset result;
  if (!std::isfinite(utJulianDate) || utJulianDate < 0.0 || utJulianDate > 1.0e7) {
    result.status = NamedZoneStatus::InstantOutOfRange;
    return result;
  }
  cctz::time_zone zone;
  if (!HasZoneNameForm(name) || !LoadZone(name, zone)) {
    cctz::time_zone utc;
    result.status =
        LoadZone("Etc/UTC", utc) ? NamedZoneStatus::UnknownName : NamedZoneStatus::NoDatabase;
    return result;
  }
  // Seconds since 1970 January 1.0 UT: the instant to the nearest
  // millisecond, then the whole second that holds it.
  const double milliseconds = std::floor((utJulianDate - UnixEpochJulianDate) * 86400000.0 + 0.5);
  const auto seconds = static_cast<long long>(std::floor(milliseconds / 1000.0));
  const cctz::time_point<cctz::seconds> instant{cctz::seconds(seconds)};
  const cctz::time_zone::absolute_lookup local = zone.lookup(instant);
  result.status = NamedZoneStatus::Found;
  result.offsetSeconds = local.offset;
  result.summerTime = local.is_dst;
  result.abbreviation = local.abbr;
  return result;
}

bool ParseIsoCivilTime(std::string_view text, double& utJulianDate) {
  // The designator: a final Z, or the last "+" or "-" after the time's "T"
  // (the date's own "-" come before it).
  const size_t t = text.find_first_of("Tt");
  if (t == std::string_view::npos) return false;
  std::string_view civil;
  long offsetSeconds = 0;
  if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) {
    civil = text.substr(0, text.size() - 1);
  } else {
    const size_t sign = text.find_last_of("+-");
    if (sign == std::string_view::npos || sign < t) return false;
    const std::string_view offset = text.substr(sign + 1);
    int hours = 0, minutes = 0;
    if (offset.size() == 2) {
      if (!TwoDigits(offset, 0, hours)) return false;
    } else if (offset.size() == 5) {
      if (!TwoDigits(offset, 0, hours) || offset[2] != ':' || !TwoDigits(offset, 3, minutes))
        return false;
    } else {
      return false;
    }
    if (hours > 23 || minutes > 59) return false;
    offsetSeconds = (hours * 60L + minutes) * 60L;
    if (text[sign] == '-') offsetSeconds = -offsetSeconds;
    civil = text.substr(0, sign);
  }
  if (civil.size() <= t) return false;  // no time of day
  double local = 0.0;
  if (!ParseIsoDate(civil, local)) return false;
  utJulianDate = local - static_cast<double>(offsetSeconds) / 86400.0;
  return true;
}

std::string IsoZoneOffsetText(int32_t offsetSeconds) {
  const long magnitude = std::labs(static_cast<long>(offsetSeconds));
  const long hours = magnitude / 3600, minutes = magnitude / 60 % 60, seconds = magnitude % 60;
  auto two = [](long v) {
    return std::string(1, static_cast<char>('0' + v / 10 % 10)) + static_cast<char>('0' + v % 10);
  };
  std::string text(1, offsetSeconds < 0 ? '-' : '+');
  text += (hours >= 100 ? std::to_string(hours) : two(hours)) + ":" + two(minutes);
  if (seconds != 0) text += ":" + two(seconds);
  return text;
}
