// Cross-check of the daily configuration with ERFA: the elongation from the
// Sun as ERFA's angular separation of the two apparent places, and the
// Moon's difference in ecliptic longitude from the Sun from ERFA's
// equatorial-to-ecliptic rotation (IAU 2006 ecliptic of date; the table
// takes the J2000.0 obliquity and the Sun on the ecliptic, good to a few
// hundredths of a degree).
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalog/catalog.h"
#include "displays/daily_configuration.h"
#include "run_context.h"

namespace {

// The objects in memory of these tests: the built-in list (a test that
// changes an entry has a catalog of its own).
Catalog catalog;

constexpr double RadToDeg = 57.29577951308232;

TEST(DailyConfigurationErfa, ElongationsAndTheMoonsLongitudeDifference) {
  LoadBuiltInCatalog(catalog);
  int moons = 0;
  for (double tdt = 2447512.5; tdt < 2447905.0; tdt += 9.37) {
    std::vector<ConfigRow> rows;
    ASSERT_TRUE(ConfigurationRows(tdt, Context1989(), rows));
    ASSERT_EQ(rows.size(), 9u);
    const ConfigRow& sun = rows[0];
    for (size_t i = 1; i < rows.size(); ++i) {
      const ConfigRow& r = rows[i];
      const double sep =
          eraSeps(sun.raRadians, sun.decRadians, r.raRadians, r.decRadians) * RadToDeg;
      EXPECT_NEAR(std::fabs(r.elongation), sep, 1e-9) << r.name << " " << tdt;
      // East of the Sun (larger right ascension, within half a turn) negative.
      const double east = eraAnpm(r.raRadians - sun.raRadians);
      if (std::fabs(east) > 1e-6) {
        EXPECT_EQ(r.elongation<0.0, east> 0.0) << r.name << " " << tdt;
      }
      EXPECT_NEAR(r.hourAngleDifference, -east * RadToDeg / 15.0, 1e-9) << r.name;
    }
    double sunLon, sunLat, moonLon, moonLat;
    eraEqec06(tdt, 0.0, sun.raRadians, sun.decRadians, &sunLon, &sunLat);
    eraEqec06(tdt, 0.0, rows[1].raRadians, rows[1].decRadians, &moonLon, &moonLat);
    const double dl = eraAnpm(sunLon - moonLon) * RadToDeg;  // positive west of the Sun
    EXPECT_NEAR(rows[1].moonLongitudeDifference, dl, 0.05) << tdt;
    ++moons;
  }
  EXPECT_GT(moons, 40);
}

}  // namespace
