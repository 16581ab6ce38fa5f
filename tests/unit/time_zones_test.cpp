// Tests of the time zones by name and of ISO 8601 civil times with a zone
// designator: the offsets and abbreviations in force on either side of the
// changes of summer time in three hemispheres' rules (each change worked out
// from the zone's published rule: Europe the last Sundays of March and
// October at 1h UT, the United States the second Sunday of March and the
// first of November at 2h local time, New South Wales the first Sundays of
// October and April at 2h and 3h local time), the rules carried past 2037,
// names refused, and the civil times read as UT instants.

#include "dates/time_zones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double Hour = 1.0 / 24.0, Second = 1.0 / 86400.0;

// Julian dates of 0h UT.
constexpr double Mar1_2026 = 2461100.5, Mar8_2026 = 2461107.5, Mar29_2026 = 2461128.5,
                 Apr4_2026 = 2461134.5, Oct3_2026 = 2461316.5, Oct25_2026 = 2461338.5,
                 Nov1_2026 = 2461345.5, Jul1_2045 = 2468162.5, Mar30_2059 = 2473182.5,
                 Oct26_2059 = 2473392.5;

struct ZoneCase {
  const char* zone;
  double ut;  // Julian date of UT
  int offsetSeconds;
  const char* abbreviation;
  bool summer;
};

TEST(TimeZones, OffsetsChangeAtTheInstantsOfTheZonesRules) {
  const ZoneCase cases[] = {
      // Berlin: CET +1 h until 2026 March 29 1h UT (2h local), then CEST +2 h
      // until October 25 1h UT (3h local).
      {"Europe/Berlin", Mar29_2026 + Hour - Second, 3600, "CET", false},
      {"Europe/Berlin", Mar29_2026 + Hour, 7200, "CEST", true},
      {"Europe/Berlin", Oct25_2026 + Hour - Second, 7200, "CEST", true},
      {"Europe/Berlin", Oct25_2026 + Hour, 3600, "CET", false},
      // New York: EST -5 h until March 8 7h UT (2h EST), EDT -4 h until
      // November 1 6h UT (2h EDT).
      {"America/New_York", Mar8_2026 + 7 * Hour - Second, -18000, "EST", false},
      {"America/New_York", Mar8_2026 + 7 * Hour, -14400, "EDT", true},
      {"America/New_York", Nov1_2026 + 6 * Hour - Second, -14400, "EDT", true},
      {"America/New_York", Nov1_2026 + 6 * Hour, -18000, "EST", false},
      // Sydney, southern summer: AEDT +11 h until April 5 3h AEDT = April 4
      // 16h UT, AEST +10 h until October 4 2h AEST = October 3 16h UT.
      {"Australia/Sydney", Apr4_2026 + 16 * Hour - Second, 39600, "AEDT", true},
      {"Australia/Sydney", Apr4_2026 + 16 * Hour, 36000, "AEST", false},
      {"Australia/Sydney", Oct3_2026 + 16 * Hour - Second, 36000, "AEST", false},
      {"Australia/Sydney", Oct3_2026 + 16 * Hour, 39600, "AEDT", true},
      // The zone files list changes up to 2037; the rule goes on after it.
      {"Europe/Berlin", Jul1_2045, 7200, "CEST", true},
      {"Europe/Berlin", Mar30_2059 + Hour - Second, 3600, "CET", false},
      {"Europe/Berlin", Mar30_2059 + Hour, 7200, "CEST", true},
      {"Europe/Berlin", Oct26_2059 + Hour, 3600, "CET", false},
      {"America/New_York", Jul1_2045, -14400, "EDT", true},
      // Zones without summer time, whole and not whole hours.
      {"Asia/Kathmandu", Jul1_2045, 20700, "+0545", false},
      {"Etc/UTC", Mar29_2026, 0, "UTC", false},
  };
  for (const ZoneCase& c : cases) {
    const NamedZoneOffset z = NamedZoneOffsetAt(c.zone, c.ut);
    SCOPED_TRACE(std::string(c.zone) + " at JD " + std::to_string(c.ut));
    ASSERT_EQ(z.status, NamedZoneStatus::Found);
    EXPECT_EQ(z.offsetSeconds, c.offsetSeconds);
    EXPECT_EQ(z.abbreviation, c.abbreviation);
    EXPECT_EQ(z.summerTime, c.summer);
  }
}

TEST(TimeZones, NamesNotInTheDatabaseAndInstantsOutOfRangeAreRefused) {
  for (const char* name :
       {"Europe/Atlantis", "Mars/Olympus_Mons", "", "Berlin", "/usr/share/zoneinfo/Europe/Berlin",
        "../zoneinfo/Europe/Berlin", "Europe//Berlin", "Europe/Berlin/", "Europe/Berlin ",
        "Fixed/UTC+01:00", "CET-1CEST,M3.5.0,M10.5.0/3", "+01:00"}) {
    EXPECT_EQ(NamedZoneOffsetAt(name, Mar29_2026).status, NamedZoneStatus::UnknownName)
        << "'" << name << "'";
  }
  EXPECT_TRUE(HasZoneNameForm("America/Argentina/Buenos_Aires"));
  EXPECT_TRUE(HasZoneNameForm("Etc/GMT+5"));
  EXPECT_FALSE(HasZoneNameForm("Etc/../Europe/Berlin"));
  EXPECT_FALSE(HasZoneNameForm("Europe/Berlin\n"));
  for (double ut : {std::nan(""), HUGE_VAL, -1.0, 2.0e7}) {
    EXPECT_EQ(NamedZoneOffsetAt("Europe/Berlin", ut).status, NamedZoneStatus::InstantOutOfRange)
        << ut;
  }
}

TEST(TimeZones, CivilTimesWithADesignatorAreReadAsUt) {
  struct Case {
    const char* text;
    double ut;
  };
  const Case accepted[] = {
      {"2026-03-01T12:00Z", Mar1_2026 + 12 * Hour},
      {"2026-03-01t12:00z", Mar1_2026 + 12 * Hour},
      {"2026-03-01T12:00+01:00", Mar1_2026 + 11 * Hour},
      {"2026-03-01T12:00:30+01:00", Mar1_2026 + 11 * Hour + 30 * Second},
      {"2026-03-01T12:00-05:30", Mar1_2026 + 17.5 * Hour},
      {"2026-03-01T12:00+05:45", Mar1_2026 + (12 - 5.75) * Hour},
      {"2026-03-01T12:00+01", Mar1_2026 + 11 * Hour},
      {"2026-03-01T12:00-00:00", Mar1_2026 + 12 * Hour},
      // Across midnight into the day before, in February.
      {"2026-03-01T00:30+01:00", Mar1_2026 - 0.5 * Hour},
  };
  for (const Case& c : accepted) {
    double ut = 0.0;
    ASSERT_TRUE(ParseIsoCivilTime(c.text, ut)) << c.text;
    EXPECT_NEAR(ut, c.ut, 1e-9) << c.text;
  }
  for (const char* text :
       {"2026-03-01T12:00", "2026-03-01Z", "2026-03-01+01:00", "2026-03-01T12:00 Z",
        "2026-03-01T12:00+1:00", "2026-03-01T12:00+0100", "2026-03-01T12:00+24:00",
        "2026-03-01T12:00+01:60", "2026-03-01T12:00+01:", "2026-03-01T12:00+", "2026-02-30T12:00Z",
        "2026-03-01T24:00Z", "2026-03-01T12Z", "2026-03-01T12:00ZZ", "Z", ""}) {
    double ut = 7.0;
    EXPECT_FALSE(ParseIsoCivilTime(text, ut)) << text;
    EXPECT_EQ(ut, 7.0) << text;
  }
}

TEST(TimeZones, OffsetsAreWrittenAsIso8601Writes) {
  EXPECT_EQ(IsoZoneOffsetText(3600), "+01:00");
  EXPECT_EQ(IsoZoneOffsetText(7200), "+02:00");
  EXPECT_EQ(IsoZoneOffsetText(-18000), "-05:00");
  EXPECT_EQ(IsoZoneOffsetText(20700), "+05:45");
  EXPECT_EQ(IsoZoneOffsetText(-12600), "-03:30");
  EXPECT_EQ(IsoZoneOffsetText(0), "+00:00");
  EXPECT_EQ(IsoZoneOffsetText(-2670), "-00:44:30");
}

}  // namespace
