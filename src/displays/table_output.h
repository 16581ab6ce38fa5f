// Where the tables of the displays go, and the cells of their records.
//
// A table routine writes its title, headings and lines as composed lines
// (column 1 the line-control character) and, for every table line, the same
// values as a record: one text per column that the table's Columns function
// names, a number in decimal with as many decimals as the line shows of it
// (or a few more where the line shows sexagesimal digits), an empty cell
// where the line shows a mark instead of a value.  The interactive tables
// take the lines only; the command line takes either.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/edition.h"
#include "astro/ephemeris.h"
#include "settings/output.h"

// The record of one table line, in the order of the table's columns.
using TableCells = std::vector<std::string>;

// The names of the columns of a table's records, in order.
using TableColumns = std::vector<std::string>;

// Where a table goes.
//   line     every title, heading and table line, as composed
//   header   when set, the columns of the table's records, once, before
//            the first record; every record then has exactly these cells
//   cells    when set, the record of each table line, right after its line
//   message  each line of a message of the table, as text: a date the
//            ephemeris refused (and the edition's span), a search that does
//            not converge
//   tableLines  whether the table lines are wanted (false: `line` takes the
//            titles and headings only, and no table line is composed)
struct TableOutput {
  std::function<void(std::string_view line)> line;
  std::function<void(const TableColumns& columns)> header;
  std::function<void(const TableCells& cells)> cells;
  std::function<void(std::string_view text)> message;
  bool tableLines = true;
  // Whether a refusal in the 1989 edition is followed by the span lines too.
  // The interactive 1989 almanac shows the refusal alone, as it always has;
  // the command line and every other edition add the span.
  bool spanOfDefaultEdition = true;

  // The interactive tables: lines to `lineSink` (EchoLine), no records, the
  // messages on the screen as free-form lines, no span lines after a
  // refusal of the 1989 edition.
  TableOutput(void (*lineSink)(std::string_view line));
  // The same with the lines echoed (EchoLine) to the screen and `output`.
  explicit TableOutput(OutputFile& output);
  TableOutput(std::function<void(std::string_view line)> lineSink,
              std::function<void(const TableColumns& columns)> headerSink,
              std::function<void(const TableCells& cells)> cellSink,
              std::function<void(std::string_view text)> messageSink);

  // The columns of the records, to `header` when records are taken.
  void Header(const TableColumns& columns) const {
    if (header) header(columns);
  }
};

// Why a table ended before its last line.
enum class TableEnd : int16_t {
  None = 0,                // every line was written
  DateBeforeSpan = 1,      // the ephemeris refused a date before its span
  DateAfterSpan = 2,       // the ephemeris refused a date after its span
  SearchNotConverged = 3,  // the transit search of the rise and set did not converge
};

enum class TableStatus : int16_t {
  Complete = 0,    // every line of the table was written
  EndedEarly = 1,  // a refusal or a failed search ended it (see `end`)
};

// What a table routine returns.
//   status        Complete or EndedEarly
//   linesWritten  the table lines written (each with its record)
//   end           why the table ended early; TableEnd::None when complete
struct TableResult {
  TableStatus status = TableStatus::Complete;
  int linesWritten = 0;
  TableEnd end = TableEnd::None;
};

// A table that ended early for `end` after `linesWritten` lines.
TableResult EndedEarly(int linesWritten, TableEnd end);

// The reason of a refused date.
TableEnd RefusalEnd(EphemerisStatus status);

// Gives `out` the one-line message of a date the ephemeris refused `times`
// times (nothing at all for EphemerisOk), then the lines of EditionSpanLines
// for the edition that refused and the date of the table that met it (not
// for the 1989 edition unless out.spanOfDefaultEdition).  Returns why the
// refusal ends the table (TableEnd::None for EphemerisOk).
TableEnd ShowEphemerisRefusal(EphemerisStatus status, const Edition& edition, double date,
                              const TableOutput& out, int times = 1);
// The span lines alone (ShowEphemerisRefusal gives them after its message).
void ShowSpanLines(const Edition& edition, double date, const TableOutput& out);

// ---- cells ----------------------------------------------------------------

// A value in decimal with `decimals` decimals, the minus sign attached ("-0.5",
// never "- 0.5"), no plus sign; a value that rounds to zero has no sign.  A
// value that is not a number gives an empty cell.
std::string DecimalCell(double value, int decimals);

// The same for a value the line shows in a field of `width` characters: an
// empty cell when the value does not fit it (the line shows asterisks).
std::string FieldDecimalCell(double value, int width, int decimals);

// A value on a circle of `turn` (24 hours, 360 degrees) in decimal: brought
// into [0, turn), and a value that the rounding carries up to the full
// circle shown as 0, as the sexagesimal columns show it.
std::string CircleDecimalCell(double value, double turn, int decimals);

// A whole number (the text of a whole-number column, blanks taken off).
std::string IntegerCell(long value);

// The instant of a table line in ISO 8601 form, "1989-01-01T00:00:00" (with
// `decimals` decimals of the seconds): the calendar date and the time of day
// that the line shows (CalendarDateAndTime, the midnight carry included).
// A year beyond 9999 or before 0 has its sign (Julian date 0 is
// "-4713-11-24T12:00:00", the proleptic Gregorian calendar); an
// instant whose year a table shows as asterisks gives an empty cell.
std::string IsoInstantCell(double jd, int decimals);

// An 8-character name of the catalog or the bodies without its trailing
// blanks, in UTF-8 (the names are held in code page 437).
std::string NameCell(std::string_view name8);
