// Where the tables of the displays go, and the cells of their records.
#include "displays/table_output.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <utility>

#include "console/console.h"
#include "dates/dates.h"
#include "displays/table_columns.h"

// header and cells stay empty, so Header does nothing and no records are taken.
TableOutput::TableOutput(void (*lineSink)(std::string_view line))
    : line(lineSink),
      message([](std::string_view text) { WriteLine(FreeFormLine(text)); }),
      spanOfDefaultEdition(false) {}

// The sink holds a reference to `output`, which must outlive this object and its copies.
TableOutput::TableOutput(OutputFile& output)
    : line([&output](std::string_view text) { EchoLine(output, text); }),
      message([](std::string_view text) { WriteLine(FreeFormLine(text)); }),
      spanOfDefaultEdition(false) {}

// spanOfDefaultEdition keeps its default of true here. An empty header sink is allowed, but
// message is called without a test and must be set.
TableOutput::TableOutput(std::function<void(std::string_view line)> lineSink,
                         std::function<void(const TableColumns& columns)> headerSink,
                         std::function<void(const TableCells& cells)> cellSink,
                         std::function<void(std::string_view text)> messageSink)
    : line(std::move(lineSink)),
      header(std::move(headerSink)),
      cells(std::move(cellSink)),
      message(std::move(messageSink)) {}

TableResult EndedEarly(int linesWritten, TableEnd end) {
  return {TableStatus::EndedEarly, linesWritten, end};
}

// EphemerisOk and any status not listed give None.
TableEnd RefusalEnd(EphemerisStatus status) {
  switch (status) {
    case EphemerisBeforeFirstDate:
      return TableEnd::DateBeforeSpan;
    case EphemerisAfterLastDate:
      return TableEnd::DateAfterSpan;
    case EphemerisOk:
      break;
  }
  return TableEnd::None;
}

void ShowSpanLines(const Edition& edition, double date, const TableOutput& out) {
  // Editions are compared by address, so a copy of the default edition would count as another one.
  if (!out.spanOfDefaultEdition && &edition == &DefaultEdition()) return;
  for (const std::string& line : EditionSpanLines(edition, date)) out.message(line);
}

TableEnd ShowEphemerisRefusal(EphemerisStatus status, const Edition& edition, double date,
                              const TableOutput& out, int times) {
  // The message is repeated `times` times, but the span lines follow once.
  if (status == EphemerisOk) return TableEnd::None;
  for (int i = 0; i < times; ++i) out.message(EphemerisRefusalText(status));
  ShowSpanLines(edition, date, out);
  return RefusalEnd(status);
}

std::string DecimalCell(double value, int decimals) {
  // Infinities give an empty cell, as NaN does.
  if (!std::isfinite(value)) return std::string();
  // Fixed notation rounded from the binary value, as the lines' %f fields
  // round it: the same digits.
  char buf[400];
  // to_chars writes a point whatever the locale and adds no terminating zero, so the length comes
  // from r.ptr. The largest double has 309 integer digits; with sign and point, 400 characters
  // leave room for 89 decimals, and more give an empty cell.
  const std::to_chars_result r =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return std::string();
  std::string_view text(buf, r.ptr - buf);
  // "-0.00": a value that rounds to zero shows no sign.
  if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string_view::npos)
    text.remove_prefix(1);
  return std::string(text);
}

std::string FieldDecimalCell(double value, int width, int decimals) {
  std::string text = DecimalCell(value, decimals);
  // The minus sign counts: in a width of 5, "-12.3" fits and "-112.3" is emptied.
  if (static_cast<int>(text.size()) > width) text.clear();
  return text;
}

std::string CircleDecimalCell(double value, double turn, int decimals) {
  if (!std::isfinite(value)) return std::string();
  // fmod keeps the sign of the value, so -15 on a circle of 360 stays -15 and the next line makes
  // it 345.
  double x = std::fmod(value, turn);
  if (x < 0.0) x += turn;
  const std::string text = DecimalCell(x, decimals);
  // Comparing the texts catches the carry at any number of decimals: 359.99996 to 4 decimals reads
  // "360.0000" and becomes "0.0000".
  return text == DecimalCell(turn, decimals) ? DecimalCell(0.0, decimals) : text;
}

std::string IntegerCell(long value) { return std::to_string(value); }

namespace {

// `value` as `digits` digits at least, leading zeros added.
void AppendDigits(std::string& out, int value, int digits) {
  // `value` must not be negative, as a minus would count as a digit. 7 in 2 digits gives "07";
  // 12345 in 4 stays whole.
  char buf[16];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  for (int n = static_cast<int>(r.ptr - buf); n < digits; ++n) out += '0';
  out.append(buf, r.ptr);
}

}  // namespace

std::string IsoInstantCell(double jd, int decimals) {
  int16_t year, month, day;
  ShownTimeOfDay time;
  CalendarDateAndTimeFields(jd, static_cast<int16_t>(decimals), year, month, day, time);
  // Without a usable year, day or fraction the whole cell is empty, never a partial date.
  if (year == YearOutOfRange || day < 1 || time.fraction.find('*') != std::string::npos) return {};
  std::string cell;
  cell.reserve(24);
  if (year < 0) cell += '-';
  if (year > 9999) cell += '+';
  // The sign is already written, so only the magnitude is padded: -44 gives "-0044" and 12000
  // gives "+12000".
  AppendDigits(cell, year < 0 ? -year : year, 4);
  cell += '-';
  AppendDigits(cell, month, 2);
  cell += '-';
  AppendDigits(cell, day, 2);
  cell += 'T';
  AppendDigits(cell, time.hours, 2);
  cell += ':';
  AppendDigits(cell, time.minutes, 2);
  cell += ':';
  AppendDigits(cell, time.seconds, 2);
  // Appended as it stands, so the fraction must bring its own decimal point.
  cell += time.fraction;
  return cell;
}

std::string NameCell(std::string_view name8) {
  // Inner blanks are kept, and a name of blanks alone gives an empty cell.
  const size_t end = name8.find_last_not_of(' ');
  return Cp437ToUtf8(end == std::string_view::npos ? std::string_view() : name8.substr(0, end + 1));
}
