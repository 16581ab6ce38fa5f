// End-to-end: the editions of other years.  --year on the command line (the
// years it takes and the usage error of anything else), the title box of an
// edition, what --help says of Delta T, and the first and last allowed dates
// of an edition, with what the screen shows after a refused date.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pty_session.h"
#include "table_lines.h"

using namespace e2e;

namespace {

bool HasLine(const std::string& text, const std::string& line) {
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);)
    if (l == line) return true;
  return false;
}

// The text with every `from` replaced by `to`.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

TEST(Editions, YearOptionStartsThatEditionAnythingElseIsAUsageError) {
  const std::string usage = RunProgram(CT_BINARY, {"--help"}).out;
  // Started without input, the almanac shows its title box and menu and
  // ends as F10 does.  --year 1989 is the almanac without arguments; another
  // year changes the year of the title box and adds the row of F11 (the
  // phenomena of the year) and F12 (the navigator's daily page) to the
  // menu, and nothing else.
  const ProgramRun plain = RunProgram(CT_BINARY, {});
  ASSERT_EQ(plain.exitCode, 0);
  ASSERT_TRUE(plain.out.find("║ Celestitablero for the year 1989 ║") != std::string::npos);
  const std::string lastRow = "║ F10│ Quit                ║\r\n";
  const std::string f11Row =
      "          ╟────┼─────────────────────╫────┼─────────────────────╢\r\n"
      "          ║ F11│ Phenomena           ║ F12│ Nautical Almanac    ║\r\n";
  auto editionOut = [&](const std::string& year) {
    std::string expected = ReplaceAll(plain.out, "Celestitablero for the year 1989",
                                      "Celestitablero for the year " + year);
    const size_t at = expected.find(lastRow);
    if (year != "1989" && at != std::string::npos) expected.insert(at + lastRow.size(), f11Row);
    return expected;
  };
  ASSERT_NE(plain.out.find(lastRow), std::string::npos);
  for (const char* year : {"1989", "1960", "2026", "2049", "2059"}) {
    const ProgramRun run = RunProgram(CT_BINARY, {"--year", year});
    EXPECT_EQ(run.exitCode, 0) << year;
    EXPECT_EQ(run.err, "") << year;
    EXPECT_EQ(run.out, editionOut(year)) << year;
  }

  // The message names the value refused; a --year at the end has none.
  const std::string refused = "celestitablero: --year takes a year from 1960 to 2059: ";
  const std::vector<std::vector<std::string>> refusedArgs = {
      {"--year", "1959"},  {"--year", "2060"},   {"--year", "2026.5"},
      {"--year", ""},      {"--year", "MMXXVI"}, {"--year", "-2026"},
      {"--year", "+2026"}, {"--year", "2026 "},  {"--year=1959"}};
  for (const std::vector<std::string>& args : refusedArgs) {
    const ProgramRun run = RunProgram(CT_BINARY, args);
    const std::string value = args.size() > 1 ? args[1] : "1959";
    EXPECT_EQ(run.exitCode, 2) << "'" << value << "'";
    EXPECT_EQ(run.out, "") << "'" << value << "'";
    EXPECT_EQ(run.err, refused + value + "\n\n" + usage) << "'" << value << "'";
  }
  const ProgramRun bare = RunProgram(CT_BINARY, {"--year"});
  EXPECT_EQ(bare.exitCode, 2);
  EXPECT_EQ(bare.err, "celestitablero: --year needs a value\n\n" + usage);
  const ProgramRun extra = RunProgram(CT_BINARY, {"--year", "2026", "2027"});
  EXPECT_EQ(extra.exitCode, 2);
  EXPECT_EQ(extra.err, "celestitablero: unknown argument: 2027\n\n" + usage);

  // --year and --file-encoding go together in either order; either one
  // wrong is its own usage error.
  const std::string year2026 = editionOut("2026");
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--year", "2026", "--file-encoding", "utf-8"},
                                             {"--file-encoding", "cp437", "--year", "2026"}}) {
    const ProgramRun run = RunProgram(CT_BINARY, args);
    EXPECT_EQ(run.exitCode, 0) << args[0];
    EXPECT_EQ(run.err, "") << args[0];
    EXPECT_EQ(run.out, year2026) << args[0];
  }
  const ProgramRun badYear = RunProgram(CT_BINARY, {"--file-encoding", "utf-8", "--year", "1959"});
  EXPECT_EQ(badYear.exitCode, 2);
  EXPECT_EQ(badYear.err, refused + "1959\n\n" + usage);
  const ProgramRun badEncoding =
      RunProgram(CT_BINARY, {"--year", "2026", "--file-encoding", "latin1"});
  EXPECT_EQ(badEncoding.exitCode, 2);
  EXPECT_EQ(badEncoding.err,
            "celestitablero: --file-encoding takes utf-8 or cp437: latin1\n\n" + usage);
}

// The almanac and the tables of the command line read --year (and the
// almanac --file-encoding) by one set of rules: "--name=value" is
// "--name value", and an option given twice, one without its value or with
// a value it does not take is a usage error naming it, in both.
TEST(Editions, YearOptionFollowsTheSameRulesInTheAlmanacAndTheTables) {
  const std::string usage = RunProgram(CT_BINARY, {"--help"}).out;
  const std::string dir = MakeTempDir();
  const std::vector<std::string> table = {"configuration", "--format", "csv"};
  auto tableRun = [&](std::vector<std::string> args) {
    args.insert(args.begin(), table.begin(), table.end());
    return RunProgram(CT_BINARY, args, dir);
  };

  const ProgramRun spaced = RunProgram(CT_BINARY, {"--year", "2026", "--file-encoding", "utf-8"});
  ASSERT_EQ(spaced.exitCode, 0);
  ASSERT_TRUE(spaced.out.find("Celestitablero for the year 2026") != std::string::npos);
  const ProgramRun joined = RunProgram(CT_BINARY, {"--year=2026", "--file-encoding=utf-8"});
  EXPECT_EQ(joined.exitCode, 0);
  EXPECT_EQ(joined.err, "");
  EXPECT_EQ(joined.out, spaced.out);
  const ProgramRun tableSpaced = tableRun({"--year", "2026"});
  ASSERT_EQ(tableSpaced.exitCode, 0);
  // The built-in start date of the 2026 edition: 2026 January 1.0.
  ASSERT_TRUE(tableSpaced.out.find(",2461041.5") != std::string::npos) << tableSpaced.out;
  const ProgramRun tableJoined = tableRun({"--year=2026"});
  EXPECT_EQ(tableJoined.exitCode, 0);
  EXPECT_EQ(tableJoined.out, tableSpaced.out);

  struct Case {
    std::vector<std::string> args;
    std::string message;
  } const cases[] = {
      {{"--year", "2026", "--year", "2026"}, "--year is given twice"},
      {{"--year=1990", "--year", "1991"}, "--year is given twice"},
      {{"--year", "1990", "--year=2050"}, "--year is given twice"},
      {{"--year"}, "--year needs a value"},
      {{"--year=2060"}, "--year takes a year from 1960 to 2059: 2060"},
      {{"--year="}, "--year takes a year from 1960 to 2059: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + " " + c.args.back());
    const ProgramRun almanac = RunProgram(CT_BINARY, c.args);
    EXPECT_EQ(almanac.exitCode, 2);
    EXPECT_EQ(almanac.out, "");
    EXPECT_EQ(almanac.err, "celestitablero: " + c.message + "\n\n" + usage);
    const ProgramRun command = tableRun(c.args);
    EXPECT_EQ(command.exitCode, 2);
    EXPECT_EQ(command.out, "");
    EXPECT_EQ(command.err, "celestitablero: " + c.message + "\n");
  }
  const ProgramRun twice =
      RunProgram(CT_BINARY, {"--file-encoding=utf-8", "--file-encoding", "cp437"});
  EXPECT_EQ(twice.exitCode, 2);
  EXPECT_EQ(twice.err, "celestitablero: --file-encoding is given twice\n\n" + usage);
}

// --help describes --year, and names the years whose Delta T is predicted
// as data/delta-t.tsv marks them (a run of years up to 2059: "from Y on");
// the manual page and the README say the same.
TEST(Editions, HelpDescribesTheYearOptionAndThePredictedDeltaT) {
  std::ifstream in(std::string(CT_TEST_DATA) + "/../../data/delta-t.tsv");
  ASSERT_TRUE(in);
  std::map<int, bool> predicted;
  for (std::string line; std::getline(in, line);) {
    std::istringstream s(line);
    int year;
    std::string value, kind;
    if (s >> year >> value >> kind) predicted[year] = kind == "predicted";
  }
  ASSERT_EQ(predicted.size(), 100u);
  int first = 0;
  for (const auto& [year, p] : predicted)
    if (p && first == 0) first = year;
  ASSERT_NE(first, 0);
  for (const auto& [year, p] : predicted) ASSERT_EQ(p, year >= first) << year;

  const std::string help = RunProgram(CT_BINARY, {"--help"}).out;
  for (const std::string& line :
       {std::string("Usage: celestitablero [--year YEAR] [--file-encoding utf-8|cp437]"),
        std::string("       celestitablero --help | --version"),
        std::string(
            "--year YEAR, 1960 to 2059, starts the almanac for YEAR instead (--year 1989 is"),
        std::string(
            "the almanac above): its ephemeris spans YEAR-1 Dec 15 0h to YEAR+1 Jan 19 0h,"),
        std::string("and F7 takes the places at TDT = UT + the Delta T of YEAR."),
        "Delta T is a prediction for the years from " + std::to_string(first) + " on."})
    EXPECT_TRUE(HasLine(help, line)) << line;

  const std::string said = "measured up to " + std::to_string(first - 1) +
                           " and a prediction from " + std::to_string(first) + " on";
  for (const char* file : {"/../../doc/celestitablero.1.in", "/../../README.md"}) {
    std::string text = ReadFile(std::string(CT_TEST_DATA) + file);
    for (char& c : text)
      if (c == '\n') c = ' ';
    EXPECT_NE(text.find(said), std::string::npos) << file << ": " << said;
  }
}

// DE405's Earth at an instant of a check table of tests/data.
bool CheckEarth(const std::string& file, double date, double v[3]) {
  std::ifstream in(std::string(CT_TEST_DATA) + "/" + file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream s(line);
    double d;
    std::string series;
    if (s >> d >> series && d == date && series == "EARTH" && s >> v[0] >> v[1] >> v[2])
      return true;
  }
  return false;
}

// F3, barycentric coordinates of the Earth (dates taken as TDB, the
// argument of the ephemeris itself), in the editions of 2026 (400 days) and
// 2024 (401 days: its span holds 2024 February 29): the first and the last
// allowed date have their lines, the instants just outside are refused with
// the message, the edition's span and the edition that holds the date.
TEST(Editions, FirstAndLastAllowedDatesOfAnEditionAndJustOutside) {
  struct Shown {
    std::string jd, month;
    int day;
    std::string year;
  };
  struct Case {
    const char* start;
    const char* interval;
    const char* lines;
    std::vector<Shown> shown;
    const char* message;  // nullptr: no refusal
    int suggested;        // the --year of the refused date
  };
  const char* const after = "Julian Date after last allowed date.";
  const char* const before = "Julian Date before first allowed date.";
  struct EditionCase {
    const char* year;
    const char* span;
    const char* checkTable;  // DE405's values at the two ends ("" none)
    std::vector<Case> cases;
  };
  const EditionCase editions[] = {
      {"2026",
       "This edition covers 2025 Dec 15 to 2027 Jan 19.",
       "de405_check_2026.tsv",
       {{"2461024.5",
         "400",
         "3",
         {{"2461024.50000", "Dec", 15, "2025"}, {"2461424.50000", "Jan", 19, "2027"}},
         after,
         2028},
        {"2461424.50001", "1", "1", {}, after, 2027},
        {"2461024.49999", "1", "1", {}, before, 2025}}},
      {"2024",
       "This edition covers 2023 Dec 15 to 2025 Jan 19.",
       "",
       {{"2460293.5",
         "401",
         "3",
         {{"2460293.50000", "Dec", 15, "2023"}, {"2460694.50000", "Jan", 19, "2025"}},
         after,
         2026},
        {"240229", "1", "1", {{"2460369.50000", "Feb", 29, "2024"}}, nullptr, 0},
        {"2460694.50001", "1", "1", {}, after, 2025},
        {"2460293.49999", "1", "1", {}, before, 2023}}},
  };
  for (const EditionCase& e : editions) {
    SessionOptions options;
    options.args = {"--year", e.year};
    Session s(MakeTempDir(), options);
    WaitForStart(s);
    for (const Case& c : e.cases) {
      SetValues(s, {{kF1, "Enter starting date [JD or yymmdd.hhmmss]: ", c.start},
                    {kF4, "Enter interval [JD or yymmdd.hhmmss]: ", c.interval},
                    {kF5, "Enter number of lines [nnn]: ", c.lines}});
      const size_t at = s.LineCount();
      PositionsTable(s, kF4, "EARTH");
      s.Quiet();
      std::vector<std::string> lines = s.LinesFrom(at);
      // The table lines follow the second heading line.
      size_t first = 0;
      while (first < lines.size() && lines[first].find("Julian Date   Year") == std::string::npos)
        ++first;
      ASSERT_LT(first, lines.size()) << e.year << " " << c.start;
      lines.erase(lines.begin(), lines.begin() + first + 1);

      std::vector<std::string> expected;
      for (const Shown& d : c.shown)
        expected.push_back(Screen(DateColumns(d.jd, d.month, d.day, d.year)) +
                           "    ??.#######    ??.#######    ??.#######");
      if (c.message != nullptr) {
        expected.push_back(c.message);
        expected.push_back(e.span);
        expected.push_back("For that date start the almanac with --year " +
                           std::to_string(c.suggested) + ".");
      }
      expected.push_back(kPause);
      ExpectFit(lines, expected);

      // In 2026 the numbers at both ends are DE405's to the last digit.
      for (size_t k = 0; *e.checkTable != '\0' && k < c.shown.size() && k < lines.size(); ++k) {
        double de405[3];
        ASSERT_TRUE(CheckEarth(e.checkTable, std::stod(c.shown[k].jd), de405)) << c.shown[k].jd;
        std::istringstream numbers(lines[k].substr(35));
        for (int i = 0; i < 3; ++i) {
          double printed = 0.0;
          numbers >> printed;
          EXPECT_LE(std::fabs(printed - de405[i]), 0.6e-7) << lines[k] << " axis " << i;
        }
      }
      Continue(s);
    }
    Quit(s);
  }
}

}  // namespace

// Without a defaults file the tables of an edition start on January 1.0 of
// its year (the built-in start date follows the edition), five lines a day
// apart; 2000 is the year whose yymmdd form would be a day count.
TEST(Editions, BuiltInStartDateIsJanuaryFirstOfTheEditionsYear) {
  struct Case {
    const char* year;
    long firstJd;  // Julian date of January 1.0, less one half
  } const cases[] = {{"2026", 2461041}, {"2000", 2451544}, {"1960", 2436934}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    SessionOptions options;
    options.args = {"--year", c.year};
    Session s(MakeTempDir(), options);
    WaitForStart(s);
    const size_t at = s.LineCount();
    PositionsTable(s, kF4, "EARTH");
    s.Quiet();
    std::vector<std::string> lines = s.LinesFrom(at);
    size_t first = 0;
    while (first < lines.size() && lines[first].find("Julian Date   Year") == std::string::npos)
      ++first;
    ASSERT_LT(first, lines.size());
    lines.erase(lines.begin(), lines.begin() + first + 1);
    std::vector<std::string> expected;
    for (int day = 1; day <= 5; ++day)
      expected.push_back(
          Screen(DateColumns(std::to_string(c.firstJd + day - 1) + ".50000", "Jan", day, c.year)) +
          "    ??.#######    ??.#######    ??.#######");
    expected.push_back(kPause);
    ExpectFit(lines, expected);
  }
}
