// Cross-check of the navigation data with ERFA: from the place engine's
// apparent right ascension and declination, the Greenwich hour angle from
// ERFA's Greenwich apparent sidereal time (IAU 1982 GMST with the IAU 1994
// equation of the equinoxes) and the altitude and azimuth from ERFA's
// hour-angle to azimuth-elevation transformation.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "astro/place.h"
#include "astro/sight_reduction.h"
#include "astro/time_scales.h"
#include "catalog/catalog.h"
#include "run_context.h"

namespace {

// The objects in memory of these tests: the built-in list (a test that
// changes an entry has a catalog of its own).
Catalog catalog;

constexpr double DegToRad = 0.017453292519943295;
constexpr double Tenth = 0.1 / 60.0;  // 0.1 arcminute in degrees

// Difference of two angles in degrees, brought into [-180, 180).
double AngleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d >= 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

TEST(NavigationErfa, HourAngleAltitudeAndAzimuth) {
  LoadBuiltInCatalog(catalog);
  struct Position {
    double latitude, longitude;
  };
  const Position positions[] = {{40.0, -90.0}, {-33.875, 151.2}, {61.5, 270.0}, {5.25, -17.4}};
  const double instants[] = {2447527.5, 2447601.0242593, 2447783.8125};
  // The Sun, the Moon, Jupiter and three stars (Sirius, Vega, Acrux).
  const int16_t objects[] = {0, 10, 5, -18, -49, -30};
  int checked = 0;
  for (double ut : instants) {
    const double gast = SiderealTime(ut, 0.0, SiderealKind::Apparent, Accuracy::Reduced);
    const double erfaGast = eraGst94(ut, 0.0);
    for (int16_t object : objects) {
      const PlaceResult p =
          ComputePlace(ut + DeltaT(DefaultEdition()) / 86400.0, PlaceKind::Apparent,
                       ObjectTarget(catalog, ObjectFromNumber(object).value()), Accuracy::Reduced,
                       Context1989());
      ASSERT_EQ(p.status, PlaceStatus::Ok);
      const double gha = GreenwichHourAngle(gast, p.raHours);
      const double erfaGha = eraAnp(erfaGast - p.raHours * 15.0 * DegToRad) / DegToRad;
      EXPECT_NEAR(AngleDifference(gha, erfaGha), 0.0, Tenth) << object << " " << ut;
      EXPECT_GE(gha, 0.0);
      EXPECT_LT(gha, 360.0);
      for (const Position& at : positions) {
        const double lon = AssumedLongitude(at.longitude);
        const SightReduction s = ReduceSight(gha, p.decDegrees, {at.latitude, lon});
        double az = 0.0, el = 0.0;
        eraHd2ae((erfaGha + lon) * DegToRad, p.decDegrees * DegToRad, at.latitude * DegToRad, &az,
                 &el);
        EXPECT_NEAR(s.hcDegrees, el / DegToRad, Tenth) << object << " " << ut << " " << at.latitude;
        EXPECT_NEAR(s.hcRadians, el, Tenth * DegToRad);
        // The azimuth is well defined away from the zenith.
        if (std::fabs(el / DegToRad) < 85.0) {
          EXPECT_NEAR(AngleDifference(s.znDegrees, az / DegToRad), 0.0, Tenth)
              << object << " " << ut << " " << at.latitude;
        }
        EXPECT_GE(s.znDegrees, 0.0);
        EXPECT_LT(s.znDegrees, 360.0);
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 72);
}

}  // namespace
