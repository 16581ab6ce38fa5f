// The free-form values of typed lines: numbers, whole numbers and the
// latitudes and longitudes of F1, as the F1 screen and the options of the
// command line read them.
#include <cmath>
#include <cstdlib>
#include <string>

#include "dates/dates.h"

namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// Splits off the first free-form item: leading blanks skipped; the item
// ends at a blank, comma, slash or the end.  Returns the scan state for
// the cases that need no value.
FreeFormScan FirstItem(std::string_view line, std::string_view& item) {
  size_t i = 0;
  while (i < line.size() && IsBlankOrTab(line[i])) ++i;
  if (i == line.size()) return FreeFormScan::Empty;
  if (line[i] == '/' || line[i] == ',') return FreeFormScan::Unchanged;
  size_t j = i;
  while (j < line.size() && !IsBlankOrTab(line[j]) && line[j] != ',' && line[j] != '/') ++j;
  item = line.substr(i, j - i);
  return FreeFormScan::Value;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A free-form real item: sign? digits [. digits] [ (e|E|d|D) sign? digits ].
bool RealItem(std::string_view item, double& value) {
  size_t i = 0;
  std::string text;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) text += item[i++];
  size_t mantissaDigits = 0;
  while (i < item.size() && IsDigit(item[i])) {
    text += item[i++];
    ++mantissaDigits;
  }
  if (i < item.size() && item[i] == '.') {
    text += item[i++];
    while (i < item.size() && IsDigit(item[i])) {
      text += item[i++];
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) return false;
  if (i < item.size() && (item[i] == 'e' || item[i] == 'E' || item[i] == 'd' || item[i] == 'D')) {
    text += 'e';
    ++i;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) text += item[i++];
    size_t expDigits = 0;
    while (i < item.size() && IsDigit(item[i])) {
      text += item[i++];
      ++expDigits;
    }
    if (expDigits == 0) return false;
  }
  if (i != item.size()) return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // An exponent beyond the range of a double reads as infinity: not a number.
  if (end == nullptr || *end != '\0' || !std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace

FreeFormScan ScanFreeFormReal(std::string_view line, double& value) {
  std::string_view item;
  FreeFormScan s = FirstItem(line, item);
  if (s != FreeFormScan::Value) return s;
  return RealItem(item, value) ? FreeFormScan::Value : FreeFormScan::Invalid;
}

FreeFormScan ScanFreeFormItem(std::string_view line, std::string_view& item) {
  return FirstItem(line, item);
}

bool ParseCoordinate(std::string_view item, CoordinateAxis axis, double& degrees) {
  if (item.empty()) return false;
  const char last = item.back();
  if (IsDigit(last) || last == '.') return RealItem(item, degrees);
  // A hemisphere letter after an unsigned number.
  const char letter = static_cast<char>(last >= 'a' && last <= 'z' ? last - 'a' + 'A' : last);
  const char positive = axis == CoordinateAxis::Latitude ? 'N' : 'E';
  const char negative = axis == CoordinateAxis::Latitude ? 'S' : 'W';
  if (letter != positive && letter != negative) return false;
  const std::string_view number = item.substr(0, item.size() - 1);
  if (number.empty() || number[0] == '+' || number[0] == '-') return false;
  double v = 0.0;
  if (!RealItem(number, v)) return false;
  degrees = letter == negative ? -v : v;
  return true;
}

FreeFormScan ScanFreeFormCoordinate(std::string_view line, CoordinateAxis axis, double& degrees) {
  std::string_view item;
  FreeFormScan s = FirstItem(line, item);
  if (s != FreeFormScan::Value) return s;
  return ParseCoordinate(item, axis, degrees) ? FreeFormScan::Value : FreeFormScan::Invalid;
}

FreeFormScan ScanFreeFormInteger(std::string_view line, int16_t& value) {
  std::string_view item;
  FreeFormScan s = FirstItem(line, item);
  if (s != FreeFormScan::Value) return s;
  size_t i = 0;
  bool negative = false;
  if (item[i] == '+' || item[i] == '-') negative = item[i++] == '-';
  if (i == item.size()) return FreeFormScan::Invalid;
  long v = 0;
  for (; i < item.size(); ++i) {
    if (!IsDigit(item[i])) return FreeFormScan::Invalid;
    v = v * 10 + (item[i] - '0');
    if (v > 32768) return FreeFormScan::Invalid;
  }
  if (negative) v = -v;
  if (v < -32768 || v > 32767) return FreeFormScan::Invalid;
  value = static_cast<int16_t>(v);
  return FreeFormScan::Value;
}
