// End-to-end: the Sidereal Time table (F5) on the screen and in the output
// file.  Expected lines are laid out to the column: title at line column 18,
// headings at their columns, and table lines with the Julian date at 2-14,
// year 15-20, month 22-24, day 25-27, time of day 28-36, Greenwich apparent
// 38-51, Greenwich mean 53-65 and local apparent 67-80.  The sidereal values
// are ERFA's (eraGmst82 plus dpsi cos(eps0 + deps) from eraNut80 and
// eraObl80), rounded to 0.0001 s.  On the screen line column 1 is not shown;
// the file keeps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_session.h"
#include "table_lines.h"

using namespace e2e;

namespace {

// The heading lines as composed (line column 1 included).
std::vector<std::string> Headings(const std::string& lonText) {
  return {
      std::string(17, ' ') + "* * Sidereal Times for Longitude " + lonText + " * *", "",
      std::string(40, ' ') + "Greenwich Sidereal Times  Local Apparent",
      std::string(12, ' ') + "Date              Time       Apparent      Mean        Sidereal Time",
      "  Julian Date   Year Mon Da  h  m  s   h  m  s       h  m  s        h  m  s"};
}

// Default settings: 1989 January 1.0 UT, daily, 5 lines, 90 degrees west.
const std::vector<std::string> kDefaultLines = {
    " 2447527.50000  1989 Jan  1  0 00 00   6 42 29.7644  6 42 29.3590   0 42 29.7644",
    " 2447528.50000  1989 Jan  2  0 00 00   6 46 26.3188  6 46 25.9143   0 46 26.3188",
    " 2447529.50000  1989 Jan  3  0 00 00   6 50 22.8757  6 50 22.4697   0 50 22.8757",
    " 2447530.50000  1989 Jan  4  0 00 00   6 54 19.4357  6 54 19.0251   0 54 19.4357",
    " 2447531.50000  1989 Jan  5  0 00 00   6 58 15.9989  6 58 15.5804   0 58 15.9989"};

// Runs F5 and gives the screen lines it printed, through the pause line.
std::vector<std::string> RunF5(Session& s) {
  const size_t at = s.LineCount();
  s.Send(kF5);
  std::vector<std::string> lines = LinesToPause(s, at);
  Continue(s);
  return lines;
}

}  // namespace

TEST(SiderealTimes, DefaultSettingsOnScreenAndInTheOutputFile) {
  const std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);
  OpenOutputFile(s, "SIDEREAL.TXT");

  const std::vector<std::string> composed = Concat({Headings("W  90 00.0"), kDefaultLines});
  EXPECT_EQ(RunF5(s), Concat({ScreenLines(composed), {kPause}}));

  Quit(s);
  // The file holds the table lines only (no pause line), column 1 included.
  EXPECT_EQ(SplitCrLf(ReadFile(dir + "/SIDEREAL.TXT")), composed);
}

// An ISO 8601 start date is the Julian date it names: 1989 January 1 at
// 12 h is JD 2447528.0, so the interval after it is plain days, and the
// table is the one of that Julian date (Longitude270IsShownAndKeptAs90West);
// the longitude is typed with its hemisphere letter.
TEST(SiderealTimes, IsoStartDateIsItsJulianDate) {
  const std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);
  SetValues(s, {{kF1, "Enter starting date [JD or yymmdd.hhmmss]: ", "1989-01-01T12:00"},
                {kF3, "Enter longitude [±ddd.ddd]: ", "90W"},
                {kF4, "Enter interval [JD or yymmdd.hhmmss]: ", "0.5"},
                {kF5, "Enter number of lines [nnn]: ", "3"}});
  const std::vector<std::string> composed = Concat(
      {Headings("W  90 00.0"),
       {" 2447528.00000  1989 Jan  1 12 00 00  18 44 28.0413 18 44 27.6366  12 44 28.0413",
        " 2447528.50000  1989 Jan  2  0 00 00   6 46 26.3188  6 46 25.9143   0 46 26.3188",
        " 2447529.00000  1989 Jan  2 12 00 00  18 48 24.5969 18 48 24.1920  12 48 24.5969"}});
  EXPECT_EQ(RunF5(s), Concat({ScreenLines(composed), {kPause}}));
  Quit(s);
}

TEST(SiderealTimes, Longitude270IsShownAndKeptAs90West) {
  const std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);
  // A Julian start date makes the interval plain days: three lines 12 h apart.
  SetValues(s, {{kF1, "Enter starting date [JD or yymmdd.hhmmss]: ", "2447528.0"},
                {kF3, "Enter longitude [±ddd.ddd]: ", "270"},
                {kF4, "Enter interval [JD or yymmdd.hhmmss]: ", "0.5"},
                {kF5, "Enter number of lines [nnn]: ", "3"}});
  OpenOutputFile(s, "LST.TXT");

  const std::vector<std::string> composed = Concat(
      {Headings("W  90 00.0"),
       {" 2447528.00000  1989 Jan  1 12 00 00  18 44 28.0413 18 44 27.6366  12 44 28.0413",
        " 2447528.50000  1989 Jan  2  0 00 00   6 46 26.3188  6 46 25.9143   0 46 26.3188",
        " 2447529.00000  1989 Jan  2 12 00 00  18 48 24.5969 18 48 24.1920  12 48 24.5969"}});
  EXPECT_EQ(RunF5(s), Concat({ScreenLines(composed), {kPause}}));

  // The longitude stays folded in the settings; no lines for a count of 0.
  s.Send(kF1);
  ASSERT_TRUE(s.WaitFor("║ F3 Longitude          │    -90.00      ║"));
  SetValue(s, kF5, "Enter number of lines [nnn]: ", "0");
  AcceptValues(s);
  EXPECT_EQ(RunF5(s), Concat({ScreenLines(Headings("W  90 00.0")), {kPause}}));

  Quit(s);
  EXPECT_EQ(SplitCrLf(ReadFile(dir + "/LST.TXT")), Concat({composed, Headings("W  90 00.0")}));
}

// The output file reaches the file-size limit in the middle of the table's
// third line: the write error is reported on the line after it, naming the
// file and the reason; the file is closed holding the headings and the two
// whole lines (the cut third line taken off); the table goes on on the
// screen, and the program is not killed by SIGXFSZ.
TEST(SiderealTimes, FileSizeLimitIsReportedAndTheFileClosed) {
  const std::string dir = MakeTempDir();
  const std::vector<std::string> headings = Headings("W  90 00.0");
  const std::vector<std::string> kept = Concat({headings, {kDefaultLines[0], kDefaultLines[1]}});
  long long limit = 40;  // 40 bytes of the third line fit
  for (const std::string& line : kept) limit += static_cast<long long>(line.size()) + 2;
  SessionOptions options;
  options.fileSizeLimit = limit;
  Session s(dir, options);
  WaitForStart(s);
  OpenOutputFile(s, "FULL.TXT");

  std::vector<std::string> shown =
      ScreenLines(Concat({headings, {kDefaultLines[0], kDefaultLines[1], kDefaultLines[2]}}));
  shown.push_back("Output file FULL.TXT cannot be written: File too large. The file is closed.");
  shown = Concat({shown, ScreenLines({kDefaultLines[3], kDefaultLines[4]})});
  shown.push_back(kPause);
  EXPECT_EQ(RunF5(s), shown);
  EXPECT_EQ(ReadFile(dir + "/FULL.TXT").size(), static_cast<size_t>(limit - 40));
  EXPECT_EQ(SplitCrLf(ReadFile(dir + "/FULL.TXT")), kept);

  // The file is closed: F2 asks for a name again, and a second table goes to
  // the screen only.
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor("Enter name of output file: "));
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  EXPECT_EQ(RunF5(s), Concat({ScreenLines(Concat({headings, kDefaultLines})), {kPause}}));
  Quit(s);
  EXPECT_EQ(SplitCrLf(ReadFile(dir + "/FULL.TXT")), kept);
}

// Started with standard output and standard error closed, the program opens
// them on /dev/null: the output file (which would otherwise become
// descriptor 1) receives the table and nothing of the menus and prompts.
TEST(SiderealTimes, ClosedStandardOutputDoesNotBecomeTheOutputFile) {
  const std::string dir = MakeTempDir();
  int code = -1;
  // F2, the name, Enter at the pause; F5, Enter at the pause; F10.
  RunScripted(dir, std::string(kF2) + "TABLE.TXT\n\n" + kF5 + "\n" + kF10, code, true);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(SplitCrLf(ReadFile(dir + "/TABLE.TXT")),
            Concat({Headings("W  90 00.0"), kDefaultLines}));
}
