// Rising, transit and setting: the refraction at transit, the day-by-day
// computation on cases whose outcome follows from the rules, and the table
// texts of the F6 display.
#include "astro/rise_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "astro/edition.h"
#include "catalog/catalog.h"
#include "displays/rise_set.h"
#include "run_context.h"
#include "screen_capture.h"

namespace {

// The objects in memory of these tests: the built-in list (a test that
// changes an entry has a catalog of its own).
Catalog catalog;

constexpr double Jan1989 = 2447527.5;  // 1989 January 1.0

// A star of fixed place (J2000.0 fields, no motion).
PlaceTarget FixedStar(double raHours, double decDegrees) {
  StarData star;
  star.raHours = raHours;
  star.decDegrees = decDegrees;
  return StarTarget(star);
}

// The shown days (3 to days + 2) of a run; stops at a failure.
std::vector<RiseSetDay> ShownDays(const PlaceTarget& target, double latitude, double longitude,
                                  double start, int days, double zone) {
  RiseSetRun run = StartRiseSetRun(target, {latitude, longitude, zone}, start, 1.0);
  std::vector<RiseSetDay> shown;
  for (int n = 1; n <= days + 2; ++n) {
    const RiseSetDay day = ComputeRiseSetDay(run, Context1989());
    EXPECT_EQ(day.status, RiseSetStatus::Ok) << "day " << n;
    if (day.status != RiseSetStatus::Ok) break;
    if (n >= 3) shown.push_back(day);
  }
  return shown;
}

// Columns a to b (line columns) of a composed line.
std::string Columns(const std::string& line, int a, int b) {
  return line.substr(static_cast<size_t>(a - 1), static_cast<size_t>(b - a + 1));
}

// The apparent declination of a target at t (reduced accuracy).
double Declination(const PlaceTarget& target, double t) {
  return ComputePlace(t, PlaceKind::Apparent, target, Accuracy::Reduced, Context1989()).decDegrees;
}

// Refraction by branch, from the formulas evaluated by hand in double
// precision (minutes of arc / 60): below 4 degrees the linear first
// estimate, then the small-angle estimate, then Bennett at the estimate;
// below 16 the small-angle estimate then Bennett; below 87 Bennett at the
// true altitude; from 87 on nothing.
TEST(RefractionAtAltitude, EachBranch) {
  struct Case {
    double altitude, degrees;
  };
  const Case cases[] = {
      {-1.0, 0.6546126},                                        // 39.28'
      {0.0, 0.4838636},                                         // 29.03'
      {2.0, 0.2826814},  {3.9, 0.1922065},  {4.0, 0.1887380},   // small-angle estimate first
      {10.0, 0.0890977}, {15.9, 0.0569299}, {16.0, 0.0567809},  // Bennett at the true altitude
      {25.0, 0.0353406},                                        // 2.12', about 2 minutes of arc
      {45.0, 0.0165808}, {86.9, 0.0008793}, {87.0, 0.0},       {90.0, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(RefractionAtAltitude(c.altitude), c.degrees, 2e-6) << c.altitude;
}

// Transit altitudes: refraction added at or below 30 degrees and down to
// the true altitude where the formula's refraction comes down to zero
// (-4.53); below that the geometric altitude stands.  A star at declination
// -30 culminates at 60 - latitude degrees.
TEST(RiseSetDay, RefractionAtTransitFromItsZeroTo30Degrees) {
  const PlaceTarget star = FixedStar(6.0, -30.0);
  struct Case {
    double latitude;  // geometric culmination about 60 - latitude
    bool refracted;
  };
  const Case cases[] = {{35.0, true}, {25.0, false}, {60.5, true}, {62.5, true},
                        {64.5, true}, {64.6, false}, {85.0, false}};
  for (const Case& c : cases) {
    const RiseSetDay day = ShownDays(star, c.latitude, -90.0, Jan1989, 1, -6).at(0);
    const double geometric = Declination(star, day.localTransit) - c.latitude + 90.0;
    const double added = c.refracted ? RefractionAtAltitude(geometric) : 0.0;
    EXPECT_NEAR(day.transitAltitude, geometric + added, 1e-5) << c.latitude;
    EXPECT_EQ(day.transitSide, 's');
  }
  // 25 degrees is raised by about 2 minutes of arc; 35 degrees is not.
  const RiseSetDay at25 = ShownDays(star, 35.0, -90.0, Jan1989, 1, -6).at(0);
  const double geometric25 = Declination(star, at25.localTransit) + 55.0;
  EXPECT_NEAR((at25.transitAltitude - geometric25) * 60.0, 2.12, 0.02);
  // -2.5 degrees is raised by 56.46' (b1 = -1.6875, R2 = 56.87', b = -1.552,
  // Bennett 56.46') to -1.56 and shows as -2; -4.6 stays "--".
  const RiseSetDay low = ShownDays(star, 62.5, -90.0, Jan1989, 1, -6).at(0);
  EXPECT_NEAR(low.transitAltitude, Declination(star, low.localTransit) - 62.5 + 90.0 + 0.9410,
              2e-3);
  EXPECT_EQ(Columns(RiseSetLine(low), 64, 67), "s-2)");
  const RiseSetDay lower = ShownDays(star, 64.6, -90.0, Jan1989, 1, -6).at(0);
  EXPECT_EQ(Columns(RiseSetLine(lower), 64, 67), "s--)");
}

// The cut of refraction at its zero: the hand-worked chain of the formula
// (in double precision) puts Bennett's argument at 90 degrees, so a zero
// refraction, at a true altitude of -4.52997; just below it the refraction
// is negative and the true altitude stands, at the cut it is positive and
// nearly nothing, and the shown altitude never falls as the true altitude
// rises, across the cut and up to the formula's seam at 4 degrees (a drop of
// 0.47") and from there to 30 degrees.
TEST(RiseSetDay, RefractionCutWhereTheRefractionIsZero) {
  const double a = -4.529972;
  const double b1 = a + (32.5 - 6.5 * a) / 60.0;                      // -3.49756
  const double r2 = 1.0 / ((b1 + 7.31 / (b1 + 4.4)) * 0.0174532905);  // 12.448'
  const double b = a + r2 / 60.0;                                     // -4.32250
  EXPECT_NEAR(b + 7.31 / (b + 4.4), 90.0, 1e-3);
  EXPECT_NEAR(LowestRefractedAltitude, a, 1e-4);
  EXPECT_GT(LowestRefractedAltitude, a);

  EXPECT_LT(RefractionAtAltitude(LowestRefractedAltitude - 0.0001), 0.0);
  EXPECT_EQ(RefractedTransitAltitude(LowestRefractedAltitude - 0.0001),
            LowestRefractedAltitude - 0.0001);
  const double atCut = RefractedTransitAltitude(LowestRefractedAltitude) - LowestRefractedAltitude;
  EXPECT_GT(atCut, 0.0);
  EXPECT_LT(atCut, 1e-4);
  EXPECT_EQ(RefractedTransitAltitude(-5.0), -5.0);
  EXPECT_EQ(RefractedTransitAltitude(30.5), 30.5);
  EXPECT_NEAR(RefractedTransitAltitude(30.0), 30.0 + RefractionAtAltitude(30.0), 1e-12);

  for (const auto& [from, to] : {std::pair{-6.0, 3.9995}, std::pair{4.0, 30.0}}) {
    double previous = RefractedTransitAltitude(from);
    for (double t = from + 0.0005; t <= to; t += 0.0005) {
      const double shown = RefractedTransitAltitude(t);
      ASSERT_GT(shown, previous) << t;
      previous = shown;
    }
  }
  // The seam: 0.00001 degree below 4 the shown altitude is higher.
  const double seam = RefractedTransitAltitude(3.99999) - RefractedTransitAltitude(4.0);
  EXPECT_GT(seam, 0.0);
  EXPECT_LT(seam, 1.0 / 3600.0);
}

// A Moon transit 2.57 degrees below the horizon at 65 N (1989 January 5,
// the fifth line from January 1.0 at longitude 0): the refraction of the
// formula worked by hand, python3 -c "import math; a=-2.569302;
// b1=a+(32.5-6.5*a)/60; r2=1/((b1+7.31/(b1+4.4))*0.0174532905); b=a+r2/60;
// print(a+1/math.tan((b+7.31/(b+4.4))*0.0174532905)/60)", is 56.76', so the
// transit reads -1.62 degrees, shown as -2 (it used to show "--").
TEST(RiseSetDay, MoonTransitBelowTheHorizonAt65NorthShowsItsRefractedAltitude) {
  const PlaceTarget moon = BodyTarget(Body::Moon);
  const RiseSetDay day = ShownDays(moon, 65.0, 0.0, Jan1989, 5, 0).at(4);
  const double geometric = Declination(moon, day.localTransit) - 65.0 + 90.0;
  EXPECT_NEAR(geometric, -2.569302, 5e-4);
  EXPECT_NEAR(day.transitAltitude, -1.623334, 5e-4);
  EXPECT_EQ(Columns(RiseSetLine(day), 1, 12), " 1989 Jan  5");
  EXPECT_EQ(Columns(RiseSetLine(day), 64, 67), "s-2)");
}

// At the equator an object on the equator is up a little more than 12 hours
// (6 hours of hour angle each side plus the 34' of refraction, 2.27 min of
// time at a vertical crossing), rising near 90 and setting near 270
// degrees of azimuth.
TEST(RiseSetDay, EquatorAndDeclinationZero) {
  const PlaceTarget star = FixedStar(6.0, 0.0);
  for (const RiseSetDay& day : ShownDays(star, 0.0, 0.0, Jan1989, 3, 0)) {
    const double up = (day.set.instant - day.rise.instant) * 24.0;
    EXPECT_NEAR(up, (12.0 + 2.0 * 34.0 / 60.0 / 15.0) / SiderealRate, 0.005);
    const double dec = Declination(star, day.localTransit);
    EXPECT_NEAR(day.rise.azimuthDegrees, 90.0 - dec, 0.01);
    EXPECT_NEAR(day.set.azimuthDegrees, 270.0 + dec, 0.01);
    EXPECT_NEAR(day.localTransit - day.rise.instant, day.set.instant - day.localTransit, 1e-4);
    EXPECT_EQ(day.transitSide, 'n');  // the apparent declination is a little north
  }
}

// A star that never sets shows stars for rise and set on every line, one
// that never rises dashes (and its transit altitude "--").
TEST(RiseSetDay, CircumpolarAndNeverRising) {
  for (const RiseSetDay& day : ShownDays(FixedStar(3.0, 80.0), 40.0, -90.0, Jan1989, 4, -6)) {
    const std::string line = RiseSetLine(day);
    EXPECT_EQ(Columns(line, 41, 55), "   ** ** (***) ");
    EXPECT_EQ(Columns(line, 68, 80), "  ** ** (***)");
    EXPECT_EQ(Columns(line, 64, 64), "n");  // culminates north of the zenith
  }
  for (const RiseSetDay& day : ShownDays(FixedStar(3.0, -80.0), 40.0, -90.0, Jan1989, 4, -6)) {
    const std::string line = RiseSetLine(day);
    EXPECT_EQ(Columns(line, 41, 55), "   -- -- (---) ");
    EXPECT_EQ(Columns(line, 64, 80), "s--)  -- -- (---)");
  }
}

// Midsummer at high northern latitudes: the astronomical, then the
// nautical cells become slashes while the Sun still sets.  On the first day
// on which the Sun stays up (by the declination of the morning) the rise
// repeats the previous set, the morning cells are dashes and the set and
// evening cells stars; from the next day on everything is stars.
TEST(RiseSetDay, MidsummerSunAtHighNorthernLatitude) {
  const PlaceTarget sun = BodyTarget(Body::Sun);
  // 1989 March 15 to May 24 at 68 degrees north.
  const std::vector<RiseSetDay> spring = ShownDays(sun, 68.0, 20.0, 2447600.5, 70, 1);
  size_t astro = 0, nautical = 0;
  while (spring.at(astro).morning[2].kind != RiseSetClass::MarkSlashes) ++astro;
  while (spring.at(nautical).morning[1].kind != RiseSetClass::MarkSlashes) ++nautical;
  EXPECT_EQ(spring[0].morning[2].kind, RiseSetClass::EventTime);
  EXPECT_LT(astro, nautical);
  EXPECT_EQ(spring[astro].set.kind, RiseSetClass::EventTime);
  EXPECT_EQ(spring[astro].evening[2].kind, RiseSetClass::MarkSlashes);
  EXPECT_EQ(spring[astro].morning[1].kind, RiseSetClass::EventTime);

  // The day the rise repeats the set: found at one of the latitudes.
  int found = 0;
  for (double latitude = 66.0; latitude < 69.0 && found == 0; latitude += 0.1) {
    const std::vector<RiseSetDay> days = ShownDays(sun, latitude, 20.0, 2447660.5, 40, 1);
    for (size_t n = 1; n + 1 < days.size(); ++n) {
      const RiseSetDay &before = days[n - 1], &up = days[n], &next = days[n + 1];
      if (before.set.kind != RiseSetClass::EventTime || up.rise.instant != before.set.instant)
        continue;
      ++found;
      EXPECT_EQ(before.set.kind, RiseSetClass::EventTime);
      EXPECT_EQ(up.rise.kind, RiseSetClass::EventTime);
      EXPECT_EQ(up.rise.azimuthDegrees, before.set.azimuthDegrees);
      // The repeated set keeps its time, its azimuth and a day mark of its
      // own: "p", the day before.
      const std::string beforeLine = RiseSetLine(before), upLine = RiseSetLine(up);
      EXPECT_EQ(Columns(upLine, 43, 54),
                "p" + Columns(beforeLine, 70, 74) + " (" + Columns(beforeLine, 77, 79) + ")");
      EXPECT_EQ(Columns(upLine, 68, 80), "  ** ** (***)");
      EXPECT_EQ(TwilightLine(StoreTwilightDay(up)).substr(14),
                "    -- --     ** **     -- --     ** **     -- --     ** ** ");
      EXPECT_EQ(Columns(RiseSetLine(next), 41, 55), "   ** ** (***) ");
      EXPECT_EQ(Columns(RiseSetLine(next), 68, 80), "  ** ** (***)");
      EXPECT_EQ(TwilightLine(StoreTwilightDay(next)).substr(14),
                "    ** **     ** **     ** **     ** **     ** **     ** ** ");
      break;
    }
  }
  EXPECT_GT(found, 0);
}

// Polar night: at 87 degrees north in December the Sun stays below -18
// degrees (every cell hashes); at 78 degrees it never reaches -6 (civil
// cells hashes) but crosses -12 and -18 (times).
TEST(RiseSetDay, PolarNightHashes) {
  const double start = 2447870.5;  // 1989 December 10
  for (const RiseSetDay& day : ShownDays(BodyTarget(Body::Sun), 87.0, 0.0, start, 3, 0)) {
    EXPECT_EQ(Columns(RiseSetLine(day), 41, 55), "   -- -- (---) ");
    EXPECT_EQ(TwilightLine(StoreTwilightDay(day)).substr(14),
              "    ## ##     ## ##     ## ##     ## ##     ## ##     ## ## ");
  }
  for (const RiseSetDay& day : ShownDays(BodyTarget(Body::Sun), 78.0, 0.0, start, 3, 0)) {
    EXPECT_EQ(day.morning[0].kind, RiseSetClass::MarkHashes);
    EXPECT_EQ(day.evening[0].kind, RiseSetClass::MarkHashes);
    for (int i = 1; i < TwilightKinds; ++i) {
      EXPECT_EQ(day.morning[i].kind, RiseSetClass::EventTime);
      EXPECT_EQ(day.evening[i].kind, RiseSetClass::EventTime);
      EXPECT_LT(day.morning[i].instant, day.localTransit);
      EXPECT_GT(day.evening[i].instant, day.localTransit);
    }
  }
}

// The day on which the polar night begins: the Sun rises in the morning
// (by the declination of the morning) but no more by the declination of the
// evening; the set repeats the rise and the evening cells are decided as on
// a day without rise: times here, never "** **".
TEST(RiseSetDay, PolarNightBeginsWithEveningTwilightTimes) {
  int found = 0;
  for (double latitude = 64.0; latitude <= 72.0 && found == 0; latitude += 0.05) {
    const std::vector<RiseSetDay> days =
        ShownDays(BodyTarget(Body::Sun), latitude, 25.0, 2447830.5, 58, 2);  // from 1989 Oct 31
    for (const RiseSetDay& day : days) {
      if (day.rise.azimuthKind != RiseSetClass::EventTime || day.set.instant != day.rise.instant)
        continue;
      ++found;
      for (int i = 0; i < TwilightKinds; ++i) {
        EXPECT_EQ(day.evening[i].kind, RiseSetClass::EventTime) << latitude << " " << i;
        EXPECT_GT(day.evening[i].instant, day.localTransit) << latitude << " " << i;
      }
    }
  }
  EXPECT_GT(found, 0);
}

// An east longitude takes the later Greenwich transit as the line's; a west
// longitude the earlier one.
TEST(RiseSetDay, ReferenceTransitByLongitude) {
  const RiseSetDay west = ShownDays(BodyTarget(Body::Sun), 40.0, -90.0, Jan1989, 1, -6).at(0);
  const RiseSetDay east = ShownDays(BodyTarget(Body::Sun), 40.0, 90.0, Jan1989, 1, 6).at(0);
  EXPECT_EQ(west.referenceTransit, west.earlierTransit);
  EXPECT_NEAR(west.referenceTransit, Jan1989 + 0.5, 0.01);
  EXPECT_NEAR(east.referenceTransit - east.earlierTransit, 1.0, 0.001);
  EXPECT_NEAR(east.referenceTransit, Jan1989 + 1.5, 0.01);
  // The local transits: 6 hours after, 6 hours before the Greenwich noon.
  EXPECT_NEAR((west.localTransit - west.earlierTransit) * 24.0, 6.0, 0.01);
  EXPECT_NEAR((east.referenceTransit - east.localTransit) * 24.0, 6.0, 0.01);
}

// The Moon runs late by about 50 minutes a day: over a month it rises on
// the zone day before its transit ("p") and sets on the day after ("f").
TEST(RiseSetDay, MoonDayMarks) {
  bool p = false, f = false;
  for (const RiseSetDay& day : ShownDays(BodyTarget(Body::Moon), 40.0, -90.0, Jan1989, 30, -6)) {
    const std::string line = RiseSetLine(day);
    p = p || line[42] == 'p';
    f = f || line[68] == 'f';
    EXPECT_NE(line[55], 'p');  // the local transit is on its own zone day ...
    EXPECT_NE(line[55], 'f');  // ... reckoned from the Greenwich transit
  }
  EXPECT_TRUE(p);
  EXPECT_TRUE(f);
}

// A zone of hours and minutes moves only the zone day: the zone midnight of
// each line comes earlier by the minutes beyond the whole hours, so every
// zone time is later by them; the instants themselves do not change.
TEST(RiseSetDay, ZoneOfHoursAndMinutes) {
  struct Case {
    double whole, zone;
  } const cases[] = {{5.0, 5.5}, {-4.0, -3.5}, {6.0, 5.75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    const std::vector<RiseSetDay> a =
        ShownDays(BodyTarget(Body::Sun), 28.6, 77.2, Jan1989, 5, c.whole);
    const std::vector<RiseSetDay> b =
        ShownDays(BodyTarget(Body::Sun), 28.6, 77.2, Jan1989, 5, c.zone);
    ASSERT_EQ(a.size(), 5u);
    ASSERT_EQ(b.size(), 5u);
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_NEAR((a[i].zoneMidnight - b[i].zoneMidnight) * 24.0, c.zone - c.whole,
                  1e-7);  // hours; a Julian date near 2.4e6 holds about 1e-8 h
      EXPECT_EQ(a[i].referenceTransit, b[i].referenceTransit);
      EXPECT_EQ(a[i].localTransit, b[i].localTransit);
      EXPECT_EQ(a[i].rise.instant, b[i].rise.instant);
      EXPECT_EQ(a[i].set.instant, b[i].set.instant);
      EXPECT_EQ(a[i].morning[0].instant, b[i].morning[0].instant);
    }
  }
}

// A refused place of an estimated event takes away only what is computed
// from it: the Sun at 60 degrees south (refined) from 1988 December 16.05.
// Both transits of the second day lie inside the span, but the Sun never
// gets 12 degrees below the horizon there, so the first estimates of the
// nautical and astronomical morning arcs are clamped to half a day before
// the first transit, a light time before 1988 December 15.0: those two
// places are refused, and only those two cells have no value.  The civil
// estimate (cosine -0.97), the rise, the set and the evening go on; so does
// the run.
TEST(RiseSetDay, RefusedEventPlaceTakesAwayOnlyWhatComesFromIt) {
  RiseSetRun run = StartRiseSetRun(BodyTarget(Body::Sun), {-60.0, 0.0, 0}, 2447511.55, 1.0);
  EXPECT_EQ(ComputeRiseSetDay(run, Context1989()).status, RiseSetStatus::Ok);
  EXPECT_GT(run.tPrev, 2447510.5);  // the first transit
  const RiseSetDay second = ComputeRiseSetDay(run, Context1989());
  EXPECT_EQ(second.status, RiseSetStatus::Ok);
  EXPECT_EQ(second.refusals,
            (std::vector<PlaceStatus>{PlaceStatus::BeforeFirstDate, PlaceStatus::BeforeFirstDate}));
  EXPECT_EQ(second.rise.kind, RiseSetClass::EventTime);
  EXPECT_EQ(second.set.kind, RiseSetClass::EventTime);
  const RiseSetClass morning[] = {RiseSetClass::EventTime, RiseSetClass::FromRefusedPlace,
                                  RiseSetClass::FromRefusedPlace};
  const RiseSetClass evening[] = {RiseSetClass::EventTime, RiseSetClass::MarkSlashes,
                                  RiseSetClass::MarkSlashes};
  for (int i = 0; i < TwilightKinds; ++i) {
    EXPECT_EQ(second.morning[i].kind, morning[i]) << i;
    EXPECT_EQ(second.evening[i].kind, evening[i]) << i;
  }
  EXPECT_TRUE(ShowsRefusedPlace(second));
  for (int n = 3; n <= 5; ++n) {
    const RiseSetDay day = ComputeRiseSetDay(run, Context1989());
    EXPECT_EQ(day.status, RiseSetStatus::Ok) << n;
    EXPECT_TRUE(day.refusals.empty()) << n;
    EXPECT_FALSE(ShowsRefusedPlace(day)) << n;
  }
}

// Which objects are refined (a fresh place at every event) and to what
// tolerance the Moon's transits are iterated.
TEST(RiseSetDay, RefinedObjectsAndTolerance) {
  struct Case {
    PlaceTarget target;
    double latitude;
    bool refined;
  };
  const Case cases[] = {
      {BodyTarget(Body::Mercury), 0.0, true}, {BodyTarget(Body::Moon), 10.0, true},
      {BodyTarget(Body::Sun), 50.0, false},   {BodyTarget(Body::Sun), -50.5, true},
      {BodyTarget(Body::Venus), 40.0, false}, {BodyTarget(Body::Venus), 51.0, true},
      {BodyTarget(Body::Mars), 70.0, false},  {FixedStar(1.0, 1.0), 70.0, false}};
  for (const Case& c : cases) {
    const RiseSetRun run = StartRiseSetRun(c.target, {c.latitude, -90.0, -6}, Jan1989, 1.0);
    EXPECT_EQ(run.refined, c.refined) << static_cast<int>(c.target.body) << " " << c.latitude;
  }
  EXPECT_EQ(StartRiseSetRun(BodyTarget(Body::Moon), {0.0, -90.0, 0}, Jan1989, 1.0).tolerance,
            0.00001);
  EXPECT_EQ(StartRiseSetRun(BodyTarget(Body::Sun), {0.0, -90.0, 0}, Jan1989, 1.0).tolerance,
            0.0001);
  EXPECT_EQ(StartRiseSetRun(BodyTarget(Body::Sun), {0.0, -90.0, 0}, Jan1989, 1.0).tPrev,
            Jan1989 - 2.0 / SiderealRate);
}

// A transit search that does not converge ends the run instead of looping
// for ever: the Moon needs more than one pass, and a catalog entry whose
// right ascension is not a number never converges.
TEST(RiseSetDay, TransitSearchIsCapped) {
  RiseSetRun moon = StartRiseSetRun(BodyTarget(Body::Moon), {40.0, -90.0, -6}, Jan1989, 1.0);
  moon.passLimit = 1;
  EXPECT_EQ(ComputeRiseSetDay(moon, Context1989()).status, RiseSetStatus::SearchNotConverged);
  EXPECT_EQ(ComputeRiseSetDay(moon, Context1989()).status, RiseSetStatus::SearchNotConverged);
  moon = StartRiseSetRun(BodyTarget(Body::Moon), {40.0, -90.0, -6}, Jan1989, 1.0);
  EXPECT_EQ(ComputeRiseSetDay(moon, Context1989()).status, RiseSetStatus::Ok);

  RiseSetRun bad = StartRiseSetRun(FixedStar(std::numeric_limits<double>::quiet_NaN(), 10.0),
                                   {40.0, -90.0, -6}, Jan1989, 1.0);
  EXPECT_EQ(ComputeRiseSetDay(bad, Context1989()).status, RiseSetStatus::SearchNotConverged);
}

}  // namespace

namespace {

const std::string Bar = "\xB3";  // code page 437 vertical line

TEST(RiseSetTexts, DayMarksAndZoneTimes) {
  struct Mark {
    double hours;
    char mark;
  };
  const Mark marks[] = {{-60.0, '<'}, {-48.0, '<'}, {-30.0, '<'}, {-24.0, 'p'},
                        {-0.01, 'p'}, {0.0, ' '},   {23.99, ' '}, {24.0, 'f'},
                        {47.99, 'f'}, {48.0, '>'},  {71.0, '>'},  {100.0, '>'}};
  for (const Mark& m : marks) EXPECT_EQ(DayMark(m.hours / 24.0, 0.0), m.mark) << m.hours;

  struct Time {
    double hours;
    const char* text;
  };
  const Time times[] = {{23.0 + 59.6 / 60.0, "24 00"},
                        {6.85, " 6 51"},
                        {-0.5, "23 30"},
                        {12.5, "12 30"},
                        {0.0, " 0 00"},
                        {30.0, " 6 00"}};
  for (const Time& t : times) EXPECT_EQ(ZoneTimeText(t.hours / 24.0, 0.0), t.text) << t.hours;
}

TEST(RiseSetTexts, TitleBlockByTimeZone) {
  const std::string pad =
      std::string(12, ' ') + Bar + std::string(27, ' ') + Bar + std::string(18, ' ');
  const std::vector<std::string> title = RiseSetTitle("SUN     ", "W  90 00.0", "N  40 00.0", -6);
  EXPECT_EQ(title, (std::vector<std::string>{
                       std::string(26, ' ') + "Topocentric Ephemeris of SUN     ", "",
                       std::string(12, ' ') + Bar + "   for Greenwich Meridian  " + Bar +
                           "   for location:  Longitude W  90 00.0",
                       pad + "Latitude  N  40 00.0", pad + "Time Zone   UT -6"}));
  EXPECT_EQ(RiseSetTitle("SUN     ", "W  90 00.0", "N  40 00.0", 0)[4], pad + "Time Zone   UT");
  EXPECT_EQ(RiseSetTitle("SUN     ", "W  90 00.0", "N  40 00.0", 1)[4], pad + "Time Zone   UT +1");
  // A zone of hours and minutes: the whole-hour field, then colon and
  // minutes (columns 77 to 79); under an hour it is not the zone 0.
  EXPECT_EQ(RiseSetTitle("SUN     ", "E  77 12.6", "N  28 36.6", 5.5)[4],
            pad + "Time Zone   UT +5:30");
  EXPECT_EQ(RiseSetTitle("SUN     ", "W  52 42.6", "N  47 33.6", -3.5)[4],
            pad + "Time Zone   UT -3:30");
  EXPECT_EQ(RiseSetTitle("SUN     ", "E  85 19.2", "N  27 42.0", 5.75)[4],
            pad + "Time Zone   UT +5:45");
  EXPECT_EQ(RiseSetTitle("SUN     ", "W  90 00.0", "N  40 00.0", -0.5)[4],
            pad + "Time Zone   UT -0:30");

  const std::string degree = "\xF8";
  EXPECT_EQ(RiseSetHeadings(), (std::vector<std::string>{
                                   std::string(12, ' ') + Bar + "      Ephemeris Transit    " + Bar,
                                   "    Date    " + Bar + "    TDT JD       TDT Time  " + Bar +
                                       "  Rise (Azm)  Trans (Alt)   Set  (Azm)",
                                   std::string(31, ' ') + "h  m  s      h  m    " + degree +
                                       "    h  m    " + degree + "    h  m    " + degree}));
}

// Table lines of hand-made days: the Greenwich transit at 1989 January 1,
// 12 h UT, the zone 6 hours behind (zone midnight at 6 h UT).
TEST(RiseSetTexts, TableLines) {
  RiseSetDay day;
  day.referenceTransit = 2447528.0;
  const double midnight = day.zoneMidnight = 2447527.75;
  auto at = [midnight](double hours) { return midnight + hours / 24.0; };
  const RiseSetClass T = RiseSetClass::EventTime;
  day.rise = {T, at(-0.5), T, 119.5};
  day.localTransit = at(12.25);
  day.transitAltitude = 25.3;
  day.set = {T, at(23.0 + 59.6 / 60.0), T, 240.4};
  EXPECT_EQ(RiseSetLine(day),
            " 1989 Jan  1  2447528.000000  12 00 00.0  p23 30 (120)  12 15 (s25)  24 00 (240)");

  day.rise = {RiseSetClass::MarkStars, midnight, RiseSetClass::MarkStars, 0.0};
  day.localTransit = at(24.5);
  day.transitSide = 'n';
  day.transitAltitude = -1.4;
  day.set = {RiseSetClass::MarkDashes, midnight + 1.0, RiseSetClass::MarkDashes, 0.0};
  EXPECT_EQ(RiseSetLine(day),
            " 1989 Jan  1  2447528.000000  12 00 00.0   ** ** (***) f 0 30 (n-1)  -- -- (---)");

  // A rise that repeats a set of class "-- --" keeps that azimuth mark;
  // instants beyond the five days take the end marks.
  day.rise = {T, at(-30.0), RiseSetClass::MarkDashes, 0.0};
  day.localTransit = at(12.0);
  day.transitSide = 's';
  day.transitAltitude = 5.0;
  day.set = {T, at(50.0), T, 5.2};
  EXPECT_EQ(RiseSetLine(day),
            " 1989 Jan  1  2447528.000000  12 00 00.0  <18 00 (---)  12 00 (s 5) > 2 00 (  5)");
  day.rise.instant = at(-60.0);
  day.set.instant = at(80.0);
  EXPECT_EQ(RiseSetLine(day).substr(42, 1) + RiseSetLine(day).substr(68, 1), "<>");

  struct Altitude {
    double degrees;
    const char* text;
  };
  const Altitude altitudes[] = {{-2.0, "--"}, {-5.0, "--"}, {-1.99, "-2"}, {-1.5, "-2"},
                                {-0.3, "-0"}, {0.4, " 0"},  {9.5, "10"},   {89.6, "90"}};
  for (const Altitude& a : altitudes) {
    day.transitAltitude = a.degrees;
    EXPECT_EQ(RiseSetLine(day).substr(64, 2), a.text) << a.degrees;
  }
  EXPECT_EQ(TransitColumns(2447527.75), " 1989 Jan  1  2447527.750000   6 00 00.0");
}

TEST(RiseSetTexts, TwilightBlock) {
  EXPECT_EQ(TwilightHeadings("W  90 00.0", "N  40 00.0", -6),
            (std::vector<std::string>{
                "+" + std::string(31, ' ') + "Times of Twilight", std::string(39, ' ') + "for",
                " Longitude:W  90 00.0         Latitude:N  40 00.0        Time Zone: UT -6", "",
                std::string(23, ' ') + "Civil" + std::string(14, ' ') + "Nautical" +
                    std::string(10, ' ') + "Astronomical",
                "    Date         Morning   Evening   Morning   Evening   Morning   Evening",
                std::string(19, ' ') + "h  m      h  m      h  m      h  m      h  m      h  m"}));
  EXPECT_EQ(TwilightHeadings("E  10 00.0", "N  40 00.0", 1)[2].substr(57), "Time Zone: UT  1");
  EXPECT_EQ(TwilightHeadings("E  10 00.0", "N  40 00.0", 0)[2].substr(57), "Time Zone: UT  0");
  // Hours and minutes always with their sign.
  EXPECT_EQ(TwilightHeadings("E  77 12.6", "N  28 36.6", 5.5)[2].substr(57), "Time Zone: UT +5:30");
  EXPECT_EQ(TwilightHeadings("W  52 42.6", "N  47 33.6", -3.5)[2].substr(57),
            "Time Zone: UT -3:30");
  EXPECT_EQ(TwilightHeadings("E  85 19.2", "N  27 42.0", 5.75)[2].substr(57),
            "Time Zone: UT +5:45");

  RiseSetDay day;
  day.referenceTransit = 2447528.0;
  day.zoneMidnight = 2447527.75;
  day.morning[0] = {RiseSetClass::EventTime, 2447527.75 + 6.85 / 24.0};
  day.evening[0] = {RiseSetClass::MarkStars, 0.0};
  day.morning[1] = {RiseSetClass::MarkDashes, 0.0};
  day.evening[1] = {RiseSetClass::MarkHashes, 0.0};
  day.morning[2] = {RiseSetClass::MarkSlashes, 0.0};
  day.evening[2] = {RiseSetClass::EventTime, 2447527.75 + 17.27 / 24.0};
  EXPECT_EQ(TwilightLine(StoreTwilightDay(day)),
            " 1989 Jan  1       6 51     ** **     -- --     ## ##     // //     17 16 ");
}

// The lines a table sends to its sink.
std::vector<std::string> Collected;
void Collect(std::string_view line) { Collected.emplace_back(line); }

TEST(RiseSetTable, EastLongitudeHasAnExtraFirstLine) {
  std::vector<TwilightDay> store;
  Collected.clear();
  EXPECT_EQ(RiseSetTable(catalog, Body::Sun, "SUN     ", {40.0, 90.0, 6}, Jan1989, 1.0, 5,
                         Context1989(), Collect, &store)
                .status,
            TableStatus::Complete);
  ASSERT_EQ(Collected.size(), 5u + 3u + 6u);
  // The earlier transit (January 1, about 12 h UT) in columns 1 to 40 only,
  // then the days from the later one (January 2) on.
  EXPECT_EQ(Collected[8].size(), 40u);
  EXPECT_EQ(Collected[8].substr(0, 19), " 1989 Jan  1  24475");
  EXPECT_EQ(Collected[8].substr(30, 3), "12 ");
  EXPECT_EQ(Collected[9].substr(0, 13), " 1989 Jan  2 ");
  EXPECT_EQ(Collected[13].substr(0, 13), " 1989 Jan  6 ");
  EXPECT_EQ(Collected[9].size(), 80u);
  ASSERT_EQ(store.size(), 5u);
  EXPECT_EQ(store[0].day, 2);

  Collected.clear();
  store.clear();
  EXPECT_EQ(RiseSetTable(catalog, Body::Sun, "SUN     ", {40.0, -90.0, -6}, Jan1989, 1.0, 5,
                         Context1989(), Collect, &store)
                .status,
            TableStatus::Complete);
  ASSERT_EQ(Collected.size(), 5u + 3u + 5u);
  EXPECT_EQ(Collected[8].substr(0, 13), " 1989 Jan  1 ");
  // A longitude of 270 is 90 west (the caller's value is not changed).
  Collected.clear();
  store.clear();
  EXPECT_EQ(RiseSetTable(catalog, Body::Sun, "SUN     ", {40.0, 270.0, -6}, Jan1989, 1.0, 1,
                         Context1989(), Collect, &store)
                .status,
            TableStatus::Complete);
  EXPECT_EQ(Collected[2].substr(69), "W  90 00.0");
}

TEST(RiseSetTable, FailuresEndTheTable) {
  Catalog catalog;  // an entry of it is changed
  std::vector<TwilightDay> store;
  // The Earth: no place, no line, no message.
  Collected.clear();
  std::string screen = CaptureScreen([&] {
    EXPECT_EQ(RiseSetTable(catalog, Body::Earth, "EARTH   ", {40.0, -90.0, -6}, Jan1989, 1.0, 5,
                           Context1989(), Collect, &store)
                  .status,
              TableStatus::EndedEarly);
  });
  EXPECT_EQ(Collected.size(), 8u);
  EXPECT_EQ(screen, "");

  // The end of the span: the lines up to the last whole day, then the
  // message of the ephemeris (the 1989 almanac shows no span after it).
  Collected.clear();
  screen = CaptureScreen([&] {
    EXPECT_EQ(RiseSetTable(catalog, Body::Sun, "SUN     ", {40.0, -90.0, -6}, 2447900.5, 1.0, 20,
                           Context1989(), Collect, &store)
                  .status,
              TableStatus::EndedEarly);
  });
  EXPECT_EQ(screen, "Julian Date after last allowed date.\r\n");
  ASSERT_GT(Collected.size(), 8u);
  EXPECT_EQ(Collected.back().substr(0, 13), " 1990 Jan 17 ");

  // A catalog entry that is not a number: the one-line message of a transit
  // search that does not converge.
  catalog.stars.star[0].ra = std::numeric_limits<double>::quiet_NaN();
  Collected.clear();
  screen = CaptureScreen([&] {
    EXPECT_EQ(RiseSetTable(catalog, CatalogSlot{1}, "BAD     ", {40.0, -90.0, -6}, Jan1989, 1.0, 5,
                           Context1989(), Collect, &store)
                  .status,
              TableStatus::EndedEarly);
  });
  EXPECT_EQ(screen, "Transit search does not converge.  Table ended.\r\n");
  EXPECT_EQ(Collected.size(), 8u);
}

// A shown day whose own transit lies inside the span but whose set lies
// after it: the Moon from 10 E, on the last day of the 2026 edition (span
// to 2027 January 19.0 TDB).  Its Greenwich transit on January 18 is at
// 20 25 UT and the local one some 40 minutes earlier, so the set, about
// six hours later, falls on January 19 after 0 h: its place is refused.
// The day would show a set computed from that refused place; the table
// ends before it, after the message and the span, with the lines of
// January 13 (the earlier transit alone) to 17.
TEST(RiseSetTable, ARefusedSetOfAShownDayEndsTheTableBeforeIt) {
  const Edition* edition = FindEdition(2026);
  ASSERT_NE(edition, nullptr);
  EphemerisContext context(*edition);
  std::vector<TwilightDay> store;
  Collected.clear();
  TableResult result;
  const std::string screen = CaptureScreen([&] {
    result = RiseSetTable(catalog, Body::Moon, "MOON    ", {0.0, 10.0, 0}, 2461419.5, 1.0, 10,
                          context, Collect, &store);
  });
  EXPECT_EQ(result.status, TableStatus::EndedEarly);
  EXPECT_EQ(result.end, TableEnd::DateAfterSpan);
  EXPECT_EQ(result.linesWritten, 1 + 4);
  ASSERT_EQ(Collected.size(), 8u + 1u + 4u);
  EXPECT_EQ(Collected.back().substr(0, 13), " 2027 Jan 17 ");
  EXPECT_EQ(screen,
            "Julian Date after last allowed date.\r\n"
            "This edition covers 2025 Dec 15 to 2027 Jan 19.\r\n"
            "For that date start the almanac with --year 2027.\r\n");
}

// The lines a table writes to the screen, after its title and headings,
// with the messages among them where they came.
std::vector<std::string> ScreenAfterHeadings(int16_t object, double latitude, double start,
                                             int lineCount, bool& whole) {
  std::vector<TwilightDay> store;
  const std::string screen = CaptureScreen([&] {
    whole = RiseSetTable(catalog, ObjectFromNumber(object).value(), "X       ", {latitude, 0.0, 0},
                         start, 1.0, lineCount, Context1989(), WriteLine, &store)
                .status == TableStatus::Complete;
  });
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = screen.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(screen.substr(at, end - at));
  EXPECT_GE(lines.size(), 8u);
  return std::vector<std::string>(lines.begin() + std::min<size_t>(8, lines.size()), lines.end());
}

// A refused place ends the table only at the first day that would show a
// value computed from it; its message comes when it is refused (the 1989
// almanac shows no span after it).  Longitude 0, zone 0; table lines are
// given by their dates.
TEST(RiseSetTable, RefusedPlacesEndTheTableWhereALineNeedsThem) {
  const std::string before = "Julian Date before first allowed date.";
  const std::string after = "Julian Date after last allowed date.";
  struct Case {
    const char* what;
    int16_t object;
    double latitude, start;
    int lineCount;
    std::vector<std::string> shown;
    bool whole;
  };
  const Case cases[] = {
      // The first transit search starts before 1988 December 15.0.
      {"start before the span", 0, -60.0, 2447511.3, 3, {before}, false},
      // At 70 S the Sun stays up (above -18 degrees too): the first
      // estimates of the rise and of the three morning twilights of the
      // second day are clamped to half a day before the first transit,
      // before the span.  Whether the Sun rose that day decides the rise of
      // the first shown day ("** **" when it did): no line.
      {"rise of the second day", 0, -70.0, 2447511.55, 3, {before, before, before, before}, false},
      // Venus at 70 S: only the rise of the second day is refused, and
      // Venus sets that day, so it was down at its end either way: every
      // line is shown.
      {"rise of the second day, then a set",
       2,
       -70.0,
       2447511.55,
       4,
       {before, "1988 Dec 16", "1988 Dec 17", "1988 Dec 18", "1988 Dec 19"},
       true},
      // From 1990 January 14.0 the first line is the transit nearest to it
      // (January 13, 12 h 09 m); the transit after January 18 lies beyond
      // 1990 January 19.0: the lines up to January 17 (the refined Sun too).
      {"end of the span",
       0,
       -60.0,
       2447905.5,
       10,
       {"1990 Jan 13", "1990 Jan 14", "1990 Jan 15", "1990 Jan 16", "1990 Jan 17", after},
       false},
  };
  for (const Case& c : cases) {
    bool whole = !c.whole;
    const std::vector<std::string> shown =
        ScreenAfterHeadings(c.object, c.latitude, c.start, c.lineCount, whole);
    EXPECT_EQ(whole, c.whole) << c.what;
    ASSERT_EQ(shown.size(), c.shown.size()) << c.what;
    for (size_t i = 0; i < shown.size(); ++i)
      EXPECT_EQ(shown[i].substr(0, c.shown[i].size()), c.shown[i]) << c.what << " " << i;
  }

  // The Venus lines after the refusal against a run from a day later,
  // which refuses nothing: the same rise, transit and set where they
  // overlap (the Greenwich transit columns differ by where each transit
  // search stopped).
  bool whole = false;
  const std::vector<std::string> refused = ScreenAfterHeadings(2, -70.0, 2447511.55, 4, whole);
  const std::vector<std::string> later = ScreenAfterHeadings(2, -70.0, 2447512.55, 3, whole);
  ASSERT_EQ(refused.size(), 5u);
  ASSERT_EQ(later.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(refused[i + 2].substr(0, 11), later[i].substr(0, 11));
    EXPECT_EQ(refused[i + 2].substr(41), later[i].substr(41)) << later[i];
  }
}

// More than 400 days: the store grows with the table, which runs on to the
// end of the span (no table is cut or refused for its length).
TEST(RiseSetTable, MoreThan400Days) {
  std::vector<TwilightDay> store;
  Collected.clear();
  CaptureScreen([&] {
    EXPECT_EQ(RiseSetTable(catalog, Body::Sun, "SUN     ", {40.0, -90.0, -6}, 2447512.5, 1.0, 450,
                           Context1989(), Collect, &store)
                  .status,
              TableStatus::EndedEarly);
  });
  EXPECT_EQ(store.size() + 8u, Collected.size());
  EXPECT_GT(store.size(), 390u);
  EXPECT_EQ(Collected[8].substr(0, 13), " 1988 Dec 17 ");
}

}  // namespace
