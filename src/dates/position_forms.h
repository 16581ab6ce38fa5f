// Latitudes and longitudes as navigators write them: degrees and minutes
// with a hemisphere letter or a sign, or decimal degrees.
//
//   40 30.5N   40 30.5 N   40°30.5′N   40°30.5'N   40d30.5m N   -40 30.5
//   40.5   -40.5   40.5N   N 40 30.5
//
// The degree mark may be the degree sign (UTF-8, Latin-1 or code page 437)
// or the letter d; the minute mark the apostrophe, the prime (U+2032), the
// right single quotation mark (U+2019) or the letter m; blanks may stand
// between the parts.  The hemisphere letter (N or S for a latitude, E or W
// for a longitude, either case) comes first or last; S and W are negative.
// With minutes the degrees are a whole number and the minutes a decimal
// number below 60.
#pragma once

#include <string>
#include <string_view>

enum class PositionAxis { Latitude, Longitude };

enum class PositionStatus {
  Ok = 0,
  Malformed,          // none of the forms
  MinutesTooLarge,    // minutes of 60 or more
  FractionalDegrees,  // degrees with a fraction before minutes
  WrongHemisphere,    // E or W for a latitude, N or S for a longitude
  SignAndHemisphere,  // both a sign and a hemisphere letter
  OutOfRange          // beyond 90 degrees of latitude or 180 of longitude
};

struct PositionValue {
  PositionStatus status = PositionStatus::Malformed;
  double degrees = 0.0;  // north and east positive; 0 unless Ok
};

// Reads a latitude or a longitude from a typed text (blanks around it are
// ignored).
PositionValue ParsePosition(std::string_view text, PositionAxis axis);

// The one-line message that says why a text was refused (empty for Ok).
std::string PositionMessage(PositionStatus status, PositionAxis axis);
