// Tests of the table of editions: every year 1960-2059 in order with its
// span, its blocks and its Delta T; 1989 the DE200 edition; the DE405 series
// of four editions against DE405's own values.

#include "astro/edition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "astro/data/de200_series.h"

namespace {

bool IsLeap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Julian date of 0h of a Gregorian calendar date, counted in days from
// 2000 January 1.0 (JD 2451544.5).
double JulianDateOf(int year, int month, int day) {
  static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  long days = 0;
  for (int y = 2000; y < year; ++y) days += IsLeap(y) ? 366 : 365;
  for (int y = year; y < 2000; ++y) days -= IsLeap(y) ? 366 : 365;
  for (int m = 1; m < month; ++m) days += monthDays[m - 1] + (m == 2 && IsLeap(year) ? 1 : 0);
  return 2451544.5 + static_cast<double>(days + day - 1);
}

// One block of an edition, whatever its capacity.
struct Block {
  std::string check;  // its series name in the check tables
  const void* address;
  const double* coefficients[3];
  int16_t fullCount;
  int16_t reducedCount;
  int subSpans;
};

template <int N>
Block View(const char* check, const BodySeries<N>* s, int subSpans) {
  return Block{check, s, {s->x, s->y, s->z}, s->fullCount, s->reducedCount, subSpans};
}

std::vector<Block> Blocks(const Edition& e) {
  const EditionSeries& s = e.series;
  return {View("SUN", s.sun, 1),
          View("MERCURY", s.mercury, 1),
          View("VENUS", s.venus, 1),
          View("EARTH", s.earth, 5),
          View("EARTH_VELOCITY", s.earthVelocity, 1),
          View("MARS", s.mars, 1),
          View("JUPITER", s.jupiter, 1),
          View("SATURN", s.saturn, 1),
          View("URANUS", s.uranus, 1),
          View("NEPTUNE", s.neptune, 1),
          View("PLUTO", s.pluto, 1),
          View("MOON_GEOCENTRIC", s.moon, 5)};
}

// The block's coordinate `axis` at TDB date `date` with `count` terms: a
// whole-span block at t = (date - middle) / halfSpan, a sub-span block on
// sub-span k = trunc((date - first) / width) (at most 4), width =
// 2 halfSpan / 5, at t = (date - its centre) / (width / 2).
double Evaluate(const Edition& e, const Block& b, int axis, double date, int count) {
  const EphemerisSpan& span = e.span;
  if (b.subSpans == 1) {
    return ChebyshevSum(b.coefficients[axis], count, (date - span.middleDate) / span.halfSpan);
  }
  const double width = 2.0 * span.halfSpan / b.subSpans;
  const int k = std::min(static_cast<int>((date - span.firstAllowedDate) / width), b.subSpans - 1);
  const double centre = span.firstAllowedDate + k * width + width / 2.0;
  return ChebyshevSum(b.coefficients[axis] + k * b.fullCount, count,
                      (date - centre) / (width / 2.0));
}

TEST(Editions, EveryYearIsThereInOrderWithItsSpan) {
  for (int year = FirstEditionYear; year <= LastEditionYear; ++year) {
    const Edition* e = FindEdition(year);
    ASSERT_NE(e, nullptr) << year;
    EXPECT_EQ(e->year, year);
    const double first = JulianDateOf(year - 1, 12, 15);
    const double last = JulianDateOf(year + 1, 1, 19);
    const double days = IsLeap(year) ? 401.0 : 400.0;
    EXPECT_EQ(last - first, days) << year;
    EXPECT_EQ(e->span.firstAllowedDate, first) << year;
    EXPECT_EQ(e->span.lastAllowedDate, last) << year;
    EXPECT_EQ(e->span.halfSpan, days / 2.0) << year;
    EXPECT_EQ(e->span.middleDate, first + days / 2.0) << year;
  }
  // Two spans from the calendar by hand: 1960 is a leap year, 2026 is not.
  EXPECT_EQ(FindEdition(1960)->span.firstAllowedDate, 2436917.5);
  EXPECT_EQ(FindEdition(1960)->span.lastAllowedDate, 2437318.5);
  EXPECT_EQ(FindEdition(2026)->span.firstAllowedDate, 2461024.5);
  EXPECT_EQ(FindEdition(2026)->span.lastAllowedDate, 2461424.5);
  for (int year : {INT_MIN, -1, 0, 1959, 2060, INT_MAX}) {
    EXPECT_EQ(FindEdition(year), nullptr) << year;
  }
}

TEST(Editions, The1989EditionIsTheDe200Series) {
  const Edition& e = DefaultEdition();
  EXPECT_EQ(&e, FindEdition(1989));
  EXPECT_EQ(e.year, 1989);
  EXPECT_STREQ(e.ephemerisName, "DE200");
  EXPECT_EQ(e.deltaTSeconds, 56.7);
  EXPECT_FALSE(e.deltaTPredicted);
  EXPECT_EQ(e.span.lastAllowedDate, SeriesSpan.lastAllowedDate);
  EXPECT_EQ(e.span.firstAllowedDate, SeriesSpan.firstAllowedDate);
  EXPECT_EQ(e.span.middleDate, SeriesSpan.middleDate);
  EXPECT_EQ(e.span.halfSpan, SeriesSpan.halfSpan);
  const std::vector<const void*> de200 = {&SunSeries,     &MercurySeries,       &VenusSeries,
                                          &EarthSeries,   &EarthVelocitySeries, &MarsSeries,
                                          &JupiterSeries, &SaturnSeries,        &UranusSeries,
                                          &NeptuneSeries, &PlutoSeries,         &MoonSeries};
  const std::vector<Block> blocks = Blocks(e);
  for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(blocks[i].address, de200[i]) << i;
}

TEST(Editions, EveryOtherYearHasItsOwnDe405BlocksWithThe1989Counts) {
  const std::vector<Block> reference = Blocks(DefaultEdition());
  std::set<const void*> seen;
  for (int year = FirstEditionYear; year <= LastEditionYear; ++year) {
    const Edition& e = *FindEdition(year);
    if (year != 1989) {
      EXPECT_STREQ(e.ephemerisName, "DE405") << year;
    }
    const std::vector<Block> blocks = Blocks(e);
    for (size_t i = 0; i < blocks.size(); ++i) {
      ASSERT_NE(blocks[i].address, nullptr) << year << " block " << i;
      EXPECT_TRUE(seen.insert(blocks[i].address).second) << year << " block " << i << " shared";
      EXPECT_EQ(blocks[i].fullCount, reference[i].fullCount) << year << " block " << i;
      EXPECT_EQ(blocks[i].reducedCount, reference[i].reducedCount) << year << " block " << i;
    }
  }
}

// Delta T of every DE405 edition: the year's value of data/delta-t.tsv to
// 0.1 s, halves away from zero, rounded on the decimal text here.
TEST(Editions, DeltaTIsTheYearsValueToATenthOfASecond) {
  std::ifstream in(CT_TEST_DATA "/../../data/delta-t.tsv");
  ASSERT_TRUE(in) << "data/delta-t.tsv missing";
  std::string line;
  std::set<int> years;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      EXPECT_EQ(line, "year\tdelta_t_s\tkind");
      header = false;
      continue;
    }
    std::istringstream s(line);
    int year;
    std::string value, kind;
    s >> year >> value >> kind;
    ASSERT_TRUE(s) << line;
    years.insert(year);
    if (year == 1989) continue;
    const bool negative = value[0] == '-';
    const std::string digits = negative ? value.substr(1) : value;
    const size_t point = digits.find('.');
    ASSERT_NE(point, std::string::npos) << line;
    long tenths = std::stol(digits.substr(0, point)) * 10;
    if (point + 1 < digits.size()) tenths += digits[point + 1] - '0';
    if (point + 2 < digits.size() && digits[point + 2] >= '5') ++tenths;
    const Edition* e = FindEdition(year);
    ASSERT_NE(e, nullptr) << year;
    EXPECT_EQ(e->deltaTSeconds, (negative ? -tenths : tenths) / 10.0) << line;
    EXPECT_EQ(e->deltaTPredicted, kind == "predicted") << line;
    EXPECT_TRUE(kind == "predicted" || kind == "measured") << line;
  }
  EXPECT_EQ(years.size(), 100u);
  EXPECT_EQ(*years.begin(), FirstEditionYear);
  EXPECT_EQ(*years.rbegin(), LastEditionYear);
}

// The series of the editions 1960, 2026, 2049 and 2059 against DE405's own values
// at the instants of their check tables (tools/fit_editions.py), both ends
// and the sub-span boundaries included.  Their fit errors on a fine grid are
// at most 1.8e-9 AU (full; the Earth's velocity 1.4e-7 AU/day) and 1.0e-5 AU
// (reduced; the velocity 1.56e-5 AU/day).
TEST(Editions, De405SeriesReproduceDe405OverTheirSpans) {
  for (int year : {1960, 2026, 2049, 2059}) {
    const Edition& e = *FindEdition(year);
    std::ifstream in(std::string(CT_TEST_DATA) + "/de405_check_" + std::to_string(year) + ".tsv");
    ASSERT_TRUE(in) << "check table of " << year << " missing";
    std::map<std::string, double> fullError, reducedError, reducedShift;
    std::map<double, int> instants;
    std::string line;
    const std::vector<Block> blocks = Blocks(e);
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream s(line);
      double date, v[3];
      std::string series;
      s >> date >> series >> v[0] >> v[1] >> v[2];
      ASSERT_TRUE(s) << line;
      ++instants[date];
      const auto b = std::find_if(blocks.begin(), blocks.end(),
                                  [&](const Block& x) { return x.check == series; });
      ASSERT_NE(b, blocks.end()) << line;
      for (int axis = 0; axis < 3; ++axis) {
        const double full = Evaluate(e, *b, axis, date, b->fullCount);
        const double reduced = Evaluate(e, *b, axis, date, b->reducedCount);
        fullError[series] = std::max(fullError[series], std::fabs(full - v[axis]));
        reducedError[series] = std::max(reducedError[series], std::fabs(reduced - v[axis]));
        reducedShift[series] = std::max(reducedShift[series], std::fabs(reduced - full));
      }
    }
    EXPECT_GE(instants.size(), 290u) << year;
    const double first = e.span.firstAllowedDate, width = 2.0 * e.span.halfSpan / 5.0;
    for (int k = 0; k <= 5; ++k) {
      const double d = k == 5 ? e.span.lastAllowedDate : first + k * width;
      EXPECT_EQ(instants[d], 12) << year << " instant " << d;
    }
    ASSERT_EQ(fullError.size(), blocks.size()) << year;
    for (const Block& b : blocks) {
      const bool velocity = b.check == "EARTH_VELOCITY";
      EXPECT_LE(fullError[b.check], velocity ? 2e-7 : 5e-9) << year << " " << b.check;
      EXPECT_LE(reducedError[b.check], velocity ? 2e-5 : 1.5e-5) << year << " " << b.check;
      EXPECT_GT(reducedShift[b.check], 1e-12) << year << " " << b.check;
    }
  }
}

}  // namespace

// What follows the message of a refused date: the span of the edition, and
// the --year of the edition whose calendar year holds the date (at the ends
// of the range, the first or the last edition when its span reaches it).
TEST(Edition, RefusedDateShowsTheSpanAndTheEditionHoldingIt) {
  const std::string span2026 = "This edition covers 2025 Dec 15 to 2027 Jan 19.";
  struct Case {
    int edition;
    double date;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {2026, 2461425.0, {span2026, "For that date start the almanac with --year 2027."}},
      {2026, 2461024.4, {span2026, "For that date start the almanac with --year 2025."}},
      // 2026 June 1.0: the edition's own year, nothing to suggest.
      {2026, 2461192.5, {span2026}},
      {1989,
       2447510.0,
       {"This edition covers 1988 Dec 15 to 1990 Jan 19.",
        "For that date start the almanac with --year 1988."}},
      // 1959 December 20 is in the span of 1960 alone; the 14th in none.
      {1961,
       2436922.5,
       {"This edition covers 1960 Dec 15 to 1962 Jan 19.",
        "For that date start the almanac with --year 1960."}},
      {1960, 2436916.5, {"This edition covers 1959 Dec 15 to 1961 Jan 19."}},
      // 2050 January 10 is the 2050 edition's; 2060 January 10 is in the
      // span of 2059 alone, the 20th in none.
      {2048,
       2469816.5,
       {"This edition covers 2047 Dec 15 to 2049 Jan 19.",
        "For that date start the almanac with --year 2050."}},
      {2058,
       2473468.5,
       {"This edition covers 2057 Dec 15 to 2059 Jan 19.",
        "For that date start the almanac with --year 2059."}},
      {2059, 2473478.5, {"This edition covers 2058 Dec 15 to 2060 Jan 19."}},
  };
  for (const Case& c : cases) {
    const Edition* edition = FindEdition(c.edition);
    ASSERT_NE(edition, nullptr) << c.edition;
    EXPECT_EQ(EditionSpanLines(*edition, c.date), c.expected) << c.edition << " " << c.date;
  }
}
