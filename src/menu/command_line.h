// Tables from the command line: `celestitablero TABLE [options]` prints one
// table on standard output and ends, without the menu, a prompt, the bell or
// a cursor control.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/edition.h"
#include "astro/phenomena.h"
#include "astro/sextant_sight.h"
#include "dates/dates.h"
#include "displays/physical_ephemeris.h"
#include "displays/positions.h"

// The tables, by the menu key that shows them.
// The tables of the command line; the navigator's daily pages, the sight,
// the phenomena and the eclipses have no key of the 1989 menu.
enum class TableName {
  Positions,
  Physical,
  Sidereal,
  RiseSet,
  Navigation,
  Configuration,
  Phenomena,  // the phenomena of a year or of a span (no menu key in the 1989 almanac)
  Eclipses,   // the eclipses of a year or of a span, with the observer's circumstances
  Nautical,   // the navigator's daily pages
  Sight       // a sight from the sextant to the intercept
};

// How the table is written.
//   Text  the title, headings and lines as the screen shows them (the
//         locale's characters), without the control column, LF line ends
//   Csv   RFC 4180: a header row naming the columns with their units, then a
//         record per table line, CR LF line ends, fields quoted when they
//         hold a comma, a double quote or a line end
//   Tsv   the same header and records separated by tabs, LF line ends
enum class TableFormat { Text, Csv, Tsv };

// What the command line asks for.  A value left out comes from CT.DFT in
// the current folder when there is one, else from the built-in initial
// values.
struct TableRequest {
  TableName table = TableName::Positions;
  std::string object;  // as typed at an object prompt; empty when not given
  PositionsKind positionsKind = PositionsKind::Apparent;
  bool kindGiven = false;
  PhysicalTable physicalTable = PhysicalTable::Rotation;  // as an empty answer at F4
  bool physicalTableGiven = false;
  bool twilight = false;        // F6: the twilight block (the Sun only)
  bool perDay = false;          // riseset: one record per local day
  std::optional<double> start;  // a Julian date or yymmdd.hhmmss (an ISO 8601 date as its JD)
  std::optional<double> end;    // --end: the last instant, read as --start is
  bool startIsUt = false;       // --start ended in Z or an offset: `start` is a UT Julian date
  std::optional<double> interval, latitude, longitude;
  std::optional<int16_t> lines;
  std::optional<ZoneOffset> zone;
  std::string zoneName;  // --zone NAME: a zone of the time zone database; empty: an offset
  std::string catalog;   // a catalog number or file, as answered at F9; empty: built-in
  const Edition* edition = nullptr;    // --year: the start on January 1.0 of that year
  std::vector<PhenomenonKind> events;  // --event: the kinds of the phenomena; empty: all
  TableFormat format = TableFormat::Text;
  bool help = false;            // --help among the options
  bool allStars = false;        // navigation: the stars below the horizon too
  std::optional<int16_t> days;  // nautical: the number of days (1 when not given)
  // sight: the instant (UT, as --start takes one), the sextant altitude
  // (degrees), the limb, the index error (minutes of arc), the height of
  // eye (metres), the temperature (C) and the pressure (hPa); Hc at the
  // assumed position.
  std::optional<double> time, sextantAltitude, indexError, heightOfEye, temperature, pressure;
  SightLimb limb = SightLimb::Lower;
  bool limbGiven = false;
  bool assumedPosition = false;
};

// The table that a first argument names ("positions", "physical",
// "sidereal", "riseset", "navigation", "configuration", "phenomena",
// "eclipses", "nautical", "sight"), or none.
std::optional<TableName> TableOfArgument(std::string_view argument);

// The arguments of a table command (argv after the program's name) with the
// table's name first: the first argument that names a table, and is not the
// value of an option given as "--name value" before it, is moved to the
// front, so that options may come before or after it
// (`celestitablero --year 2028 riseset --object SUN`).  Empty when no
// argument names a table.
std::vector<std::string> TableCommandArguments(const std::vector<std::string>& arguments);

// Reads the options that follow the table's name: "--name value" or
// "--name=value" (--twilight and --help take none).  False, with the message
// in `error`, for an unknown option, one given twice, a missing or
// malformed value, or an option the table does not take.  Values are only
// read here: the object is looked up when the table runs.
bool ParseTableRequest(TableName table, const std::vector<std::string>& options,
                       TableRequest& request, std::string& error);

// A field of a record as the format writes it: CSV quotes a field that
// holds a comma, a double quote, a CR or an LF (its quotes doubled); TSV
// turns tabs, CRs and LFs into blanks.
std::string RecordField(std::string_view cell, TableFormat format);

// One record (the header or a table line) as the format writes it, with its
// line end.
std::string RecordLine(const std::vector<std::string>& cells, TableFormat format);
// The same, appended to `out`.
void AppendRecordField(std::string& out, std::string_view cell, TableFormat format);
void AppendRecordLine(std::string& out, const std::vector<std::string>& cells, TableFormat format);

// `celestitablero TABLE [options]`: arguments[0] names the table, the
// options follow (TableCommandArguments puts them so).  Prints the
// table on standard output and gives 0; 1 when a refused date ended it early
// (the lines before it printed, the message on standard error) or standard
// output could not take it; 2, with a message on standard error and nothing
// on standard output, for an unknown option or object or a malformed value.
int RunTableCommand(const std::vector<std::string>& arguments);
