// The fixed-column fields of the program's files and tables: the readers of
// the defaults file and catalog fields, and the right-aligned number fields
// of every table.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dates/dates.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string WithoutBlanks(std::string_view field) {
  std::string s;
  for (char c : field)
    if (c != ' ') s += c;
  return s;
}

}  // namespace

bool ReadFixedReal(std::string_view field, int impliedDecimals, double& value) {
  std::string s = WithoutBlanks(field);
  if (s.empty()) {
    value = 0.0;
    return true;
  }
  size_t i = 0;
  std::string sign;
  if (s[i] == '+' || s[i] == '-') sign = s[i++];
  std::string whole, fraction;
  bool point = false;
  while (i < s.size() && IsDigit(s[i])) whole += s[i++];
  if (i < s.size() && s[i] == '.') {
    point = true;
    ++i;
    while (i < s.size() && IsDigit(s[i])) fraction += s[i++];
  }
  if (whole.empty() && fraction.empty()) return false;
  std::string exponent;
  if (i < s.size()) {
    // Exponent: E or D with an optional sign, or a sign alone.
    if (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')
      ++i;
    else if (s[i] != '+' && s[i] != '-')
      return false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponent += s[i++];
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      exponent += s[i++];
      ++digits;
    }
    if (digits == 0 || i != s.size()) return false;
  }
  if (!point) {
    // No decimal point: the last digits are the decimals.
    size_t d = static_cast<size_t>(impliedDecimals);
    if (whole.size() < d) whole.insert(0, d - whole.size(), '0');
    fraction = whole.substr(whole.size() - d);
    whole.erase(whole.size() - d);
  }
  std::string text = sign + (whole.empty() ? "0" : whole) + "." + fraction;
  if (!exponent.empty()) text += "e" + exponent;
  // An exponent beyond the range of a double reads as infinity: malformed.
  const double v = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ReadFixedInteger(std::string_view field, int16_t& value) {
  std::string s = WithoutBlanks(field);
  if (s.empty()) {
    value = 0;
    return true;
  }
  size_t i = 0;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
  if (i == s.size()) return false;
  long v = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return false;
    v = v * 10 + (s[i] - '0');
    if (v > 32768) return false;
  }
  if (negative) v = -v;
  if (v < -32768 || v > 32767) return false;
  value = static_cast<int16_t>(v);
  return true;
}

std::string FixedReal(double value, int width, int decimals, bool signAlways) {
  if (value == 0.0) value = 0.0;  // a negative zero is shown as zero
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, signAlways ? "%+*.*f" : "%*.*f", width, decimals, value);
  if (n < 0 || n > width || !std::isfinite(value))
    return std::string(static_cast<size_t>(width), '*');
  return buf;
}

std::string FixedInteger(long value, int width, bool signAlways) {
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, signAlways ? "%+*ld" : "%*ld", width, value);
  if (n < 0 || n > width) return std::string(static_cast<size_t>(width), '*');
  return buf;
}
