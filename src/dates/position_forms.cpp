/*
 * Reads a typed latitude or longitude in one left-to-right pass and turns a refusal into a
 * message. A cursor holds the text and the position reached; the small readers advance it past
 * what they recognise and leave it in place otherwise. ParsePosition chains them for sign or
 * letter, degrees, minutes and closing letter, and tests the values only once the whole text has
 * been consumed. PositionMessage words the resulting status for the same axis.
 */
#include "dates/position_forms.h"

#include <cctype>
#include <charconv>
#include <string>
#include <system_error>

namespace {

// A cursor over the typed text.
struct Cursor {
  std::string_view s;
  size_t i = 0;

  bool AtEnd() const { return i >= s.size(); }
  // Past the end this gives 0, which matches no digit, mark or letter, so callers need no bounds
  // test. The unsigned type keeps bytes above 127 valid for isdigit and toupper.
  unsigned char Peek(size_t ahead = 0) const {
    return i + ahead < s.size() ? static_cast<unsigned char>(s[i + ahead]) : 0;
  }
  bool SkipBlanks() {
    const size_t start = i;
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) ++i;
    return i > start;
  }
  bool Take(std::string_view mark) {
    if (s.substr(i, mark.size()) != mark) return false;
    i += mark.size();
    return true;
  }
};

// Digits with an optional fraction ("40", "30.5", "40.", ".5"); `whole`
// tells whether it had no decimal point.
bool ReadNumber(Cursor& c, double& value, bool& whole) {
  const size_t start = c.i;
  bool digits = false;
  while (std::isdigit(c.Peek())) {
    ++c.i;
    digits = true;
  }
  // A point alone clears `whole`, even with no digits after it: "40. 30" is refused as
  // FractionalDegrees.
  whole = true;
  if (c.Peek() == '.') {
    whole = false;
    ++c.i;
    while (std::isdigit(c.Peek())) {
      ++c.i;
      digits = true;
    }
  }
  if (!digits) {
    c.i = start;
    return false;
  }
  // from_chars reads the decimal point whatever the locale.
  const char* first = c.s.data() + start;
  return std::from_chars(first, c.s.data() + c.i, value).ec == std::errc();
}

bool TakeDegreeMark(Cursor& c) {
  return c.Take("\xC2\xB0") || c.Take("\xB0") || c.Take("\xF8") || c.Take("d") || c.Take("D");
}

bool TakeMinuteMark(Cursor& c) {
  return c.Take("'") || c.Take("\xE2\x80\xB2") || c.Take("\xE2\x80\x99") || c.Take("m") ||
         c.Take("M");
}

// A hemisphere letter: +1 or -1 for a letter of this axis, 2 for a letter
// of the other axis, 0 for none.
int TakeHemisphere(Cursor& c, PositionAxis axis) {
  const int letter = std::toupper(c.Peek());
  const bool latitudeLetter = letter == 'N' || letter == 'S';
  const bool longitudeLetter = letter == 'E' || letter == 'W';
  if (!latitudeLetter && !longitudeLetter) return 0;
  ++c.i;
  // The letter is consumed even when it belongs to the other axis, so parsing goes on and can end
  // in WrongHemisphere instead of Malformed.
  if (latitudeLetter != (axis == PositionAxis::Latitude)) return 2;
  return letter == 'S' || letter == 'W' ? -1 : 1;
}

PositionValue Refused(PositionStatus status) { return {status, 0.0}; }

}  // namespace

PositionValue ParsePosition(std::string_view text, PositionAxis axis) {
  Cursor c{text};
  c.SkipBlanks();

  int sign = 0;  // from a sign character
  if (c.Peek() == '+' || c.Peek() == '-') {
    sign = c.Peek() == '-' ? -1 : 1;
    ++c.i;
  }
  // After a sign no leading letter is looked for, so "-N 40" fails as Malformed in ReadNumber;
  // SignAndHemisphere comes from a closing letter, as in "-40 N".
  int hemisphere = sign == 0 ? TakeHemisphere(c, axis) : 0;
  if (hemisphere != 0) c.SkipBlanks();

  double degrees = 0.0, minutes = 0.0;
  bool degreesWhole = true, minutesWhole = true;
  if (!ReadNumber(c, degrees, degreesWhole)) return Refused(PositionStatus::Malformed);
  const bool degreeMark = TakeDegreeMark(c);
  const bool blank = c.SkipBlanks();

  // Minutes follow a degree mark or a blank.
  bool withMinutes = false;
  // Looking one character past a point lets ".5" start the minutes, while "40 N" goes on to the
  // letter.
  if ((degreeMark || blank) && std::isdigit(c.Peek() == '.' ? c.Peek(1) : c.Peek())) {
    if (!ReadNumber(c, minutes, minutesWhole)) return Refused(PositionStatus::Malformed);
    withMinutes = true;
    TakeMinuteMark(c);
    c.SkipBlanks();
  }

  if (!c.AtEnd()) {
    const int last = TakeHemisphere(c, axis);
    if (last == 0) return Refused(PositionStatus::Malformed);
    if (hemisphere != 0) return Refused(PositionStatus::Malformed);
    hemisphere = last;
    c.SkipBlanks();
    if (!c.AtEnd()) return Refused(PositionStatus::Malformed);
  }
  // This test must precede the sign choice below, where a 2 would double the magnitude.
  if (hemisphere == 2) return Refused(PositionStatus::WrongHemisphere);
  if (hemisphere != 0 && sign != 0) return Refused(PositionStatus::SignAndHemisphere);
  if (withMinutes && !degreesWhole) return Refused(PositionStatus::FractionalDegrees);
  if (minutes >= 60.0) return Refused(PositionStatus::MinutesTooLarge);

  const double magnitude = degrees + minutes / 60.0;
  const double limit = axis == PositionAxis::Latitude ? 90.0 : 180.0;
  if (magnitude > limit) return Refused(PositionStatus::OutOfRange);
  // The sign is applied after the minutes are added, so "-0 30" gives -0.5 and "40 30S" gives -(40
  // + 30/60) = -40.5.
  const int s = hemisphere != 0 ? hemisphere : (sign != 0 ? sign : 1);
  return {PositionStatus::Ok, s * magnitude};
}

std::string PositionMessage(PositionStatus status, PositionAxis axis) {
  const bool lat = axis == PositionAxis::Latitude;
  switch (status) {
    case PositionStatus::Ok:
      return "";
    case PositionStatus::MinutesTooLarge:
      return "Minutes of arc must be below 60.";
    case PositionStatus::FractionalDegrees:
      return "Degrees before minutes must be whole.";
    case PositionStatus::WrongHemisphere:
      return lat ? "A latitude takes N or S." : "A longitude takes E or W.";
    case PositionStatus::SignAndHemisphere:
      return "Give a sign or a hemisphere letter, not both.";
    case PositionStatus::OutOfRange:
      return lat ? "A latitude is at most 90 degrees." : "A longitude is at most 180 degrees.";
    case PositionStatus::Malformed:
      break;
  }
  return lat ? "Write a latitude as 40 30.5N, 40d30.5m N, -40 30.5 or 40.5."
             : "Write a longitude as 15 30.0W, 15d30m W, -15 30 or -15.5.";
}
