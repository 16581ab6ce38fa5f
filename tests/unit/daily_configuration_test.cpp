// The Daily Configuration display (F8): ordering, direction letters,
// elongation display rules, phase texts, line layout and the table at
// 1989 January 1.0.
#include "displays/daily_configuration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "astro/elongation.h"
#include "astro/physical_ephemeris.h"
#include "catalog/catalog.h"
#include "run_context.h"
#include "screen_capture.h"

namespace {

// The objects in memory of these tests: the built-in list (a test that
// changes an entry has a catalog of its own).
Catalog catalog;

constexpr double Jan1 = 2447527.5;
constexpr double DegToRad = 0.017453292519943295;

TEST(DailyConfiguration, OrderFromTheMorningToTheEveningSky) {
  // Sun (0) first in the rows; west of the Sun positive.
  const std::vector<double> elongations = {0.0, 81.0, -17.0, 23.0, -100.0, -136.0, 5.0, 9.0, 23.0};
  EXPECT_EQ(ConfigurationOrder(elongations), (std::vector<int>{1, 3, 8, 7, 6, 0, 2, 4, 5}));
  // Equal values keep their order; the Sun lands between west and east.
  EXPECT_EQ(ConfigurationOrder({0.0, -5.0, 0.0, 5.0}), (std::vector<int>{3, 0, 2, 1}));
  EXPECT_EQ(ConfigurationOrder({}), (std::vector<int>{}));
}

TEST(DailyConfiguration, DirectionLetters) {
  const double cosDecSun = std::cos(-23.0 * DegToRad);
  // Far from the Sun: W for an object west (deltaRa > 0), E east.
  EXPECT_EQ(DirectionLetter(50.0, 0.1, 0.5, cosDecSun), 'W');
  EXPECT_EQ(DirectionLetter(50.0, -0.1, 0.5, cosDecSun), 'E');
  // Within 10 degrees and mainly in declination: N north of the Sun
  // (deltaDec = decSun - dec < 0), S south.
  EXPECT_EQ(DirectionLetter(5.0, 0.01, -0.05, cosDecSun), 'N');
  EXPECT_EQ(DirectionLetter(5.0, -0.01, 0.05, cosDecSun), 'S');
  // Within 10 degrees but mainly in right ascension: E or W.
  EXPECT_EQ(DirectionLetter(5.0, 0.08, -0.05, cosDecSun), 'W');
  EXPECT_EQ(DirectionLetter(9.99, -0.08, 0.05, cosDecSun), 'E');
  // Not below 10 degrees: E or W even when mainly in declination.
  EXPECT_EQ(DirectionLetter(10.0, 0.01, -0.17, cosDecSun), 'W');
}

TEST(DailyConfiguration, MoonPhaseTexts) {
  const struct {
    double dl;
    const char* text;
  } cases[] = {{-90.0, "(FIRST QTR)"}, {92.0, " (LAST QTR)"},  {-2.0, "   (NEW)   "},
               {178.0, "   (FULL)  "}, {120.0, " (GIBBOUS) "}, {-81.0, " (CRESCENT)"},
               {3.0, "   (NEW)   "},   {3.01, " (CRESCENT)"},  {87.0, " (LAST QTR)"},
               {-93.0, "(FIRST QTR)"}, {-93.1, " (GIBBOUS) "}, {-177.0, "   (FULL)  "},
               {176.9, " (GIBBOUS) "}};
  for (const auto& c : cases) EXPECT_EQ(MoonPhaseText(c.dl), c.text) << c.dl;
}

TEST(DailyConfiguration, ElongationAtConjunctionAndOpposition) {
  // The arccosine's argument is limited: the same place gives 0, the
  // opposite place 180, never NaN.
  for (double dec : {-23.44, 0.0, 17.3}) {
    const SolarElongation same = ElongationFromSun(4.7, dec * DegToRad, 4.7, dec * DegToRad);
    EXPECT_EQ(same.elongationDegrees, 0.0) << dec;
    const SolarElongation opposite =
        ElongationFromSun(4.7, dec * DegToRad, 4.7 - 3.141592653589793, -dec * DegToRad);
    EXPECT_NEAR(opposite.elongationDegrees, 180.0, 1e-6) << dec;
    EXPECT_TRUE(std::isfinite(MoonLongitudeFromSun(4.7, dec * DegToRad, same))) << dec;
  }
  // deltaRa into (-pi, pi]: the Sun at 23 h 30 m, the object at 0 h 30 m:
  // 15 degrees east, hour-angle difference -1 h.
  const SolarElongation e =
      ElongationFromSun(23.5 * 0.2617993877991494, 0.0, 0.5 * 0.2617993877991494, 0.0);
  EXPECT_NEAR(e.deltaRa, -15.0 * DegToRad, 1e-12);
  EXPECT_NEAR(e.hourAngleDifference, -1.0, 1e-12);
  EXPECT_NEAR(e.elongationDegrees, 15.0, 1e-9);
}

ConfigRow Row(const char* name, double raHours, double decDegrees, double distance, double haDiff,
              double elongation, char letter) {
  ConfigRow r;
  r.name = name;
  r.raRadians = raHours * 0.2617993877991494;
  r.decDegrees = decDegrees;
  r.decRadians = decDegrees * DegToRad;
  r.distanceAu = distance;
  r.hourAngleDifference = haDiff;
  r.elongation = elongation;
  r.direction = letter;
  return r;
}

TEST(DailyConfiguration, LinesColumnByColumn) {
  EXPECT_EQ(ConfigurationLine(Row("SUN     ", 18.765, -23.0233, 0.98331, 0, 0, ' ')),
            " SUN        18 45 54   -23 01.4    0.9833");
  // A right ascension that rounds up to 24 h is shown as 0 h.
  EXPECT_EQ(ConfigurationLine(Row("SUN     ", 23.99999, -0.0233, 0.99611, 0, 0, ' ')),
            " SUN         0 00 00   - 0 01.4    0.9961");
  ConfigRow venus = Row("VENUS   ", 17.1208, -22.0667, 1.52234, 1.6417, 23.2, 'W');
  venus.magnitude = -3.94;
  venus.diameterArcsec = 10.6;
  venus.illuminatedFraction = 0.925;
  EXPECT_EQ(ConfigurationLine(venus),
            " VENUS      17 07 15   -22 04.0    1.5223     + 1 39   W  23    -3.9   11    93");
  // Within half a degree: 0 and no letter; beyond 179.5: 180 and no
  // letter; 179.4: 179 with its letter.  East of the Sun the hour-angle
  // difference carries a minus sign.
  const struct {
    double elongation;
    const char* columns45to60;
  } cases[] = {{0.4, "+ 0 02       0"},    {-0.4, "+ 0 02       0"},  {179.6, "+ 0 02     180"},
               {-179.6, "+ 0 02     180"}, {179.4, "+ 0 02   N 179"}, {-179.4, "+ 0 02   N 179"},
               {0.6, "+ 0 02   N   1"}};
  for (const auto& c : cases) {
    ConfigRow r = Row("NEPTUNE ", 18.7147, -22.1717, 31.2026, 0.03, c.elongation, 'N');
    EXPECT_EQ(ConfigurationLine(r).substr(46, 14), c.columns45to60) << c.elongation;
  }
  ConfigRow mercury = Row("MERCURY ", 19.988, -22.57, 1.1756, -1.2167, -16.9, 'E');
  EXPECT_EQ(ConfigurationLine(mercury).substr(44, 16), "  - 1 13   E  17");

  // The Moon: asterisks in magnitude and diameter, then the phase text
  // over columns 63 to 73.
  ConfigRow moon = Row("MOON    ", 13.0906, -10.7167, 0.00269, 5.6667, 81.2, 'W');
  moon.magnitude = 1.0e8;
  moon.diameterArcsec = 1783.0;
  moon.illuminatedFraction = 0.4349;
  moon.moonLongitudeDifference = 80.0;
  EXPECT_EQ(ConfigurationLine(moon),
            " MOON       13 05 26   -10 43.0    0.0027     + 5 40   W  81   (CRESCENT)    43");
  moon.moonLongitudeDifference = 179.0;
  EXPECT_EQ(ConfigurationLine(moon).substr(62), "   (FULL)      43");
}

TEST(DailyConfiguration, Headings) {
  EXPECT_EQ(
      ConfigurationHeadings(Jan1),
      (std::vector<std::string>{
          "           Geocentric Configurations for 1989 Jan  1 AT  0 00 00 TDT",
          "                                            Position wrt Sun   (Moon Phase)",
          " Object       RA         Dec       Dist      HA Diff   Elong     Mag  Dia   %Il",
          "             h  m  s     \xF8   '      AU          h  m       \xF8            \""}));
}

TEST(DailyConfiguration, TableAtTheStartOf1989) {
  LoadBuiltInCatalog(catalog);
  Sunk.clear();
  EXPECT_EQ(ConfigurationTable(Jan1, Context1989(), Sink).linesWritten, 9);
  ASSERT_EQ(Sunk.size(), 13u);
  std::vector<std::string> names;
  for (size_t i = 4; i < Sunk.size(); ++i) names.push_back(Sunk[i].substr(1, 8));
  EXPECT_EQ(names,
            (std::vector<std::string>{"MOON    ", "VENUS   ", "URANUS  ", "SATURN  ", "NEPTUNE ",
                                      "SUN     ", "MERCURY ", "MARS    ", "JUPITER "}));
  EXPECT_EQ(Sunk[4].substr(62, 11), " (CRESCENT)");
  EXPECT_EQ(Sunk[9].size(), 41u);  // the Sun's short line

  std::vector<ConfigRow> rows;
  ASSERT_TRUE(ConfigurationRows(Jan1, Context1989(), rows));
  ASSERT_EQ(rows.size(), 9u);
  // Saturn's magnitude holds the ring term: about +0.46, where the disk
  // alone (sub-Earth latitude 31.7 degrees, ring term -0.904) would give
  // about +1.36.
  EXPECT_EQ(rows[6].name, "SATURN  ");
  EXPECT_NEAR(rows[6].magnitude, 0.46, 0.05);
  // Jupiter 46.0" and -2.70; the Moon 43 per cent lit, no magnitude.
  EXPECT_NEAR(rows[5].diameterArcsec, 46.0, 0.1);
  EXPECT_NEAR(rows[5].magnitude, -2.70, 0.02);
  EXPECT_NEAR(rows[1].illuminatedFraction, 0.43, 0.01);
  EXPECT_GT(rows[1].moonLongitudeDifference, 3.0);
  EXPECT_LT(rows[1].moonLongitudeDifference, 87.0);
  // The Sun keeps zeros.
  EXPECT_EQ(rows[0].elongation, 0.0);
  EXPECT_EQ(rows[0].magnitude, 0.0);
}

TEST(DailyConfiguration, RefusedDateEndsAfterTheHeadings) {
  LoadBuiltInCatalog(catalog);
  Sunk.clear();
  TableResult result;
  const std::string screen =
      CaptureScreen([&] { result = ConfigurationTable(2447950.5, Context1989(), Sink); });
  // 1990 February 26: the message alone (the 1989 almanac shows no span).
  EXPECT_EQ(screen, "Julian Date after last allowed date.\r\n");
  EXPECT_EQ(result.linesWritten, 0);
  EXPECT_EQ(result.status, TableStatus::EndedEarly);
  EXPECT_EQ(result.end, TableEnd::DateAfterSpan);
  EXPECT_EQ(Sunk.size(), 4u);
}

}  // namespace
