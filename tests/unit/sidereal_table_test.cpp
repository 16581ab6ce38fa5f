// Lines of the Sidereal Time table, laid out to the column: Julian date 2-14,
// year 15-20, month 22-24, day 25-27, time of day 28-36, Greenwich apparent
// 38-51, Greenwich mean 53-65, local apparent 67-80.  Sidereal values are
// ERFA's (eraGmst82, eraNut80, eraObl80) rounded to 0.0001 s.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/time_scales.h"
#include "dates/dates.h"
#include "displays/sidereal_times.h"
#include "displays/table_columns.h"
#include "settings/output.h"

namespace {

TEST(SiderealTimeLine, LayoutAndValues) {
  struct Case {
    double jd, longitude;
    const char* expected;
  };
  const Case cases[] = {
      // 1989 January 1.0 UT at 90 degrees west
      {2447527.5, -90.0,
       " 2447527.50000  1989 Jan  1  0 00 00   6 42 29.7644  6 42 29.3590   0 42 29.7644"},
      // local sidereal time comes out negative (0.68 h - 10 h) and is shown
      // as the time between 0 and 24 hours
      {2447892.25, -150.0,
       " 2447892.25000  1989 Dec 31 18 00 00   0 40 33.6530  0 40 32.9292  14 40 33.6530"},
      // east longitude, local time past 24 hours folds
      {2447528.0, 135.5,
       " 2447528.00000  1989 Jan  1 12 00 00  18 44 28.0413 18 44 27.6366   3 46 28.0413"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SiderealTimeLine(c.jd, c.longitude), c.expected);
  }
}

// Stepping hourly from 0 h, the sum of the steps falls a hair short of
// midnight; the line still shows the new day at 0 00 00.
TEST(SiderealTimeLine, HourlyStepsReachMidnightOnTheNewDay) {
  const DecodedDate start = DecodeDate(890101.0);
  double jd = start.days;
  const double step = DecodeStep(0.01, start.form).days;
  for (int i = 0; i < 24 * 3; ++i) jd += step;
  EXPECT_EQ(SiderealTimeLine(jd, -90.0).substr(0, 36), " 2447530.50000  1989 Jan  4  0 00 00");
  for (int i = 0; i < 12; ++i) jd += step;
  EXPECT_EQ(SiderealTimeLine(jd, -90.0).substr(0, 36), " 2447531.00000  1989 Jan  4 12 00 00");
}

// A local sidereal time a hair below 24 h, which the rounding to 0.0001 s
// carries up to 24 h, is shown as 0 h; so are the Greenwich columns.
TEST(SiderealTimeLine, FullCircleShowsAsZero) {
  const double jd = 2447527.5;
  const double apparent =
      SiderealTime(std::trunc(jd), jd - std::trunc(jd), SiderealKind::Apparent, Accuracy::Full);
  // local = apparent + longitude / 15 = -1e-10 h, 0.36 microseconds short of 24 h
  const double longitude = -15.0 * (apparent + 1e-10);
  EXPECT_EQ(SiderealTimeLine(jd, longitude),
            " 2447527.50000  1989 Jan  1  0 00 00   6 42 29.7644  6 42 29.3590   0 00 00.0000");
  EXPECT_EQ(CircleSexagesimal(23.9999999999, 3, 2, 4, 13), " 0 00 00.0000");
  EXPECT_EQ(CircleSexagesimal(23.99999, 3, 2, 4, 14), " 23 59 59.9640");
}

}  // namespace
