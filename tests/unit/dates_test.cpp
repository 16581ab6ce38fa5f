// Date decoding and the text formatters: the cases that each show one rule.
#include "dates/dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "dates/angle_constants.h"

namespace {

constexpr DateForm Julian = DateForm::JulianDate;
constexpr DateForm Calendar = DateForm::CalendarDate;
constexpr DateForm Days = DateForm::DayCount;
constexpr DateForm DaysTime = DateForm::DaysAndTime;

// A start date as typed: the days and the form it is read in.
TEST(DecodeDate, FormsOfAStartDate) {
  struct Case {
    const char* what;
    double typed;
    double days;
    double tolerance;  // half a unit of the last digit given
    DateForm form;
  };
  const Case cases[] = {
      {"calendar date at 0 h", 890101.0, 2447527.5, 0, Calendar},
      {"time of day 12 h", 890101.12, 2447528.0, 5e-8, Calendar},
      {"Julian date", 2447527.5, 2447527.5, 0, Julian},
      {"two-digit year 50 is 1950", 500101.0, 2433282.5, 0, Calendar},
      {"two-digit year 49 is 2049", 491231.0, 2469806.5, 0, Calendar},
      {"12 h 34 m 56 s on 1989 March 15", 890315.123456, 2447601.0242593, 5e-8, Calendar},
      {"hhmmss digits not range-checked: .0060 is 60 minutes", 890101.006, 2447527.5 + 1.0 / 24.0,
       1e-9, Calendar},
      {"one hour as ddd.hhmmss", 0.01, 0.0416667, 5e-8, DaysTime},
      {"one second as ddd.hhmmss", 0.000001, 0.0000115741, 5e-11, DaysTime},
      {"a small number is never plain days at the start", 0.25, 1.0 + 1.0 / 24.0, 1e-12, DaysTime},
      {"negative fraction above 0.9 is added as days", -0.95, 0.95, 1e-12, DaysTime},
      {"negative Julian date decodes its magnitude", -2447527.5, 2447527.5, 0, Julian},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DecodedDate d = DecodeDate(c.typed);
    EXPECT_NEAR(d.days, c.days, c.tolerance);
    EXPECT_EQ(d.form, c.form);
  }
}

// A step as typed after a start of a given form: plain days after a Julian
// date (or a day count), ddd.hhmmss after a calendar date; a number too
// large for either is read in its own form whatever comes before.
TEST(DecodeStep, TheFormOfTheStartDecides) {
  struct Case {
    const char* what;
    DateForm start;
    double typed;
    double days;
    double tolerance;
    DateForm form;
  };
  const Case cases[] = {
      {"one day after a calendar date", Calendar, 1.0, 1.0, 0, DaysTime},
      {".5 after a calendar date is 50 hours", Calendar, 0.5, 2.0833333, 5e-8, DaysTime},
      {".5 after a Julian date is half a day", Julian, 0.5, 0.5, 0, Days},
      {"one day and 6 hours", Calendar, 1.06, 1.25, 1e-12, DaysTime},
      {"a fraction above 0.9 is taken as days", Calendar, 0.95, 0.95, 1e-12, DaysTime},
      {"1.06 after a Julian date is plain days", Julian, 1.06, 1.06, 0, Days},
      {"999 after a Julian date is plain days", Julian, 999.0, 999.0, 0, Days},
      {"plain days go on after a day count", Days, 0.25, 0.25, 0, Days},
      {"after ddd.hhmmss, ddd.hhmmss", DaysTime, 0.25, 1.0 + 1.0 / 24.0, 1e-12, DaysTime},
      {"hourly after a calendar date", Calendar, 0.01, 0.0416667, 5e-8, DaysTime},
      {"above 999 a calendar date even after a Julian date", Julian, 890101.0, 2447527.5, 0,
       Calendar},
      {"above 999999 a Julian date after a calendar date", Calendar, 2447527.5, 2447527.5, 0,
       Julian},
      {"negative: its sign on hhmmss only", Calendar, -1.06, 0.75, 1e-12, DaysTime},
      {"negative day count after a Julian date loses its sign", Julian, -0.5, 0.5, 0, Days},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DecodedDate d = DecodeStep(c.typed, c.start);
    EXPECT_NEAR(d.days, c.days, c.tolerance);
    EXPECT_EQ(d.form, c.form);
  }
}

TEST(JulianToCalendar, CivilDayAndHour) {
  struct Case {
    double jd;
    int year, month, day;
    const char* name;
    double hour;
  };
  const Case cases[] = {
      {2447527.5, 1989, 1, 1, "Jan", 0.0},
      {2447528.25, 1989, 1, 1, "Jan", 18.0},
      {2451544.5, 2000, 1, 1, "Jan", 0.0},
      {2447527.4999, 1988, 12, 31, "Dec", 23.9976},  // just before midnight
      {2451603.5, 2000, 2, 29, "Feb", 0.0},          // Gregorian leap day
      {2447891.75, 1989, 12, 31, "Dec", 6.0},
      {2447618.5, 1989, 4, 2, "Apr", 0.0},
  };
  for (const Case& c : cases) {
    int16_t y, m, d;
    std::string name;
    double h;
    JulianToCalendar(c.jd, y, m, d, name, h);
    SCOPED_TRACE(c.jd);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
    EXPECT_EQ(name, c.name);
    EXPECT_NEAR(h, c.hour, 1e-5);
  }
  // Far outside the range of the 32-bit arithmetic: no date, no overflow.
  for (double jd : {1e12, -1e12, std::nan("")}) {
    int16_t y = 1, m = 1, d = 1;
    std::string name;
    double h = 1.0;
    JulianToCalendar(jd, y, m, d, name, h);
    EXPECT_EQ(name, "***");
    EXPECT_EQ(y, YearOutOfRange);
    EXPECT_EQ(m + d, 0);
  }
  // A year beyond 16 bits is not wrapped (99999999.5 is 269078 August 7).
  int16_t y = 0, m = 0, d = 0;
  std::string name;
  double h = 1.0;
  JulianToCalendar(99999999.5, y, m, d, name, h);
  EXPECT_EQ(y, YearOutOfRange);
  EXPECT_EQ(m, 8);
  EXPECT_EQ(d, 7);
  EXPECT_EQ(name, "Aug");
}

// The date and time of an instant to the shown digit: what rounds to
// 24 00 00 is 0 00 00 of the next day, and the month and the year roll over
// with it.  Instants from 1989 January 1.0 = JD 2447527.5; s is a second.
TEST(CalendarDateAndTime, MidnightIsTheNextDay) {
  constexpr double s = 1.0 / 86400.0;
  struct Case {
    double jd;
    int16_t decimals, width;
    int year, month, day;
    const char* name;
    const char* time;
  };
  const Case cases[] = {
      // January 1, 23 59 59.568: to the second it is midnight, to the tenth
      // not yet
      {2447528.499995, 0, 8, 1989, 1, 2, "Jan", " 0 00 00"},
      {2447528.499995, 1, 10, 1989, 1, 1, "Jan", "23 59 59.6"},
      // midnight itself
      {2447528.5, 0, 8, 1989, 1, 2, "Jan", " 0 00 00"},
      // 23 59 59.4 stays on its day
      {2447528.5 - 0.6 * s, 0, 9, 1989, 1, 1, "Jan", " 23 59 59"},
      // the end of 1988 and the end of January 1989
      {2447527.5 - 0.3 * s, 0, 8, 1989, 1, 1, "Jan", " 0 00 00"},
      {2447527.5 - 0.3 * s, 1, 10, 1988, 12, 31, "Dec", "23 59 59.7"},
      {2447558.5 - 0.03 * s, 1, 10, 1989, 2, 1, "Feb", " 0 00 00.0"},
      // to the minute: 23 59 31 is midnight, 23 59 29 is not
      {2447528.5 - 29.0 * s, -1, 5, 1989, 1, 2, "Jan", " 0 00"},
      {2447528.5 - 31.0 * s, -1, 5, 1989, 1, 1, "Jan", "23 59"},
      // an ordinary time
      {2447528.25, 0, 8, 1989, 1, 1, "Jan", "18 00 00"},
  };
  for (const Case& c : cases) {
    int16_t y, m, d;
    std::string name, time;
    CalendarDateAndTime(c.jd, c.decimals, c.width, y, m, d, name, time);
    SCOPED_TRACE(testing::Message() << std::fixed << c.jd << " decimals " << c.decimals);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(time, c.time);
  }
}

TEST(FormatSexagesimal, RoundingCarrySignAndOverflow) {
  struct Case {
    double value;
    int16_t unit, signMode, intDigits, decimals, width;
    const char* expected;
  };
  const Case cases[] = {
      // hours field blank-padded, not zero-padded
      {0.1397958333, 3, 0, 2, 4, 16, "    0 08 23.2650"},
      // the sign stands before the padded degrees field
      {29.0904388889, 4, 2, 2, 3, 16, "   +29 05 25.580"},
      {5.05, 4, 2, 2, 3, 16, "   + 5 03 00.000"},
      {-0.5, 4, 1, 2, 1, 12, " - 0 30 00.0"},
      {-29.0904388889, 4, 2, 2, 3, 16, "   -29 05 25.580"},
      // rounding reaches the full turn and is not folded again
      {23.99999999, 3, 0, 2, 2, 12, " 24 00 00.00"},
      // carry from seconds into minutes and hours
      {0.99999999, 3, 0, 2, 2, 12, "  1 00 00.00"},
      // whole minutes; halves away from zero (7.5 minutes)
      {12.5, 3, 0, 2, -1, 8, "   12 30"},
      {0.125, 3, 0, 2, -1, 8, "    0 08"},
      {-0.125, 3, 1, 2, -1, 8, "  - 0 08"},
      // whole seconds
      {12.5, 3, 0, 2, 0, 9, " 12 30 00"},
      // radians of time and of arc
      {1.0, 1, 0, 2, 1, 12, "   3 49 11.0"},
      {3.141592653589793, 2, 0, 3, 1, 12, " 180 00 00.0"},
      // sign mode 0 folds into one turn, negative values included
      {-1.0, 3, 0, 2, 1, 12, "  23 00 00.0"},
      {25.5, 3, 0, 2, 1, 12, "   1 30 00.0"},
      {-90.0, 4, 0, 3, 0, 12, "   270 00 00"},
      // a value that rounds to zero gets no sign
      {-0.00001, 4, 2, 2, 1, 12, "   0 00 00.0"},
      {0.0, 4, 2, 2, 1, 12, "   0 00 00.0"},
      // sign mode 1: blank for positive
      {0.5, 4, 1, 2, 1, 12, "   0 30 00.0"},
      // 13 characters needed in a width of 10
      {5.0, 3, 0, 2, 4, 10, "**********"},
      // the degrees field overflows; the other fields are still written
      {100.0, 4, 2, 2, 1, 14, "   +** 00 00.0"},
      // argument checks
      {1.0, 3, 0, 0, 1, 12, "************"},
      {1.0, 3, 0, 2, 8, 12, "************"},
      {1.0, 3, 0, 2, 1, 3, "***"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string text =
        FormatSexagesimal(c.value, c.unit, c.signMode, c.intDigits, c.decimals, c.width);
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(text.size(), static_cast<size_t>(c.width));
  }
  EXPECT_EQ(FormatSexagesimal(1.0, 3, 0, 2, 1, 41), std::string(41, '*'));
  // Values that are no numbers, or too large for any field, give asterisks.
  EXPECT_EQ(FormatSexagesimal(std::nan(""), 4, 2, 2, 1, 12), std::string(12, '*'));
  EXPECT_EQ(FormatSexagesimal(HUGE_VAL, 3, 0, 2, 1, 12), std::string(12, '*'));
  EXPECT_EQ(FormatSexagesimal(1e300, 4, 2, 2, 1, 14).substr(0, 6), "   +**");
}

TEST(FormatDegMin, ModesAndOverflow) {
  struct Case {
    double value;
    int16_t mode, width;
    const char* expected;
  };
  const Case cases[] = {
      {359.99, 1, 8, "359 59.4"},
      {12.5, 2, 8, "n12 30.0"},
      {-12.5, 2, 8, "s12 30.0"},
      {0.0, 2, 8, "  0 00.0"},
      {-3.25, 3, 8, "- 3 15.0"},
      {3.25, 3, 8, "+ 3 15.0"},
      {150.0, 2, 8, "n** 00.0"},
      {-0.5, 1, 8, "359 30.0"},                 // mode 1 folds into [0, 360)
      {359.9999, 1, 8, "360 00.0"},             // rounding is not folded again
      {10.0 + 59.96 / 60.0, 1, 8, " 11 00.0"},  // carry into degrees
      {-0.0001, 2, 8, "  0 00.0"},              // rounds to zero: no letter
      {12.5, 2, 10, "  n12 30.0"},
      {12.5, 2, 7, "*******"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(FormatDegMin(c.value, c.mode, c.width), c.expected);
  }
  EXPECT_EQ(FormatDegMin(12.5, 2, 41), std::string(41, '*'));
  EXPECT_EQ(FormatDegMin(std::nan(""), 3, 8), "********");
}

TEST(FormatLonLat, LettersFoldingAndZero) {
  struct Case {
    double longitude, latitude;
    const char* lon;
    const char* lat;
    double folded;
  };
  const Case cases[] = {
      {-90.0, 40.0, "W  90 00.0", "N  40 00.0", -90.0},
      {270.0, -33.5, "W  90 00.0", "S  33 30.0", -90.0},
      {-0.0001, 0.0, "    0 00.0", "    0 00.0", -0.0001},
      {180.0, 0.05, "E 180 00.0", "N   0 03.0", 180.0},
      {-270.0, 0.0, "E  90 00.0", "    0 00.0", 90.0},
      {12.25, -0.5, "E  12 15.0", "S   0 30.0", 12.25},
  };
  for (const Case& c : cases) {
    std::string lonText, latText;
    FormatLonLat(c.longitude, c.latitude, lonText, latText);
    SCOPED_TRACE(c.lon);
    EXPECT_EQ(lonText, c.lon);
    EXPECT_EQ(latText, c.lat);
    EXPECT_EQ(FoldLongitude(c.longitude), c.folded);
  }
}

// The angle factors are formed from pi in one place; each must be, to the
// last bit, the double every table has been computed with.
TEST(AngleConstants, EachFactorIsTheDoubleTheTablesUse) {
  struct Case {
    const char* name;
    double value, expected;
  };
  const Case cases[] = {
      {"TwoPi", TwoPi, 6.283185307179586},
      {"HalfPi", HalfPi, 1.5707963267948966},
      {"DegreesToRadians", DegreesToRadians, 0.017453292519943295},
      {"RadiansToDegrees", RadiansToDegrees, 57.29577951308232},
      {"HoursToRadians", HoursToRadians, 0.2617993877991494},
      {"ArcsecondsToRadians", ArcsecondsToRadians, 0.017453292519943295 / 3600.0},
      {"SecondsOfTimePerRadian", SecondsOfTimePerRadian, 13750.987083139758},
      {"NearestArcsecondsPerRadian", NearestArcsecondsPerRadian, 206264.80624709636},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
  // The reductions' factor lies one unit in the last place above the
  // nearest double to 648000 / pi.
  EXPECT_EQ(ArcsecondsPerRadian, std::nextafter(NearestArcsecondsPerRadian, 1e6));
}

// One turn at most: above 180 less 360, then below -180 plus 360.
TEST(FoldLongitude, OneTurnAtMost) {
  struct Case {
    double longitude, folded;
  };
  const Case cases[] = {
      {270.0, -90.0},  {-180.0, -180.0}, {180.0, 180.0}, {540.0, 180.0},   {-540.0, -180.0},
      {180.5, -179.5}, {-180.5, 179.5},  {900.0, 540.0}, {-900.0, -540.0}, {0.0, 0.0},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldLongitude(c.longitude), c.folded) << c.longitude;
}

// A time zone as typed: whole hours, hours with a fraction of whole
// minutes, hours and minutes; within the range of a whole-hour zone.
TEST(ParseTimeZone, FormsAndRefusals) {
  struct Case {
    const char* text;
    bool ok;
    int16_t hours, minutes;
  };
  const Case cases[] = {
      {"-6", true, -6, 0},
      {"+5", true, 5, 0},
      {"5.5", true, 5, 30},
      {"-3.5", true, -3, -30},
      {"+5:45", true, 5, 45},
      {"-3:30", true, -3, -30},
      {"05:45", true, 5, 45},
      {"12:45", true, 12, 45},
      {"5.75", true, 5, 45},
      {"5.1", true, 5, 6},   // a tenth of an hour is 6 minutes
      {"5.05", true, 5, 3},  // a twentieth, 3 minutes
      {"5.50000", true, 5, 30},
      {"-6.0", true, -6, 0},  // a fraction of zero is a whole-hour zone
      {"5.", true, 5, 0},
      {".5", true, 0, 30},
      {"-0.5", true, 0, -30},  // the sign of a zone under an hour is in its minutes
      {"-0:30", true, 0, -30},
      {"32767", true, 32767, 0},
      {"-32768", true, -32768, 0},
      {"5.33", false, 0, 0},   // 19.8 minutes
      {"5.333", false, 0, 0},  // 19.98 minutes
      {"5.01", false, 0, 0},   // 0.6 minute
      {"5:60", false, 0, 0},
      {"5:5", false, 0, 0},
      {"5:455", false, 0, 0},
      {"5:30:00", false, 0, 0},
      {":30", false, 0, 0},
      {"5:", false, 0, 0},
      {"5.5.5", false, 0, 0},
      {"5.5e0", false, 0, 0},
      {"5e1", false, 0, 0},
      {"+-5", false, 0, 0},
      {"5 30", false, 0, 0},
      {"5h", false, 0, 0},
      {"abc", false, 0, 0},
      {"+", false, 0, 0},
      {".", false, 0, 0},
      {"", false, 0, 0},
      {"32768", false, 0, 0},
      {"-32769", false, 0, 0},
      {"32767.5", false, 0, 0},
      {"-32768:30", false, 0, 0},
      {"99999999999999999999", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ZoneOffset zone{77, 7};
    EXPECT_EQ(ParseTimeZone(c.text, zone), c.ok);
    if (c.ok) {
      EXPECT_EQ(zone.hours, c.hours);
      EXPECT_EQ(zone.minutes, c.minutes);
    } else {
      EXPECT_EQ(zone.hours, 77);  // unchanged
      EXPECT_EQ(zone.minutes, 7);
    }
  }
  EXPECT_EQ(ZoneHours({5, 30}), 5.5);
  EXPECT_EQ(ZoneHours({-3, -30}), -3.5);
  EXPECT_EQ(ZoneHours({5, 45}), 5.75);
  EXPECT_EQ(ZoneHours({0, -30}), -0.5);
}

// A whole number of hours as an integer field, as before; any other zone
// as sign, hours, colon and minutes.
TEST(FormatTimeZone, WholeHoursAndHoursWithMinutes) {
  struct Case {
    double hours;
    bool signAlways;
    const char* text;
  };
  const Case cases[] = {
      {-6.0, true, " -6"},           {0.0, true, " +0"},
      {1.0, false, "  1"},           {-6.0, false, " -6"},
      {100.0, true, "***"},          {5.5, true, " +5:30"},
      {5.5, false, " +5:30"},        {-3.5, true, " -3:30"},
      {5.75, false, " +5:45"},       {-0.5, true, " -0:30"},
      {12.75, true, "+12:45"},       {-12.75, false, "-12:45"},
      {5.1, true, " +5:06"},         {100.5, true, "******"},
      {-99.25, true, "-99:15"},      {-100.25, true, "******"},
      {5.0 + 0.4 / 60, true, " +5"},  // to the nearest minute
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatTimeZone(c.hours, 3, c.signAlways), c.text) << c.hours;
}

// ISO 8601 dates of the Gregorian calendar as the Julian dates they name.
TEST(ParseIsoDate, FormsAndRefusals) {
  struct Case {
    const char* text;
    bool ok;
    double jd;
  };
  const Case cases[] = {
      {"1989-01-01", true, 2447527.5},
      {"2000-01-01", true, 2451544.5},  // J2000.0 is its noon
      {"1989-03-01", true, 2447586.5},
      {"1989-03-01T12:30", true, 2447586.5 + 12.5 / 24.0},
      {"1989-03-01T12:30:15", true, 2447586.5 + 45015.0 / 86400.0},
      {"1989-03-15t12:34:56", true, 2447600.5 + 45296.0 / 86400.0},
      {"1989-12-31T23:59:59", true, 2447891.5 + 86399.0 / 86400.0},
      {"1988-02-29", true, 2447161.5 + 59.0},          // 1988 is a leap year
      {"2000-02-29", true, 2451544.5 + 59.0},          // and so is 2000 (divisible by 400)
      {"1858-11-17", true, 2400000.5},                 // the origin of the modified Julian date
      {"1582-10-15", true, 2299160.5},                 // the first day of the Gregorian calendar
      {"0000-01-01", true, 2451544.5 - 5 * 146097.0},  // five 400-year cycles before 2000
      {"9999-12-31", true, 2451544.5 + 20 * 146097.0 - 1.0},
      {"1989-13-01", false, 0},
      {"1989-00-10", false, 0},
      {"1989-02-30", false, 0},
      {"1989-02-29", false, 0},
      {"1900-02-29", false, 0},  // a century year not divisible by 400
      {"1989-04-31", false, 0},
      {"1989-03-00", false, 0},
      {"1989-03-01T25:00", false, 0},
      {"1989-03-01T24:00", false, 0},
      {"1989-03-01T12:60", false, 0},
      {"1989-03-01T12:30:60", false, 0},
      {"1989-03-01T12", false, 0},
      {"1989-03-01T12:30:", false, 0},
      {"1989-03-01 12:30", false, 0},
      {"1989-03-01T12:30Z", false, 0},
      {"1989-03-01Z", false, 0},
      {"1989-3-1", false, 0},
      {"89-03-01", false, 0},
      {"+1989-03-01", false, 0},
      {"1989/03/01", false, 0},
      {"19890301", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double jd = -1.0;
    EXPECT_EQ(ParseIsoDate(c.text, jd), c.ok);
    if (c.ok) {
      EXPECT_NEAR(jd, c.jd, 1e-9);
    } else {
      EXPECT_EQ(jd, -1.0);  // unchanged
    }
  }
  // Every day of 1950 to 2049 names the Julian date that the same day gives
  // as yymmdd (a formula of its own, valid there), except the days of 2000
  // up to September, whose yymmdd numbers (101 to 930) are no calendar dates.
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int year = 1950; year <= 2049; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const int days = kDays[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
      for (int day = 1; day <= days; ++day) {
        char iso[48];
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, month, day);
        double jd = 0.0;
        ASSERT_TRUE(ParseIsoDate(iso, jd)) << iso;
        const double yymmdd = (year % 100) * 10000.0 + month * 100.0 + day;
        if (yymmdd <= 999.0) continue;
        ASSERT_EQ(jd, DecodeDate(yymmdd).days) << iso;
      }
    }
  }
}

}  // namespace
