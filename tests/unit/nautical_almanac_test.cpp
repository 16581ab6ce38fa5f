// One day of the daily pages (2027 June 21, UT) against the check data that
// tools/nautical_check.py computed from JPL's DE405 and ERFA's IAU models,
// independently of the almanac's series and reductions: every hourly GHA,
// declination, v, d and HP; the 57 stars' SHA and declination with their
// names; the day's semidiameters, equation of time, passages, the Moon's age
// and phase and the magnitudes; and sunrise, sunset, civil and nautical
// twilight, moonrise and moonset at the 31 standard latitudes (72 N has the
// midnight Sun and no Moon, 64 N twilight all night, 60 S a short day).
#include "astro/nautical_almanac.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "astro/edition.h"
#include "catalog/navigation_stars.h"
#include "nautical_check_rows.h"

namespace {

// The page prints angles to 0.1'; values within 0.02' of the reference
// never print more than the last digit away from it.  v, d and HP are
// differences of such values; the event times are printed to the minute.
constexpr double AngleArcmin = 0.02;
constexpr double RateArcmin = 0.01;
constexpr double EventSeconds = 1.0;
constexpr double PassageSeconds = 1.0;

constexpr double JdUt = 2461577.5;  // 2027 June 21, 0 h UT

double ArcminApart(double a, double b) { return std::remainder(a - b, 360.0) * 60.0; }

const NauticalDay& Day() {
  static EphemerisContext context(*FindEdition(2027));
  static const NauticalDay day = ComputeNauticalDay(JdUt, NavigationStarData(), context);
  return day;
}

TEST(NauticalDayCheck, HourlyValuesOfAriesSunMoonAndPlanets) {
  const NauticalDay& day = Day();
  ASSERT_EQ(day.status, PageStatus::Ok);
  EXPECT_DOUBLE_EQ(day.deltaTSeconds, 68.7);
  const std::map<std::string, const std::array<HourValues, PageHours>*> bodies = {
      {"SUN", &day.sun},         {"MOON", &day.moon},          {"VENUS", &day.planets[0]},
      {"MARS", &day.planets[1]}, {"JUPITER", &day.planets[2]}, {"SATURN", &day.planets[3]}};
  int aries = 0, hours = 0;
  for (const Row& r : CheckRows("hour")) {
    const int h = std::stoi(r[2]);
    const std::string where = r[1] + " at " + r[2] + " h";
    if (r[1] == "ARIES") {
      EXPECT_NEAR(ArcminApart(day.ariesGhaDegrees[h], std::stod(r[3])), 0.0, AngleArcmin) << where;
      ++aries;
      continue;
    }
    const HourValues& v = (*bodies.at(r[1]))[h];
    EXPECT_NEAR(ArcminApart(v.ghaDegrees, std::stod(r[3])), 0.0, AngleArcmin) << where;
    EXPECT_GE(v.ghaDegrees, 0.0);
    EXPECT_LT(v.ghaDegrees, 360.0);
    EXPECT_NEAR((v.decDegrees - std::stod(r[4])) * 60.0, 0.0, AngleArcmin) << where;
    if (r[5].empty())
      EXPECT_EQ(v.vArcmin, 0.0) << where;  // the Sun has no v
    else
      EXPECT_NEAR(v.vArcmin, std::stod(r[5]), RateArcmin) << where;
    EXPECT_NEAR(v.dArcmin, std::stod(r[6]), RateArcmin) << where;
    if (r[7].empty())
      EXPECT_EQ(v.hpArcmin, 0.0) << where;
    else
      EXPECT_NEAR(v.hpArcmin, std::stod(r[7]), RateArcmin) << where;
    ++hours;
  }
  EXPECT_EQ(aries, 24);
  EXPECT_EQ(hours, 6 * 24);
}

TEST(NauticalDayCheck, StarsInAlphabeticalOrderWithShaAndDec) {
  const NauticalDay& day = Day();
  const std::vector<Row> rows = CheckRows("star");
  ASSERT_EQ(rows.size(), 57u);
  ASSERT_EQ(day.stars.size(), 57u);
  EXPECT_DOUBLE_EQ(day.starsJdUt, JdUt + 0.5);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(NavigationStars[i].name, rows[i][2]);
    EXPECT_EQ(NavigationStars[i].entry, std::stoi(rows[i][1])) << rows[i][2];
    EXPECT_NEAR(ArcminApart(day.stars[i].shaDegrees, std::stod(rows[i][3])), 0.0, AngleArcmin)
        << rows[i][2];
    EXPECT_NEAR((day.stars[i].decDegrees - std::stod(rows[i][4])) * 60.0, 0.0, AngleArcmin)
        << rows[i][2];
  }
  EXPECT_EQ(NavigationStars.front().name, "Acamar");
  EXPECT_EQ(NavigationStars.back().name, "Zubenelgenubi");
}

TEST(NauticalDayCheck, DayValues) {
  const NauticalDay& day = Day();
  std::map<std::string, std::vector<double>> ref;
  for (const Row& r : CheckRows("day")) ref[r[1] + " " + r[2]].push_back(std::stod(r[3]));

  auto one = [&ref](const std::string& key) {
    EXPECT_EQ(ref[key].size(), 1u) << key;
    return ref[key].empty() ? 0.0 : ref[key][0];
  };
  auto passages = [&ref](const std::string& key, const Passages& p) {
    ASSERT_EQ(p.count, static_cast<int>(ref[key].size())) << key;
    for (int i = 0; i < p.count; ++i)
      EXPECT_NEAR((p.hours[i] - ref[key][i]) * 3600.0, 0.0, PassageSeconds) << key;
  };
  EXPECT_NEAR(day.sunSemidiameterArcmin, one("SUN semidiameter_arcmin"), RateArcmin);
  EXPECT_NEAR(day.equationOfTimeMinutes[0], one("SUN equation_of_time_0h_minutes"), 1.0 / 60.0);
  EXPECT_NEAR(day.equationOfTimeMinutes[1], one("SUN equation_of_time_12h_minutes"), 1.0 / 60.0);
  passages("SUN meridian_passage_hours", day.sunPassage);
  EXPECT_NEAR(day.moonSemidiameterArcmin, one("MOON semidiameter_arcmin"), RateArcmin);
  passages("MOON upper_passage_hours", day.moonUpperPassage);
  passages("MOON lower_passage_hours", day.moonLowerPassage);
  ASSERT_TRUE(day.moonAgeKnown);
  EXPECT_NEAR(day.moonAgeDays, one("MOON age_days"), 0.01);
  EXPECT_NEAR(day.moonIlluminatedPercent, one("MOON illuminated_percent"), 0.1);
  const char* planets[PagePlanets] = {"VENUS", "MARS", "JUPITER", "SATURN"};
  for (int k = 0; k < PagePlanets; ++k) {
    const std::string name = planets[k];
    passages(name + " meridian_passage_hours", day.planetPassages[k]);
    // The page prints magnitudes to 0.1; Saturn's phase term differs
    // slightly between the published forms (0.043 i or 0.044 |dU|).
    EXPECT_NEAR(day.planetMagnitudes[k], one(name + " magnitude"), 0.05) << name;
  }
}

TEST(NauticalDayCheck, RiseSetAndTwilightAtTheStandardLatitudes) {
  const NauticalDay& day = Day();
  const std::map<std::string, PageEvent> events = {{"nautical_morning", PageEvent::NauticalMorning},
                                                   {"civil_morning", PageEvent::CivilMorning},
                                                   {"sunrise", PageEvent::Sunrise},
                                                   {"sunset", PageEvent::Sunset},
                                                   {"civil_evening", PageEvent::CivilEvening},
                                                   {"nautical_evening", PageEvent::NauticalEvening},
                                                   {"moonrise", PageEvent::Moonrise},
                                                   {"moonset", PageEvent::Moonset}};
  const std::map<std::string, EventMark> marks = {
      {"above", EventMark::Above}, {"night", EventMark::AllNight}, {"below", EventMark::Below}};
  std::map<EventMark, int> seen;
  int cells = 0;
  for (const Row& r : CheckRows("event")) {
    const double latitude = std::stod(r[1]);
    int l = 0;
    while (l < StandardLatitudeCount && StandardLatitudes[l] != latitude) ++l;
    ASSERT_LT(l, StandardLatitudeCount) << r[1];
    const EventCell& cell = day.events[l][static_cast<int>(events.at(r[2]))];
    const std::string where = r[2] + " at " + r[1];
    if (r[3].empty()) {
      EXPECT_EQ(cell.mark, marks.at(r[4])) << where;
    } else {
      EXPECT_EQ(cell.mark, EventMark::Time) << where;
      EXPECT_NEAR((cell.hours - std::stod(r[3])) * 3600.0, 0.0, EventSeconds) << where;
    }
    ++seen[cell.mark];
    ++cells;
  }
  EXPECT_EQ(cells, StandardLatitudeCount * PageEventCount);
  // The day shows every kind of cell.
  for (EventMark m : {EventMark::Time, EventMark::Above, EventMark::AllNight, EventMark::Below})
    EXPECT_GT(seen[m], 0) << static_cast<int>(m);
}

TEST(NauticalDay, RefusedAtTheEndOfTheEditionAndAgeBeforeItsStart) {
  EphemerisContext e2027(*FindEdition(2027));
  // The span ends 2028 January 19.0 TDB: the events of January 18 look
  // into January 20.
  const NauticalDay late = ComputeNauticalDay(JdUt + 211.0, {}, e2027);
  EXPECT_EQ(late.status, PageStatus::PlaceRefused);
  EXPECT_EQ(late.placeStatus, PlaceStatus::AfterLastDate);
  // 2027 January 3: the new Moon before it (2026 December 9) lies before
  // the span's first date, December 15.0; the day itself is computed.
  const NauticalDay early = ComputeNauticalDay(JdUt - 169.0, {}, e2027);
  EXPECT_EQ(early.status, PageStatus::Ok);
  EXPECT_FALSE(early.moonAgeKnown);
  // Ten days later the new Moon of January 7 is inside.
  const NauticalDay later = ComputeNauticalDay(JdUt - 159.0, {}, e2027);
  ASSERT_TRUE(later.moonAgeKnown);
  EXPECT_GT(later.moonAgeDays, 5.0);
  EXPECT_LT(later.moonAgeDays, 7.0);
}

}  // namespace
