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

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Deg = Pi / 180.0;
constexpr double Minute = 1.0 / 1440.0;

struct Observer {
  double latitude, longitude;  // degrees, east positive
  int zone;
};

// Apparent altitude of the upper limb above the refracted horizon (degrees)
// and local hour angle (hours, [-12, 12)) at t.
struct Sky {
  double altitude, hourAngle;
};

Sky SkyAt(const PlaceTarget& target, const Observer& o, double t) {
  const PlaceResult p =
      ComputePlace(t, PlaceKind::Apparent, target, Accuracy::Reduced, DefaultEdition());
  EXPECT_EQ(p.status, PlaceStatus::Ok);
  double h = SiderealTime(t, 0.0, SiderealKind::Apparent, Accuracy::Reduced) + o.longitude / 15.0 -
             p.raHours;
  h = std::fmod(h + 36.0, 24.0) - 12.0;
  const double phi = o.latitude * Deg, dec = p.decDegrees * Deg;
  const double geo = std::asin(std::sin(phi) * std::sin(dec) +
                               std::cos(phi) * std::cos(dec) * std::cos(h * 15.0 * Deg));
  const double parallax =
      std::asin(std::sin(p.horizontalParallaxArcsec / 3600.0 * Deg) * std::cos(geo));
  return {(geo - parallax) / Deg + p.semidiameterArcsec / 3600.0 + 34.0 / 60.0, h};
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
  LoadBuiltInCatalog();
  auto star = [](const char* name) {
    int16_t number = ObjectNotFound;
    std::string shown;
    LookupObject(name, number, shown);
    EXPECT_LT(number, 0) << name;
    return ObjectTarget(number);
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
      double f = -o.longitude / 360.0;
      if (f < 0.0) f += 1.0;
      for (const Object& object : objects) {
        const std::string what = std::string(object.name) + " at latitude " +
                                 std::to_string(static_cast<int>(o.latitude)) + " from " +
                                 std::to_string(start);
        RiseSetRun run = StartRiseSetRun(object.target, o.latitude, f, start, 1.0, o.zone);
        std::vector<double> rises, sets, transits;
        for (int day = 1; day <= days + 2; ++day) {
          const RiseSetDay r = ComputeRiseSetDay(run, DefaultEdition());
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
                                             Accuracy::Reduced, DefaultEdition());
          double meridian = 90.0 - std::fabs(o.latitude - p.decDegrees);
          if (meridian <= 30.0) meridian += RefractionAtAltitude(meridian);
          EXPECT_NEAR(r.transitAltitude, meridian, object.tolerance > 1.0 ? 0.05 : 0.01) << what;
          EXPECT_EQ(r.transitSide, p.decDegrees < o.latitude ? 's' : 'n') << what;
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
                    o.latitude, rise, set, transit);
      }
    }
}

}  // namespace
