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
  // ends as F10 does.  Every --year, 1989 included, joins the editions: it
  // sets the year of the title box and adds the row of F11 (the phenomena
  // of the year) and F12 (the navigator's daily page) to the menu, and
  // nothing else.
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
    if (at != std::string::npos) expected.insert(at + lastRow.size(), f11Row);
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
            "--year YEAR, 1960 to 2059, starts the almanac in YEAR instead, the editions of"),
        std::string(
            "spans YEAR-1 Dec 15 0h to YEAR+1 Jan 19 0h), a table running from 1959 Dec 15"),
        std::string(
            "to 2060 Jan 19; F7 takes the places at TDT = UT + the Delta T of the instant's"),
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
// argument of the ephemeris itself).  Started with --year, the almanac joins
// the editions: a table runs across the ends of the year's span (2026's
// is 2025 Dec 15 to 2027 Jan 19) and stops only outside 1959 Dec 15 to
// 2060 Jan 19, with the message and that range.  The 1989 almanac without
// --year keeps its own span, and its message alone.
TEST(Editions, JoinedEditionsRunFrom1959To2060AndThe1989AlmanacKeepsItsSpan) {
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
  };
  const char* const after = "Julian Date after last allowed date.";
  const char* const before = "Julian Date before first allowed date.";
  struct EditionCase {
    std::vector<std::string> args;
    const char* range;  // the line after the message ("" none)
    std::vector<Case> cases;
  };
  const EditionCase editions[] = {
      {{"--year", "2026"},
       "The almanac covers 1959 Dec 15 to 2060 Jan 19.",
       {{"2461024.5",
         "400",
         "3",
         {{"2461024.50000", "Dec", 15, "2025"},
          {"2461424.50000", "Jan", 19, "2027"},
          {"2461824.50000", "Feb", 23, "2028"}},
         nullptr},
        {"240229", "1", "1", {{"2460369.50000", "Feb", 29, "2024"}}, nullptr},
        {"2473458.5",
         "19",
         "3",
         {{"2473458.50000", "Dec", 31, "2059"}, {"2473477.50000", "Jan", 19, "2060"}},
         after},
        {"2473477.50001", "1", "1", {}, after},
        {"2436917.5", "1", "1", {{"2436917.50000", "Dec", 15, "1959"}}, nullptr},
        {"2436917.49999", "1", "1", {}, before}}},
      {{},
       "",
       {{"2447510.5",
         "400",
         "2",
         {{"2447510.50000", "Dec", 15, "1988"}, {"2447910.50000", "Jan", 19, "1990"}},
         nullptr},
        {"2447910.50001", "1", "1", {}, after},
        {"2447510.49999", "1", "1", {}, before}}},
  };
  for (const EditionCase& e : editions) {
    SessionOptions options;
    options.args = e.args;
    Session s(MakeTempDir(), options);
    WaitForStart(s);
    for (const Case& c : e.cases) {
      SCOPED_TRACE(std::string(e.range) + " " + c.start);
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
      ASSERT_LT(first, lines.size());
      lines.erase(lines.begin(), lines.begin() + first + 1);

      std::vector<std::string> expected;
      for (const Shown& d : c.shown)
        expected.push_back(Screen(DateColumns(d.jd, d.month, d.day, d.year)) +
                           "    ??.#######    ??.#######    ??.#######");
      if (c.message != nullptr) {
        expected.push_back(c.message);
        if (*e.range != '\0') expected.push_back(e.range);
      }
      expected.push_back(kPause);
      ExpectFit(lines, expected);

      // Within the span of the 2026 check table, each instant from the
      // edition of its year is DE405's to the last digit.
      for (size_t k = 0; k < c.shown.size() && k < lines.size(); ++k) {
        double de405[3];
        if (!CheckEarth("de405_check_2026.tsv", std::stod(c.shown[k].jd), de405)) continue;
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
