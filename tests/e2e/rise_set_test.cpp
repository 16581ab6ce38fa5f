// End-to-end: the Rise & Set table (F6) and the twilight table on the screen
// and in the output file.
//
// Expected lines are laid out by hand from the column plan of the table:
// date 2-12, Julian date of the Greenwich transit 15-28, its time of day
// 31-40, then rise (mark 43, time 44-48, azimuth 51-53), transit (mark 56,
// time 57-61, side 64, altitude 65-66) and set (mark 69, time 70-74,
// azimuth 77-79); twilight lines: date 2-12 and six cells of 10 columns
// from 15 on.  The times are those of a direct computation for 40 N 90 W
// (roots of the apparent altitude of the Sun's upper limb on the refracted
// horizon, and of its centre at -6, -12 and -18 degrees, from the place
// engine at 10-second steps), none within 0.05 minute of a rounding edge:
// January 1 rise 7 h 21.98 min, transit 12 03.83, set 16 45.67; civil
// 6 51.58 and 17 16.07, nautical 6 17.64 and 17 50.01, astronomical 5 44.75
// and 18 22.91; the other days alike.  The Greenwich transits (12 03 40,
// 12 04 10, 12 04 40, 12 05 10, 12 05 30 UT to 10 s by the same scan) are
// shown where the transit iteration stops, within its 0.0001 day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_session.h"
#include "table_lines.h"

using namespace e2e;

namespace {

const std::string Bar(1, kBar), Degree(1, kDeg);

// The composed title and heading lines for the default place and zone.
std::vector<std::string> TitleAndHeadings(const std::string& lon, const std::string& zone) {
  const std::string pad =
      std::string(12, ' ') + Bar + std::string(27, ' ') + Bar + std::string(18, ' ');
  return {std::string(26, ' ') + "Topocentric Ephemeris of SUN     ",
          "",
          std::string(12, ' ') + Bar + "   for Greenwich Meridian  " + Bar +
              "   for location:  Longitude " + lon,
          pad + "Latitude  N  40 00.0",
          pad + "Time Zone   UT " + zone,
          std::string(12, ' ') + Bar + "      Ephemeris Transit    " + Bar,
          "    Date    " + Bar + "    TDT JD       TDT Time  " + Bar +
              "  Rise (Azm)  Trans (Alt)   Set  (Azm)",
          std::string(31, ' ') + "h  m  s      h  m    " + Degree + "    h  m    " + Degree +
              "    h  m    " + Degree};
}

const std::vector<std::string> kSunLines = {
    " 1989 Jan  1  2447528.002526  12 03 38.2    7 22 (120)  12 04 (s27)  16 46 (240)",
    " 1989 Jan  2  2447529.002851  12 04 06.3    7 22 (120)  12 04 (s27)  16 47 (240)",
    " 1989 Jan  3  2447530.003173  12 04 34.1    7 22 (120)  12 05 (s27)  16 47 (240)",
    " 1989 Jan  4  2447531.003490  12 05 01.5    7 22 (119)  12 05 (s27)  16 48 (241)",
    " 1989 Jan  5  2447532.003802  12 05 28.5    7 22 (119)  12 06 (s27)  16 49 (241)"};

const std::vector<std::string> kTwilight = {
    "+" + std::string(31, ' ') + "Times of Twilight",
    std::string(39, ' ') + "for",
    " Longitude:W  90 00.0         Latitude:N  40 00.0        Time Zone: UT -6",
    "",
    std::string(23, ' ') + "Civil" + std::string(14, ' ') + "Nautical" + std::string(10, ' ') +
        "Astronomical",
    "    Date         Morning   Evening   Morning   Evening   Morning   Evening",
    std::string(19, ' ') + "h  m      h  m      h  m      h  m      h  m      h  m",
    " 1989 Jan  1       6 52     17 16      6 18     17 50      5 45     18 23 ",
    " 1989 Jan  2       6 52     17 17      6 18     17 51      5 45     18 24 ",
    " 1989 Jan  3       6 52     17 18      6 18     17 52      5 45     18 24 ",
    " 1989 Jan  4       6 52     17 19      6 18     17 52      5 45     18 25 ",
    " 1989 Jan  5       6 52     17 19      6 18     17 53      5 45     18 26 "};

// F6 and an object name; the screen lines from the prompt's line on, once
// `until` has appeared and the output has settled.
std::vector<std::string> RunF6(Session& s, const char* name, const char* until) {
  s.Send(kF6);
  EXPECT_TRUE(s.WaitFor("Enter object name: "));
  s.Quiet();
  const size_t at = s.LineCount() - 1;
  s.Type(name);
  EXPECT_TRUE(s.WaitFor(until));
  s.Quiet();
  return s.LinesFrom(at);
}

}  // namespace

TEST(RiseSet, SunAtTheDefaultPlaceWithTwilightOnScreenAndInTheFile) {
  const std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);
  OpenOutputFile(s, "RISESET.TXT");

  const std::vector<std::string> table = Concat({TitleAndHeadings("W  90 00.0", "-6"), kSunLines});
  std::vector<std::string> lines = RunF6(s, "SUN", "If so, press F1.  If not, press F2...");
  EXPECT_EQ(lines, Concat({{"Enter object name: SUN"},
                           ScreenLines(table),
                           {"Would you like to see the times of twilight?",
                            "If so, press F1.  If not, press F2..."}}));

  // Keys other than F1 and F2 are ignored; F1 shows the twilight block,
  // whose first line overwrites the line that asked for F1 or F2.
  const size_t question = s.LineCount() - 1;
  s.Send("x");
  s.Send(kF5);
  EXPECT_TRUE(s.Quiet(400));
  s.Send(kF1);
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Quiet();
  EXPECT_EQ(s.LinesFrom(question), Concat({ScreenLines(kTwilight), {kPause}}));
  Continue(s);

  Quit(s);
  // The file: the table and the twilight block, "+" included; no prompt,
  // no question.
  EXPECT_EQ(SplitCrLf(ReadFile(dir + "/RISESET.TXT")), FileLines(Concat({table, kTwilight})));
}

TEST(RiseSet, F2AtTheTwilightQuestionReturnsAtOnce) {
  const std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);
  RunF6(s, "sun", "If so, press F1.  If not, press F2...");
  const size_t at = s.LineCount();
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  for (const std::string& line : s.LinesFrom(at)) {
    EXPECT_EQ(line.find("Pause"), std::string::npos);
    EXPECT_EQ(line.find("Twilight"), std::string::npos);
  }
  // An object other than the Sun gets no question: the pause follows the
  // table.
  std::vector<std::string> moon = RunF6(s, "MOON", kPause);
  ASSERT_GE(moon.size(), 2u);
  EXPECT_EQ(moon[moon.size() - 1], kPause);
  EXPECT_EQ(moon[moon.size() - 2].substr(0, 12), "1989 Jan  5 ");
  Continue(s);
  Quit(s);
}

TEST(RiseSet, NameNotFoundThenBlankName) {
  const std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);
  EXPECT_EQ(RunF6(s, "NOSUCH", kPause),
            (std::vector<std::string>{"Enter object name: NOSUCH", "Name not found.  Try again.",
                                      kPause}));
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Enter object name: "));
  s.Quiet();
  const size_t at = s.LineCount();
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  for (const std::string& line : s.LinesFrom(at)) EXPECT_EQ(line.find("Pause"), std::string::npos);
  Quit(s);
}

// 90 degrees east, zone +6: the first line holds the earlier Greenwich
// transit (January 1), columns 1 to 40 only; the days then run from the
// later transit of each pair (January 2).  January 2 at 40 N 90 E by the
// direct computation: rise 7 h 22.04 min, transit 12 04.0, set 16 46.09.
TEST(RiseSet, EastLongitudeHasTheExtraFirstLine) {
  const std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);
  SetValues(s, {{kF3, "Enter longitude [±ddd.ddd]: ", "90"},
                {kF6, "Enter time zone (zone - UT) [±nn]: ", "6"},
                {kF5, "Enter number of lines [nnn]: ", "1"}});
  OpenOutputFile(s, "EAST.TXT");

  const std::vector<std::string> table = Concat(
      {TitleAndHeadings("E  90 00.0", "+6"),
       {" 1989 Jan  1  2447528.002526  12 03 38.2",
        " 1989 Jan  2  2447529.002851  12 04 06.3    7 22 (120)  12 04 (s27)  16 46 (240)"}});
  std::vector<std::string> lines = RunF6(s, "SUN", "If so, press F1.  If not, press F2...");
  ASSERT_EQ(lines.size(), 1u + 8u + 2u + 2u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 11), ScreenLines(table));
  s.Send(kF1);
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Quiet();
  Continue(s);
  Quit(s);
  const std::vector<std::string> file = SplitCrLf(ReadFile(dir + "/EAST.TXT"));
  ASSERT_EQ(file.size(), 10u + 7u + 1u);
  EXPECT_EQ(std::vector<std::string>(file.begin(), file.begin() + 10), FileLines(table));
  EXPECT_EQ(file[12], " Longitude:E  90 00.0         Latitude:N  40 00.0        Time Zone: UT  6");
  EXPECT_EQ(file[17].substr(0, 14), " 1989 Jan  2  ");
}

// From 1990 January 15.0 for 10 days: the lines from the Greenwich transit
// nearest to the start (January 14, 12 h 09 m: the transit of January 15 is
// a little farther) up to January 17, then the message of the ephemeris,
// the span of the 1989 edition and the edition that holds the day searched,
// and the pause (no twilight question).
TEST(RiseSet, RunReachingTheEndOfTheSpan) {
  const std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);
  SetValues(s, {{kF1, "Enter starting date [JD or yymmdd.hhmmss]: ", "900115.0"},
                {kF5, "Enter number of lines [nnn]: ", "10"}});
  std::vector<std::string> lines = RunF6(s, "SUN", kPause);
  ASSERT_EQ(lines.size(), 1u + 8u + 4u + 4u);
  EXPECT_EQ(lines[9].substr(0, 12), "1990 Jan 14 ");
  EXPECT_EQ(lines[12].substr(0, 12), "1990 Jan 17 ");
  EXPECT_EQ(lines[13], "Julian Date after last allowed date.");
  EXPECT_EQ(lines[14], "This edition covers 1988 Dec 15 to 1990 Jan 19.");
  EXPECT_EQ(lines[15], "For that date start the almanac with --year 1990.");
  EXPECT_EQ(lines[16], kPause);
  Continue(s);
  Quit(s);
}

// The output file reaches its size limit inside the twilight block, which
// goes to the file after the screen: the file keeps the table, the twilight
// headings and the line of January 1 whole (the cut line of January 2 taken
// off), the message follows the block once, and F2 then asks for a name, as
// with no file open.
TEST(RiseSet, FileSizeLimitInTheTwilightBlock) {
  const std::string dir = MakeTempDir();
  const std::vector<std::string> table = Concat({TitleAndHeadings("W  90 00.0", "-6"), kSunLines});
  const std::vector<std::string> kept =
      Concat({table, std::vector<std::string>(kTwilight.begin(), kTwilight.begin() + 8)});
  long long limit = 20;  // 20 bytes of the line of January 2 fit
  for (const std::string& line : kept) limit += static_cast<long long>(File(line).size());
  SessionOptions options;
  options.fileSizeLimit = limit;
  Session s(dir, options);
  WaitForStart(s);
  OpenOutputFile(s, "TWI.TXT");

  RunF6(s, "SUN", "If so, press F1.  If not, press F2...");
  const size_t question = s.LineCount() - 1;
  s.Send(kF1);
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Quiet();
  EXPECT_EQ(s.LinesFrom(question),
            Concat({ScreenLines(kTwilight),
                    {"Output file TWI.TXT cannot be written: File too large. The file is closed.",
                     kPause}}));
  Continue(s);

  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor("Enter name of output file: "));
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  Quit(s);
  EXPECT_EQ(ReadFile(dir + "/TWI.TXT").size(), static_cast<size_t>(limit - 20));
  EXPECT_EQ(SplitCrLf(ReadFile(dir + "/TWI.TXT")), FileLines(kept));
}
