// End-to-end: the Navigation table (F7) through a pseudo terminal, for one
// star, for ALL, with the refusals, on the screen and in the output file.
// Expected lines are laid out to the column from the table's layout.  The
// numbers of the star rows are ERFA's (ICRS to observed place without
// refraction, UT1 1989 January 1.0 and TT = UT1 + 56.7 s, at 90 W 40 N),
// with '#' where the almanac's reduced accuracy (a few arcseconds) may
// change the last digit; the refraction is Bennett's at those altitudes and
// the GHA of Aries 15 times ERFA's apparent sidereal time (100.62402).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_session.h"
#include "table_lines.h"

using namespace e2e;

namespace {

const std::string kRules = "    ───    ───    ───    ───";

// The title and headings at 1989 Jan 1 0 h UT, 90 W 40 N, as the screen
// shows them (column 1 not shown, no trailing blanks).
std::vector<std::string> Headings() {
  return {"",
          At(10, "Celestial Navigation Data for 1989 Jan  1 at  0 00 00 UT (GMT)"),
          "",
          At(18, "For Assumed Location:  Longitude   W  90 00.0"),
          At(41, "Latitude    N  40 00.0"),
          "",
          At(22, "Almanac Data                   │    Altitude Corrections"),
          "Object       GHA        Dec         Hc       Zn    │ Refr    SD     PA     Sum",
          At(15, "°   '      °   '      °   '       °   │   '      '      '      '")};
}

const std::string kAries = "ARIES      100 37.4";

// A started session with the F7 table.
struct Almanac : StartedSession {
  using StartedSession::StartedSession;
  // F7 and the typed name; the screen from F7 to the pause prompt.
  std::vector<std::string> Navigation(const std::string& name) {
    const size_t at = s.LineCount();
    s.Send(kF7);
    EXPECT_TRUE(s.WaitFor("Enter object name: "));
    s.Type(name);
    return LinesToPause(s, at);
  }
};

TEST(Navigation, OneStarBelowTheHorizonOnScreenAndInTheOutputFile) {
  Almanac a;
  a.OpenOutputFile("NAV.TXT");
  // Sirius at -11 degrees: its line with the rule groups; the Sun, near -14
  // degrees, does not follow.
  const std::string sirius = "SIRIUS     359 2#.#   s16 41.9   -11 03.2   102.6 " + kRules;
  const std::vector<std::string> screen =
      Concat({{"", "", "Enter object name: sirius"}, Headings(), {sirius, kAries, kPause}});
  const std::vector<std::string> lines = a.Navigation("sirius");
  ExpectFit(lines, screen);
  a.Continue();
  a.Quit();

  // The file: the same lines with column 1, in CP437, CR LF; no prompt.
  std::vector<std::string> file = SplitCrLf(ReadFile(a.dir + "/NAV.TXT"));
  ASSERT_EQ(file.size(), 11u);
  ExpectFileShowsScreen(file, lines, 3);
}

TEST(Navigation, AllObjectsAboveTheHorizon) {
  Almanac a;
  const std::vector<std::string> lines = a.Navigation("ALL");
  ASSERT_GT(lines.size(), 15u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 12), Headings());
  // The rows: objects above -0.5 degrees in table order; the Sun (-14), the
  // Moon, Venus and Saturn are down.
  std::vector<std::string> names;
  for (size_t i = 12; i + 2 < lines.size(); ++i) names.push_back(lines[i].substr(0, 8));
  const std::vector<std::string> expected = {
      "MARS    ", "JUPITER ", "ACAMAR  ", "ALDEBARA", "ALIOTH  ", "ALKAID  ",
      "ALNILAM ", "ALPHERAT", "ALTAIR  ", "ANKAA   ", "BELLATRI", "BETELGEU",
      "CAPELLA ", "DENEB   ", "DIPHDA  ", "DUBHE   ", "ELNATH  ", "ELTANIN ",
      "ENIF    ", "FOMALHAU", "HAMAL   ", "KOCHAB  ", "MARKAB  ", "MENKAR  ",
      "MIRFAK  ", "POLLUX  ", "RIGEL   ", "SCHEDAR ", "VEGA    "};
  EXPECT_EQ(names, expected);
  auto line = [&](const std::string& name) {
    for (const std::string& l : lines)
      if (l.compare(0, name.size(), name) == 0) return l;
    return std::string();
  };
  // Full lines of three stars: refraction only.
  EXPECT_TRUE(
      Fits(line("VEGA"),
           "VEGA       181 29.3   n38 46.2   +22 46.1   302.3  │ -2.4    0.0    0.0   -2.4"))
      << line("VEGA");
  EXPECT_TRUE(
      Fits(line("CAPELLA"),
           "CAPELLA     21 38.7   n45 59.5   +41 11.7    59.1  │ -1.1    0.0    0.0   -1.1"))
      << line("CAPELLA");
  EXPECT_TRUE(
      Fits(line("ALTAIR"),
           "ALTAIR     163 04.0   n 8 50.2   +18 3#.#   265.9  │ -2.9    0.0    0.0   -2.9"))
      << line("ALTAIR");
  EXPECT_EQ(lines[lines.size() - 2], kAries);
  EXPECT_EQ(lines.back(), kPause);
  a.Continue();
  a.Quit();
}

TEST(Navigation, MixedCaseAllIsANameAndBlankEnds) {
  Almanac a;
  size_t at = a.s.LineCount();
  a.s.Send(kF7);
  ASSERT_TRUE(a.s.WaitFor("Enter object name: "));
  a.s.Type("All");
  ASSERT_TRUE(a.s.WaitFor(kPause));
  a.s.Type("");
  ASSERT_TRUE(a.s.WaitFor("Enter object name: "));
  a.s.Type("");  // a blank name: back to the menu, no pause
  ASSERT_TRUE(a.s.WaitFor("Quit"));
  a.s.Quiet();
  const std::vector<std::string> lines = a.s.LinesFrom(at);
  ASSERT_GE(lines.size(), 10u);
  // After the pause line (and the line its typed answer ends) the prompt
  // comes again; the blank name then returns to the menu without a pause.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10),
            (std::vector<std::string>{
                "", "", "Enter object name: All", "Name not found.  Try again.", kPause, "", "", "",
                "Enter object name:", At(24, "╔══════════════════════════════════╗")}));
  a.Quit();
}

TEST(Navigation, AllNeedsCatalog1) {
  // The run folder holds the numbered catalogs; catalog 4 is MESSIER.CAT.
  Almanac a(std::string(CT_BUILD_DIR) + "/run");
  LoadCatalog(a.s, "4");
  a.s.Quiet();
  const std::vector<std::string> lines = a.Navigation("all");
  EXPECT_EQ(lines, (std::vector<std::string>{"", "", "Enter object name: all",
                                             "'ALL' option requires Catalog 1.", kPause}));
  a.Continue();
  a.Quit();
}

TEST(Navigation, LongitudeOf270IsUsedAsNinetyWestAndKept) {
  Almanac a;
  SetValues(a.s, {{kF3, "Enter longitude", "270"}});
  const std::vector<std::string> lines = a.Navigation("SIRIUS");
  ASSERT_EQ(lines.size(), 3u + 9u + 3u);
  EXPECT_EQ(lines[6], At(18, "For Assumed Location:  Longitude   W  90 00.0"));
  EXPECT_TRUE(Fits(lines[12], "SIRIUS     359 2#.#   s16 41.9   -11 03.2   102.6 " + kRules))
      << lines[12];
  a.Continue();
  // The settings keep 270.
  a.s.Send(kF1);
  ASSERT_TRUE(a.s.WaitFor("F7 Accept values"));
  a.s.Quiet();
  bool found = false;
  for (const std::string& l : a.s.LinesFrom(a.s.LineCount() - 12))
    if (l.find("F3 Longitude") != std::string::npos) found = l.find("+270.00") != std::string::npos;
  EXPECT_TRUE(found);
  AcceptValues(a.s);
  a.Quit();
}

}  // namespace
