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

#include <ostream>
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
// a little farther) up to January 17, then the message of the ephemeris
// and the pause (no twilight question).
TEST(RiseSet, RunReachingTheEndOfTheSpan) {
  const std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);
  SetValues(s, {{kF1, "Enter starting date [JD or yymmdd.hhmmss]: ", "900115.0"},
                {kF5, "Enter number of lines [nnn]: ", "10"}});
  std::vector<std::string> lines = RunF6(s, "SUN", kPause);
  ASSERT_EQ(lines.size(), 1u + 8u + 4u + 2u);
  EXPECT_EQ(lines[9].substr(0, 12), "1990 Jan 14 ");
  EXPECT_EQ(lines[12].substr(0, 12), "1990 Jan 17 ");
  EXPECT_EQ(lines[13], "Julian Date after last allowed date.");
  EXPECT_EQ(lines[14], kPause);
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

namespace {

// Character at line column `column` of a screen line (which does not show
// column 1).
char CharAt(const std::string& screen, int column) {
  const size_t i = static_cast<size_t>(column - 2);
  return i < screen.size() ? screen[i] : ' ';
}

// The "hh mm" at line columns column to column + 4 in minutes, or -1 for a
// mark ("** **", "-- --", "## ##", "// //").
int TimeMinutes(const std::string& screen, int column) {
  const std::string t = screen.substr(static_cast<size_t>(column - 2), 5);
  if (t[1] < '0' || t[1] > '9') return -1;
  return ((t[0] == ' ' ? 0 : t[0] - '0') * 10 + (t[1] - '0')) * 60 + (t[3] - '0') * 10 +
         (t[4] - '0');
}

// A table line of the zone `shift` minutes ahead of another: the Greenwich
// columns, azimuths and altitudes the same, every zone time later by
// `shift` minutes counted across the day marks, every mark in place of a
// time the same.  Counts the events whose day mark differs.
void ExpectTableLineShifted(const std::string& a, const std::string& b, int shift,
                            int& markChanges) {
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(a.substr(0, 41), b.substr(0, 41));  // columns 2 to 42
  for (int column : {44, 57, 70}) {             // rise, transit, set
    const int ta = TimeMinutes(a, column), tb = TimeMinutes(b, column);
    if (ta < 0 || tb < 0) {
      EXPECT_EQ(a.substr(static_cast<size_t>(column - 3), 6),
                b.substr(static_cast<size_t>(column - 3), 6));
      continue;
    }
    const char ma = CharAt(a, column - 1), mb = CharAt(b, column - 1);
    EXPECT_EQ(tb + 1440 * DayOfMark(mb) - (ta + 1440 * DayOfMark(ma)), shift)
        << "column " << column;
    if (ma != mb) ++markChanges;
  }
  EXPECT_EQ(a.substr(47, 7), b.substr(47, 7));  // rise azimuth, columns 49 to 55
  EXPECT_EQ(a.substr(60, 7), b.substr(60, 7));  // transit altitude, 62 to 68
  EXPECT_EQ(a.substr(73), b.substr(73));        // set azimuth, 75 to 80
}

// A line of the twilight table likewise; its cells have no day marks, so a
// time is later by `shift` minutes on the clock (modulo a day).
void ExpectTwilightLineShifted(const std::string& a, const std::string& b, int shift) {
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(a.substr(0, 11), b.substr(0, 11));  // the date, columns 2 to 12
  for (int column = 19; column <= 69; column += 10) {
    const int ta = TimeMinutes(a, column), tb = TimeMinutes(b, column);
    if (ta < 0 || tb < 0) {
      EXPECT_EQ(a.substr(static_cast<size_t>(column - 2), 5),
                b.substr(static_cast<size_t>(column - 2), 5));
      continue;
    }
    EXPECT_EQ(((tb - ta - shift) % 1440 + 1440) % 1440, 0) << "column " << column;
  }
}

// The Sun's table and twilight block and the Moon's table, as screen lines.
struct F6Tables {
  std::vector<std::string> sun, twilight, moon;
};

F6Tables RunSunAndMoon(Session& s) {
  F6Tables t;
  t.sun = RunF6(s, "SUN", "If so, press F1.  If not, press F2...");
  const size_t question = s.LineCount() - 1;
  s.Send(kF1);
  EXPECT_TRUE(s.WaitFor(kPause));
  s.Quiet();
  t.twilight = s.LinesFrom(question);
  Continue(s);
  t.moon = RunF6(s, "MOON", kPause);
  Continue(s);
  return t;
}

}  // namespace

// A zone of hours and minutes, typed at F1 or read from CT.DFT, against
// the whole-hour zone next to it: F6 computes the same instants and shows
// them on a clock that many minutes ahead, so every time of the Sun's table,
// of its twilight and of the Moon's table (30 days: its events fall at every
// hour, some across a midnight) moves by exactly the minutes of the
// difference.  The title and the twilight block show the zone as +h:mm.
// Each case is a test of its own (one terminal session each, run side by
// side).
struct ZoneCase {
  const char* name;
  bool fromFile;  // the zone in CT.DFT (else typed at F1)
  std::string lat, lon;
  std::string zone;                        // as typed, or as written in columns 20-32 of CT.DFT
  const char* whole;                       // the whole-hour zone typed for the comparison
  int shift;                               // minutes: zone - whole
  const char* shown;                       // the zone in the title and the twilight block
  const char *wholeTitle, *wholeTwilight;  // the whole-hour zone there
  bool crossesMidnight;                    // some event of the 30 days moves across a midnight
};

const ZoneCase kZoneCases[] = {
    {"FivePointFiveAtF1", false, "28.61N", "77.21E", "5.5", "5", 30, "+5:30", "+5", "  5", true},
    {"MinusThreePointFiveAtF1", false, "47.56n", "52.71w", "-3.5", "-4", 30, "-3:30", "-4", " -4",
     true},
    {"FiveFortyFiveAtF1", false, "27.70N", "85.32E", "5:45", "6", -15, "+5:45", "+6", "  6", false},
    {"FivePointFiveInCtDft", true, "28.61", "77.21", "5.5", "5", 30, "+5:30", "+5", "  5", true},
    {"MinusThreePointFiveInCtDft", true, "47.56", "-52.71", "   -3.5", "-4", 30, "-3:30", "-4",
     " -4", true},
    {"PlusFiveFortyFiveInCtDft", true, "27.70", "85.32", "    +5:45", "6", -15, "+5:45", "+6",
     "  6", false},
};

void PrintTo(const ZoneCase& c, std::ostream* out) { *out << c.name; }

class RiseSetZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(RiseSetZone, ZoneOfHoursAndMinutesMovesEveryTimeByItsMinutes) {
  const ZoneCase& c = GetParam();
  const std::string titlePad =
      std::string(12, ' ') + Bar + std::string(27, ' ') + Bar + std::string(18, ' ');
  const std::string zonePrompt = "Enter time zone (zone - UT) [±nn]: ";
  int markChanges = 0;
  const std::string dir = MakeTempDir();
  if (c.fromFile) {
    auto line = [](int column, const std::string& value) {
      return std::string(static_cast<size_t>(column - 1), ' ') + value + "\r\n";
    };
    WriteFile(dir + "/CT.DFT", line(20, "890101.0") + line(20, c.lat) + line(20, c.lon) +
                                   line(20, "1.0") + line(24, " 30") + line(20, c.zone));
  }
  Session s(dir);
  if (c.fromFile) {
    ASSERT_TRUE(s.WaitFor("has been read."));
    s.Quiet();
    // The F1 screen shows the zone read.
    s.Send(kF1);
    ASSERT_TRUE(s.WaitFor("F7 Accept values"));
    s.Quiet();
    const std::string cell = std::string(5, ' ') + c.shown + std::string(6, ' ');
    EXPECT_EQ(s.Lines()[s.LineCount() - 4], At(20, "║ F6 Time Zone          │" + cell + "║"));
    AcceptValues(s);
  } else {
    WaitForStart(s);
    SetValues(s, {{kF2, "Enter latitude [±dd.ddd]: ", c.lat},
                  {kF3, "Enter longitude [±ddd.ddd]: ", c.lon},
                  {kF5, "Enter number of lines [nnn]: ", "30"},
                  {kF6, zonePrompt.c_str(), c.zone}});
  }
  const F6Tables zone = RunSunAndMoon(s);
  SetValues(s, {{kF6, zonePrompt.c_str(), c.whole}});
  const F6Tables whole = RunSunAndMoon(s);
  Quit(s);

  // Prompt line, 8 title and heading lines (line 5 the zone), 30 lines
  // for the Sun and the Moon (one more for an east longitude), then the
  // question or the pause; the twilight block: 7 heading lines (line 3
  // the zone) and 30 lines, then the pause.
  const size_t extra =
      c.lon.find('-') != std::string::npos || c.lon.find_first_of("wW") != std::string::npos ? 0
                                                                                             : 1;
  for (const auto* t : {&zone, &whole}) {
    ASSERT_EQ(t->sun.size(), 1 + 8 + extra + 30 + 2);
    ASSERT_EQ(t->moon.size(), 1 + 8 + extra + 30 + 1);
    ASSERT_EQ(t->twilight.size(), 7u + 30u + 1u);
  }
  EXPECT_EQ(zone.sun[5], Screen(titlePad + "Time Zone   UT " + c.shown));
  EXPECT_EQ(whole.sun[5], Screen(titlePad + "Time Zone   UT " + c.wholeTitle));
  EXPECT_EQ(zone.moon[5], zone.sun[5]);
  EXPECT_EQ(zone.twilight[2].substr(56), std::string("Time Zone: UT ") + c.shown);
  EXPECT_EQ(whole.twilight[2].substr(56), std::string("Time Zone: UT") + c.wholeTwilight);
  EXPECT_EQ(zone.twilight[2].substr(0, 56), whole.twilight[2].substr(0, 56));

  for (size_t i = 9 + extra; i < 9 + extra + 30; ++i) {
    ExpectTableLineShifted(whole.sun[i], zone.sun[i], c.shift, markChanges);
    ExpectTableLineShifted(whole.moon[i], zone.moon[i], c.shift, markChanges);
  }
  for (size_t i = 7; i < 37; ++i)
    ExpectTwilightLineShifted(whole.twilight[i], zone.twilight[i], c.shift);
  // Events moved across a midnight (30 minutes later the Moon's events
  // reach one; 15 minutes earlier, in these 30 days, none): the day marks
  // were taken into account, not only the clock.
  if (c.crossesMidnight) {
    EXPECT_GT(markChanges, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(RiseSet, RiseSetZone, ::testing::ValuesIn(kZoneCases),
                         [](const ::testing::TestParamInfo<ZoneCase>& info) {
                           return std::string(info.param.name);
                         });

// With the editions joined (--year 2026) F1 takes a zone by name: an
// unknown one is refused with its message and asked again; the box shows
// the name.  F6 then puts each time on the offset in force at its instant:
// Europe/Berlin goes from CET (UT + 1 h) to CEST (UT + 2 h) at 2026 March
// 29 1 h UT, so against the table of zone 0 (UT) every time of March 27 and
// 28 is 60 minutes later and every time of March 29 and 30 (all after 1 h
// UT) 120 minutes later.
TEST(RiseSet, ZoneByNameAtF1TakesSummerTimeFromItsInstant) {
  const std::string dir = MakeTempDir();
  Session s(dir, ArgsOptions({"--year", "2026"}));
  WaitForStart(s);
  const char* zonePrompt = "Enter time zone (zone - UT) [±nn]: ";
  SetValues(s, {{kF1, "Enter starting date [JD or yymmdd.hhmmss]: ", "260327.0"},
                {kF2, "Enter latitude [±dd.ddd]: ", "52.52"},
                {kF3, "Enter longitude [±ddd.ddd]: ", "13.40"},
                {kF5, "Enter number of lines [nnn]: ", "4"},
                {kF6, zonePrompt, "0"}});
  auto sunTable = [&s]() {
    const std::vector<std::string> lines = RunF6(s, "SUN", "If so, press F1.  If not, press F2...");
    s.Send(kF2);  // no twilight: back at the menu
    EXPECT_TRUE(s.WaitFor("Quit"));
    s.Quiet();
    return lines;
  };
  const std::vector<std::string> ut = sunTable();

  s.Send(kF1);
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  s.Quiet();
  s.Send(kF6);
  ASSERT_TRUE(s.WaitFor(zonePrompt));
  s.Quiet();
  s.Type("Europe/Atlantis");
  ASSERT_TRUE(s.WaitFor("No time zone of that name in the time zone database!  Try again."));
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Quiet();
  s.Type("");
  ASSERT_TRUE(s.WaitFor(zonePrompt));
  s.Quiet();
  s.Type("Europe/Berlin");
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  s.Quiet();
  EXPECT_EQ(s.Lines()[s.LineCount() - 4], At(20, "║ F6 Time Zone          │ Europe/Berlin  ║"));
  AcceptValues(s);
  const std::vector<std::string> berlin = sunTable();
  Quit(s);

  auto has = [](const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has(berlin, "Zone Europe/Berlin: CET +01:00, CEST +02:00"));
  EXPECT_TRUE(has(berlin, "Time Zone   UT +1"));
  EXPECT_FALSE(has(ut, "Zone Europe/Berlin"));
  auto dayLine = [](const std::vector<std::string>& lines, const std::string& date) {
    for (const std::string& line : lines)
      if (line.find(date) != std::string::npos && line.size() > 60) return line;
    return std::string();
  };
  int markChanges = 0;
  const struct {
    const char* date;
    int shift;
  } days[] = {{"2026 Mar 27", 60}, {"2026 Mar 28", 60}, {"2026 Mar 29", 120}, {"2026 Mar 30", 120}};
  for (const auto& d : days) {
    SCOPED_TRACE(d.date);
    const std::string a = dayLine(ut, d.date), b = dayLine(berlin, d.date);
    ASSERT_FALSE(a.empty());
    ExpectTableLineShifted(a, b, d.shift, markChanges);
  }
  EXPECT_EQ(markChanges, 0);
}
