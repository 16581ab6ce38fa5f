// Tests of the editions joined: each instant of a table computed wholly
// from the edition of its TDB year, across the join of 2026 and 2027; the
// Earth of the joined series against DE405's own values there; EditionAt
// at the ends of the range.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/edition.h"
#include "astro/ephemeris.h"
#include "astro/ephemeris_context.h"
#include "astro/time_scales.h"
#include "catalog/catalog.h"
#include "displays/navigation.h"
#include "displays/positions.h"
#include "displays/rise_set.h"
#include "displays/table_output.h"

namespace {

// The records and messages of a table.
struct Captured {
  std::vector<TableCells> records;
  std::vector<std::string> messages;
  TableOutput Output() {
    TableOutput out([](std::string_view) {}, [](const TableColumns&) {},
                    [this](const TableCells& c) { records.push_back(c); },
                    [this](std::string_view m) { messages.emplace_back(m); });
    return out;
  }
};

// The built-in catalog, as the almanac starts with it.
Catalog catalog;

constexpr double Dec20_2026 = 2461394.5, Jan1_2027 = 2461406.5;

// The edition of the calendar year of a TDB instant, 2026 or 2027.
const Edition& EditionOfYear(double tdb) { return *FindEdition(tdb >= Jan1_2027 ? 2027 : 2026); }

// The TDB of a table's instant: TDT + TdbMinusTdt for the places, the date
// itself for the barycentric coordinates.
double TdbOf(double jd, PositionsKind kind) {
  return kind == PositionsKind::Barycentric ? jd : jd + TdbMinusTdt(jd) / 86400.0;
}

// Positions, F3, from 2026 December 20 to 2027 January 25 hourly around the
// join: every line of the joined table is the line that the edition of its
// instant's year gives alone (a table of one line from that edition).
TEST(JoinedEditions, PositionsAcrossTheJoinAreThoseOfTheEditionOfEachInstant) {
  for (Body body : {Body::Moon, Body::Mars, Body::Sun}) {
    for (PositionsKind kind : {PositionsKind::Apparent, PositionsKind::Barycentric}) {
      Captured joined;
      const double step = 1.0 / 4.0;
      const int lines = static_cast<int>((2461430.5 - Dec20_2026) / step) + 1;  // to Jan 25
      EphemerisContext context(JoinedEditions());
      const TableResult r = PositionsTable(catalog, kind, FoundObject{body}, "X       ", Dec20_2026,
                                           step, lines, context, joined.Output());
      ASSERT_EQ(r.status, TableStatus::Complete);
      ASSERT_EQ(joined.records.size(), static_cast<size_t>(lines));
      EXPECT_TRUE(joined.messages.empty());
      for (int i = 0; i < lines; ++i) {
        const double jd = Dec20_2026 + i * step;
        Captured alone;
        EphemerisContext own(EditionOfYear(TdbOf(jd, kind)));
        PositionsTable(catalog, kind, FoundObject{body}, "X       ", jd, step, 1, own,
                       alone.Output());
        ASSERT_EQ(alone.records.size(), 1u) << jd;
        EXPECT_EQ(joined.records[i], alone.records[0]) << jd;
      }
    }
  }
}

// Navigation (UT, places at TDT = UT + the Delta T of the instant's
// edition) across the join, hour by hour on either side of midnight.
TEST(JoinedEditions, NavigationAcrossTheJoinIsThatOfTheEditionOfEachInstant) {
  const Observer observer{40.0, -90.0, 0.0};
  for (int h = -3; h <= 3; ++h) {
    const double ut = Jan1_2027 + h / 24.0;
    Captured joined, alone;
    EphemerisContext context(JoinedEditions()), own(EditionOfYear(ut));
    NavigationTable(catalog, false, "VEGA    ", ut, observer, context, joined.Output());
    NavigationTable(catalog, false, "VEGA    ", ut, observer, own, alone.Output());
    ASSERT_FALSE(joined.records.empty()) << h;
    EXPECT_EQ(joined.records, alone.records) << h;
  }
}

// Rise and set across the join: the table has every day, and the days of
// 2027 are those of the 2027 edition (a run of that edition alone from a
// start in its year): the same Greenwich transits, azimuths and altitudes
// (its zone times are TDT + zone, the joined table's UT + zone).
TEST(JoinedEditions, RiseAndSetAcrossTheJoinRunsWithoutARefusal) {
  const Observer observer{52.5, -13.4, 0.0};
  Captured joined;
  EphemerisContext context(JoinedEditions()), own(*FindEdition(2027));
  const TableResult r = RiseSetTable(catalog, FoundObject{Body::Sun}, "SUN     ", observer,
                                     Dec20_2026, 1.0, 37, context, joined.Output(), nullptr);
  ASSERT_EQ(r.status, TableStatus::Complete);
  ASSERT_EQ(joined.records.size(), 37u);
  Captured late;
  RiseSetTable(catalog, FoundObject{Body::Sun}, "SUN     ", observer, Jan1_2027 + 3.0, 1.0, 20, own,
               late.Output(), nullptr);
  ASSERT_EQ(late.records.size(), 20u);
  int matched = 0;
  for (const TableCells& alone : late.records) {
    for (const TableCells& day : joined.records) {
      if (day[1] != alone[1]) continue;
      for (size_t c : {4u, 7u, 8u, 11u}) EXPECT_EQ(day[c], alone[c]) << alone[1] << " " << c;
      ++matched;
    }
  }
  EXPECT_GE(matched, 15);
}

// DE405's own Earth (tests/data/de405_check_2026.tsv) at the instants of
// 2027 in that table: the joined series give them from the 2027 edition,
// within its fit error.
TEST(JoinedEditions, TheEarthAfterTheJoinIsDe405s) {
  EphemerisContext joined(JoinedEditions());
  std::ifstream in(std::string(CT_TEST_DATA) + "/de405_check_2026.tsv");
  ASSERT_TRUE(in);
  int checked = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream s(line);
    double jd, v[3];
    std::string series;
    if (!(s >> jd >> series >> v[0] >> v[1] >> v[2]) || series != "EARTH" || jd < Jan1_2027)
      continue;
    const EphemerisResult e =
        EvaluateEphemeris(jd, Body::Earth, EphemerisBarycentric, Accuracy::Full, joined);
    ASSERT_EQ(e.status, EphemerisOk) << jd;
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(e.positionAu[a], v[a], 1e-9) << jd;
    EXPECT_EQ(&EditionAt(JoinedEditions(), jd), FindEdition(2027));
    ++checked;
  }
  EXPECT_GE(checked, 10);
}

TEST(JoinedEditions, EditionAtTakesTheYearOfTheInstantAndTheNearestAtTheEnds) {
  EphemerisContext joined(JoinedEditions());
  struct Case {
    double tdb;
    int year;
  } const cases[] = {
      {2436917.5, 1960},                     // 1959 December 15, before the first year
      {2436934.4, 1960},                     // 1959 December 31.9
      {2447526.5, 1988},                     // 1988 December 31
      {2447527.5, 1989},                     // 1989 January 1: the DE200 edition
      {2447892.4, 1989},                     // 1989 December 31.9
      {2447892.5, 1990}, {2473458.5, 2059},  // 2059 December 31
      {2473477.5, 2059},                     // 2060 January 19
      {2473478.5, 2059},                     // 2060 January 20, refused by it
  };
  for (const Case& c : cases) EXPECT_EQ(EditionAt(JoinedEditions(), c.tdb).year, c.year) << c.tdb;
  EXPECT_STREQ(EditionAt(JoinedEditions(), 2447527.5).ephemerisName, "DE200");
  // Another edition is itself, whatever the instant.
  EXPECT_EQ(&EditionAt(DefaultEdition(), 2461406.5), &DefaultEdition());
  EXPECT_EQ(EvaluateEphemeris(2473478.5, Body::Earth, EphemerisBarycentric, Accuracy::Full, joined)
                .status,
            EphemerisAfterLastDate);
  EXPECT_EQ(EvaluateEphemeris(2436917.49, Body::Earth, EphemerisBarycentric, Accuracy::Full, joined)
                .status,
            EphemerisBeforeFirstDate);
  // Its span is that of the first and the last edition together.
  EXPECT_EQ(JoinedEditions().span.firstAllowedDate,
            FindEdition(FirstEditionYear)->span.firstAllowedDate);
  EXPECT_EQ(JoinedEditions().span.lastAllowedDate,
            FindEdition(LastEditionYear)->span.lastAllowedDate);
  EXPECT_EQ(EditionSpanLines(JoinedEditions(), 2473478.5),
            std::vector<std::string>{"The almanac covers 1959 Dec 15 to 2060 Jan 19."});
}

}  // namespace
