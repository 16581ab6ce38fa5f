// The defaults file reader, the value cells of the F1 screen and the
// output file's shown name.
#include "settings/settings.h"

#include <gtest/gtest.h>

#include "astro/edition.h"
#include "console/console.h"
#include "settings/output.h"

namespace {

// A defaults-file line with `value` starting at column `column`.
std::string Line(int column, const std::string& value, const std::string& label = "Label") {
  std::string line = label;
  line.resize(static_cast<size_t>(column - 1), ' ');
  return line + value;
}

std::vector<std::string> File(const std::string& date, const std::string& lat = "40.0",
                              const std::string& lon = "-90.0", const std::string& step = "1.0",
                              const std::string& lines = "  5", const std::string& zone = " -6") {
  return {Line(20, date), Line(20, lat),   Line(20, lon),
          Line(20, step), Line(24, lines), Line(24, zone)};
}

TEST(DefaultsFile, Layout) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool ok;
    double startDate;
    int16_t lineCount;
  } const cases[] = {
      {"decimal point", File("890315.5"), true, 890315.5, 5},
      {"no decimal point: last five digits are decimals", File("890315"), true, 8.90315, 5},
      {"blanks inside the field are ignored", File(" 8903 15. 5  "), true, 890315.5, 5},
      {"signed", File("-2447527.5"), true, -2447527.5, 5},
      {"exponent", File("2.4475275E6"), true, 2447527.5, 5},
      {"entirely blank line reads as zero",
       {Line(20, "             ", ""), Line(20, "1"), Line(20, "2"), Line(20, "3"), Line(24, "4"),
        Line(24, "5")},
       true,
       0.0,
       4},
      {"empty line reads as zero",
       {"", Line(20, "1"), Line(20, "2"), Line(20, "3"), "", Line(24, "5")},
       true,
       0.0,
       0},
      {"integer in its three columns", File("1.0", "1", "2", "3", "-12", "+3"), true, 1.0, -12},
      // A blank field on a line holding a label or a value in other columns
      // is malformed, not zero.
      {"blank field after a label", File("             "), false, 0, 0},
      {"label ending before the field", File(""), false, 0, 0},
      {"blank integer field after a label", File("1.0", "1", "2", "3", "   ", "+3"), false, 0, 0},
      {"values typed from column 1",
       {"890315.5", "-33.5", "151.25", "0.5", "10", "0"},
       false,
       0,
       0},
      {"value after the field only",
       {Line(33, "890315.5"), Line(20, "1"), Line(20, "2"), Line(20, "3"), Line(24, "4"),
        Line(24, "5")},
       false,
       0,
       0},
      {"value after column 32 is ignored",
       {Line(20, "1.5          99"), Line(20, "1"), Line(20, "2"), Line(20, "3"), Line(24, "4"),
        Line(24, "5")},
       true,
       1.5,
       4},
      {"letter", File("89o101.0"), false, 0, 0},
      {"two points", File("8901.01.0"), false, 0, 0},
      {"sign inside", File("89-0101.0"), false, 0, 0},
      {"integer with a point", File("1.0", "1", "2", "3", "5.", "1"), false, 0, 0},
      // A value beyond the range of a real is malformed, not an infinity.
      {"exponent beyond the range of a real", File("1.0E999"), false, 0, 0},
      {"no decimal point, exponent beyond the range", File("1E999"), false, 0, 0},
      {"latitude beyond the range", File("890101.0", "-1.0D400"), false, 0, 0},
      {"NaN text", File("NaN"), false, 0, 0},
      {"Inf text", File("890101.0", "-Inf"), false, 0, 0},
      {"five lines",
       {Line(20, "1.0"), Line(20, "1"), Line(20, "2"), Line(20, "3"), Line(24, "4")},
       false,
       0,
       0},
  };
  for (const auto& c : cases) {
    SettingsRecord s;  // built-in values
    SettingsRecord before = s;
    bool ok = ParseDefaults(c.lines, s);
    EXPECT_EQ(ok, c.ok) << c.name;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(s.startDate, c.startDate) << c.name;
      EXPECT_EQ(s.lineCount, c.lineCount) << c.name;
    } else {
      // A failed read leaves every value as it was.
      EXPECT_EQ(s.startDate, before.startDate) << c.name;
      EXPECT_EQ(s.latitude, before.latitude) << c.name;
      EXPECT_EQ(s.lineCount, before.lineCount) << c.name;
      EXPECT_EQ(s.timeZone, before.timeZone) << c.name;
    }
  }
}

// The value of field k (0 to 5, the order of the file's lines).
double FieldValue(const SettingsRecord& s, int k) {
  const double values[6] = {s.startDate,
                            s.latitude,
                            s.longitude,
                            s.interval,
                            static_cast<double>(s.lineCount),
                            static_cast<double>(s.timeZone)};
  return values[k];
}

// A number lies inside its field: one that runs across an edge of the field
// would be read without its first or last characters.  A label before the
// field and a text after it are ignored when a blank or a letter stands
// between them and the number.
TEST(DefaultsFile, NumberAtTheEdgesOfItsField) {
  struct Case {
    const char* name;
    int line;          // the line of File() replaced (0 to 5)
    std::string text;  // its text
    bool ok;
    double value;  // that line's value when ok
  } const cases[] = {
      {"date 890315.12 written from column 19", 0, Line(19, "890315.12"), false, 0},
      {"latitude -51.5 written from column 18", 1, Line(18, "-51.5"), false, 0},
      {"100 lines written from column 23", 4, Line(23, "100"), false, 0},
      {"time zone -12 ending in column 27", 5, Line(25, "-12"), false, 0},
      {"date 2447527.5 ending in column 33", 0, Line(25, "2447527.5"), false, 0},
      {"interval with its exponent sign in column 33", 3, Line(30, "1.0+1"), false, 0},
      {"date exactly filling columns 20 to 32", 0, Line(20, "2447527.50000"), true, 2447527.5},
      {"time zone exactly filling columns 24 to 26", 5, Line(24, "-12"), true, -12},
      {"label up to column 18, column 19 blank", 1, Line(20, "-51.5", "Latitude, degrees."), true,
       -51.5},
      {"label ending in a letter in column 19", 1, Line(20, "-51.5", "Latitude in degrees"), true,
       -51.5},
      {"label ending in a digit in column 19, column 20 blank", 1,
       Line(21, "-51.5", "Latitude of site #2"), true, -51.5},
      {"label up to column 23 before 100 lines", 4, Line(24, "100", "Number of lines (table)"),
       true, 100},
      {"text after the field, column 33 blank", 0, Line(20, "2447527.50000 1989 Jan 15"), true,
       2447527.5},
  };
  for (const auto& c : cases) {
    // The other five lines hold the built-in values.
    std::vector<std::string> lines = File("890101.0");
    lines[static_cast<size_t>(c.line)] = c.text;
    const SettingsRecord before{-1.0, -2.0, -3.0, -4.0, -5, -6, 0, {}};
    SettingsRecord s = before;
    EXPECT_EQ(ParseDefaults(lines, s), c.ok) << c.name;
    for (int k = 0; k < 6; ++k) {
      // A failed read leaves every value as it was.
      const double expected = !c.ok         ? FieldValue(before, k)
                              : k == c.line ? c.value
                                            : FieldValue(SettingsRecord{}, k);
      EXPECT_DOUBLE_EQ(FieldValue(s, k), expected) << c.name << ", field " << k;
    }
  }
}

TEST(DefaultsFile, AllSixFieldsAndTheLineAfterIsNotRead) {
  SettingsRecord s;
  std::vector<std::string> lines = File("2447600.25", "-33.5", "151.25", "0.5", " 10", "+10");
  lines[4] = "";  // ends before its field: reads as zero, never from the next line
  lines.push_back("garbage after the sixth line");
  ASSERT_TRUE(ParseDefaults(lines, s));
  EXPECT_DOUBLE_EQ(s.startDate, 2447600.25);
  EXPECT_DOUBLE_EQ(s.latitude, -33.5);
  EXPECT_DOUBLE_EQ(s.longitude, 151.25);
  EXPECT_DOUBLE_EQ(s.interval, 0.5);
  EXPECT_EQ(s.lineCount, 0);
  EXPECT_EQ(s.timeZone, 10);
}

// Line 6: a whole number of hours in columns 24-26 as always; a zone of
// hours and minutes, written with its decimal point or colon, anywhere in
// columns 20-32 like the reals.
TEST(DefaultsFile, TimeZoneOfHoursAndMinutes) {
  struct Case {
    const char* name;
    std::string line;
    bool ok;
    int16_t hours, minutes;
  } const cases[] = {
      {"whole hours in columns 24-26", Line(24, "-6"), true, -6, 0},
      {"whole hours with a text after them", Line(24, "-6 (h:m)"), true, -6, 0},
      {"5.5 from column 20", Line(20, "5.5"), true, 5, 30},
      {"5.5 from column 24", Line(24, "5.5"), true, 5, 30},
      {"-3.5 from column 24", Line(24, "-3.5"), true, -3, -30},
      {"+5:45 from column 24", Line(24, "+5:45"), true, 5, 45},
      {"-3:30 from column 20", Line(20, "-3:30"), true, -3, -30},
      {"5.75 across column 26, inside 20-32", Line(26, "5.75"), true, 5, 45},
      {"blanks inside are ignored", Line(22, "5 : 45"), true, 5, 45},
      {"whole hours written with a point", Line(24, "-6.0"), true, -6, 0},
      {"ending in column 32", Line(28, "12:45"), true, 12, 45},
      {"whole hours from column 20", Line(20, "-6"), false, 0, 0},
      {"not whole minutes", Line(24, "5.33"), false, 0, 0},
      {"60 minutes", Line(24, "5:60"), false, 0, 0},
      {"a word inside 20-32", Line(24, "5.5 hours"), false, 0, 0},
      {"across column 20", Line(19, "5.5"), false, 0, 0},
      {"across column 32", Line(30, "+5:45"), false, 0, 0},
      {"out of range", Line(24, "32767.5"), false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = File("890101.0");
    lines[5] = c.line;
    SettingsRecord s;
    s.timeZoneMinutes = 7;  // shows whether the line was taken
    EXPECT_EQ(ParseDefaults(lines, s), c.ok);
    EXPECT_EQ(s.timeZone, c.ok ? c.hours : -6);
    EXPECT_EQ(s.timeZoneMinutes, c.ok ? c.minutes : 7);
  }
}

// With the editions joined, line 6 may name a zone of the time zone
// database anywhere from column 20 to the line's end; a name the database
// does not have, or one that begins before column 20, fails the whole file.
// An offset is read as always.  Without zone names (the 1989 almanac) a
// name fails the file as any other text there.
TEST(DefaultsFile, TimeZoneNameOnLineSix) {
  struct Case {
    const char* name;
    std::string line;
    bool ok;
    const char* zoneName;  // read, or "" for an offset
    int16_t hours;
  } const cases[] = {
      {"from column 20", Line(20, "Europe/Berlin", "Time zone"), true, "Europe/Berlin", 99},
      {"from column 40, blanks after", Line(40, "America/New_York   "), true, "America/New_York",
       99},
      {"three parts", Line(21, "America/Argentina/Buenos_Aires"), true,
       "America/Argentina/Buenos_Aires", 99},
      {"not in the database", Line(20, "Europe/Atlantis"), false, "", 99},
      {"case matters", Line(20, "europe/berlin"), false, "", 99},
      {"begins before column 20", Line(15, "Europe/Berlin"), false, "", 99},
      {"a remark after the name", Line(20, "Europe/Berlin (CET)"), false, "", 99},
      {"whole hours as always", Line(24, "-6", "Time zone"), true, "", -6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = File("890101.0");
    lines[5] = c.line;
    SettingsRecord s;
    s.timeZone = 99;
    s.timeZoneName = "Asia/Tokyo";  // shows whether the line was taken
    EXPECT_EQ(ParseDefaults(lines, s, true), c.ok);
    EXPECT_EQ(s.timeZoneName, c.ok ? c.zoneName : "Asia/Tokyo");
    EXPECT_EQ(s.timeZone, c.hours);
    SettingsRecord plain;
    EXPECT_EQ(ParseDefaults(lines, plain), c.ok && c.zoneName[0] == '\0');
    EXPECT_EQ(plain.timeZoneName, "");
  }
}

// Every placement of a zone on line 6, from column 1 to past the end of
// columns 20-32, with and without a label before it, and with a remark
// after it: a zone with a point or a colon is read when it lies inside
// columns 20-32 (blanks inside ignored), whole hours when they lie inside
// columns 24-26, and a remark only after the field; any other placement
// makes the file an error.  No placement reads another value.
TEST(DefaultsFile, TimeZoneInEveryColumn) {
  struct Zone {
    const char* text;
    int16_t hours, minutes;
  } const zones[] = {{"-3:30", -3, -30},   {"+5:45", 5, 45}, {"-0:30", 0, -30}, {"12:45", 12, 45},
                     {"-3 : 30", -3, -30}, {"5.5", 5, 30},   {"-3.5", -3, -30}, {"-6", -6, 0},
                     {"+10", 10, 0},       {"0", 0, 0}};
  int placements = 0;
  for (const Zone& z : zones) {
    const std::string zone = z.text;
    const bool withMinutes = zone.find_first_of(".:") != std::string::npos;
    const int fieldFirst = withMinutes ? 20 : 24, fieldLast = withMinutes ? 32 : 26;
    for (const std::string remark : {"", " h", " (h:m)"}) {
      for (const std::string label : {"", "Zone h:m"}) {
        for (int first = static_cast<int>(label.size()) + 2; first <= 40; ++first) {
          const int last = first + static_cast<int>(zone.size()) - 1;
          const bool read =
              first >= fieldFirst && last <= fieldLast && (remark.empty() || last + 2 > fieldLast);
          SCOPED_TRACE("'" + zone + remark + "' from column " + std::to_string(first) +
                       (label.empty() ? "" : " after a label"));
          std::vector<std::string> lines = File("890101.0");
          lines[5] = Line(first, zone + remark, label);
          SettingsRecord s;
          s.timeZone = 99;
          s.timeZoneMinutes = 7;
          EXPECT_EQ(ParseDefaults(lines, s), read);
          EXPECT_EQ(s.timeZone, read ? z.hours : 99);
          EXPECT_EQ(s.timeZoneMinutes, read ? z.minutes : 7);
          ++placements;
        }
      }
    }
  }
  EXPECT_EQ(placements, 10 * 3 * (39 + 31));
}

// The start date and the time zone of the F1 screen, with the line rules of
// a free-form read.
TEST(InitialValues, TypedStartDateAndTimeZone) {
  struct DateCase {
    const char* line;
    FreeFormScan scan;
    double value;
  } const dates[] = {
      {"890101.0", FreeFormScan::Value, 890101.0},
      {"2447527.5", FreeFormScan::Value, 2447527.5},
      {"1989-03-01", FreeFormScan::Value, 2447586.5},
      {"  1989-03-01T12:30 rest", FreeFormScan::Value, 2447586.5 + 12.5 / 24.0},
      {"1989-03-01T12:30:15", FreeFormScan::Value, 2447586.5 + 45015.0 / 86400.0},
      {"/", FreeFormScan::Unchanged, 99.0},
      {"", FreeFormScan::Empty, 99.0},
      {"1989-13-01", FreeFormScan::Invalid, 99.0},
      {"1989-02-30", FreeFormScan::Invalid, 99.0},
      {"1989-03-01T25:00", FreeFormScan::Invalid, 99.0},
      {"abc", FreeFormScan::Invalid, 99.0},
  };
  for (const auto& c : dates) {
    SCOPED_TRACE(c.line);
    double v = 99.0;
    EXPECT_EQ(ScanStartDate(c.line, v), c.scan);
    EXPECT_NEAR(v, c.value, 1e-9);
  }
  struct ZoneCase {
    const char* line;
    FreeFormScan scan;
    int16_t hours, minutes;
  } const zones[] = {
      {"-6", FreeFormScan::Value, -6, 0},           {"  5.5", FreeFormScan::Value, 5, 30},
      {"-3.5 hours", FreeFormScan::Value, -3, -30}, {"+5:45,", FreeFormScan::Value, 5, 45},
      {"/", FreeFormScan::Unchanged, 1, 2},         {"", FreeFormScan::Empty, 1, 2},
      {"5.33", FreeFormScan::Invalid, 1, 2},        {"5.5h", FreeFormScan::Invalid, 1, 2},
      {"32768", FreeFormScan::Invalid, 1, 2},
  };
  for (const auto& c : zones) {
    SCOPED_TRACE(c.line);
    ZoneOffset zone{1, 2};
    EXPECT_EQ(ScanTimeZone(c.line, zone), c.scan);
    EXPECT_EQ(zone.hours, c.hours);
    EXPECT_EQ(zone.minutes, c.minutes);
  }
  SettingsRecord s;
  s.timeZone = -3;
  s.timeZoneMinutes = -30;
  EXPECT_EQ(TimeZoneHours(s), -3.5);
}

TEST(InitialValues, ValueCells) {
  struct Case {
    SettingsRecord s;
    const char* cells[6];  // the 16 characters between "│" and "║"
  } const cases[] = {
      {SettingsRecord{},
       {"  890101.000000 ", "    +40.00      ", "    -90.00      ", "     +1.000000  ",
        "      5         ", "     -6         "}},
      // Too wide: asterisks; zero shows a plus sign; negative zero is zero.
      {SettingsRecord{2447527.5, 0.0, -0.0, 10.0, 100, 0, 0, {}},
       {" 2447527.500000 ", "     +0.00      ", "     +0.00      ", "     *********  ",
        "     **         ", "     +0         "}},
      {SettingsRecord{-1.0e8, -100.0, 1000.0, -9.5, -5, -12, 0, {}},
       {" ************** ", "    ******      ", "   *******      ", "     -9.500000  ",
        "     -5         ", "    -12         "}},
      // A zone of hours and minutes: sign and hours where a whole-hour zone
      // stands, then colon and minutes.
      {SettingsRecord{2447586.5, -33.87, 151.21, 1.0, 5, 5, 30, {}},
       {" 2447586.500000 ", "    -33.87      ", "   +151.21      ", "     +1.000000  ",
        "      5         ", "     +5:30      "}},
      {SettingsRecord{890101.0, 40.0, -90.0, 1.0, 5, -3, -30, {}},
       {"  890101.000000 ", "    +40.00      ", "    -90.00      ", "     +1.000000  ",
        "      5         ", "     -3:30      "}},
      {SettingsRecord{890101.0, 40.0, -90.0, 1.0, 5, 12, 45, {}},
       {"  890101.000000 ", "    +40.00      ", "    -90.00      ", "     +1.000000  ",
        "      5         ", "    +12:45      "}},
      {SettingsRecord{890101.0, 40.0, -90.0, 1.0, 5, 100, 30, {}},
       {"  890101.000000 ", "    +40.00      ", "    -90.00      ", "     +1.000000  ",
        "      5         ", "    ******      "}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> box = InitialValuesBox(c.s);
    ASSERT_EQ(box.size(), 10u);
    for (int i = 0; i < 6; ++i) {
      // Line column 45 holds the first cell character; the cell has 16.
      std::string line = box[static_cast<size_t>(i + 1)];
      std::string expected = Cp437(std::string("│") + c.cells[i] + "║");
      EXPECT_EQ(line.substr(43), expected) << "row " << i + 1 << " of " << c.s.startDate;
    }
  }
}

TEST(OutputFile, ShownName) {
  struct Case {
    const char* field;
    const char* shown;
  } const cases[] = {
      {"RESULTS.TXT", "RESULTS.TXT "},
      {"MY  FILE.TXT", "MY "},
      {"A B C", "A B C "},
      {"RESULTS.TXT   ", "RESULTS.TXT "},
      // A name is taken whole, however long: 38, 39, 40 and 120 characters.
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.T", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.T "},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.TX", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.TX "},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.TXT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.TXT "},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/"
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/ABCDEFGHIJKLMNOPQRSTUVWXYZ012345.TXT",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/"
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/ABCDEFGHIJKLMNOPQRSTUVWXYZ012345.TXT "},
      // The first pair of blanks ends the shown name past column 40 too.
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/ABCDEFGHIJ  KLM.TXT",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/ABCDEFGHIJ "},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownFileName(c.field), c.shown) << c.field;
}

}  // namespace

// The built-in start date of every edition is January 1.0 of its year:
// decoded, it is the Julian date of that day (counted here from 2000
// January 1.0 = JD 2451544.5 by whole years of 365 or 366 days) and lies
// inside the edition's span.
TEST(InitialValues, BuiltInStartDateOfEveryEditionIsItsJanuaryFirst) {
  auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
  for (int year = FirstEditionYear; year <= LastEditionYear; ++year) {
    double jd = 2451544.5;
    for (int y = 2000; y < year; ++y) jd += leap(y) ? 366.0 : 365.0;
    for (int y = year; y < 2000; ++y) jd -= leap(y) ? 366.0 : 365.0;
    const DecodedDate start = DecodeDate(BuiltInStartDate(year));
    EXPECT_EQ(start.days, jd) << year;
    const Edition* edition = FindEdition(year);
    ASSERT_NE(edition, nullptr) << year;
    EXPECT_GT(start.days, edition->span.firstAllowedDate) << year;
    EXPECT_LT(start.days, edition->span.lastAllowedDate) << year;
  }
  // The 1989 edition keeps the value it has always had.
  EXPECT_EQ(BuiltInStartDate(1989), 890101.0);
  EXPECT_EQ(BuiltInStartDate(1989), SettingsRecord{}.startDate);
}
