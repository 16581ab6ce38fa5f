// The readers of the values of options.
#include "menu/options.h"

#include "dates/position_forms.h"

namespace {

// True when the text is one free-form item as F1 reads one: no blanks, no
// comma or slash, not empty.
bool IsOneItem(std::string_view text) {
  std::string_view item;
  // An item shorter than the text means something was left over after it, so the whole value is
  // refused, not just its tail.
  return ScanFreeFormItem(text, item) == FreeFormScan::Value && item.size() == text.size();
}

}  // namespace

std::string_view OptionName(std::string_view argument) {
  // Without an "=", find gives npos and substr keeps the whole argument. ReadOptions relies on
  // this: a name shorter than its argument tells it that a value is attached.
  return argument.starts_with("--") ? argument.substr(0, argument.find('=')) : argument;
}

bool ParseRealValue(std::string_view text, double& value) {
  return IsOneItem(text) && ScanFreeFormReal(text, value) == FreeFormScan::Value;
}

bool ParseIntegerValue(std::string_view text, int16_t& value) {
  return IsOneItem(text) && ScanFreeFormInteger(text, value) == FreeFormScan::Value;
}

bool ParseStartValue(std::string_view text, double& value) {
  // The ISO form is tried only on a text that the number reader refuses.
  return ParseRealValue(text, value) || (IsOneItem(text) && ParseIsoDate(text, value));
}

namespace {

// A position as navigators write it (dates/position_forms.h).
bool ParseNavigatorPosition(std::string_view text, PositionAxis axis, double& degrees) {
  const PositionValue v = ParsePosition(text, axis);
  // The result is checked before degrees is written, so a refused text leaves the caller's value
  // as it was.
  if (v.status != PositionStatus::Ok) return false;
  degrees = v.degrees;
  return true;
}

}  // namespace

bool ParseLatitudeValue(std::string_view text, double& degrees) {
  // The one-item test guards only the first form; the navigator's form may hold blanks, as in "40
  // 30.5N".
  return (IsOneItem(text) && ParseCoordinate(text, CoordinateAxis::Latitude, degrees)) ||
         ParseNavigatorPosition(text, PositionAxis::Latitude, degrees);
}

bool ParseLongitudeValue(std::string_view text, double& degrees) {
  return (IsOneItem(text) && ParseCoordinate(text, CoordinateAxis::Longitude, degrees)) ||
         ParseNavigatorPosition(text, PositionAxis::Longitude, degrees);
}

bool ParseZoneValue(std::string_view text, ZoneOffset& zone) {
  return IsOneItem(text) && ParseTimeZone(text, zone);
}

bool ParseNameValue(std::string_view text, std::string& name) {
  if (IsBlankText(text)) return false;
  name = text;
  return true;
}

bool ParseYearValue(std::string_view text, const Edition*& edition) {
  // At most four digits keeps the sum below at 9999 or less, so it cannot overflow an int.
  if (text.empty() || text.size() > 4) return false;
  int year = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // "2028" builds up as 2, 20, 202, 2028.
    year = 10 * year + (c - '0');
  }
  const Edition* found = FindEdition(year);
  if (found == nullptr) return false;
  edition = found;
  return true;
}

std::string YearValues() {
  return "a year from " + std::to_string(FirstEditionYear) + " to " +
         std::to_string(LastEditionYear);
}

bool ParseFileEncodingValue(std::string_view text, FileEncoding& encoding) {
  // The match is exact, so "UTF-8" in capitals is refused.
  if (text == "utf-8") {
    encoding = FileEncoding::Utf8;
  } else if (text == "cp437") {
    encoding = FileEncoding::Cp437;
  } else {
    return false;
  }
  return true;
}
