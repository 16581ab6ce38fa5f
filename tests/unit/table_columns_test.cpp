// Columns shared by the tables: values on the circle and far dates; the
// lines after a refused date.
#include "displays/table_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro/edition.h"
#include "astro/physical_ephemeris.h"
#include "dates/dates.h"
#include "displays/daily_configuration.h"
#include "displays/navigation.h"
#include "displays/physical_ephemeris.h"
#include "displays/rise_set.h"
#include "menu/menu.h"
#include "settings/settings.h"

namespace {

TEST(TableColumns, ValuesOnTheCircleNeverShowTheFullCircle) {
  struct Case {
    double value;
    int16_t unit, intDigits, decimals, width;
    const char* expected;
  };
  const Case cases[] = {
      // carried up to 24 h or 360 degrees by the rounding: 0
      {23.99999999, 3, 2, 2, 12, "  0 00 00.00"},
      {23.9999999999, 3, 2, 3, 14, "   0 00 00.000"},
      {-1.0e-9, 3, 2, 4, 14, "  0 00 00.0000"},
      {359.99999, 4, 3, 1, 14, "     0 00 00.0"},
      {-1.0e-9, 2, 3, 1, 14, "     0 00 00.0"},          // radians, shown as degrees
      {6.283185307179586, 1, 2, 1, 12, "   0 00 00.0"},  // 2 pi radians of time
      {23.995, 3, 2, -1, 8, "    0 00"},                 // whole minutes
      // just short of the carry, and ordinary values: as the formatter gives them
      {23.9999, 3, 2, 2, 12, " 23 59 59.64"},
      {359.9999, 4, 3, 1, 14, "   359 59 59.6"},
      {0.1397958333, 3, 2, 4, 16, "    0 08 23.2650"},
      {12.5, 3, 2, -1, 8, "   12 30"},
      {24.0, 4, 2, 1, 12, "  24 00 00.0"},  // 24 degrees is no full circle
      {5.0, 3, 2, 4, 10, "**********"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CircleSexagesimal(c.value, c.unit, c.intDigits, c.decimals, c.width), c.expected)
        << c.value << " unit " << c.unit;
  // The formatter itself keeps carrying to the full circle.
  EXPECT_EQ(FormatSexagesimal(23.99999999, 3, 0, 2, 2, 12), " 24 00 00.00");

  EXPECT_EQ(CircleDegMin(359.9999, 8), "  0 00.0");
  EXPECT_EQ(CircleDegMin(-0.0001, 8), "  0 00.0");
  EXPECT_EQ(CircleDegMin(359.99, 8), "359 59.4");
  EXPECT_EQ(CircleDegMin(-90.0, 10), "  270 00.0");
  EXPECT_EQ(FormatDegMin(359.9999, 1, 8), "360 00.0");
}

TEST(TableColumns, AYearTheCalendarFieldsCannotHoldShowsAsterisks) {
  struct Case {
    double jd;
    std::string expected;
  };
  const std::string jdStars = " " + std::string(13, '*');  // too wide for 13 columns
  const Case cases[] = {
      // 269078 August 7
      {99999999.5, jdStars + "****** Aug  7  0 00 00"},
      // 32767 is the last year of the field: 32767 December 31 and the day after
      {13689324.5, jdStars + " 32767 Dec 31  0 00 00"},
      {13689325.5, jdStars + "****** Jan  1  0 00 00"},
      // beyond the 32-bit arithmetic: no calendar date at all
      {-6.0e8, jdStars + "****** ******  0 00 00"},
      {2447527.5, " 2447527.50000  1989 Jan  1  0 00 00"},
  };
  for (const Case& c : cases) EXPECT_EQ(TableDateColumns(c.jd), c.expected) << c.jd;
}

// Every date with a time of day, in every display, takes an instant that
// rounds to 24 00 00 as 0 00 00 of the next day: the table lines of F3, F4
// and F5 (whole seconds), the titles of F7 and F8 (whole seconds) and the
// Greenwich transit of F6 (tenths of a second).  Instants from 1989
// January 1.0 = JD 2447527.5; s is a second.
TEST(TableColumns, MidnightInEveryDisplayIsTheNextDay) {
  constexpr double s = 1.0 / 86400.0;
  struct Case {
    double jd;
    std::string date, seconds;       // to the whole second: "yyyy Mon dd", "hh mm ss"
    std::string tenthsDate, tenths;  // to the tenth
  };
  const Case cases[] = {
      // January 1, 23 59 59.568
      {2447528.499995, "1989 Jan  2", " 0 00 00", "1989 Jan  1", "23 59 59.6"},
      {2447528.5, "1989 Jan  2", " 0 00 00", "1989 Jan  2", " 0 00 00.0"},
      {2447528.5 - 0.6 * s, "1989 Jan  1", "23 59 59", "1989 Jan  1", "23 59 59.4"},
      // 1988 December 31, 23 59 59.7; 1989 January 31, 23 59 59.97
      {2447527.5 - 0.3 * s, "1989 Jan  1", " 0 00 00", "1988 Dec 31", "23 59 59.7"},
      {2447558.5 - 0.03 * s, "1989 Feb  1", " 0 00 00", "1989 Feb  1", " 0 00 00.0"},
  };
  const PhysicalData disk{};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::fixed << c.jd);
    const std::string columns = "  " + c.date + " " + c.seconds;  // line columns 15 to 36
    EXPECT_EQ(TableDateColumns(c.jd).substr(14), columns);
    EXPECT_EQ(IlluminationLine(c.jd, disk).substr(14, 22), columns);
    EXPECT_EQ(MoonIlluminationLine(c.jd, disk).substr(14, 23), "  " + c.date + "  " + c.seconds);
    EXPECT_EQ(RotationLine(c.jd, disk).substr(14, 16), " " + c.date.substr(5) + " " + c.seconds);
    EXPECT_EQ(NavigationHeadings(c.jd, 0.0, 0.0)[1].substr(39),
              c.date + " at " + c.seconds + " UT (GMT)");
    EXPECT_EQ(ConfigurationHeadings(c.jd)[0].substr(41), c.date + " AT " + c.seconds + " TDT");
    const std::string transit = TransitColumns(c.jd);
    EXPECT_EQ(transit.substr(1, 11), c.tenthsDate);
    EXPECT_EQ(transit.substr(30), c.tenths);
  }
}

// The start date and interval of the settings: the interval is read after
// the start's form, and a value typed negative is kept as its magnitude.
TEST(TableColumns, StartDateAndIntervalOfTheSettings) {
  struct Case {
    double startDate, interval;  // as typed
    double start, step;          // decoded
    double storedStart, storedInterval;
  };
  const Case cases[] = {
      {890101.12, 0.5, 2447528.0, 2.0833333, 890101.12, 0.5},
      {2447527.5, 0.5, 2447527.5, 0.5, 2447527.5, 0.5},
      {890101.0, -1.06, 2447527.5, 0.75, 890101.0, 1.06},
      {2447527.5, -0.5, 2447527.5, 0.5, 2447527.5, 0.5},
      {-2447527.5, 1.0, 2447527.5, 1.0, 2447527.5, 1.0},
      {-890101.12, 0.5, 2447527.0, 2.0833333, 890101.12, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.startDate) + " " + std::to_string(c.interval));
    SettingsRecord settings;
    settings.startDate = c.startDate;
    settings.interval = c.interval;
    settings.longitude = 270.0;
    const DecodedDate start = DecodeStartDate(settings);
    EXPECT_NEAR(start.days, c.start, 5e-8);
    EXPECT_NEAR(DecodeInterval(settings, start.form), c.step, 5e-8);
    // The decoders write nothing back; the menu keeps what was decoded.
    EXPECT_EQ(settings.startDate, c.startDate);
    EXPECT_EQ(settings.interval, c.interval);
    KeepDecoded(settings, {.startDate = true, .interval = true});
    EXPECT_EQ(settings.startDate, c.storedStart);
    EXPECT_EQ(settings.interval, c.storedInterval);
    EXPECT_EQ(settings.longitude, 270.0);
    // Only what a display decoded is kept: F8 decodes no interval.
    settings.startDate = c.startDate;
    settings.interval = c.interval;
    KeepDecoded(settings, {.startDate = true});
    EXPECT_EQ(settings.startDate, c.storedStart);
    EXPECT_EQ(settings.interval, c.interval);
  }
  // F5 keeps the longitude folded.
  SettingsRecord settings;
  settings.longitude = 270.0;
  KeepDecoded(settings, {.startDate = true, .interval = true, .longitudeFolded = true});
  EXPECT_EQ(settings.longitude, -90.0);
}

}  // namespace
