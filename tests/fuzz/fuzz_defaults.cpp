// Fuzz target: the defaults file CT.DFT as outside input, through
// ParseDefaults and the fixed-field readers.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dates/dates.h"
#include "settings/settings.h"

namespace {

// A failed check traps, which the fuzzer reports as a crash; unlike assert, it stays active when
// NDEBUG is defined.
void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::vector<std::string> lines;
  // Empty input gives one empty line, and "a\r\nb\n" gives "a", "b" and a last empty one.
  for (std::string_view rest = text;;) {
    size_t end = rest.find('\n');
    std::string line(rest.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    // Must come before the prefix is removed: npos + 1 wraps to 0, so the loop would never end.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  SettingsRecord before;
  SettingsRecord values = before;
  if (!ParseDefaults(lines, values)) {
    // Fails as a whole: nothing written.
    Check(values.startDate == before.startDate && values.latitude == before.latitude &&
          values.longitude == before.longitude && values.interval == before.interval &&
          values.lineCount == before.lineCount && values.timeZone == before.timeZone &&
          values.timeZoneMinutes == before.timeZoneMinutes);
  }

  // substr clamps the length, so shorter input is passed whole.
  const std::string_view field = text.substr(0, 40);
  // Results are ignored here; these calls only have to return without a crash or sanitizer report.
  for (int implied = 0; implied <= 6; ++implied) {
    double value = 0.0;
    ReadFixedReal(field, implied, value);
  }
  int16_t integer = 0;
  ReadFixedInteger(field, integer);
  return 0;
}
