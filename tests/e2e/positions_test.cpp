// End-to-end: the Positions tables (F3) through a pseudo terminal, with the
// refusals, a table that runs past the end of the ephemeris and the output
// file.  Titles, headings and the first line of each table are written out
// as literal lines; the further date columns are composed from the
// tables' layout; where a digit is not known in advance the pattern holds
// '#' (any digit) or '?' (any character).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "pty_session.h"
#include "table_lines.h"

using namespace e2e;

namespace {

// The key box as the screen shows it (line column 19).
std::vector<std::string> KeyBox() {
  const char* rows[11] = {"╔════╤═════════════════════════════════════╗",
                          "║ F1 │ Apparent geocentric coordinates     ║",
                          "╟────┼─────────────────────────────────────╢",
                          "║ F2 │ Astrometric geocentric coordinates  ║",
                          "╟────┼─────────────────────────────────────╢",
                          "║ F3 │ Heliocentric coordinates            ║",
                          "╟────┼─────────────────────────────────────╢",
                          "║ F4 │ Barycentric rectangular coordinates ║",
                          "╟────┼─────────────────────────────────────╢",
                          "║ F5 │ Leave Position calculation          ║",
                          "╚════╧═════════════════════════════════════╝"};
  std::vector<std::string> box;
  for (const char* r : rows) box.push_back(At(19, r));
  return box;
}

// Title and headings as the screen shows them (line column c is screen
// column c - 1), written out from the layout of the tables: titles at line
// columns 28, 26, 23 and 23; "Date" 13, "Time" 31, "RA"/"Long" 43,
// "Dec"/"Lat" 59, "Dist" 71; X, Y, Z at 46, 60, 74; the unit marks (degree
// sign, two blanks, apostrophe, two blanks, double quote) at 56, or at 43
// and 58 in the heliocentric table.
std::vector<std::string> Heads(int table, const std::string& name8, bool star, bool trim = true) {
  const char* titles[4] = {"                          Apparent Places of ",
                           "                        Astrometric Places of ",
                           "                     Heliocentric Coordinates of ",
                           "                     Barycentric Coordinates of "};
  std::string title = titles[table - 1] + name8;
  while (trim && title.back() == ' ') title.pop_back();
  if (table <= 2 && !star)
    return {title, "           Date              Time        RA              Dec         Dist",
            " Julian Date   Year Mon Da  h  m  s    h  m  s        °  '  \"        AU"};
  if (table <= 2)
    return {title, "           Date              Time        RA              Dec",
            " Julian Date   Year Mon Da  h  m  s    h  m  s        °  '  \""};
  if (table == 3)
    return {title, "           Date              Time        Long            Lat         Dist",
            " Julian Date    Year Mon Da  h  m  s     °  '  \"        °  '  \"       AU"};
  return {title, "           Date              Time           X             Y             Z",
          " Julian Date   Year Mon Da  h  m  s         au            au            au"};
}

// The title and headings as the output file holds them: whole lines,
// column 1 and the name's blanks included, the degree sign in CP437.
std::vector<std::string> FileHeads(int table, const std::string& name8, bool star) {
  std::vector<std::string> lines;
  for (const std::string& h : Heads(table, name8, star, false)) {
    std::string line = " ";
    for (size_t i = 0; i < h.size(); ++i) {
      if (h.compare(i, 2, "°") == 0) {
        line += '\xF8';
        ++i;
      } else {
        line += h[i];
      }
    }
    lines.push_back(line + "\r\n");
  }
  return lines;
}

// A started session with the F3 tables.
struct Almanac : StartedSession {
  // F3, the table key and the name; waits for the pause prompt and gives
  // the screen lines from F3 on.
  std::vector<std::string> Table(const char* key, const std::string& name) {
    const size_t at = s.LineCount();
    PositionsTable(s, key, name);
    s.Quiet();
    return s.LinesFrom(at);
  }
};

// The screen from F3 to the pause prompt for a table of `lines` composed
// patterns.
std::vector<std::string> ExpectedScreen(int table, const std::string& typed,
                                        const std::string& name8, bool star,
                                        const std::vector<std::string>& lines,
                                        const std::vector<std::string>& after = {}) {
  return Concat({KeyBox(),
                 {"", "", "Enter object name: " + typed},
                 Heads(table, name8, star),
                 ScreenLines(lines),
                 after,
                 {kPause}});
}

TEST(Positions, ApparentPlacesOfJupiterWithTheDefaultSettings) {
  Almanac a;
  const std::vector<std::string> lines = {
      " 2447527.50000  1989 Jan  1  0 00 00    3 38 35.022  + 18 33 06.81   4.27634##",
      DateColumns(JanJd(2), "Jan", 2) + "    3 3# ##.###  + 18 3# ##.##   4.2######",
      DateColumns(JanJd(3), "Jan", 3) + "    3 3# ##.###  + 18 3# ##.##   4.2######",
      DateColumns(JanJd(4), "Jan", 4) + "    3 3# ##.###  + 18 3# ##.##   4.3######",
      DateColumns(JanJd(5), "Jan", 5) + "    3 3# ##.###  + 18 3# ##.##   4.3######"};
  ExpectFit(a.Table(kF1, "JUPITER"), ExpectedScreen(1, "JUPITER", "JUPITER ", false, lines));
  a.Continue();

  // The Sun, typed in lower case.
  const std::vector<std::string> sun = {
      " 2447527.50000  1989 Jan  1  0 00 00   18 45 53.728  - 23 01 25.43   0.98331##",
      DateColumns(JanJd(2), "Jan", 2) + "   18 ## ##.###  - 2# ## ##.##   0.983####",
      DateColumns(JanJd(3), "Jan", 3) + "   18 ## ##.###  - 2# ## ##.##   0.983####",
      DateColumns(JanJd(4), "Jan", 4) + "   1# ## ##.###  - 2# ## ##.##   0.983####",
      DateColumns(JanJd(5), "Jan", 5) + "   1# ## ##.###  - 2# ## ##.##   0.983####"};
  ExpectFit(a.Table(kF1, "sun"), ExpectedScreen(1, "sun", "SUN     ", false, sun));
  a.Continue();
  a.Quit();
}

TEST(Positions, AstrometricHeliocentricAndBarycentricTables) {
  Almanac a;
  // Astrometric Sun: 18h 46m 34.65s, -23 00' 32.3".
  ExpectFit(a.Table(kF2, "SUN"),
            ExpectedScreen(
                2, "SUN", "SUN     ", false,
                {" 2447527.50000  1989 Jan  1  0 00 00   18 46 34.6##  - 23 00 32.##   0.98331##",
                 DateColumns(JanJd(2), "Jan", 2) + "   18 ## ##.###  - 2# ## ##.##   0.983####",
                 DateColumns(JanJd(3), "Jan", 3) + "   18 ## ##.###  - 2# ## ##.##   0.983####",
                 DateColumns(JanJd(4), "Jan", 4) + "   1# ## ##.###  - 2# ## ##.##   0.983####",
                 DateColumns(JanJd(5), "Jan", 5) + "   1# ## ##.###  - 2# ## ##.##   0.983####"}));
  a.Continue();

  // Heliocentric Moon: with the Earth near longitude 101 degrees, about
  // 0.983 AU from the Sun, and within a minute of arc of the ecliptic.
  std::vector<std::string> moon;
  for (int day = 1; day <= 5; ++day)
    moon.push_back(DateColumns(JanJd(day), "Jan", day) +
                   "    10# ## ##.#   ?  0 0# ##.#   0.98#####");
  ExpectFit(a.Table(kF3, "MOON"), ExpectedScreen(3, "MOON", "MOON    ", false, moon));
  a.Continue();

  // Barycentric Sun: within 0.01 AU of the barycentre.
  std::vector<std::string> sun;
  for (int day = 1; day <= 5; ++day)
    sun.push_back(DateColumns(JanJd(day), "Jan", day) +
                  "    ?0.00#####    ?0.00#####    ?0.00#####");
  ExpectFit(a.Table(kF4, "SUN"), ExpectedScreen(4, "SUN", "SUN     ", false, sun));
  a.Continue();

  // The Earth is accepted for the heliocentric table: longitude near 101,
  // latitude within seconds of arc of zero.
  std::vector<std::string> earth;
  for (int day = 1; day <= 5; ++day)
    earth.push_back(DateColumns(JanJd(day), "Jan", day) +
                    "    10# ## ##.#   ?  0 00 0#.#   0.98#####");
  ExpectFit(a.Table(kF3, "EARTH"), ExpectedScreen(3, "EARTH", "EARTH   ", false, earth));
  a.Continue();
  a.Quit();
}

TEST(Positions, ApparentPlaceOfAStarHasNoDistanceColumn) {
  Almanac a;
  // Sirius (catalogue place 6h 45m 09s, -16 43' J2000.0), in 1989 about
  // 28 s of time and 50" earlier in precession.
  std::vector<std::string> sirius;
  for (int day = 1; day <= 5; ++day)
    sirius.push_back(DateColumns(JanJd(day), "Jan", day) + "    6 44 ##.###  - 16 4# ##.##");
  ExpectFit(a.Table(kF1, "SIRIUS"), ExpectedScreen(1, "SIRIUS", "SIRIUS  ", true, sirius));
  a.Continue();
  a.Quit();
}

TEST(Positions, RefusalsReturnToTheKeyBoxOrThePrompt) {
  Almanac a;
  Session& s = a.s;
  const std::string impossible = "Impossible coordinate request!  Try again.";

  size_t at = s.LineCount();
  s.Send(kF3);
  ASSERT_TRUE(s.WaitFor("Leave Position calculation"));
  // Keys other than F1 to F5 are ignored without a word.
  s.Send("x");
  s.Send(kF6);
  s.Send("\r");
  s.Send(kF1);
  ASSERT_TRUE(s.WaitFor("Enter object name: "));
  s.Type("EARTH");
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Type("");
  // Each refusal brings the key box back.  The Sun has no heliocentric
  // coordinates, a catalog star no barycentric ones, and the Earth's own
  // geocentric place is refused with F2 as with F1.
  struct Refused {
    const char* key;
    const char* name;
  };
  for (const Refused& r : {Refused{kF3, "SUN"}, Refused{kF4, "VEGA"}, Refused{kF2, "earth"}}) {
    ASSERT_TRUE(s.WaitFor("Leave Position calculation"));
    s.Send(r.key);
    ASSERT_TRUE(s.WaitFor("Enter object name: "));
    s.Type(r.name);
    ASSERT_TRUE(s.WaitFor(kPause));
    s.Type("");
  }
  ASSERT_TRUE(s.WaitFor("Leave Position calculation"));
  // A name not found asks for the name again, the key (F1) stays chosen.
  s.Send(kF1);
  ASSERT_TRUE(s.WaitFor("Enter object name: "));
  s.Type("XYZZY");
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Enter object name: "));
  s.Type("jupiter");
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Quiet();

  std::vector<std::string> table = Heads(1, "JUPITER ", false);
  table.push_back(
      Screen(" 2447527.50000  1989 Jan  1  0 00 00    3 38 35.022  + 18 33 06.81   4.27634##"));
  for (int day = 2; day <= 5; ++day)
    table.push_back(
        Screen(DateColumns(JanJd(day), "Jan", day) + "    3 3# ##.###  + 18 3# ##.##   4.#######"));
  auto promptWith = [&](const std::string& typed) {
    return std::vector<std::string>{"", "", "Enter object name: " + typed};
  };
  ExpectFit(s.LinesFrom(at), Concat({KeyBox(),
                                     promptWith("EARTH"),
                                     {impossible, kPause, ""},
                                     KeyBox(),
                                     promptWith("SUN"),
                                     {impossible, kPause, ""},
                                     KeyBox(),
                                     promptWith("VEGA"),
                                     {"Choice is for solar system objects only.", kPause, ""},
                                     KeyBox(),
                                     promptWith("earth"),
                                     {impossible, kPause, ""},
                                     KeyBox(),
                                     promptWith("XYZZY"),
                                     {"Name not found.  Try again.", kPause, ""},
                                     promptWith("jupiter"),
                                     table,
                                     {kPause}}));
  a.Continue();

  // F5 leaves at once, and so does a blank name: the menu follows, no pause.
  at = s.LineCount();
  s.Send(kF3);
  ASSERT_TRUE(s.WaitFor("Leave Position calculation"));
  s.Send(kF5);
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Send(kF3);
  ASSERT_TRUE(s.WaitFor("Leave Position calculation"));
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor("Enter object name: "));
  s.Type("   ");
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  const std::vector<std::string> lines = s.LinesFrom(at);
  for (const std::string& line : lines) EXPECT_NE(line, kPause);
  EXPECT_EQ(lines.size(), 11u + 18u + 11u + 3u + 18u);
  a.Quit();
}

TEST(Positions, TableRunningPastTheEndOfTheEphemeris) {
  Almanac a;
  Session& s = a.s;
  // Start date 1990 January 17.0, five lines of one day.
  SetValues(s, {{kF1, "Enter starting date [JD or yymmdd.hhmmss]: ", "900117"}});

  auto line = [](int day, const std::string& rest) {
    return DateColumns(std::to_string(2447908 + day - 17) + ".50000", "Jan", day, "1990") + rest;
  };
  // The Sun's place on January 19.0 needs TDB just after the span's end.
  ExpectFit(a.Table(kF1, "SUN"),
            ExpectedScreen(1, "SUN", "SUN     ", false,
                           {line(17, "   19 5# ##.###  - 20 ## ##.##   0.98#####"),
                            line(18, "   19 5# ##.###  - 20 ## ##.##   0.98#####")},
                           {"Julian Date after last allowed date."}));
  a.Continue();
  // The barycentric table reads the date itself: January 19.0 still has a line.
  ExpectFit(a.Table(kF4, "MARS"),
            ExpectedScreen(4, "MARS", "MARS    ", false,
                           {line(17, "    ??.#######    ??.#######    ??.#######"),
                            line(18, "    ??.#######    ??.#######    ??.#######"),
                            line(19, "    ??.#######    ??.#######    ??.#######")},
                           {"Julian Date after last allowed date."}));
  a.Continue();
  a.Quit();
}

TEST(Positions, TheOutputFileReceivesTitleHeadingsAndLinesOnly) {
  Almanac a;
  Session& s = a.s;
  a.OpenOutputFile("POS.TXT");

  // A refusal first: none of it reaches the file.
  PositionsTable(s, kF1, "EARTH");
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Leave Position calculation"));
  s.Send(kF5);
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();

  a.Table(kF1, "JUPITER");
  a.Continue();
  a.Table(kF1, "SIRIUS");
  a.Continue();
  CloseOutputFile(s);

  std::vector<std::string> expected;
  for (const std::string& h : FileHeads(1, "JUPITER ", false)) expected.push_back(h);
  expected.push_back(
      File(" 2447527.50000  1989 Jan  1  0 00 00    3 38 35.022  + 18 33 06.81   4.27634##"));
  for (int day = 2; day <= 5; ++day)
    expected.push_back(
        File(DateColumns(JanJd(day), "Jan", day) + "    3 3# ##.###  + 18 3# ##.##   4.#######"));
  for (const std::string& h : FileHeads(1, "SIRIUS  ", true)) expected.push_back(h);
  for (int day = 1; day <= 5; ++day)
    expected.push_back(
        File(DateColumns(JanJd(day), "Jan", day) + "    6 44 ##.###  - 16 4# ##.##"));

  const std::string file = ReadFile(a.dir + "/POS.TXT");
  ASSERT_GE(file.size(), 2u);
  EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
  std::vector<std::string> fileLines;
  for (const std::string& l : SplitCrLf(file)) fileLines.push_back(l + "\r\n");
  ExpectFit(fileLines, expected);
  a.Quit();
}

}  // namespace
