// Rise, transit and set against a direct computation: the events are found
// by scanning the apparent altitude (and the local hour angle, for the
// transit) of the place engine over a month, in steps of 10 minutes and then
// of 10 seconds inside each bracket, with no use of the semi-diurnal arc or
// of the rates of the day-by-day run.  The altitude of the event is that of
// the table's rule seen the other way round: the topocentric upper limb on
// the refracted horizon, geocentric altitude - parallax * cos(altitude) +
// semidiameter + 34' = 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "astro/place.h"
#include "astro/rise_set.h"
#include "astro/time_scales.h"
#include "catalog/catalog.h"
#include "console/console.h"
#include "displays/rise_set.h"
#include "run_context.h"
#include "screen_capture.h"

namespace {

// The objects in memory of these tests: the built-in list (a test that
// changes an entry has a catalog of its own).
Catalog catalog;

constexpr double Pi = 3.14159265358979323846;
constexpr double Deg = Pi / 180.0;
constexpr double Minute = 1.0 / 1440.0;

// Apparent altitude of the upper limb above the refracted horizon, altitude
// of the centre without refraction (degrees), local hour angle (hours,
// [-12, 12)) and azimuth (degrees from north through east) at t.
struct Sky {
  double altitude, hourAngle, centre, azimuth;
};

Sky SkyAt(const PlaceTarget& target, const Observer& o, double t) {
  const PlaceResult p =
      ComputePlace(t, PlaceKind::Apparent, target, Accuracy::Reduced, Context1989());
  EXPECT_EQ(p.status, PlaceStatus::Ok);
  double h = SiderealTime(t, 0.0, SiderealKind::Apparent, Accuracy::Reduced) +
             o.longitudeDegrees / 15.0 - p.raHours;
  h = std::fmod(h + 36.0, 24.0) - 12.0;
  const double phi = o.latitudeDegrees * Deg, dec = p.decDegrees * Deg;
  const double geo = std::asin(std::sin(phi) * std::sin(dec) +
                               std::cos(phi) * std::cos(dec) * std::cos(h * 15.0 * Deg));
  const double parallax =
      std::asin(std::sin(p.horizontalParallaxArcsec / 3600.0 * Deg) * std::cos(geo));
  const double hr = h * 15.0 * Deg;
  double azimuth =
      std::atan2(-std::cos(dec) * std::sin(hr),
                 std::sin(dec) * std::cos(phi) - std::cos(dec) * std::sin(phi) * std::cos(hr)) /
      Deg;
  if (azimuth < 0.0) azimuth += 360.0;
  return {(geo - parallax) / Deg + p.semidiameterArcsec / 3600.0 + 34.0 / 60.0, h, geo / Deg,
          azimuth};
}

// Instants at which value(t) crosses zero upwards (rising) or downwards,
// between a and b; brackets of 10 minutes refined to 10 seconds, then
// linear interpolation.  For the hour angle a jump from +12 to -12 is no
// crossing.
template <typename Value>
std::vector<double> Crossings(Value value, double a, double b, bool upwards, double jump) {
  std::vector<double> found;
  const double coarse = 10.0 * Minute, fine = 10.0 / 86400.0;
  double t0 = a, v0 = value(t0);
  for (double t1 = a + coarse; t1 <= b; t1 += coarse) {
    const double v1 = value(t1);
    const bool crosses = upwards ? (v0 < 0.0 && v1 >= 0.0) : (v0 >= 0.0 && v1 < 0.0);
    if (crosses && std::fabs(v1 - v0) < jump) {
      double s0 = t0, w0 = v0;
      for (double s1 = t0 + fine;; s1 += fine) {
        const double w1 = value(s1);
        if ((w0 < 0.0) != (w1 < 0.0) || s1 >= t1) {
          found.push_back(s0 + (s1 - s0) * w0 / (w0 - w1));
          break;
        }
        s0 = s1;
        w0 = w1;
      }
    }
    t0 = t1;
    v0 = v1;
  }
  return found;
}

// Largest difference (minutes) between the table's events and the direct
// ones; every direct event between the first and the last table event must
// be on the table too.
double Compare(const std::vector<double>& table, const std::vector<double>& direct,
               const std::string& what) {
  double worst = 0.0;
  for (double t : table) {
    double best = 1e9;
    for (double d : direct) best = std::min(best, std::fabs(d - t));
    worst = std::max(worst, best / Minute);
  }
  int inside = 0;
  for (double d : direct)
    if (d >= table.front() - 5 * Minute && d <= table.back() + 5 * Minute) ++inside;
  EXPECT_EQ(inside, static_cast<int>(table.size())) << what;
  return worst;
}

struct Object {
  const char* name;
  PlaceTarget target;
  double tolerance;  // minutes
};

TEST(RiseSetCrossCheck, EventsAgreeWithRootsOfTheApparentAltitude) {
  LoadBuiltInCatalog(catalog);
  auto star = [](const char* name) {
    const ObjectLookup found = LookupObject(catalog, name);
    EXPECT_LT(ObjectNumber(found.object), 0) << name;
    return ObjectTarget(catalog, found.object.value());
  };
  const Object objects[] = {
      {"Sun", BodyTarget(Body::Sun), 1.0},     {"Moon", BodyTarget(Body::Moon), 2.0},
      {"Venus", BodyTarget(Body::Venus), 1.0}, {"Jupiter", BodyTarget(Body::Jupiter), 1.0},
      {"Sirius", star("SIRIUS"), 1.0},         {"Regulus", star("REGULUS"), 1.0},
  };
  // Mid-latitude west, southern east (later transit on the line) and
  // beyond 50 degrees (Sun and Venus refined).
  const Observer observers[] = {{40.0, -90.0, -6}, {-35.0, 150.0, 10}, {60.0, 25.0, 2}};
  const int days = 30;
  // 1989 January 1.0 (the default start) and June 1.0.
  for (const double start : {2447527.5, 2447678.5})
    for (const Observer& o : observers) {
      for (const Object& object : objects) {
        const std::string what = std::string(object.name) + " at latitude " +
                                 std::to_string(static_cast<int>(o.latitudeDegrees)) + " from " +
                                 std::to_string(start);
        RiseSetRun run = StartRiseSetRun(object.target, o, start, 1.0);
        std::vector<double> rises, sets, transits;
        for (int day = 1; day <= days + 2; ++day) {
          const RiseSetDay r = ComputeRiseSetDay(run, Context1989());
          ASSERT_EQ(r.status, RiseSetStatus::Ok) << what;
          if (day < 3) continue;
          ASSERT_EQ(r.rise.kind, RiseSetClass::EventTime) << what << " day " << day;
          ASSERT_EQ(r.set.kind, RiseSetClass::EventTime) << what << " day " << day;
          rises.push_back(r.rise.instant);
          sets.push_back(r.set.instant);
          transits.push_back(r.localTransit);
          // The transit altitude: the meridian altitude of the place at the
          // local transit, refracted.
          const PlaceResult p = ComputePlace(r.localTransit, PlaceKind::Apparent, object.target,
                                             Accuracy::Reduced, Context1989());
          double meridian = 90.0 - std::fabs(o.latitudeDegrees - p.decDegrees);
          if (meridian <= 30.0) meridian += RefractionAtAltitude(meridian);
          EXPECT_NEAR(r.transitAltitude, meridian, object.tolerance > 1.0 ? 0.05 : 0.01) << what;
          EXPECT_EQ(r.transitSide, p.decDegrees < o.latitudeDegrees ? 's' : 'n') << what;
        }
        const double a = start - 2.0, b = start + days + 2.0;
        auto altitude = [&](double t) { return SkyAt(object.target, o, t).altitude; };
        auto hourAngle = [&](double t) { return SkyAt(object.target, o, t).hourAngle; };
        const double rise = Compare(rises, Crossings(altitude, a, b, true, 1e9), what + " rise");
        const double set = Compare(sets, Crossings(altitude, a, b, false, 1e9), what + " set");
        const double transit =
            Compare(transits, Crossings(hourAngle, a, b, true, 12.0), what + " transit");
        EXPECT_LE(rise, object.tolerance) << what;
        EXPECT_LE(set, object.tolerance) << what;
        EXPECT_LE(transit, object.tolerance) << what;
        std::printf("%.1f %-8s %4.0f  rise %.2f  set %.2f  transit %.2f min\n", start, object.name,
                    o.latitudeDegrees, rise, set, transit);
      }
    }
}

// Minutes of the day of a shown "hh mm" text.
double ShownMinutes(const std::string& hhmm) {
  return std::stoi(hhmm.substr(0, 2)) * 60.0 + std::stoi(hhmm.substr(3, 2));
}

// The event of `direct` nearest to t.
double NearestEvent(const std::vector<double>& direct, double t) {
  double best = direct.empty() ? 1e9 : direct.front();
  for (double d : direct)
    if (std::fabs(d - t) < std::fabs(best - t)) best = d;
  return best;
}

// The Sun at 60 degrees south, longitude 0, zone 0, from JD 2447511.55 (1988
// December 16.05), three lines.  The first Greenwich transit (December 15,
// 11 h 55 m) lies inside the span, but on the second day, which the table
// does not show, the first estimates of the nautical and the astronomical
// morning twilight (the Sun never gets 12 degrees below the horizon there,
// so the cosine of both arcs is clamped to -0.999) fall half a day before
// that transit, a light time before December 15.0: each place is refused
// with its message (the 1989 almanac shows no span after it).  No shown
// value comes from them, so the three lines
// follow, with their twilight; every time, azimuth and altitude is checked
// against the direct computation: rise and set of the upper limb, the
// meridian passage, the centre at -6 degrees (civil twilight), and no
// crossing of -12 and -18 degrees (nautical and astronomical cells "// //",
// the Sun rising and setting).  A shown time is the direct one to the
// minute: within half a minute plus 0.1 minute of it.
TEST(RiseSetCrossCheck, RefusedPlaceOfAnUnshownDayLeavesTheTableWhole) {
  const Observer o{-60.0, 0.0, 0};
  const PlaceTarget sun = BodyTarget(Body::Sun);
  std::vector<TwilightDay> store;
  bool whole = false;
  const std::string screen = CaptureScreen([&] {
    whole = RiseSetTable(catalog, Body::Sun, "SUN     ", o, 2447511.55, 1.0, 3, Context1989(),
                         WriteLine, &store)
                .status == TableStatus::Complete;
  });
  EXPECT_TRUE(whole);
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = screen.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(screen.substr(at, end - at));
  ASSERT_EQ(lines.size(), 8u + 2u + 3u);  // title and headings, messages, lines
  EXPECT_EQ(lines[8], "Julian Date before first allowed date.");
  EXPECT_EQ(lines[9], "Julian Date before first allowed date.");
  ASSERT_EQ(store.size(), 3u);

  const double a = 2447511.5, b = 2447515.5;  // December 16.0 to 20.0
  auto limb = [&](double t) { return SkyAt(sun, o, t).altitude; };
  auto hourAngle = [&](double t) { return SkyAt(sun, o, t).hourAngle; };
  auto civil = [&](double t) { return SkyAt(sun, o, t).centre + 6.0; };
  auto nautical = [&](double t) { return SkyAt(sun, o, t).centre + 12.0; };
  const std::vector<double> rises = Crossings(limb, a, b, true, 1e9);
  const std::vector<double> sets = Crossings(limb, a, b, false, 1e9);
  const std::vector<double> transits = Crossings(hourAngle, a, b, true, 12.0);
  const std::vector<double> dawns = Crossings(civil, a, b, true, 1e9);
  const std::vector<double> dusks = Crossings(civil, a, b, false, 1e9);
  EXPECT_TRUE(Crossings(nautical, a, b, true, 1e9).empty());
  EXPECT_TRUE(Crossings(nautical, a, b, false, 1e9).empty());

  const char* dates[] = {"1988 Dec 16", "1988 Dec 17", "1988 Dec 18"};
  for (int i = 0; i < 3; ++i) {
    // Screen line i: line columns 2 to 80 at screen columns 1 to 79.
    const std::string& line = lines[10 + i];
    const std::string what = dates[i];
    ASSERT_EQ(line.size(), 79u) << what;
    EXPECT_EQ(line.substr(0, 11), what);
    const double midnight = 2447511.5 + i;  // zone 0 h of the line's date
    // The Greenwich transit (the local one at longitude 0), its Julian date
    // within the tolerance of the transit search.
    const double transit = NearestEvent(transits, std::stod(line.substr(13, 14)));
    EXPECT_NEAR(std::stod(line.substr(13, 14)), transit, 0.0002) << what;
    const double rise = NearestEvent(rises, midnight + 0.1),
                 set = NearestEvent(sets, midnight + 0.9);
    struct Cell {
      int column;  // index of the day mark, "hh mm" after it
      double direct;
    };
    for (const Cell& c : {Cell{41, rise}, Cell{54, transit}, Cell{67, set}}) {
      EXPECT_EQ(line[c.column], ' ') << what << " day mark at " << c.column;
      EXPECT_NEAR(ShownMinutes(line.substr(c.column + 1, 5)), (c.direct - midnight) * 1440.0, 0.6)
          << what << " at " << c.column;
    }
    EXPECT_NEAR(std::stoi(line.substr(49, 3)), SkyAt(sun, o, rise).azimuth, 0.6) << what;
    EXPECT_NEAR(std::stoi(line.substr(75, 3)), SkyAt(sun, o, set).azimuth, 0.6) << what;
    EXPECT_EQ(line[62], 'n') << what;  // culminating north of the zenith
    EXPECT_NEAR(std::stoi(line.substr(63, 2)), SkyAt(sun, o, transit).centre, 0.6) << what;

    const std::string twilight = TwilightLine(store[i]);
    EXPECT_EQ(twilight.substr(1, 11), what);
    EXPECT_NEAR(ShownMinutes(twilight.substr(18, 5)),
                (NearestEvent(dawns, midnight) - midnight) * 1440.0, 0.6)
        << what;
    EXPECT_NEAR(ShownMinutes(twilight.substr(28, 5)),
                (NearestEvent(dusks, midnight + 1.0) - midnight) * 1440.0, 0.6)
        << what;
    EXPECT_EQ(twilight.substr(34), "    // //     // //     // //     // // ") << what;
  }
}

}  // namespace
