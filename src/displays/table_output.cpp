// Where the tables of the displays go, and the cells of their records.
#include "displays/table_output.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "console/console.h"
#include "dates/dates.h"
#include "displays/table_columns.h"

TableOutput::TableOutput(void (*lineSink)(std::string_view line))
    : line(lineSink),
      message([](std::string_view text) { WriteLine(FreeFormLine(text)); }),
      spanOfDefaultEdition(false) {}

TableOutput::TableOutput(OutputFile& output)
    : line([&output](std::string_view text) { EchoLine(output, text); }),
      message([](std::string_view text) { WriteLine(FreeFormLine(text)); }),
      spanOfDefaultEdition(false) {}

TableOutput::TableOutput(std::function<void(std::string_view line)> lineSink,
                         std::function<void(const TableCells& cells)> cellSink,
                         std::function<void(std::string_view text)> messageSink)
    : line(std::move(lineSink)), cells(std::move(cellSink)), message(std::move(messageSink)) {}

bool ShowsSpanLines(const Edition& edition, const TableOutput& out) {
  return out.spanOfDefaultEdition || &edition != &DefaultEdition();
}

void ShowEphemerisRefusal(EphemerisStatus status, const Edition& edition, double date,
                          const TableOutput& out, int times) {
  if (status == EphemerisOk) return;
  for (int i = 0; i < times; ++i) out.message(EphemerisRefusalText(status));
  if (!ShowsSpanLines(edition, out)) return;
  // The span lines are free-form lines: their text follows the control column.
  for (const std::string& line : EditionSpanLines(edition, date)) out.message(line.substr(1));
}

std::string DecimalCell(double value, int decimals) {
  if (!std::isfinite(value)) return std::string();
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string text(buf);
  // "-0.00": a value that rounds to zero shows no sign.
  if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  return text;
}

std::string CircleDecimalCell(double value, double turn, int decimals) {
  if (!std::isfinite(value)) return std::string();
  double x = std::fmod(value, turn);
  if (x < 0.0) x += turn;
  const std::string text = DecimalCell(x, decimals);
  return text == DecimalCell(turn, decimals) ? DecimalCell(0.0, decimals) : text;
}

std::string IntegerCell(long value) { return std::to_string(value); }

std::string IsoInstantCell(double jd, int decimals) {
  int16_t year, month, day;
  std::string monthName, time;
  // The time of day as the line shows it: "hh mm ss" with the decimals.
  const int16_t width = static_cast<int16_t>(8 + (decimals > 0 ? decimals + 1 : 0));
  CalendarDateAndTime(jd, static_cast<int16_t>(decimals), width, year, month, day, monthName, time);
  if (year == YearOutOfRange || day < 1 || time.find('*') != std::string::npos) return {};
  int hours = 0;
  char minutes[3] = {}, seconds[32] = {};
  if (std::sscanf(time.c_str(), "%d %2s %31s", &hours, minutes, seconds) != 3) return {};
  char buf[64];
  const char* yearFormat = year < 0 ? "-%04d" : year > 9999 ? "+%d" : "%04d";
  int n = std::snprintf(buf, sizeof buf, yearFormat, year < 0 ? -year : year);
  std::snprintf(buf + n, sizeof buf - n, "-%02d-%02dT%02d:%s:%s", month, day, hours, minutes,
                seconds);
  return buf;
}

std::string NameCell(std::string_view name8) {
  const size_t end = name8.find_last_not_of(' ');
  return Cp437ToUtf8(end == std::string_view::npos ? std::string_view() : name8.substr(0, end + 1));
}
