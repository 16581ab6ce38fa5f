// The pieces of the command-line tables: the values of the options, the
// fields of CSV and TSV and the cells of the records.
#include "menu/command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "displays/table_output.h"
#include "menu/options.h"

namespace {

// The text has to be used up to its last character, so blanks at either end, a trailing letter and
// an exponent without digits all fail. A bare strtod call would be looser: it skips leading blanks
// and reads "inf", "nan" and "0x10", which are refused here, as is the overflowing "1e999".
TEST(CommandLineValues, NumbersAreTheWholeText) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } const cases[] = {{"890101.0", true, 890101.0},
                     {"-33.5", true, -33.5},
                     {"+40", true, 40.0},
                     {".5", true, 0.5},
                     {"5.", true, 5.0},
                     {"2.4e6", true, 2.4e6},
                     {"1E-3", true, 0.001},
                     {"", false, 0},
                     {"-", false, 0},
                     {"40N", false, 0},
                     {" 40", false, 0},
                     {"40 ", false, 0},
                     {"1e", false, 0},
                     {"inf", false, 0},
                     {"nan", false, 0},
                     {"0x10", false, 0},
                     {"1e999", false, 0},
                     {"1,5", false, 0}};
  for (const Case& c : cases) {
    // No accepted case has the value -1.0, so finding it afterwards shows that a failed parse left
    // the caller's variable untouched.
    double value = -1.0;
    EXPECT_EQ(ParseRealValue(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -1.0) << c.text;
  }
}

// Stricter about blanks than ParseInteger of the catalog, which reads "1 2" as 12, but wider by
// one value: -32768 is accepted here and gives 0 there. Failure is told by the return value, so a
// typed 0 can be kept apart from bad input.
TEST(CommandLineValues, WholeNumbersHoldSixteenBits) {
  struct Case {
    const char* text;
    bool ok;
    int16_t value;
  } const cases[] = {{"5", true, 5},         {"-6", true, -6},         {"+12", true, 12},
                     {"32767", true, 32767}, {"-32768", true, -32768}, {"32768", false, 0},
                     {"-32769", false, 0},   {"5.0", false, 0},        {"", false, 0},
                     {"+", false, 0},        {"1 2", false, 0},        {"99999999999", false, 0}};
  for (const Case& c : cases) {
    int16_t value = 1;
    EXPECT_EQ(ParseIntegerValue(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : 1) << c.text;
  }
}

// A comma, a quote, a CR or an LF puts a CSV field in quotes, with inner quotes doubled; a tab
// does not. TSV has no quoting, so each tab, CR or LF turns into one blank, and CR LF leaves two.
TEST(CommandLineRecords, CsvQuotesWhatNeedsItAndTsvHasNoTabsInAField) {
  struct Case {
    const char* cell;
    const char* csv;
    const char* tsv;
  } const cases[] = {{"MOON", "MOON", "MOON"},
                     {"AL NA'IR", "AL NA'IR", "AL NA'IR"},
                     {"", "", ""},
                     {"A,B", "\"A,B\"", "A,B"},
                     {"SAY \"HI\"", "\"SAY \"\"HI\"\"\"", "SAY \"HI\""},
                     {"TWO\r\nLINES", "\"TWO\r\nLINES\"", "TWO  LINES"},
                     {"LONE\rCR", "\"LONE\rCR\"", "LONE CR"},
                     {"LONE\nLF", "\"LONE\nLF\"", "LONE LF"},
                     {"TAB\tHERE", "TAB\tHERE", "TAB HERE"}};
  for (const Case& c : cases) {
    EXPECT_EQ(RecordField(c.cell, TableFormat::Csv), c.csv) << c.cell;
    EXPECT_EQ(RecordField(c.cell, TableFormat::Tsv), c.tsv) << c.cell;
  }
  // The empty middle cell still gets its separators, which keeps later cells in their columns. CSV
  // records end in CR LF, TSV records in LF alone.
  const std::vector<std::string> record = {"MOON", "", "A,B"};
  EXPECT_EQ(RecordLine(record, TableFormat::Csv), "MOON,,\"A,B\"\r\n");
  EXPECT_EQ(RecordLine(record, TableFormat::Tsv), "MOON\t\tA,B\n");
}

TEST(CommandLineRequest, ValuesAreReadIntoTheRequest) {
  TableRequest r;
  std::string error;
  // Both spellings of an option are mixed on purpose: "--name=value" and the value as the next
  // argument, even one that starts with a minus sign like "-33.5".
  ASSERT_TRUE(ParseTableRequest(TableName::Positions,
                                {"--kind=heliocentric", "--object", "MARS", "--lat", "-33.5",
                                 "--lines=12", "--format", "tsv"},
                                r, error))
      << error;
  EXPECT_EQ(r.positionsKind, PositionsKind::Heliocentric);
  EXPECT_EQ(r.object, "MARS");
  EXPECT_EQ(r.latitude, -33.5);
  EXPECT_EQ(r.lines, 12);
  EXPECT_EQ(r.format, TableFormat::Tsv);
  // Values not given stay unset, to come from CT.DFT or the built-in values.
  EXPECT_FALSE(r.start || r.interval || r.longitude || r.zone);

  // The forms F1 takes: an ISO 8601 date, hemisphere letters, hours and
  // minutes of a zone.
  ASSERT_TRUE(ParseTableRequest(TableName::RiseSet,
                                {"--object", "SUN", "--start", "1989-06-01T12:00", "--lat", "27.7N",
                                 "--lon", "85.3e", "--zone", "+5:45"},
                                r, error))
      << error;
  // Noon of 1 June is 151.5 days after 2447527.5, 0 h of 1 January 1989. The zone of +5:45 is not
  // taken off here; the start stays as typed.
  EXPECT_EQ(r.start, 2447679.0);
  EXPECT_EQ(r.latitude, 27.7);
  EXPECT_EQ(r.longitude, 85.3);
  ASSERT_TRUE(r.zone);
  EXPECT_EQ(r.zone->hours, 5);
  EXPECT_EQ(r.zone->minutes, 45);

  // The request object is reused, so the TSV format set by the first call must not linger: without
  // "--format" it is Text again.
  ASSERT_TRUE(ParseTableRequest(TableName::Physical, {"--object", "MOON"}, r, error));
  EXPECT_EQ(r.physicalTable, PhysicalTable::Rotation);
  EXPECT_EQ(r.format, TableFormat::Text);
  ASSERT_TRUE(ParseTableRequest(TableName::Physical, {"--table", "illumination", "--object", "V"},
                                r, error));
  EXPECT_EQ(r.physicalTable, PhysicalTable::Illumination);
  // --help needs nothing else.
  ASSERT_TRUE(ParseTableRequest(TableName::RiseSet, {"--help"}, r, error));
  EXPECT_TRUE(r.help);
}

TEST(TableCells, DecimalsAsTheLineShowsThem) {
  EXPECT_EQ(DecimalCell(-1.26, 1), "-1.3");
  // Rounding leaves only zeros, and the minus sign must go with them; printf would give "-0.0000".
  EXPECT_EQ(DecimalCell(-0.00004, 4), "0.0000");
  EXPECT_EQ(DecimalCell(2447527.5, 5), "2447527.50000");
  // Not a number, which becomes an empty cell.
  EXPECT_EQ(DecimalCell(0.0 / 0.0, 2), "");
  // On the circle: into one turn, the full turn that rounding reaches as 0.
  EXPECT_EQ(CircleDecimalCell(23.99999999, 24.0, 7), "0.0000000");
  // Seven decimals hold this value exactly, so it must not wrap to 0 as the one above does.
  EXPECT_EQ(CircleDecimalCell(23.9999998, 24.0, 7), "23.9999998");
  // Values outside the circle are brought in by whole turns: -1 + 360 = 359 and 725.5 - 720 = 5.5.
  EXPECT_EQ(CircleDecimalCell(-1.0, 360.0, 1), "359.0");
  EXPECT_EQ(CircleDecimalCell(725.5, 360.0, 1), "5.5");
}

TEST(TableCells, InstantsInIso8601AsTheDateColumnsShowThem) {
  EXPECT_EQ(IsoInstantCell(2447527.5, 0), "1989-01-01T00:00:00");
  // Julian days begin at noon, so this is 0.502526 day after midnight: 43418.25 s, or 12:03:38.2.
  EXPECT_EQ(IsoInstantCell(2447528.002526, 1), "1989-01-01T12:03:38.2");
  // 0.4 s before midnight shows, to the second, as 0 h of the next day.
  EXPECT_EQ(IsoInstantCell(2447527.5 - 0.4 / 86400.0, 0), "1989-01-01T00:00:00");
  // 23:59:59.4 rounds down and stays in the old year.
  EXPECT_EQ(IsoInstantCell(2447527.5 - 0.6 / 86400.0, 0), "1988-12-31T23:59:59");
  // Day 0 in the Gregorian calendar carried backwards, with a year 0 counted.
  EXPECT_EQ(IsoInstantCell(0.0, 0), "-4713-11-24T12:00:00");
  // An instant millions of years ahead gives an empty cell instead of a date.
  EXPECT_EQ(IsoInstantCell(1.0e9, 0), "");
}

TEST(TableCells, NamesWithoutTrailingBlanksInUtf8) {
  // Only blanks at the end are cut; the two inside the name are part of it.
  EXPECT_EQ(NameCell("ALP  AND"), "ALP  AND");
  EXPECT_EQ(NameCell("SUN     "), "SUN");
  EXPECT_EQ(NameCell("\x80TOILE  "), "\xC3\x87TOILE");  // CP437 0x80 is U+00C7
  EXPECT_EQ(NameCell("        "), "");
}

}  // namespace
