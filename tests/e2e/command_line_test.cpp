// End-to-end: tables from the command line (celestitablero TABLE [options]).
//
// The text of every table is held against the lines that the interactive
// table writes to its output file, both runs of the real program: the menu
// driven through the pseudo terminal with the keys of each table, the command
// line run without a terminal.  The records of CSV and TSV are read back with
// a parser of their own and every value is held against the field of the
// text table that shows it, converted here from its printed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "pty_session.h"
#include "table_lines.h"

using namespace e2e;

namespace {

// Code page 437 from 0x80 to 0xFF, in byte order, as UTF-8.
const char* const kCp437High[128] = {
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0"};

// The lines of an output file (code page 437, CR LF) as the text format
// writes them: column 1 (the control character) left out, the characters in
// UTF-8, LF after each line.
std::string FileAsText(std::string_view file) {
  std::string text;
  for (const std::string& line : SplitCrLf(file)) {
    for (size_t i = 1; i < line.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      text += c < 0x80 ? std::string(1, static_cast<char>(c)) : kCp437High[c - 0x80];
    }
    text += '\n';
  }
  return text;
}

std::vector<std::string> SplitLf(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
    lines.emplace_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the text does not end with a line end";
  return lines;
}

// Initial values that differ from the built-in ones in every field: 1989
// March 15 at 12 h, 52.5 N, 13.4 E, a step of 6 hours (ddd.hhmmss after a
// yymmdd date), 4 lines, time zone +1.
const char* const kDefaults =
    "Start date         890315.12\n"
    "Latitude           52.5\n"
    "Longitude          13.4\n"
    "Interval           0.06\n"
    "Number of lines        4\n"
    "Time zone              1\n";

using Keys = std::function<void(Session&)>;

// F4 with a name and an answer to the table question, up to the pause.
Keys Physical(const std::string& name, const std::string& answer) {
  return [=](Session& s) {
    s.Send(kF4);
    ASSERT_TRUE(s.WaitFor("Enter object name: "));
    s.Type(name);
    ASSERT_TRUE(s.WaitFor("Choose: Illumination or Rotation: "));
    s.Type(answer);
    ASSERT_TRUE(s.WaitFor(kPause));
  };
}

// A function key and an object name (none for the tables that ask none),
// up to the pause prompt.
Keys KeyAndName(const char* key, const std::string& name) {
  return [=](Session& s) {
    s.Send(key);
    if (!name.empty()) {
      ASSERT_TRUE(s.WaitFor("Enter object name: "));
      s.Type(name);
    }
    ASSERT_TRUE(s.WaitFor(kPause));
  };
}

// F7 in the almanac started with --year: after the table the sight is asked
// for, and Enter skips it.
Keys NavigationAndNoSight(const std::string& name, const std::string& question) {
  return [=](Session& s) {
    s.Send(kF7);
    ASSERT_TRUE(s.WaitFor("Enter object name: "));
    s.Type(name);
    ASSERT_TRUE(s.WaitFor(question));
    s.Type("");
    ASSERT_TRUE(s.WaitFor(kPause));
  };
}

TEST(CommandLineTables, TextIsWhatTheInteractiveTableWritesToItsOutputFile) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/CT.DFT", kDefaults);
  WriteFile(dir + "/MESSIER.CAT", ReadFile(std::string(CT_BUILD_DIR) + "/run/MESSIER.CAT"));
  struct Case {
    std::vector<std::string> args;
    Keys keys;
  } const cases[] = {
      {{"positions", "--object", "MOON"}, [](Session& s) { PositionsTable(s, kF1, "MOON"); }},
      {{"positions", "--kind", "astrometric", "--object", "SIRIUS"},
       [](Session& s) { PositionsTable(s, kF2, "SIRIUS"); }},
      {{"positions", "--kind=heliocentric", "--object", "MARS"},
       [](Session& s) { PositionsTable(s, kF3, "MARS"); }},
      {{"positions", "--kind", "barycentric", "--object", "EARTH"},
       [](Session& s) { PositionsTable(s, kF4, "EARTH"); }},
      {{"physical", "--object", "JUPITER", "--table", "illumination"}, Physical("JUPITER", "I")},
      {{"physical", "--object", "MOON", "--table", "illumination"}, Physical("MOON", "i")},
      {{"physical", "--object", "MARS"}, Physical("MARS", "")},
      {{"sidereal"}, KeyAndName(kF5, "")},
      {{"riseset", "--object", "SUN", "--twilight"},
       [](Session& s) {
         s.Send(kF6);
         ASSERT_TRUE(s.WaitFor("Enter object name: "));
         s.Type("SUN");
         ASSERT_TRUE(s.WaitFor("If so, press F1.  If not, press F2..."));
         s.Send(kF1);
         ASSERT_TRUE(s.WaitFor(kPause));
       }},
      {{"riseset", "--object", "moon"}, KeyAndName(kF6, "moon")},
      {{"navigation", "--object", "ALL"}, NavigationAndNoSight("ALL", "Reduce a sight of")},
      {{"navigation", "--object", "VEGA"}, NavigationAndNoSight("VEGA", "Sextant altitude Hs")},
      {{"configuration"}, KeyAndName(kF8, "")},
      // Last, as it changes the catalog of the session: entry 1 of catalog 4.
      {{"positions", "--catalog", "4", "--object", "1"},
       [](Session& s) {
         LoadCatalog(s, "4");
         PositionsTable(s, kF1, "1");
       }},
  };

  // The almanac with --year: the editions joined, as on the command line
  // (rise and set in civil time).
  SessionOptions options;
  options.args = {"--year", "1989"};
  Session s(dir, options);
  ASSERT_TRUE(s.WaitFor("has been read."));
  s.Quiet();
  OpenOutputFile(s, "TABLES.TXT");
  for (const Case& c : cases) {
    std::string named;
    for (const std::string& a : c.args) named += a + " ";
    SCOPED_TRACE(named);
    const size_t before = ReadFile(dir + "/TABLES.TXT").size();
    c.keys(s);
    if (::testing::Test::HasFatalFailure()) return;
    Continue(s);
    const std::string filed = ReadFile(dir + "/TABLES.TXT").substr(before);
    ASSERT_FALSE(filed.empty());

    const ProgramRun run = RunProgram(CT_BINARY, c.args, dir);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(SplitLf(run.out), SplitLf(FileAsText(filed)));
  }
  Quit(s);
}

// ---- records -----------------------------------------------------------------

// Reads RFC 4180 text: records ended by CR LF, fields separated by commas, a
// field in double quotes holding commas, line ends and doubled quotes.
// Fails the test at a line end other than CR LF or a stray quote.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"' && field.empty()) {
      for (++i;; ++i) {
        if (i >= text.size()) {
          ADD_FAILURE() << "a quoted field runs to the end";
          return records;
        }
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += text[i];
      }
    }
    if (i < text.size() && text[i] == ',') {
      record.push_back(field);
      field.clear();
      ++i;
    } else if (text.compare(i, 2, "\r\n") == 0) {
      record.push_back(field);
      records.push_back(record);
      record.clear();
      field.clear();
      i += 2;
    } else if (i < text.size()) {
      if (text[i] == '"' || text[i] == '\r' || text[i] == '\n') {
        ADD_FAILURE() << "unexpected character at byte " << i;
        return records;
      }
      field += text[i++];
    }
  }
  EXPECT_TRUE(record.empty() && field.empty()) << "the last record has no CR LF";
  return records;
}

std::vector<std::vector<std::string>> ParseTsv(std::string_view text) {
  std::vector<std::vector<std::string>> records;
  for (const std::string& line : SplitLf(text)) {
    std::vector<std::string> record;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      record.push_back(line.substr(start, tab - start));
    record.push_back(line.substr(start));
    records.push_back(record);
  }
  return records;
}

// The table of `args` in text and as records (CSV, and TSV holding the same
// cells); each must end with status 0.
struct Table {
  std::vector<std::string> text;
  std::vector<std::string> header;
  std::vector<std::map<std::string, std::string>> rows;  // by column name
};

Table RunTable(std::vector<std::string> args) {
  Table t;
  const ProgramRun text = RunProgram(CT_BINARY, args);
  EXPECT_EQ(text.exitCode, 0) << text.err;
  // One character per column: a box-drawing or degree character (several
  // bytes of UTF-8) as '|'.
  for (const std::string& line : SplitLf(text.out)) {
    std::string narrow;
    for (unsigned char c : line)
      if (c < 0x80)
        narrow += static_cast<char>(c);
      else if (c >= 0xC0)
        narrow += '|';
    t.text.push_back(narrow);
  }
  args.push_back("--format");
  args.push_back("csv");
  const ProgramRun csv = RunProgram(CT_BINARY, args);
  EXPECT_EQ(csv.exitCode, 0) << csv.err;
  args.back() = "tsv";
  const ProgramRun tsv = RunProgram(CT_BINARY, args);
  EXPECT_EQ(tsv.exitCode, 0) << tsv.err;
  const std::vector<std::vector<std::string>> records = ParseCsv(csv.out);
  EXPECT_EQ(ParseTsv(tsv.out), records);
  if (records.empty()) {
    ADD_FAILURE() << "no header row";
    return t;
  }
  t.header = records[0];
  for (size_t r = 1; r < records.size(); ++r) {
    EXPECT_EQ(records[r].size(), t.header.size()) << "record " << r;
    std::map<std::string, std::string> row;
    for (size_t k = 0; k < t.header.size() && k < records[r].size(); ++k)
      row[t.header[k]] = records[r][k];
    t.rows.push_back(row);
  }
  return t;
}

std::string Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// Characters [column, column + width) of a line of the text format, by line
// column (column 1, the control column, is not in the text).
std::string Field(const std::string& line, int column, int width) {
  const size_t at = static_cast<size_t>(column - 2);
  return at < line.size() ? line.substr(at, static_cast<size_t>(width)) : "";
}

// A printed angle or time "[sign] d m s" (blanks between, the sign apart
// or attached) as a decimal number of its first unit.
double Sexagesimal(const std::string& text) {
  std::string s = Trim(text);
  double sign = 1.0;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    sign = s[0] == '-' ? -1.0 : 1.0;
    s = Trim(s.substr(1));
  }
  double parts[3] = {0.0, 0.0, 0.0};
  size_t at = 0;
  for (int k = 0; k < 3 && at < s.size(); ++k) {
    size_t end = s.find(' ', at);
    if (end == std::string::npos) end = s.size();
    parts[k] = std::stod(s.substr(at, end - at));
    at = s.find_first_not_of(' ', end);
    if (at == std::string::npos) at = s.size();
  }
  return sign * (parts[0] + parts[1] / 60.0 + parts[2] / 3600.0);
}

int MonthNumber(const std::string& name) {
  static const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  return static_cast<int>(months.find(name) / 3 + 1);
}

// "1989-03-15" of year, month name and day fields, `days` days later.
std::string IsoDate(const std::string& year, const std::string& month, const std::string& day,
                    int days = 0) {
  using namespace std::chrono;
  const sys_days date =
      sys_days(std::chrono::year(std::stoi(year)) / static_cast<unsigned>(MonthNumber(month)) /
               static_cast<unsigned>(std::stoi(day))) +
      std::chrono::days(days);
  const year_month_day ymd(date);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return buf;
}

// "hh mm ss[.s]" of a time field as "hh:mm:ss[.s]".
std::string IsoTime(const std::string& text) {
  const std::string s = Trim(text);
  const size_t a = s.find(' '), b = s.find(' ', a + 1);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", std::stoi(s.substr(0, a)));
  return std::string(buf) + ":" + s.substr(a + 1, b - a - 1) + ":" + s.substr(b + 1);
}

// What a mark of the rise and set cells and of the twilight cells means, as
// the mark columns say it.
const std::map<std::string, std::string> kRiseMarks = {{"** **", "up as the day begins"},
                                                       {"-- --", "does not rise"}};
const std::map<std::string, std::string> kSetMarks = {{"** **", "does not set"},
                                                      {"-- --", "did not rise"}};
const std::map<std::string, std::string> kTwilightMarks = {
    {"** **", "sun above the horizon"},
    {"// //", "does not reach the twilight altitude"},
    {"-- --", "neither crosses the horizon nor reaches the twilight altitude"},
    {"## ##", "stays below the twilight altitude"}};

// A zone time "hh mm" with its day mark as ISO 8601, "24 00" as 00:00 of
// the next day.
std::string ZoneIso(const std::string& date, char mark, const std::string& time,
                    const std::string& offset) {
  int hours = std::stoi(time.substr(0, 2));
  int days = DayOfMark(mark);
  if (hours == 24) {
    hours = 0;
    ++days;
  }
  char hh[8];
  std::snprintf(hh, sizeof hh, "%02d", hours);
  return IsoDate(date.substr(0, 4), date.substr(5, 3), date.substr(9, 2), days) + "T" + hh + ":" +
         time.substr(3, 2) + offset;
}

// One rise or set of a line (mark, time, azimuth at their line columns)
// against its three cells.
void ExpectEvent(const std::map<std::string, std::string>& row, const std::string& line,
                 const char* event, int markColumn, const std::string& offset,
                 const std::map<std::string, std::string>& marks) {
  const std::string prefix = event;
  const std::string time = Field(line, markColumn + 1, 5);
  const std::string azimuth = Field(line, markColumn + 8, 3);
  SCOPED_TRACE(prefix + " " + time);
  if (marks.count(time)) {
    EXPECT_EQ(row.at(prefix + "_iso_zone"), "");
    EXPECT_EQ(row.at(prefix + "_azimuth_degrees"), "");
    EXPECT_EQ(row.at(prefix + "_mark"), marks.at(time));
    return;
  }
  EXPECT_EQ(row.at(prefix + "_iso_zone"),
            ZoneIso(line.substr(0, 11), line[markColumn - 2], time, offset));
  EXPECT_EQ(row.at(prefix + "_azimuth_degrees"), Trim(azimuth));
  EXPECT_EQ(row.at(prefix + "_mark"), "");
}

// The records of a rise and set table against its lines and, with
// --twilight, against the twilight block; `offset` is the zone as ISO 8601
// writes it.
void ExpectRiseSetRecords(const Table& t, const std::string& offset, bool twilight) {
  // The title (5 lines), the note of civil time, the headings (3).
  const size_t headings = 9;
  const size_t lines = t.rows.size();
  ASSERT_GT(lines, 0u);
  // East of Greenwich the first line may hold the earlier transit alone,
  // with no line in the twilight block.
  const size_t transitOnly = t.rows[0].at("rise_mark") == "transit only" ? 1 : 0;
  ASSERT_EQ(t.text.size(), headings + lines + (twilight ? 7 + lines - transitOnly : 0));
  EXPECT_EQ(t.header.size(), twilight ? 25u : 13u);
  for (size_t i = 0; i < lines; ++i) {
    const std::string& line = t.text[headings + i];
    const auto& row = t.rows[i];
    SCOPED_TRACE(line);
    EXPECT_EQ(row.at("jd_tdt"), Trim(Field(line, 15, 14)));
    EXPECT_EQ(row.at("iso_tdt"), IsoDate(line.substr(0, 4), line.substr(5, 3), line.substr(9, 2)) +
                                     "T" + IsoTime(Field(line, 31, 10)));
    if (line.size() <= 40) {  // the earlier transit alone
      for (const char* mark : {"rise_mark", "transit_mark", "set_mark"})
        EXPECT_EQ(row.at(mark), "transit only");
      EXPECT_EQ(row.at("rise_iso_zone"), "");
      continue;
    }
    ExpectEvent(row, line, "rise", 43, offset, kRiseMarks);
    ExpectEvent(row, line, "set", 69, offset, kSetMarks);
    EXPECT_EQ(row.at("local_transit_iso_zone"),
              ZoneIso(line.substr(0, 11), line[54], Field(line, 57, 5), offset));
    EXPECT_EQ(row.at("transit_side"), line[62] == 'n' ? "north" : "south");
    const std::string altitude = Field(line, 65, 2);
    EXPECT_EQ(row.at("transit_altitude_degrees"), altitude == "--" ? "" : Trim(altitude));
    EXPECT_EQ(row.at("transit_mark"), altitude == "--" ? "-2 degrees or lower" : "");

    if (!twilight) continue;
    const std::string& block = t.text[headings + lines + 7 + i - transitOnly];
    ASSERT_EQ(block.substr(0, 11), line.substr(0, 11));
    const char* columns[6] = {"civil_morning",    "civil_evening",        "nautical_morning",
                              "nautical_evening", "astronomical_morning", "astronomical_evening"};
    for (int k = 0; k < 6; ++k) {
      const std::string cell = Field(block, 19 + 10 * k, 5);
      const std::string iso = row.at(std::string(columns[k]) + "_iso_zone");
      const std::string mark = row.at(std::string(columns[k]) + "_mark");
      SCOPED_TRACE(std::string(columns[k]) + " " + cell);
      if (kTwilightMarks.count(cell)) {
        EXPECT_EQ(iso, "");
        EXPECT_EQ(mark, kTwilightMarks.at(cell));
        continue;
      }
      EXPECT_EQ(mark, "");
      // The cell has no day mark: the record's date is the line's or, for
      // a time after midnight, the next.
      const std::string date = IsoDate(line.substr(0, 4), line.substr(5, 3), line.substr(9, 2));
      const std::string next = IsoDate(line.substr(0, 4), line.substr(5, 3), line.substr(9, 2), 1);
      EXPECT_TRUE(iso.substr(0, 10) == date || iso.substr(0, 10) == next) << iso;
      EXPECT_EQ(iso.substr(10), "T" + IsoTime(cell + " 00").substr(0, 5) + offset);
    }
  }
}

// How a column of a record is read from its field of the text line.
enum class Printed {
  Name,         // the text of the field, blanks taken off
  Number,       // a decimal number
  Sexagesimal,  // "[sign] h m s" or "[sign] d m s", as its first unit
  DegMin,       // "[n|s|+|-]d m.m", as degrees (s and - negative)
  Instant,      // the date columns (year 15, month 22, day 25, time 28) as ISO 8601
  MoonInstant,  // the same with the time at 29 (the Moon's illumination)
  DayInstant,   // month 16, day 19, time 22, no year (the rotation table)
};

// One column: the record's column name, where the line prints it (line
// column, width), how, and the tolerance of the comparison: half the last
// printed unit plus half the record's last digit.  A field that holds no
// digit (a mark, rules, blanks) has an empty cell, unless `hidden`: the
// field is overprinted (the Moon's diameter under its phase) and the cell
// keeps the value.
struct RecordColumn {
  const char* name;
  int column, width;
  Printed printed;
  double tolerance = 0.0;
  bool hidden = false;
};

double Half(double unit, double cellDigit) { return unit / 2 + cellDigit / 2; }

std::vector<RecordColumn> Dated(const char* jd, const char* iso, Printed instant,
                                std::vector<RecordColumn> values) {
  std::vector<RecordColumn> columns = {{jd, 2, 13, Printed::Number, 0.5e-5}, {iso, 0, 0, instant}};
  columns.insert(columns.end(), values.begin(), values.end());
  return columns;
}

// The value of a printed field as a number, by its form.
double PrintedValue(const std::string& field, Printed printed) {
  if (printed == Printed::Sexagesimal) return Sexagesimal(field);
  if (printed == Printed::DegMin) {
    std::string t = Trim(field);
    double sign = 1.0;
    if (!t.empty() && (t[0] == 's' || t[0] == '-' || t[0] == 'n' || t[0] == '+')) {
      sign = t[0] == 's' || t[0] == '-' ? -1.0 : 1.0;
      t = t.substr(1);
    }
    std::istringstream in(t);
    double degrees = 0.0, minutes = 0.0;
    in >> degrees >> minutes;
    return sign * (degrees + minutes / 60.0);
  }
  return std::stod(field);
}

// The instant of the date columns of a line as ISO 8601.
std::string PrintedInstant(const std::string& line, int timeColumn) {
  return IsoDate(Trim(Field(line, 15, 6)), Field(line, 22, 3), Trim(Field(line, 25, 3))) + "T" +
         IsoTime(Field(line, timeColumn, 9));
}

void ExpectRecordColumn(const std::map<std::string, std::string>& row, const std::string& line,
                        const RecordColumn& c) {
  SCOPED_TRACE(c.name);
  ASSERT_EQ(row.count(c.name), 1u) << "no such column";
  const std::string& cell = row.at(c.name);
  if (c.printed == Printed::Instant || c.printed == Printed::MoonInstant) {
    EXPECT_EQ(cell, PrintedInstant(line, c.printed == Printed::Instant ? 28 : 29));
    return;
  }
  if (c.printed == Printed::DayInstant) {
    const std::string iso = IsoDate("1989", Field(line, 16, 3), Trim(Field(line, 19, 3))) + "T" +
                            IsoTime(Field(line, 22, 9));
    EXPECT_EQ(cell.substr(4), iso.substr(4));
    return;
  }
  const std::string field = Field(line, c.column, c.width);
  if (c.printed == Printed::Name) {
    EXPECT_EQ(cell, Trim(field));
    return;
  }
  if (field.find_first_of("0123456789") == std::string::npos) {
    if (!c.hidden) {
      EXPECT_EQ(cell, "") << "under \"" << field << "\"";
    }
    return;
  }
  ASSERT_FALSE(cell.empty()) << "under \"" << field << "\"";
  EXPECT_NEAR(std::stod(cell), PrintedValue(field, c.printed), c.tolerance)
      << cell << " under \"" << field << "\"";
}

// Every table's records against its text lines, column by column, with the
// tolerance of the printed digit: each column a record has is one the line
// prints (or a mark or instant column checked by its own rule).
TEST(CommandLineTables, RecordsAgreeWithTheTextLinesColumnByColumn) {
  using P = Printed;
  const double sec = 1.0 / 3600.0, min = 1.0 / 60.0;
  const RecordColumn object{"object", 2, 8, P::Name};
  // Right ascension 0.001 s (record 1e-7 h), declination 0.01" (1e-6 deg),
  // distances 1e-7 AU.
  const std::vector<RecordColumn> place = {
      {"ra_hours", 38, 14, P::Sexagesimal, Half(0.001 * sec, 1e-7)},
      {"dec_degrees", 53, 14, P::Sexagesimal, Half(0.01 * sec, 1e-6)},
      {"distance_au", 67, 12, P::Number, Half(1e-7, 1e-7)}};
  const std::vector<RecordColumn> starPlace(place.begin(), place.begin() + 2);
  using Same = std::map<std::string, std::string>;
  struct Case {
    std::vector<std::string> args;
    size_t headings;                    // text lines before the first table line
    std::vector<RecordColumn> columns;  // the columns the lines print
    Same same = {};                     // cells the same in every record (shown in the title)
    std::string riseSetOffset = {};     // riseset: its zone, and its own checks
    bool twilight = false;
    std::vector<std::string> elsewhere = {};  // columns the line does not print, tested apart
  } const cases[] = {
      {{"positions", "--object", "MOON", "--start", "890101.0", "--lines", "6"},
       3,
       Dated("jd_tdt", "iso_tdt", P::Instant, place),
       {{"object", "MOON"}}},
      {{"positions", "--kind", "astrometric", "--object", "VENUS", "--lines", "3"},
       3,
       Dated("jd_tdt", "iso_tdt", P::Instant, place),
       {{"object", "VENUS"}}},
      {{"positions", "--object", "ALP  CMA", "--lines", "3"},
       3,
       Dated("jd_tdt", "iso_tdt", P::Instant, starPlace),
       {{"object", "ALP  CMA"}}},
      // Longitude and latitude 0.1" (record 1e-5 deg).
      {{"positions", "--kind", "heliocentric", "--object", "mars", "--lines", "3"},
       3,
       Dated("jd_tdb", "iso_tdb", P::Instant,
             {{"longitude_degrees", 38, 14, P::Sexagesimal, Half(0.1 * sec, 1e-5)},
              {"latitude_degrees", 53, 14, P::Sexagesimal, Half(0.1 * sec, 1e-5)},
              {"distance_au", 67, 12, P::Number, Half(1e-7, 1e-7)}}),
       {{"object", "MARS"}}},
      {{"positions", "--kind", "barycentric", "--object", "SUN", "--interval", "10", "--lines",
        "3"},
       3,
       Dated("jd_tdb", "iso_tdb", P::Instant,
             {{"x_au", 37, 14, P::Number, Half(1e-7, 1e-7)},
              {"y_au", 51, 14, P::Number, Half(1e-7, 1e-7)},
              {"z_au", 65, 14, P::Number, Half(1e-7, 1e-7)}}),
       {{"object", "SUN"}}},
      {{"physical", "--object", "MARS", "--table", "illumination", "--lines", "3"},
       3,
       Dated("jd_tdb", "iso_tdb", P::Instant,
             {{"light_time_minutes", 37, 7, P::Number, Half(0.01, 0.01)},
              {"magnitude", 44, 5, P::Number, Half(0.1, 0.1)},
              {"surface_brightness_mag_per_arcsec2", 49, 4, P::Number, Half(0.1, 0.1)},
              {"diameter_arcsec", 53, 6, P::Number, Half(0.01, 0.01)},
              {"illuminated_fraction", 59, 6, P::Number, Half(0.001, 0.001)},
              {"phase_angle_degrees", 65, 6, P::Number, Half(0.1, 0.1)},
              {"defect_arcsec", 71, 6, P::Number, Half(0.01, 0.01)}}),
       {{"object", "MARS"}}},
      {{"physical", "--object", "MOON", "--table", "illumination", "--lines", "3"},
       3,
       Dated("jd_tdb", "iso_tdb", P::MoonInstant,
             {{"diameter_arcsec", 38, 10, P::Number, Half(0.01, 0.01)},
              {"illuminated_fraction", 48, 7, P::Number, Half(0.001, 0.001)},
              {"phase_angle_degrees", 55, 7, P::Number, Half(0.1, 0.1)},
              {"defect_arcsec", 62, 9, P::Number, Half(0.01, 0.01)}}),
       {{"object", "MOON"}}},
      // The rotation table shows no year: its instant is checked from the
      // month on.
      {{"physical", "--object", "JUPITER", "--lines", "3"},
       5,
       {{"jd_tdb", 2, 13, P::Number, 0.5e-5},
        {"iso_tdb", 0, 0, P::DayInstant},
        {"sub_earth_longitude_degrees", 31, 7, P::Number, Half(0.01, 0.01)},
        {"sub_earth_latitude_degrees", 38, 7, P::Number, Half(0.01, 0.01)},
        {"sub_solar_longitude_degrees", 45, 7, P::Number, Half(0.01, 0.01)},
        {"sub_solar_latitude_degrees", 52, 7, P::Number, Half(0.01, 0.01)},
        {"sub_solar_distance_arcsec", 59, 7, P::Number, Half(0.01, 0.01)},
        {"sub_solar_position_angle_degrees", 66, 4, P::Number, Half(1.0, 1.0)},
        {"north_pole_distance_arcsec", 70, 7, P::Number, Half(0.01, 0.01)},
        {"north_pole_position_angle_degrees", 77, 4, P::Number, Half(1.0, 1.0)}},
       {{"object", "JUPITER"}}},
      // Sidereal times 0.0001 s (record 1e-8 h).
      {{"sidereal", "--start", "890101.2330", "--interval", "0.4", "--lines", "3"},
       5,
       Dated("jd_ut", "iso_ut", P::Instant,
             {{"apparent_sidereal_time_hours", 38, 14, P::Sexagesimal, Half(1e-4 * sec, 1e-8)},
              {"mean_sidereal_time_hours", 53, 13, P::Sexagesimal, Half(1e-4 * sec, 1e-8)},
              {"local_apparent_sidereal_time_hours", 67, 14, P::Sexagesimal,
               Half(1e-4 * sec, 1e-8)}}),
       {{"longitude_degrees", "-90.0000"}, {"instant_mark", ""}}},
      // Angles 0.1' (record 1e-4 deg); the corrections 0.1' as printed;
      // the Sun in twilight without corrections, and the Aries line.
      // The object's full name, a star's SHA and a body's HP: their own test
      // (NavigationRecords in nautical_test.cpp).
      {{"navigation", "--object", "ALL", "--start", "890101.2330"},
       9,
       {{"gha_degrees", 13, 8, P::DegMin, Half(0.1 * min, 1e-4)},
        {"dec_degrees", 24, 8, P::DegMin, Half(0.1 * min, 1e-4)},
        {"hc_degrees", 35, 8, P::DegMin, Half(0.1 * min, 1e-4)},
        {"zn_degrees", 46, 5, P::Number, Half(0.1, 0.1)},
        {"refraction_arcmin", 54, 5, P::Number, Half(0.1, 0.1)},
        {"semidiameter_arcmin", 59, 7, P::Number, Half(0.1, 0.1)},
        {"parallax_arcmin", 66, 7, P::Number, Half(0.1, 0.1)},
        {"sum_arcmin", 73, 7, P::Number, Half(0.1, 0.1)}},
       {{"jd_ut", "2447528.47917"}, {"iso_ut", "1989-01-01T23:30:00"}},
       {},
       false,
       {"object", "sha_degrees", "hp_arcmin"}},
      // RA 1 s (record 1e-4 h), Dec 0.1' (1e-4 deg), HA difference 1 min
      // (0.01 h); the Sun's line ends after the distance, the Moon shows
      // its phase over the magnitude and the diameter.
      {{"configuration", "--start", "890101.0"},
       4,
       {object,
        {"ra_hours", 13, 8, P::Sexagesimal, Half(sec, 1e-4)},
        {"dec_degrees", 24, 8, P::DegMin, Half(0.1 * min, 1e-4)},
        {"distance_au", 35, 7, P::Number, Half(1e-4, 1e-4)},
        {"ha_difference_hours", 45, 8, P::Sexagesimal, Half(min, 0.01)},
        {"elongation_degrees", 57, 4, P::Number, 0.0},
        {"magnitude", 65, 4, P::Number, Half(0.1, 0.1)},
        {"diameter_arcsec", 72, 2, P::Number, 0.0, true},
        {"elongation_direction", 56, 1, P::Name},
        {"illuminated_percent", 77, 3, P::Number, 0.0}},
       {{"jd_tdt", "2447527.50000"}, {"iso_tdt", "1989-01-01T00:00:00"}}},
      // Zones of hours and minutes on both sides of Greenwich reach every
      // zone cell.
      {{"riseset", "--object", "MOON", "--start", "890312", "--lines", "12"}, 8, {}, {}, "-06:00"},
      {{"riseset", "--object", "MOON", "--lon", "90", "--zone", "5", "--lines", "3"},
       8,
       {},
       {},
       "+05:00"},
      {{"riseset", "--object", "MOON", "--lat", "-34.6", "--lon", "-58.4", "--zone", "-3:30",
        "--lines", "4"},
       8,
       {},
       {},
       "-03:30"},
      {{"riseset", "--object", "SUN", "--lat", "27.7", "--lon", "85.3", "--zone", "+5:45",
        "--start", "890620", "--lines", "3", "--twilight"},
       8,
       {},
       {},
       "+05:45",
       true},
      {{"riseset", "--object", "SUN", "--lat", "70.6", "--lon", "0", "--zone", "0", "--start",
        "890511", "--lines", "5", "--twilight"},
       8,
       {},
       {},
       "+00:00",
       true},
      {{"riseset", "--object", "SUN", "--lat", "75", "--zone", "0", "--start", "891220", "--lines",
        "2", "--twilight"},
       8,
       {},
       {},
       "+00:00",
       true},
  };
  for (const Case& c : cases) {
    std::string named;
    for (const std::string& a : c.args) named += a + " ";
    SCOPED_TRACE(named);
    const Table t = RunTable(c.args);
    if (!c.riseSetOffset.empty()) {
      ExpectRiseSetRecords(t, c.riseSetOffset, c.twilight);
      continue;
    }
    ASSERT_FALSE(t.rows.empty());
    ASSERT_GE(t.text.size(), c.headings + t.rows.size());
    // Every column of the record is checked: the ones above, the object
    // and, where the line has a mark column, the mark.
    std::vector<std::string> checked;
    for (const RecordColumn& column : c.columns) checked.push_back(column.name);
    for (const auto& [name, cell] : c.same) checked.push_back(name);
    checked.insert(checked.end(), c.elsewhere.begin(), c.elsewhere.end());
    for (size_t i = 0; i < t.rows.size(); ++i) {
      const std::string& line = t.text[c.headings + i];
      SCOPED_TRACE(line);
      for (const RecordColumn& column : c.columns) ExpectRecordColumn(t.rows[i], line, column);
      for (const auto& [name, cell] : c.same) EXPECT_EQ(t.rows[i].at(name), cell) << name;
    }
    // Marks and the Moon's phase have tests of their own.
    for (const std::string& name : t.header)
      if (std::find(checked.begin(), checked.end(), name) == checked.end() &&
          name.find("mark") == std::string::npos && name != "moon_phase")
        ADD_FAILURE() << "column " << name << " is not checked";
  }
}

// The sidereal times take any date.  One whose Julian date does not fit its
// 13 columns shows asterisks there: its record has an empty jd_ut and the
// mark (and an empty iso_ut when the year does not fit either), in CSV and
// in TSV alike.
TEST(CommandLineTables, ADateShownAsAsterisksIsAnEmptyCellWithItsMark) {
  struct Case {
    const char* start;
    const char* iso;  // the year 22666 still fits its field
  } const cases[] = {{"1e10", ""}, {"10000000", "+22666-12-20T12:00:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const Table t = RunTable({"sidereal", "--start", c.start, "--lines", "1"});
    ASSERT_EQ(t.rows.size(), 1u);
    ASSERT_EQ(t.text.size(), 5u + 1u);
    EXPECT_EQ(Field(t.text[5], 2, 13), std::string(13, '*'));
    EXPECT_EQ(t.rows[0].at("jd_ut"), "");
    EXPECT_EQ(t.rows[0].at("iso_ut"), c.iso);
    EXPECT_EQ(t.rows[0].at("instant_mark"), "shown as asterisks");
  }
}

// ---- statuses ------------------------------------------------------------------

TEST(CommandLineTables, UsageErrorsGiveStatus2AndNothingOnStandardOutput) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } const cases[] = {
      {{"positions", "--object", "MOON", "--bogus"}, "unknown option: --bogus"},
      {{"positions", "--object", "MOON", "extra"}, "unexpected argument: extra"},
      {{"positions", "--object", "NOSUCH"}, "unknown object: NOSUCH"},
      {{"navigation", "--object", "All"}, "unknown object: All"},
      {{"positions", "--object", "MOON", "--lat", "40E"}, "--lat 40E: A latitude takes N or S."},
      {{"positions", "--object", "MOON", "--lat", "4O"},
       "--lat takes degrees from -90 to 90 (40.5, -33.9, 33.9S, 40 30.5N or 40d30.5m N): 4O"},
      {{"positions", "--object", "MOON", "--start", ""},
       "--start takes a Julian date, yymmdd.hhmmss or an ISO 8601 date: "},
      {{"riseset", "--object", "SUN", "--zone", "5.33"},
       "--zone takes hours from -14 to +14 (-6, 5.5 or +5:45) or a time zone name "
       "(Europe/Berlin): 5.33"},
      {{"sidereal", "--interval", "1 2"}, "--interval takes a number: 1 2"},
      {{"positions", "--object", "MOON", "--lines", "5.5"},
       "--lines takes a whole number from 1 to 32767: 5.5"},
      {{"positions", "--object", "MOON", "--lines"}, "--lines needs a value"},
      {{"positions", "--object", "MOON", "--format", "xml"},
       "--format takes text, csv or tsv: xml"},
      {{"positions", "--object", "MOON", "--kind", "topocentric"},
       "--kind takes apparent, astrometric, heliocentric or barycentric: topocentric"},
      {{"positions", "--object", "MOON", "--object", "SUN"}, "--object is given twice"},
      {{"riseset", "--object", "SUN", "--twilight", "--twilight"}, "--twilight is given twice"},
      {{"riseset", "--object", "SUN", "--twilight=yes"}, "--twilight takes no value"},
      {{"positions", "--object", "EARTH"},
       "--kind apparent and astrometric take any object but the Earth"},
      {{"positions", "--kind", "barycentric", "--object", "VEGA"},
       "--kind heliocentric and barycentric take the bodies of the solar system"},
      {{"physical", "--object", "SUN"}, "the physical ephemeris is for the planets and the Moon"},
      {{"physical", "--object", "MARS", "--kind", "apparent"},
       "--kind is an option of the positions table only"},
      {{"riseset", "--object", "MOON", "--twilight"}, "--twilight is for the Sun only"},
      {{"riseset"}, "the riseset table needs --object NAME"},
      {{"sidereal", "--object", "SUN"}, "the sidereal table takes no --object"},
      {{"navigation", "--object", "ALL", "--catalog", "3"}, "'ALL' option requires Catalog 1."},
      {{"positions", "--object", "MOON", "--catalog", "NOSUCH.CAT"},
       "cannot open catalog file NOSUCH.CAT"},
      {{"configuration", "--year", "1959"}, "--year takes a year from 1960 to 2059: 1959"},
  };
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/RADIO1.CAT", ReadFile(std::string(CT_BUILD_DIR) + "/run/RADIO1.CAT"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramRun run = RunProgram(CT_BINARY, c.args, dir);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "celestitablero: " + c.message + "\n");
  }
}

// Every table refuses, before it starts, an object it does not take: a
// usage error with its message and nothing on standard output, in every
// format.
TEST(CommandLineTables, EveryTableRefusesTheObjectsItDoesNotTake) {
  const std::string earth = "takes any object but the Earth";
  const std::string apparent = "--kind apparent and astrometric take any object but the Earth";
  const std::string physical = "the physical ephemeris is for the planets and the Moon";
  const std::string solarSystem =
      "--kind heliocentric and barycentric take the bodies of the solar system";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } const cases[] = {
      {{"positions", "--object", "EARTH"}, apparent},
      {{"positions", "--kind", "astrometric", "--object", "EARTH"}, apparent},
      {{"positions", "--kind", "heliocentric", "--object", "SUN"},
       "--kind heliocentric takes the bodies of the solar system but the Sun"},
      {{"positions", "--kind", "heliocentric", "--object", "SIRIUS"}, solarSystem},
      {{"positions", "--kind", "barycentric", "--object", "SIRIUS"}, solarSystem},
      {{"physical", "--object", "SUN"}, physical},
      {{"physical", "--object", "EARTH", "--table", "illumination"}, physical},
      {{"physical", "--object", "SIRIUS"}, physical},
      {{"riseset", "--object", "EARTH"}, "the riseset table " + earth},
      {{"riseset", "--object", "MARS", "--twilight"}, "--twilight is for the Sun only"},
      {{"navigation", "--object", "EARTH"}, "the navigation table " + earth},
      {{"sidereal", "--object", "SUN"}, "the sidereal table takes no --object"},
      {{"configuration", "--object", "MOON"}, "the configuration table takes no --object"},
  };
  const std::string dir = MakeTempDir();
  for (const Case& c : cases) {
    for (const char* format : {"text", "csv", "tsv"}) {
      std::vector<std::string> args = c.args;
      args.insert(args.end(), {"--format", format});
      SCOPED_TRACE(c.args[0] + " " + c.args.back() + " " + format);
      const ProgramRun run = RunProgram(CT_BINARY, args, dir);
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "celestitablero: " + c.message + "\n");
    }
  }
}

// A date the ephemeris refuses ends the table: the lines before it on
// standard output, the message on standard error, status 1.
TEST(CommandLineTables, RefusedDateEndsTheTableWithStatus1) {
  struct Case {
    std::vector<std::string> args;
    size_t lines;  // of standard output
  } const cases[] = {
      // 2060 January 15 to 18 are inside the last edition's span, the 19th at
      // 0 h TDT (a hair later in TDB) not.
      {{"positions", "--object", "MOON", "--start", "2060-01-15", "--lines", "6"}, 3 + 4},
      {{"positions", "--object", "MOON", "--start", "2060-01-15", "--lines", "6", "--format",
        "csv"},
       1 + 4},
      {{"physical", "--object", "MARS", "--start", "2060-01-16", "--lines", "9", "--format", "tsv"},
       1 + 4},
      {{"configuration", "--start", "2060-02-01", "--format", "csv"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const ProgramRun run = RunProgram(CT_BINARY, c.args, MakeTempDir());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(SplitLf(run.out).size(), c.lines) << run.out;
    EXPECT_EQ(run.err,
              "celestitablero: Julian Date after last allowed date.\n"
              "celestitablero: The almanac covers 1959 Dec 15 to 2060 Jan 19.\n");
  }
}

// --help after a table prints the usage, which names every table and option;
// a table that standard output cannot take is an error.
TEST(CommandLineTables, HelpNamesTheTablesAndOptionsAndWriteErrorsAreReported) {
  const ProgramRun help = RunProgram(CT_BINARY, {"riseset", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, RunProgram(CT_BINARY, {"--help"}).out);
  for (const char* word : {"positions ",
                           "physical ",
                           "sidereal",
                           "riseset ",
                           "navigation ",
                           "configuration",
                           "--object NAME",
                           "--kind apparent|astrometric|heliocentric|barycentric",
                           "--table illumination|rotation",
                           "--twilight",
                           "--start DATE",
                           "--interval STEP",
                           "--lines N",
                           "--lat DEGREES",
                           "--lon DEGREES",
                           "--zone HOURS",
                           "--catalog FILE",
                           "--format text",
                           "--format csv",
                           "--format tsv"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;

  const ProgramRun full =
      RunProgram(CT_BINARY, {"sidereal", "--format", "csv"}, ".", StandardOutput::Full);
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_EQ(full.err, "celestitablero: write error on standard output\n");
}

// Under a file-size limit a table (or the usage) that standard output cannot
// take whole is a write error, reported with status 1, not an end by
// SIGXFSZ: the file holds what fitted, a beginning of the table.
TEST(CommandLineTables, FileSizeLimitIsAWriteErrorNotASignal) {
  const std::vector<std::vector<std::string>> cases = {
      {"positions", "--object", "MOON", "--lines", "300", "--format", "csv"},
      {"sidereal", "--lines", "40"},
      {"navigation", "--object", "ALL", "--format", "tsv"},
      {"--help"}};
  const std::string dir = MakeTempDir();
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(args[0]);
    const ProgramRun whole = RunProgram(CT_BINARY, args, dir);
    ASSERT_EQ(whole.exitCode, 0);
    ASSERT_GT(whole.out.size(), static_cast<size_t>(kStandardOutputLimit));
    const ProgramRun cut = RunProgram(CT_BINARY, args, dir, StandardOutput::SizeLimited);
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_EQ(cut.err, "celestitablero: write error on standard output\n");
    EXPECT_EQ(cut.out, whole.out.substr(0, static_cast<size_t>(kStandardOutputLimit)));
  }
}

// 0 h UT of today's date by the system clock, as a Julian date and in ISO
// 8601.
double TodayJulianDate() { return 2440587.5 + std::floor(std::time(nullptr) / 86400.0); }
std::string TodayIso() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT00:00:00", &utc);
  return text;
}

// The command line needs no --year: a start date of any year is computed
// from the edition of its year, --year or not (--year gives the built-in
// start date, January 1.0 of its year); without --start, --year and CT.DFT
// the table starts at 0 h of today.
TEST(CommandLineTables, TheStartDateChoosesTheEditionAndTodayIsTheDefault) {
  const std::vector<std::string> args = {"configuration", "--start", "2026-03-01", "--format",
                                         "csv"};
  const ProgramRun made = RunProgram(CT_BINARY, args, MakeTempDir());
  EXPECT_EQ(made.exitCode, 0);
  EXPECT_EQ(made.err, "");
  const std::vector<std::vector<std::string>> records = ParseCsv(made.out);
  ASSERT_EQ(records.size(), 1u + 9u);
  EXPECT_EQ(records[1][2], "2026-03-01T00:00:00");
  for (const char* year : {"2026", "1989", "2059"}) {
    std::vector<std::string> with = args;
    with.insert(with.end(), {"--year", year});
    EXPECT_EQ(RunProgram(CT_BINARY, with, MakeTempDir()).out, made.out) << year;
  }
  // Without --start, the built-in start of the edition: January 1.0 of its year.
  const ProgramRun builtIn =
      RunProgram(CT_BINARY, {"sidereal", "--year", "2026", "--lines", "1"}, MakeTempDir());
  EXPECT_EQ(builtIn.exitCode, 0);
  EXPECT_EQ(SplitLf(builtIn.out).back().substr(0, 35), "2461041.50000  2026 Jan  1  0 00 00");
  const ProgramRun today =
      RunProgram(CT_BINARY, {"sidereal", "--lines", "1", "--format", "csv"}, MakeTempDir());
  EXPECT_EQ(today.exitCode, 0);
  const std::vector<std::vector<std::string>> now = ParseCsv(today.out);
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[1][2], TodayIso());
  EXPECT_EQ(std::stod(now[1][1]), TodayJulianDate());
}

// Options take the place of the values of CT.DFT one by one; a CT.DFT that
// cannot be read gives the built-in values, with a warning.
TEST(CommandLineTables, OptionsOverTheDefaultsFileAndAMalformedOne) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/CT.DFT", kDefaults);
  ProgramRun run = RunProgram(CT_BINARY, {"sidereal", "--lon", "-75.5", "--lines", "2"}, dir);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  std::vector<std::string> lines = SplitLf(run.out);
  ASSERT_EQ(lines.size(), 5u + 2u);
  EXPECT_EQ(lines[0], "                * * Sidereal Times for Longitude W  75 30.0 * *");
  // The start and the step of CT.DFT: 1989 March 15 at 12 h, then 6 hours.
  EXPECT_EQ(lines[5].substr(0, 35), "2447601.00000  1989 Mar 15 12 00 00");
  EXPECT_EQ(lines[6].substr(0, 35), "2447601.25000  1989 Mar 15 18 00 00");

  WriteFile(dir + "/CT.DFT", "Start date         890315.12\n");
  run = RunProgram(CT_BINARY, {"sidereal", "--format", "csv"}, dir);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err,
            "celestitablero: CT.DFT could not be read as a whole; the built-in initial values are "
            "used\n");
  // The built-in values: 5 lines a day apart from 0 h of today, 90 W.
  const std::vector<std::vector<std::string>> records = ParseCsv(run.out);
  ASSERT_EQ(records.size(), 1u + 5u);
  EXPECT_EQ(records[1][0], "-90.0000");
  EXPECT_EQ(std::stod(records[1][1]), TodayJulianDate());
  EXPECT_EQ(std::stod(records[5][1]), TodayJulianDate() + 4.0);
}

}  // namespace
