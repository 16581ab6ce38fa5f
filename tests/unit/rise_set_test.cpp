// Rising, transit and setting: the refraction at transit, the day-by-day
// computation on cases whose outcome follows from the rules, and the table
// texts of the F6 display.
#include "astro/rise_set.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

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

}  // namespace
