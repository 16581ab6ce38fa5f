// The Navigation display (F7): object table, keyword, row selection, line
// layout, sight reduction and altitude corrections.
#include "displays/navigation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "astro/place.h"
#include "astro/refraction.h"
#include "astro/sight_reduction.h"
#include "astro/time_scales.h"
#include "catalog/catalog.h"
#include "run_context.h"
#include "screen_capture.h"

namespace {

// The objects in memory of these tests: the built-in list (a test that
// changes an entry has a catalog of its own).
Catalog catalog;

constexpr double Jan1 = 2447527.5;
constexpr double DegToRad = 0.017453292519943295;
const std::string Bar = "\xB3";                // │ in code page 437
const std::string Rules = "    \xC4\xC4\xC4";  // four blanks and three ─

class Navigation : public ::testing::Test {
 protected:
  void SetUp() override { Sunk.clear(); }
};

TEST_F(Navigation, EveryNavigationStarIsOneOfTheFirst57Entries) {
  EXPECT_EQ(NavObjectName(1), "SUN     ");
  EXPECT_EQ(NavObjectName(63), "ZUBENE  ");
  const int16_t bodies[6] = {0, 10, 2, 4, 5, 6};
  std::set<int16_t> slots;
  for (int i = 1; i <= 63; ++i) {
    ASSERT_EQ(NavObjectName(i).size(), 8u);
    const int16_t object = ObjectNumber(LookupObject(catalog, NavObjectName(i)).object);
    if (i <= 6) {
      EXPECT_EQ(object, bodies[i - 1]) << i;
    } else {
      EXPECT_LT(object, 0) << NavObjectName(i);
      slots.insert(static_cast<int16_t>(-object));
    }
  }
  EXPECT_EQ(slots.size(), 57u);
  EXPECT_EQ(*slots.begin(), 1);
  EXPECT_EQ(*slots.rbegin(), 57);

  // The spellings that need the lookup's rules.
  const struct {
    const char* typed;
    int16_t object;
    const char* printed;
  } cases[] = {{"DENEB_", -53, "DENEB   "},  {"DENEBOLA", -28, "DENEBOLA"},
               {"RIGEL__", -11, "RIGEL   "}, {"AL NA", -55, "AL NA'IR"},
               {"RIGIL K", -38, "RIGIL KE"}, {"KAUS A", -48, "KAUS AUS"}};
  for (const auto& c : cases) {
    const ObjectLookup found = LookupObject(catalog, NameField(c.typed));
    EXPECT_EQ(ObjectNumber(found.object), c.object) << c.typed;
    EXPECT_EQ(found.displayName, c.printed) << c.typed;
  }
}

TEST_F(Navigation, OnlyAllInOneCaseIsTheKeyword) {
  EXPECT_TRUE(IsAllObjectsKeyword("ALL     "));
  EXPECT_TRUE(IsAllObjectsKeyword("all"));
  for (const char* name : {"All", "aLL", "ALl", " ALL", "ALLA", "AL"})
    EXPECT_FALSE(IsAllObjectsKeyword(name)) << name;
  // "All" is then a name like any other, and no object bears it.
  EXPECT_EQ(ObjectNumber(LookupObject(catalog, NameField("All")).object), ObjectNotFound);
}

TEST(NavigationRows, SelectionByComputedAltitude) {
  const struct {
    double hc;
    bool firstOfSingle, sun;
    NavRowKind kind;
  } cases[] = {
      {-0.49, false, false, NavRowKind::Full},
      {-0.5, false, false, NavRowKind::Left},
      {-0.5, true, false, NavRowKind::WithoutCorrections},  // the typed object
      {-40.0, true, false, NavRowKind::WithoutCorrections},
      {-0.5, false, true, NavRowKind::WithoutCorrections},  // the Sun down to -12
      {-12.0, false, true, NavRowKind::WithoutCorrections},
      {-12.01, false, true, NavRowKind::Left},
      {-12.01, true, true, NavRowKind::WithoutCorrections},  // the Sun typed
      {10.0, false, true, NavRowKind::Full},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NavigationRowKind(c.hc, c.firstOfSingle, c.sun), c.kind)
        << c.hc << " " << c.firstOfSingle << " " << c.sun;
}

TEST(NavigationLines, HeadingsAndLinesColumnByColumn) {
  const std::vector<std::string> expected = {
      "",
      "         Celestial Navigation Data for 1989 Jan  1 at  0 00 00 UT (GMT)",
      "",
      "                 For Assumed Location:  Longitude   W  90 00.0",
      "                                        Latitude    N  40 00.0",
      "",
      "                     Almanac Data                   " + Bar + "    Altitude Corrections",
      " Object       GHA        Dec         Hc       Zn    " + Bar + " Refr    SD     PA     Sum",
      "              \xF8   '      \xF8   '      \xF8   '       \xF8   " + Bar +
          "   '      '      '      '"};
  EXPECT_EQ(NavigationHeadings(Jan1, -90.0, 40.0), expected);
  // 12 h 34 m 56 s, east longitude and south latitude.
  const std::vector<std::string> other = NavigationHeadings(2447601.0242593, 151.2, -33.875);
  EXPECT_EQ(other[1], "         Celestial Navigation Data for 1989 Mar 15 at 12 34 56 UT (GMT)");
  EXPECT_EQ(other[3], "                 For Assumed Location:  Longitude   E 151 12.0");
  EXPECT_EQ(other[4], "                                        Latitude    S  33 52.5");

  // Full line: the numbers over the rule groups, then the bar at column 53.
  const AltitudeCorrections c{-11.46, 16.29, 0.15, 4.98};
  EXPECT_EQ(
      NavigationObjectLine("SUN     ", 179.15, -23.0233, 3.94, 251.46, &c),
      " SUN        179 09.0   s23 01.4   + 3 56.4   251.5  " + Bar + "-11.5   16.3    0.1    5.0");
  // Without corrections: the four rule groups, column 53 blank.
  EXPECT_EQ(NavigationObjectLine("SIRIUS  ", 359.45, -16.6983, -11.0533, 102.64, nullptr),
            " SIRIUS     359 27.0   s16 41.9   -11 03.2   102.6 " + Rules + Rules + Rules + Rules);
  // A GHA that rounds up to the full circle is shown as 0 00.0; Zn 360.0
  // stays.
  EXPECT_EQ(NavigationObjectLine("VEGA    ", 359.9999, 38.77, 0.0, 359.96, nullptr).substr(0, 50),
            " VEGA         0 00.0   n38 46.2     0 00.0   360.0");
  EXPECT_EQ(AriesLine(100.6233), " ARIES      100 37.4");
  EXPECT_EQ(AriesLine(359.9995), " ARIES        0 00.0");
  EXPECT_EQ(AriesLine(359.94), " ARIES      359 56.4");
}

TEST(SightReduction, HourAnglesAndTheAssumedLongitude) {
  EXPECT_DOUBLE_EQ(GreenwichHourAngle(1.0, 23.0), 30.0);
  EXPECT_NEAR(GreenwichHourAngle(23.99, 0.0), 359.85, 1e-9);
  EXPECT_DOUBLE_EQ(GreenwichHourAngle(5.0, 5.0), 0.0);
  EXPECT_DOUBLE_EQ(AssumedLongitude(270.0), -90.0);
  EXPECT_DOUBLE_EQ(AssumedLongitude(180.0), 180.0);
  EXPECT_DOUBLE_EQ(AssumedLongitude(-200.0), 160.0);
  EXPECT_DOUBLE_EQ(AssumedLongitude(-90.0), -90.0);
  // The local hour angle is used unreduced: 350 + 20 = 370, as LHA 10.
  const SightReduction a = ReduceSight(350.0, 12.0, {40.0, 20.0});
  const SightReduction b = ReduceSight(10.0, 12.0, {40.0, 0.0});
  EXPECT_DOUBLE_EQ(a.lhaDegrees, 370.0);
  EXPECT_NEAR(a.hcDegrees, b.hcDegrees, 1e-12);
  EXPECT_NEAR(a.znDegrees, b.znDegrees, 1e-9);
}

TEST(SightReduction, AltitudeAndAzimuthByHand) {
  // At latitude 40 N an object of declination 0 at LHA 90 (6 h west):
  // sin Hc = 0, Zn = atan2(-1, 0) + 360 = 270.
  const SightReduction w = ReduceSight(90.0, 0.0, {40.0, 0.0});
  EXPECT_NEAR(w.hcDegrees, 0.0, 1e-12);
  EXPECT_NEAR(w.znDegrees, 270.0, 1e-12);
  // On the meridian south of the zenith: Hc = 90 - 40 + (-10) = 40, Zn 180.
  const SightReduction m = ReduceSight(30.0, -10.0, {40.0, -30.0});
  EXPECT_NEAR(m.hcDegrees, 40.0, 1e-9);
  EXPECT_NEAR(m.znDegrees, 180.0, 1e-9);
  EXPECT_NEAR(m.hcRadians, 40.0 * DegToRad, 1e-12);
  // The zenith and the nadir: the arccosine's argument is limited, so the
  // altitude is +90 or -90, never NaN, whatever rounding does.
  for (double lat : {40.0, 33.3, -71.7, 12.34567}) {
    const SightReduction z = ReduceSight(0.0, lat, {lat, 0.0});
    EXPECT_TRUE(std::isfinite(z.hcDegrees)) << lat;
    EXPECT_NEAR(z.hcDegrees, 90.0, 1e-6) << lat;
    const SightReduction n = ReduceSight(180.0, -lat, {lat, 0.0});
    EXPECT_TRUE(std::isfinite(n.hcDegrees)) << lat;
    EXPECT_NEAR(n.hcDegrees, -90.0, 1e-6) << lat;
  }
}

// The Moon (HP 1 degree): the parallax in altitude is HP cos(Hc - p), the
// cosine of the altitude the observer sees.  The exact parallax for a
// spherical Earth, p = Hc - atan2(sin Hc - sin HP, cos Hc), is worked out
// by hand: 59.990864' at the horizon, 42.952105' at 45 degrees, where
// HP cos Hc alone would give 42.426407'.
TEST(AltitudeCorrections, ParallaxInAltitudeOfTheMoon) {
  const AltitudeCorrections horizon =
      ComputeAltitudeCorrections(0.0, 3600.0, 900.0, LimbKind::Moon);
  EXPECT_NEAR(horizon.parallax, 59.990864, 0.001);
  const AltitudeCorrections high =
      ComputeAltitudeCorrections(45.0 * DegToRad, 3600.0, 900.0, LimbKind::Moon);
  EXPECT_NEAR(high.parallax, 42.952105, 0.01);
  EXPECT_GT(high.parallax - 42.426407, 0.5);
}

TEST(AltitudeCorrections, SemidiameterRefractionAndSum) {
  // The Moon's semidiameter grows with altitude by (1 + sin Hc / 60.27):
  // 15' at the horizon, 15.124440' at 30 degrees.
  const AltitudeCorrections m0 = ComputeAltitudeCorrections(0.0, 3271.2, 900.0, LimbKind::Moon);
  EXPECT_DOUBLE_EQ(m0.semidiameter, 15.0);
  const AltitudeCorrections m30 =
      ComputeAltitudeCorrections(30.0 * DegToRad, 3271.2, 900.0, LimbKind::Moon);
  EXPECT_NEAR(m30.semidiameter, 15.124440, 1e-6);
  // The Sun: 1.55" more, (975.93 + 1.55) / 60 = 16.291333'.
  const AltitudeCorrections sun =
      ComputeAltitudeCorrections(20.0 * DegToRad, 8.943, 975.93, LimbKind::Sun);
  EXPECT_NEAR(sun.semidiameter, 16.291333, 1e-6);
  // A planet keeps its semidiameter; a star has neither parallax nor
  // semidiameter, and its refraction at 10 degrees is -60 R(10) = -5.35'.
  const AltitudeCorrections planet =
      ComputeAltitudeCorrections(20.0 * DegToRad, 2.06, 23.0, LimbKind::Other);
  EXPECT_NEAR(planet.semidiameter, 23.0 / 60.0, 1e-12);
  const AltitudeCorrections star =
      ComputeAltitudeCorrections(10.0 * DegToRad, 0.0, 0.0, LimbKind::Other);
  EXPECT_EQ(star.parallax, 0.0);
  EXPECT_EQ(star.semidiameter, 0.0);
  EXPECT_NEAR(star.refraction, -5.3459, 0.001);
  EXPECT_DOUBLE_EQ(star.sum, star.refraction);
  // The refraction is taken at Hc less the parallax and the semidiameter.
  EXPECT_DOUBLE_EQ(m30.refraction, -60.0 * RefractionAtAltitude(30.0 - m30.parallax / 60.0 -
                                                                m30.semidiameter / 60.0));
  EXPECT_DOUBLE_EQ(m30.sum, m30.refraction + m30.semidiameter + m30.parallax);
}

// The object names of the table lines, in order (Aries excluded).
std::vector<std::string> RowNames() {
  std::vector<std::string> names;
  for (size_t i = 9; i + 1 < Sunk.size(); ++i) names.push_back(Sunk[i].substr(1, 8));
  return names;
}

// With ALL the rows are the objects above -0.5 degrees and the Sun down to
// -12; the altitudes are computed here from the place engine by the hand
// formulas of the sight reduction (not through the table).
TEST_F(Navigation, AllRowsAreTheObjectsAboveTheHorizonAndTheSunInTwilight) {
  struct Instant {
    double ut;
    bool sunRow;
  };
  // 1989 Jan 1.0 UT at 90 W: the Sun near -14 degrees, left out; 23 h UT
  // the day before, near -4 degrees, kept without corrections.
  for (const Instant& at : {Instant{Jan1, false}, Instant{Jan1 - 1.0 / 24.0, true}}) {
    Sunk.clear();
    const TableResult result =
        NavigationTable(catalog, true, "ALL     ", at.ut, {40.0, -90.0}, Context1989(), Sink);
    ASSERT_EQ(result.status, TableStatus::Complete);
    const int written = result.linesWritten - 1;  // the object lines, without Aries
    const double s = SiderealTime(at.ut, 0.0, SiderealKind::Apparent, Accuracy::Reduced);
    std::vector<std::string> expected;
    double sunHc = 0.0;
    for (int i = 1; i <= 63; ++i) {
      const ObjectLookup found = LookupObject(catalog, NavObjectName(i));
      ASSERT_TRUE(found.object.has_value()) << i;
      const std::string& name = found.displayName;
      const PlaceResult p =
          ComputePlace(at.ut + 56.7 / 86400.0, PlaceKind::Apparent,
                       ObjectTarget(catalog, *found.object), Accuracy::Reduced, Context1989());
      const double lha = (15.0 * (s - p.raHours) - 90.0) * DegToRad;
      const double d = p.decDegrees * DegToRad, phi = 40.0 * DegToRad;
      const double hc =
          std::asin(std::cos(phi) * std::cos(d) * std::cos(lha) + std::sin(phi) * std::sin(d)) /
          DegToRad;
      if (i == 1) sunHc = hc;
      if (hc > -0.5 || (i == 1 && hc >= -12.0)) expected.push_back(name);
    }
    EXPECT_EQ(sunHc < -0.5 && sunHc >= -12.0, at.sunRow) << sunHc;
    EXPECT_EQ(RowNames(), expected);
    EXPECT_EQ(written, static_cast<int>(expected.size()));
    EXPECT_GT(expected.size(), 20u);
    EXPECT_EQ(Sunk.back().substr(0, 12), " ARIES      ");
    EXPECT_EQ(Sunk.back().size(), 20u);
    if (at.sunRow) {
      EXPECT_EQ(Sunk[9].substr(1, 8), "SUN     ");
      EXPECT_EQ(Sunk[9].substr(51), Rules + Rules + Rules + Rules);
    }
  }
}

TEST_F(Navigation, SingleObjectTableWithAndWithoutTheSun) {
  // Sirius below the horizon still gets its line; the Sun at -14 degrees
  // does not follow.
  const TableResult result =
      NavigationTable(catalog, false, "SIRIUS  ", Jan1, {40.0, -90.0}, Context1989(), Sink);
  EXPECT_EQ(result.status, TableStatus::Complete);
  EXPECT_EQ(result.linesWritten, 2);  // Sirius and Aries
  EXPECT_EQ(RowNames(), std::vector<std::string>({"SIRIUS  "}));
  EXPECT_EQ(Sunk[9].substr(51), Rules + Rules + Rules + Rules);
  // An hour earlier the Sun, at -4 degrees, follows without corrections.
  Sunk.clear();
  NavigationTable(catalog, false, "SIRIUS  ", Jan1 - 1.0 / 24.0, {40.0, -90.0}, Context1989(),
                  Sink);
  EXPECT_EQ(RowNames(), std::vector<std::string>({"SIRIUS  ", "SUN     "}));
  // The Sun typed: one object row, not repeated.
  Sunk.clear();
  NavigationTable(catalog, false, "sun     ", Jan1 - 3.0 / 24.0, {40.0, -90.0}, Context1989(),
                  Sink);
  EXPECT_EQ(RowNames(), std::vector<std::string>({"SUN     "}));
  EXPECT_EQ(Sunk[9].substr(52, 1), Bar);  // above the horizon: full line
}

// A catalog 1 that lacks a navigation star (here Vega, its proper name
// blanked): with ALL its row is left out, the other rows and the Aries line
// stay as they are.  The rows at 1989 Jan 1.0 UT, 90 W 40 N are those above
// -0.5 degrees; at 20 h UT, with the Sun up, no row is computed for the
// missing star either.
TEST_F(Navigation, AllLeavesOutANavigationStarTheCatalogLacks) {
  Catalog catalog;  // an entry of it is changed
  const double afternoon = Jan1 + 20.0 / 24.0;
  NavigationTable(catalog, true, "ALL     ", afternoon, {40.0, -90.0}, Context1989(), Sink);
  std::vector<std::string> withoutVega;
  for (const std::string& row : RowNames())
    if (row != "VEGA    ") withoutVega.push_back(row);
  ASSERT_EQ(withoutVega.size() + 1, RowNames().size());  // Vega is up then
  ASSERT_EQ(RowNames().front(), "SUN     ");

  int16_t vega = ObjectNumber(LookupObject(catalog, NameField("VEGA")).object);
  ASSERT_LT(vega, 0);
  catalog.stars.name2[-vega - 1] = "        ";
  vega = ObjectNumber(LookupObject(catalog, NameField("VEGA")).object);
  ASSERT_EQ(vega, ObjectNotFound);

  Sunk.clear();
  EXPECT_EQ(
      NavigationTable(catalog, true, "ALL     ", afternoon, {40.0, -90.0}, Context1989(), Sink)
          .status,
      TableStatus::Complete);
  EXPECT_EQ(RowNames(), withoutVega);

  Sunk.clear();
  const TableResult result =
      NavigationTable(catalog, true, "ALL     ", Jan1, {40.0, -90.0}, Context1989(), Sink);
  EXPECT_EQ(result.status, TableStatus::Complete);
  const std::vector<std::string> expected = {
      "MARS    ", "JUPITER ", "ACAMAR  ", "ALDEBARA", "ALIOTH  ", "ALKAID  ", "ALNILAM ",
      "ALPHERAT", "ALTAIR  ", "ANKAA   ", "BELLATRI", "BETELGEU", "CAPELLA ", "DENEB   ",
      "DIPHDA  ", "DUBHE   ", "ELNATH  ", "ELTANIN ", "ENIF    ", "FOMALHAU", "HAMAL   ",
      "KOCHAB  ", "MARKAB  ", "MENKAR  ", "MIRFAK  ", "POLLUX  ", "RIGEL   ", "SCHEDAR "};
  EXPECT_EQ(RowNames(), expected);
  EXPECT_EQ(result.linesWritten, 28 + 1);  // and the Aries line
  EXPECT_EQ(Sunk.back(), " ARIES      100 37.4");
}

TEST_F(Navigation, LongitudeOf270IsNinetyWest) {
  NavigationTable(catalog, false, "VEGA    ", Jan1, {40.0, -90.0}, Context1989(), Sink);
  const std::vector<std::string> west = Sunk;
  Sunk.clear();
  NavigationTable(catalog, false, "VEGA    ", Jan1, {40.0, 270.0}, Context1989(), Sink);
  EXPECT_EQ(Sunk, west);
  EXPECT_EQ(Sunk[3], "                 For Assumed Location:  Longitude   W  90 00.0");
}

TEST_F(Navigation, RefusedDateEndsTheTableWithItsMessage) {
  TableResult result;
  const std::string screen = CaptureScreen([&] {
    result =
        NavigationTable(catalog, true, "ALL     ", 2447400.5, {40.0, -90.0}, Context1989(), Sink);
  });
  // The message alone (1988 August 27; the 1989 almanac shows no span).
  EXPECT_EQ(screen, "Julian Date before first allowed date.\r\n");
  EXPECT_EQ(result.status, TableStatus::EndedEarly);
  EXPECT_EQ(result.end, TableEnd::DateBeforeSpan);
  EXPECT_EQ(result.linesWritten, 0);
  EXPECT_EQ(Sunk.size(), 9u);  // the headings only, no Aries line
}

}  // namespace
