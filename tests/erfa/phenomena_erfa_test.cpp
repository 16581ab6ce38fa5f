// The phenomena and the eclipses against the check data of
// tools/phenomena_check.py, computed from DE405 and ERFA by the events'
// definitions (sampled every half day and refined; the almanac predicts and
// brackets each event instead):
//   tests/data/phenomena_check_YYYY.tsv    every event of 1962, 2026, 2049
//   tests/data/phenomena_check_counts.tsv  per year 1960-2049 and per event
//                                          and object: count and sum of times
//   tests/data/eclipses_check_2026_2027.tsv
// Tolerances: crossings 2 s; extrema 1 min and their values to the printed
// digit; stationary points 10 min; eclipse types equal, greatest eclipse and
// contacts 5 s, magnitudes 0.001.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "astro/eclipses.h"
#include "astro/edition.h"
#include "astro/phenomena.h"

namespace {

// Holds the almanac's events and eclipses to tab-separated check files. One pair of tests runs per
// listed year, matching the events one to one with the check rows and then bounding their counts
// by astronomical limits. Another test covers each year of the counts file through counts and sums
// of times. The last finds the 2026 and 2027 syzygies, computes an eclipse from each and reuses
// the solar ones for the local circumstances, so its eclipse rows must be handled before its local
// rows. Times are Julian dates in TT, so differences are in days and the tolerances are scaled by
// this constant.
constexpr double Second = 1.0 / 86400.0;

// Splits a check file into rows of text cells, dropping blank lines and lines that start with '#';
// the column header stays as a row. A file that cannot be opened records a failure but still
// returns, with no rows, so callers that index the result assert on it first.
std::vector<std::vector<std::string>> ReadRows(const std::string& name) {
  std::ifstream in(std::string(CT_TEST_DATA) + "/" + name);
  EXPECT_TRUE(in.good()) << name;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) cells.push_back(cell);
    // getline yields nothing after a final tab, so "a\tb\t" would give two cells instead of three.
    // The empty last cell is put back because the tests index columns by position and read an
    // empty cell as "no value".
    if (line.back() == '\t') cells.push_back("");
    rows.push_back(cells);
  }
  return rows;
}

// Indexed by BodyNumber, so the order must follow those numbers, from 0 for the Sun to 10 for the
// Moon. The spelling must equal the object column of the check files, which is compared as text.
const char* const BodyNames[] = {"SUN",    "MERCURY", "VENUS",   "EARTH", "MARS", "JUPITER",
                                 "SATURN", "URANUS",  "NEPTUNE", "PLUTO", "MOON"};

std::string BodyName(Body b) { return BodyNames[BodyNumber(b)]; }

// Gregorian calendar to Julian day number with the month fixed at January, which makes a = 1 and m
// = 10. The divisions must stay integer divisions; only the final 0.5 turns the sum into a double,
// moving from noon back to midnight. For 2000, y is 6799 and the sum is 2451545, giving 2451544.5.
double YearStart(int year) {  // January 1.0 TT
  const int a = (14 - 1) / 12, y = year + 4800 - a, m = 1 + 12 * a - 3;
  return 1 + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045 - 0.5;
}

// Searches from January 1.0 to the next January 1.0 with the year's own edition. The edition
// pointer is dereferenced directly, so the year must be one that FindEdition knows.
PhenomenaResult YearEvents(int year) {
  return FindPhenomena(YearStart(year), YearStart(year + 1), *FindEdition(year), GroupAll);
}

// How far an event may be from the check, days, and the value's digit.
struct Tolerance {
  // Largest accepted time difference, in days.
  double time;
  // In the unit of the event's value, half a unit of the last printed digit for most kinds; 0.0
  // means the value is not compared.
  double value;
};

// Extrema and stations get wider time limits than crossings because the quantity is nearly flat
// around them, so a tiny difference in it moves the instant a lot. Kinds not listed fall to the
// default and are treated as crossings without a value.
Tolerance ToleranceOf(PhenomenonKind kind) {
  switch (kind) {
    case PhenomenonKind::Perigee:
    case PhenomenonKind::Apogee:
      return {60 * Second, 0.5};  // km, printed whole
    case PhenomenonKind::Perihelion:
    case PhenomenonKind::Aphelion:
      return {60 * Second, 0.5e-6};  // AU, six decimals
    case PhenomenonKind::GreatestElongationEast:
    case PhenomenonKind::GreatestElongationWest:
      return {60 * Second, 0.005};  // degrees, two decimals
    case PhenomenonKind::StationaryRetrograde:
    case PhenomenonKind::StationaryDirect:
      return {600 * Second, 0.0};
    case PhenomenonKind::MoonConjunction:
      return {2 * Second, 0.005};
    case PhenomenonKind::LunarEclipse:
    case PhenomenonKind::SolarEclipse:
      return {5 * Second, 0.001};
    default:
      return {2 * Second, 0.0};
  }
}

// The parameter is the year; each one needs its own phenomena_check file.
class PhenomenaYear : public ::testing::TestWithParam<int> {};

// Every event of the check is found once, at its tolerance, and nothing
// else is found.
TEST_P(PhenomenaYear, EveryEventAgainstTheCheckData) {
  const int year = GetParam();
  const PhenomenaResult r = YearEvents(year);
  ASSERT_EQ(r.status, PhenomenaStatus::Ok);
  const auto rows = ReadRows("phenomena_check_" + std::to_string(year) + ".tsv");
  // Also guarantees that the header row exists before it is read below.
  ASSERT_GT(rows.size(), 200u);
  ASSERT_EQ(rows[0][0], "event");
  // Marks events already claimed by a row, so that one event cannot satisfy two rows and leftovers
  // can be reported at the end.
  std::vector<bool> used(r.events.size(), false);
  std::map<std::string, double> worst;
  for (size_t i = 1; i < rows.size(); ++i) {
    const auto& row = rows[i];
    PhenomenonKind kind;
    ASSERT_TRUE(PhenomenonFromName(row[0].c_str(), kind)) << row[0];
    const double jd = std::stod(row[2]);
    const Tolerance tol = ToleranceOf(kind);
    int match = -1;
    // The one-day window only identifies the event; the real tolerance is applied afterwards. An
    // event two hours off is therefore reported as a time error rather than as missing.
    for (size_t k = 0; k < r.events.size(); ++k) {
      const Phenomenon& e = r.events[k];
      if (!used[k] && e.kind == kind && BodyName(e.body) == row[1] && std::fabs(e.jdTt - jd) < 1.0)
        match = static_cast<int>(k);
    }
    // Must stop the test here, since match is used as an index next.
    ASSERT_GE(match, 0) << year << " " << row[0] << " " << row[1] << " " << row[2];
    used[match] = true;
    const Phenomenon& e = r.events[match];
    const double dt = std::fabs(e.jdTt - jd);
    EXPECT_LE(dt, tol.time) << row[0] << " " << row[1] << " " << row[2] << ": " << dt / Second
                            << " s";
    // Largest time difference per event name, in seconds; a new name starts at 0.
    double& w = worst[row[0]];
    w = std::fmax(w, dt / Second);
    if (!row[3].empty() && tol.value > 0.0) {
      EXPECT_NEAR(e.value, std::stod(row[3]), tol.value)
          << row[0] << " " << row[1] << " " << row[2];
    }
    // The type column is read for eclipses only.
    if (kind == PhenomenonKind::LunarEclipse || kind == PhenomenonKind::SolarEclipse) {
      EXPECT_EQ(EclipseTypeName(e.eclipse), row[4]) << row[2];
    }
  }
  // The opposite direction: an event that no row claimed is a spurious or duplicate one.
  for (size_t k = 0; k < r.events.size(); ++k) {
    EXPECT_TRUE(used[k]) << "not in the check: " << PhenomenonName(r.events[k].kind) << " "
                         << BodyName(r.events[k].body) << " " << r.events[k].jdTt;
  }
  // Puts the worst differences in the test report, one property per event name.
  for (const auto& [kind, seconds] : worst) RecordProperty(kind, std::to_string(seconds));
}

// The counts a year must have, whatever the check says.
TEST_P(PhenomenaYear, CountsOfAYear) {
  const PhenomenaResult r = YearEvents(GetParam());
  std::map<std::pair<PhenomenonKind, Body>, int> n;
  for (const Phenomenon& e : r.events) ++n[{e.kind, e.body}];
  // A pair that never occurred reads as 0, because the map's operator[] inserts a zero count.
  auto count = [&n](PhenomenonKind k, Body b) { return n[{k, b}]; };
  for (PhenomenonKind k : {PhenomenonKind::NewMoon, PhenomenonKind::FirstQuarter,
                           PhenomenonKind::FullMoon, PhenomenonKind::LastQuarter}) {
    // A lunation lasts about 29.53 days, so a year holds about 12.4 of each phase: 12 or 13.
    EXPECT_GE(count(k, Body::Moon), 12);
    EXPECT_LE(count(k, Body::Moon), 13);
  }
  for (PhenomenonKind k : {PhenomenonKind::MarchEquinox, PhenomenonKind::JuneSolstice,
                           PhenomenonKind::SeptemberEquinox, PhenomenonKind::DecemberSolstice})
    EXPECT_EQ(count(k, Body::Sun), 1);
  EXPECT_EQ(count(PhenomenonKind::Perihelion, Body::Earth), 1);
  EXPECT_EQ(count(PhenomenonKind::Aphelion, Body::Earth), 1);
  EXPECT_GE(count(PhenomenonKind::Perigee, Body::Moon), 12);
  EXPECT_LE(count(PhenomenonKind::Perigee, Body::Moon), 14);
  // Mercury: three synodic periods and a sixth of one a year.
  EXPECT_GE(count(PhenomenonKind::InferiorConjunction, Body::Mercury), 3);
  EXPECT_LE(count(PhenomenonKind::InferiorConjunction, Body::Mercury), 4);
  EXPECT_GE(count(PhenomenonKind::StationaryRetrograde, Body::Mercury), 3);
  // Saturn, Uranus, Neptune: one conjunction or none, and about one of each
  // station.
  for (Body b : {Body::Saturn, Body::Uranus, Body::Neptune}) {
    // Successive conjunctions of these planets lie slightly more than a year apart, so a calendar
    // year can miss one; only the upper limit is firm.
    EXPECT_LE(count(PhenomenonKind::Conjunction, b), 1);
    EXPECT_LE(count(PhenomenonKind::Opposition, b), 1);
    EXPECT_LE(count(PhenomenonKind::StationaryRetrograde, b), 1);
  }
  for (Body b : {Body::Mercury, Body::Venus, Body::Mars, Body::Jupiter, Body::Saturn, Body::Uranus,
                 Body::Neptune}) {
    EXPECT_GE(count(PhenomenonKind::MoonConjunction, b), 12);
    EXPECT_LE(count(PhenomenonKind::MoonConjunction, b), 14);
  }
  const int solar = count(PhenomenonKind::SolarEclipse, Body::Sun);
  const int lunar = count(PhenomenonKind::LunarEclipse, Body::Moon);
  // The known limits for a calendar year: two to five solar eclipses, and four to seven of both
  // kinds when penumbral ones are counted.
  EXPECT_GE(solar, 2);
  EXPECT_LE(solar, 5);
  EXPECT_GE(solar + lunar, 4);
  EXPECT_LE(solar + lunar, 7);
  // Events must come in time order; equal instants are allowed.
  for (size_t i = 1; i < r.events.size(); ++i) EXPECT_LE(r.events[i - 1].jdTt, r.events[i].jdTt);
}

INSTANTIATE_TEST_SUITE_P(CheckYears, PhenomenaYear, ::testing::Values(1962, 2026, 2049));

// Every edition 1960-2049: per event and object the count of the check and
// the sum of the instants (days from January 1.0); a missing event, one
// found twice or one misplaced by more than a stationary point's tolerance
// shows in one or the other.
TEST(PhenomenaEveryYear, CountsAndTimesAgainstTheCheckData) {
  const auto rows = ReadRows("phenomena_check_counts.tsv");
  ASSERT_EQ(rows[0][0], "year");
  // Year, then event and object names, then the count and the sum of times.
  std::map<int, std::map<std::pair<std::string, std::string>, std::pair<int, double>>> check;
  for (size_t i = 1; i < rows.size(); ++i) {
    check[std::stoi(rows[i][0])][{rows[i][1], rows[i][2]}] = {std::stoi(rows[i][3]),
                                                              std::stod(rows[i][4])};
  }
  ASSERT_EQ(check.size(), 90u);
  for (const auto& [year, groups] : check) {
    const PhenomenaResult r = YearEvents(year);
    ASSERT_EQ(r.status, PhenomenaStatus::Ok) << year;
    std::map<std::pair<std::string, std::string>, std::pair<int, double>> found;
    for (const Phenomenon& e : r.events) {
      auto& g = found[{PhenomenonName(e.kind), BodyName(e.body)}];
      ++g.first;
      // Days since the start of the year: events at 10.25 and 40.5 give a count of 2 and a sum of
      // 50.75.
      g.second += e.jdTt - YearStart(year);
    }
    // Equal sizes, together with finding each check key below, mean that both sides hold exactly
    // the same groups.
    EXPECT_EQ(found.size(), groups.size()) << year;
    for (const auto& [key, value] : groups) {
      const auto it = found.find(key);
      ASSERT_NE(it, found.end()) << year << " " << key.first << " " << key.second;
      EXPECT_EQ(it->second.first, value.first) << year << " " << key.first << " " << key.second;
      // The allowance grows with the number of summed events: 13 of them may differ by 7800 s,
      // about 0.09 day, in total.
      EXPECT_NEAR(it->second.second, value.second, value.first * 600 * Second + 1e-4)
          << year << " " << key.first << " " << key.second;
    }
  }
}

// ---- eclipses of 2026 and 2027 ----------------------------------------------

struct CheckEclipse {
  std::vector<std::string> row;
};

TEST(Eclipses20262027, AgainstTheCheckData) {
  const auto rows = ReadRows("eclipses_check_2026_2027.tsv");
  int eclipses = 0, locals = 0;
  // Keyed by text to avoid comparing doubles, so a local row must repeat the eclipse's date digit
  // for digit.
  std::map<std::string, SolarEclipse> solar;  // by the check's jd text
  for (const auto& row : rows) {
    // The second condition skips the column header of the eclipse rows.
    if (row[0] != "eclipse" || row[1] == "kind") continue;
    ++eclipses;
    const double jd = std::stod(row[3]);
    const int year = jd < YearStart(2027) ? 2026 : 2027;
    const Edition& edition = *FindEdition(year);
    // The syzygy nearest the check's greatest eclipse, from the phenomena.
    const PhenomenaResult r =
        FindPhenomena(YearStart(year), YearStart(year + 1), edition, GroupMoonPhases);
    const PhenomenonKind syzygy =
        row[1] == "lunar" ? PhenomenonKind::FullMoon : PhenomenonKind::NewMoon;
    // Zero stands for "no syzygy found within a day" and is rejected before the eclipse search
    // uses it.
    double t = 0.0;
    for (const Phenomenon& e : r.events)
      if (e.kind == syzygy && std::fabs(e.jdTt - jd) < 1.0) t = e.jdTt;
    ASSERT_NE(t, 0.0) << row[3];
    bool has[EclipseContactCount];
    double contact[EclipseContactCount];
    if (row[1] == "lunar") {
      const LunarEclipse e = FindLunarEclipse(t, edition);
      ASSERT_EQ(e.status, EclipseStatus::Ok) << row[3];
      EXPECT_EQ(EclipseTypeName(e.type), row[2]) << row[3];
      EXPECT_NEAR(e.greatestTt, jd, 5 * Second) << row[3];
      EXPECT_NEAR(e.umbralMagnitude, std::stod(row[5]), 0.001) << row[3];
      EXPECT_NEAR(e.penumbralMagnitude, std::stod(row[6]), 0.001) << row[3];
      // Both branches copy their contacts into the same arrays, so one loop below can compare
      // either kind.
      for (int c = 0; c < EclipseContactCount; ++c) {
        has[c] = e.hasContact[c];
        contact[c] = e.contactTt[c];
      }
    } else {
      const SolarEclipse e = FindSolarEclipse(t, edition);
      ASSERT_EQ(e.status, EclipseStatus::Ok) << row[3];
      solar[row[3]] = e;
      EXPECT_EQ(EclipseTypeName(e.type), row[2]) << row[3];
      EXPECT_NEAR(e.greatestTt, jd, 5 * Second) << row[3];
      EXPECT_NEAR(e.gamma, std::stod(row[4]), 0.0001) << row[3];
      EXPECT_NEAR(e.magnitude, std::stod(row[5]), 0.001) << row[3];
      EXPECT_NEAR(e.latitudeDegrees, std::stod(row[7]), 0.01) << row[3];
      EXPECT_NEAR(e.longitudeDegrees, std::stod(row[8]), 0.01) << row[3];
      for (int c = 0; c < EclipseContactCount; ++c) {
        has[c] = e.hasContact[c];
        contact[c] = e.contactTt[c];
      }
    }
    for (int c = 0; c < EclipseContactCount; ++c) {
      // Contact cells start at column 9, in the order of the contact index; an empty cell means
      // that the eclipse lacks that contact.
      const std::string& cell = row[9 + c];
      EXPECT_EQ(has[c], !cell.empty()) << row[3] << " " << EclipseContactName(c);
      // std::stod throws on an empty cell, so a mismatch in presence is left to the check above.
      if (has[c] && !cell.empty()) {
        EXPECT_NEAR(contact[c], std::stod(cell), 5 * Second)
            << row[3] << " " << EclipseContactName(c);
      }
    }
  }
  for (const auto& row : rows) {
    if (row[0] != "local" || row[1] == "jd_tt") continue;
    ++locals;
    // Without this stop, the lookup below would insert a default eclipse for an unknown date.
    ASSERT_EQ(solar.count(row[1]), 1u) << row[1];
    const LocalCircumstances l =
        SolarLocalCircumstances(solar[row[1]], std::stod(row[3]), std::stod(row[4]));
    const std::string where = row[1] + " " + row[2];
    EXPECT_EQ(LocalEclipseTypeName(l.type), row[5]) << where;
    // A "not visible" row that does give a begin time goes on to the full comparison.
    if (row[5] == "not visible" && row[6].empty()) {
      EXPECT_EQ(l.status, EclipseStatus::NoEclipse) << where;
      continue;
    }
    ASSERT_EQ(l.status, EclipseStatus::Ok) << where;
    // Columns 6 to 10 run in time order: begin, total begin, maximum, total end, end.
    EXPECT_NEAR(l.beginTt, std::stod(row[6]), 5 * Second) << where;
    EXPECT_NEAR(l.maximumTt, std::stod(row[8]), 5 * Second) << where;
    EXPECT_NEAR(l.endTt, std::stod(row[10]), 5 * Second) << where;
    EXPECT_EQ(l.hasTotalPhase, !row[7].empty()) << where;
    if (l.hasTotalPhase && !row[7].empty()) {
      EXPECT_NEAR(l.totalBeginTt, std::stod(row[7]), 5 * Second) << where;
      EXPECT_NEAR(l.totalEndTt, std::stod(row[9]), 5 * Second) << where;
    }
    EXPECT_NEAR(l.magnitude, std::stod(row[11]), 0.001) << where;
    EXPECT_NEAR(l.obscuration, std::stod(row[12]), 0.001) << where;
    EXPECT_NEAR(l.sunAltitudeBeginDegrees, std::stod(row[13]), 0.05) << where;
    EXPECT_NEAR(l.sunAltitudeMaximumDegrees, std::stod(row[14]), 0.05) << where;
    EXPECT_NEAR(l.sunAltitudeEndDegrees, std::stod(row[15]), 0.05) << where;
  }
  // 2026: an annular, a total lunar, the total of August 12, a partial
  // lunar; 2027: an annular, three penumbral lunar, the total of August 2.
  EXPECT_EQ(eclipses, 9);
  EXPECT_EQ(locals, 8);
}

}  // namespace
