// End-to-end: the Physical Ephemeris tables (F4) through a pseudo terminal:
// both tables for Jupiter and the Moon, the three name refusals, tables
// running off either end of the ephemeris (the message shown twice) and the
// output file.  Expected lines are composed from the column layout of the
// tables; where a digit is not known in advance the pattern holds '#' (any
// digit) or '?' (any character).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_session.h"
#include "table_lines.h"

using namespace e2e;

namespace {

const std::string kDegree(1, kDeg);
const std::string kVBar(1, kBar);

std::string Title(const std::string& name8) {
  return Compose({{25, "Physical Ephemeris of " + name8}});
}

std::vector<std::string> PlanetIlluminationHeads() {
  return {Compose({{13, "Date"},
                   {31, "Time"},
                   {39, "Light"},
                   {46, "Vis Sq\""},
                   {55, "Diam Phase Angle"},
                   {72, "Dfect"}}),
          Compose({{3, "Julian Date"},
                   {17, "Year Mon Da"},
                   {30, "h  m  s"},
                   {40, "Min"},
                   {46, "Mag Mag"},
                   {56, "\""},
                   {69, kDegree},
                   {74, "\""}})};
}

std::vector<std::string> MoonIlluminationHeads() {
  return {
      Compose(
          {{13, "Date"}, {32, "Time"}, {42, "Diam"}, {50, "Phase"}, {57, "Angle"}, {64, "Defect"}}),
      Compose({{3, "Julian Date"},
               {17, "Year Mon Da"},
               {31, "h  m  s"},
               {45, "\""},
               {60, kDegree},
               {68, "\""}})};
}

std::vector<std::string> RotationHeads() {
  return {"",
          Compose({{31, kVBar},
                   {35, "Sub-Earth"},
                   {45, kVBar},
                   {52, "Sub-Solar"},
                   {70, kVBar},
                   {71, "North Pole"}}),
          Compose({{13, "Date"},
                   {25, "Time"},
                   {31, kVBar},
                   {33, "Long."},
                   {41, "Lat."},
                   {45, kVBar},
                   {47, "Long."},
                   {55, "Lat."},
                   {61, "Dist."},
                   {68, "PA"},
                   {70, kVBar},
                   {72, "Dist."},
                   {79, "PA"}}),
          Compose({{3, "Julian Date"},
                   {16, "Mon"},
                   {20, "Da"},
                   {24, "h  m  s"},
                   {31, kVBar},
                   {35, kDegree},
                   {42, kDegree},
                   {45, kVBar},
                   {49, kDegree},
                   {56, kDegree},
                   {63, "\""},
                   {69, kDegree},
                   {70, kVBar},
                   {74, "\""},
                   {80, kDegree}})};
}

// Date columns at 0 h of the day of `month` 1989, Julian date text `jd`:
// the Moon's Illumination table (columns 1 to 37) and the Rotation table
// (1 to 30); the planets' Illumination table has those of DateColumns.
std::string MoonDate(const std::string& jd, const std::string& month, int day) {
  const std::string d = std::to_string(day);
  return Compose({{2, jd},
                  {17, "1989"},
                  {22, month},
                  {28 - static_cast<int>(d.size()), d},
                  {29, "  0 00 00"}});
}
std::string RotationDate(const std::string& jd, const std::string& month, int day) {
  const std::string d = std::to_string(day);
  return Compose({{2, jd}, {16, month}, {22 - static_cast<int>(d.size()), d}, {22, "  0 00 00"}});
}

std::vector<std::string> NamePrompt(const std::string& typed) {
  std::string prompt = "Enter object name: " + typed;
  while (prompt.back() == ' ') prompt.pop_back();
  return {"", "", prompt};
}

// A started session with the F4 tables.
struct Almanac : StartedSession {
  // F4, the name and the table answer; waits for the pause prompt and
  // gives the screen lines from F4 on.
  std::vector<std::string> Table(const std::string& name, const std::string& answer) {
    const size_t at = s.LineCount();
    s.Send(kF4);
    EXPECT_TRUE(s.WaitFor("Enter object name: "));
    s.Type(name);
    EXPECT_TRUE(s.WaitFor("Choose: Illumination or Rotation: "));
    s.Type(answer);
    return LinesToPause(s, at);
  }
  void SetStartDate(const std::string& date) {
    SetValues(s, {{kF1, "Enter starting date [JD or yymmdd.hhmmss]: ", date}});
  }
};

// The screen from F4 to the pause prompt.
std::vector<std::string> Expected(const std::string& typed, const std::string& answer,
                                  const std::vector<std::string>& composed,
                                  const std::vector<std::string>& after = {}) {
  std::string choose = "Choose: Illumination or Rotation: " + answer;
  while (choose.back() == ' ') choose.pop_back();
  return Concat({NamePrompt(typed), {choose}, ScreenLines(composed), after, {kPause}});
}

TEST(PhysicalEphemeris, IlluminationOfJupiterWithTheDefaultSettings) {
  Almanac a;
  // 1989 January 1.0: light time 35.56 min, magnitude -2.7, diameter
  // 46.04", phase angle 7.8 degrees, so k = (1 + cos 7.8) / 2 = 0.995; the
  // surface brightness -2.70 + 2.5 log10(pi 23.02 21.53 0.995) = 5.3; the
  // defect about 2 23.02 (1 - 0.9954) = 0.2".
  std::vector<std::string> table = {Title("JUPITER ")};
  for (const std::string& h : PlanetIlluminationHeads()) table.push_back(h);
  table.push_back(DateColumns(JanJd(1), "Jan", 1) + "  35.56 -2.7 5.3 46.04 0.995   7.8  0.2#");
  // Jupiter recedes after its opposition of 1988 November: the light time
  // grows by about 0.1 minute a day, the disk shrinks, the phase grows.
  for (int day = 2; day <= 5; ++day)
    table.push_back(DateColumns(JanJd(day), "Jan", day) +
                    "  35.## -2.7 5.3 45.## 0.995   #.#  0.2#");
  ExpectFit(a.Table("JUPITER", "I"), Expected("JUPITER", "I", table));
  a.Continue();

  // Rotation, chosen by "r": sub-Earth latitude +3.5, north pole at
  // position angle 346 and about the polar semidiameter (21.5") from the
  // centre; the sub-solar point some 3" from the centre.
  table = {Title("JUPITER ")};
  for (const std::string& h : RotationHeads()) table.push_back(h);
  for (int day = 1; day <= 5; ++day)
    table.push_back(RotationDate(JanJd(day), "Jan", day) +
                    " ???.##   3.5# ???.##   3.##   3.## 2##  21.## 346");
  ExpectFit(a.Table("jupiter", "r"), Expected("jupiter", "r", table));
  a.Continue();
  a.Quit();
}

TEST(PhysicalEphemeris, BothTablesOfTheMoon) {
  Almanac a;
  // 1989 January 1.0: diameter 1783", illuminated fraction 0.43, so the
  // phase angle arccos(2 0.427 - 1) = 98.5 and the defect 1782.8 (1 - 0.427)
  // = 102#"; waning towards the new Moon of January 7.
  std::vector<std::string> table = {Title("MOON    ")};
  for (const std::string& h : MoonIlluminationHeads()) table.push_back(h);
  table.push_back(MoonDate(JanJd(1), "Jan", 1) + "   178#.##  0.4##   98.#  102#.##");
  for (int day = 2; day <= 5; ++day)
    table.push_back(MoonDate(JanJd(day), "Jan", day) + "   1###.##  0.###  1##.#  1###.##");
  ExpectFit(a.Table("MOON", "i"), Expected("MOON", "i", table));
  a.Continue();

  // An empty answer gives the Rotation table, with the Moon's elements:
  // libration within 8 degrees; with the phase angle past 90 the sub-solar
  // point lies on the far side (negative distance, about the semidiameter
  // times sin 98.5).
  table = {Title("MOON    ")};
  for (const std::string& h : RotationHeads()) table.push_back(h);
  table.push_back(RotationDate(JanJd(1), "Jan", 1) +
                  "   #.##   #.## 1##.##  -#.##-88#.## 1## 88#.##  ##");
  for (int day = 2; day <= 5; ++day)
    table.push_back(RotationDate(JanJd(day), "Jan", day) +
                    "   #.##   #.## 1##.##  -#.##-###.## ??# ###.##  ?#");
  ExpectFit(a.Table("moon", ""), Expected("moon", "", table));
  a.Continue();
  a.Quit();
}

TEST(PhysicalEphemeris, NameRefusalsAskForTheNameAgain) {
  Almanac a;
  Session& s = a.s;
  const size_t at = s.LineCount();
  s.Send(kF4);
  struct Refused {
    const char* name;
    const char* message;
  };
  const Refused refused[] = {{"SUN", "Object must be a planet."},
                             {"VEGA", "Object must be a planet."},
                             {"earth", "Cannot compute Physical Ephemeris of Earth."},
                             {"XYZZY", "Name not found.  Try again."}};
  std::vector<std::string> expected;
  for (const Refused& r : refused) {
    ASSERT_TRUE(s.WaitFor("Enter object name: "));
    s.Type(r.name);
    ASSERT_TRUE(s.WaitFor(kPause));
    s.Type("");
    expected = Concat({expected, NamePrompt(r.name), {r.message, kPause, ""}});
  }
  // A blank name leaves for the menu without a pause.
  ASSERT_TRUE(s.WaitFor("Enter object name: "));
  s.Type("   ");
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  std::vector<std::string> lines = s.LinesFrom(at);
  ASSERT_GT(lines.size(), expected.size() + 3);
  expected = Concat({expected, NamePrompt("")});
  lines.resize(expected.size());
  ExpectFit(lines, expected);
  for (const std::string& line : s.LinesFrom(at + expected.size())) EXPECT_NE(line, kPause);
  a.Quit();
}

TEST(PhysicalEphemeris, TablesOffTheSpanShowTheMessageTwiceAndTheFileGetsOnlyTheTable) {
  Almanac a;
  a.OpenOutputFile("PHYS.TXT");

  // From 1990 January 17.0: the 17th, 18th and 19th (the last date of the
  // ephemeris) have lines; the 20th is refused by both evaluations.  Three
  // weeks after opposition the Sun is west (position angle near 270) and
  // the pole within a few degrees of north, either side of 0.
  a.SetStartDate("900117");
  const std::string after = "Julian Date after last allowed date.";
  std::vector<std::string> table = {Title("JUPITER ")};
  for (const std::string& h : RotationHeads()) table.push_back(h);
  std::vector<std::string> lines;
  for (int day = 17; day <= 19; ++day)
    lines.push_back(RotationDate(std::to_string(2447908 + day - 17) + ".50000", "Jan", day) +
                    " ???.##   2.## ???.##   2.##   #.## 2##  21.##????");
  ExpectFit(a.Table("JUPITER", "R"),
            Expected("JUPITER", "R", Concat({table, lines}), {after, after}));
  a.Continue();

  // From 1988 December 15.0, the first date: the instant a light time
  // earlier is refused (twice), and the table has no line.
  a.SetStartDate("881215");
  const std::string before = "Julian Date before first allowed date.";
  std::vector<std::string> illumination = {Title("MARS    ")};
  for (const std::string& h : PlanetIlluminationHeads()) illumination.push_back(h);
  ExpectFit(a.Table("MARS", "I"), Expected("MARS", "I", illumination, {before, before}));
  a.Continue();
  CloseOutputFile(a.s);

  // The file: titles, headings (the Rotation table's empty line too) and
  // lines, each with its column 1; no prompt and no message.
  const std::vector<std::string> file = SplitCrLf(ReadFile(a.dir + "/PHYS.TXT"));
  ExpectFit(file, FileLines(Concat({table, lines, illumination})));
  a.Quit();
}

}  // namespace
