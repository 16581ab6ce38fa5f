// Tests of the built-in ephemeris: the compiled series against DE200 (1989)
// and DE405 (three other editions), the evaluation rules, the range checks
// and the Earth position cache.

#include "astro/ephemeris.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "astro/data/de200_series.h"
#include "astro/edition.h"
#include "astro/ephemeris_context.h"
#include "astro/vector.h"
#include "console/console.h"
#include "screen_capture.h"

namespace {

constexpr double FirstDate = 2447510.5;
constexpr double LastDate = 2447910.5;
constexpr double MiddleDate = 2447710.5;

// The accuracy and the edition the requests of a test are made in (full
// accuracy and the 1989 edition unless a test says otherwise).
Accuracy testAccuracy = Accuracy::Full;
const Edition* testEdition = nullptr;
// The context whose Earth cache the requests go through (the fixture's).
EphemerisContext* testContext = nullptr;

// Every test starts with an empty Earth cache, full accuracy and 1989.
class Ephemeris : public ::testing::Test {
 protected:
  void SetUp() override {
    testAccuracy = Accuracy::Full;
    testEdition = &DefaultEdition();
    testContext = &context;
  }
  void TearDown() override { testContext = nullptr; }
  EphemerisContext context{DefaultEdition()};
};

// EvaluateEphemeris in testAccuracy and testEdition, results copied into pos
// and vel (left as they were when the date is refused).
void EvaluateInto(double date, int16_t body, EphemerisOrigin origin, Vector& pos, Vector& vel,
                  EphemerisStatus& status) {
  const EphemerisResult r = EvaluateEphemeris(date, static_cast<Body>(body), origin, testAccuracy,
                                              *testEdition, *testContext);
  status = r.status;
  if (r.status != EphemerisOk) return;
  for (int i = 0; i < 3; ++i) {
    pos[i] = r.positionAu[i];
    vel[i] = r.velocityAuPerDay[i];
  }
}

struct Vec {
  Vector v;
};

// Position and velocity of a request that must succeed.
void Evaluate(double date, int16_t body, EphemerisOrigin origin, Vector& pos, Vector& vel) {
  EphemerisStatus status = EphemerisAfterLastDate;
  EvaluateInto(date, body, origin, pos, vel, status);
  ASSERT_EQ(status, EphemerisOk) << "date " << date << " body " << body;
}

// ---- the compiled tables --------------------------------------------------

TEST_F(Ephemeris, CompiledTablesHoldTheSpanCountsAndLeadingCoefficients) {
  EXPECT_EQ(SeriesSpan.lastAllowedDate, LastDate);
  EXPECT_EQ(SeriesSpan.firstAllowedDate, FirstDate);
  EXPECT_EQ(SeriesSpan.middleDate, MiddleDate);
  EXPECT_EQ(SeriesSpan.halfSpan, 200.0);

  struct Counts {
    const char* name;
    int capacity, full, reduced, actualFull, actualReduced;
  };
  const Counts counts[] = {
      {"Sun", 40, 40, 16, SunSeries.fullCount, SunSeries.reducedCount},
      {"Mercury", 200, 200, 120, MercurySeries.fullCount, MercurySeries.reducedCount},
      {"Venus", 40, 40, 20, VenusSeries.fullCount, VenusSeries.reducedCount},
      {"Earth", 250, 50, 20, EarthSeries.fullCount, EarthSeries.reducedCount},
      {"Earth velocity", 120, 120, 10, EarthVelocitySeries.fullCount,
       EarthVelocitySeries.reducedCount},
      {"Mars", 24, 24, 14, MarsSeries.fullCount, MarsSeries.reducedCount},
      {"Jupiter", 10, 10, 6, JupiterSeries.fullCount, JupiterSeries.reducedCount},
      {"Saturn", 6, 6, 4, SaturnSeries.fullCount, SaturnSeries.reducedCount},
      {"Uranus", 6, 6, 4, UranusSeries.fullCount, UranusSeries.reducedCount},
      {"Neptune", 6, 6, 4, NeptuneSeries.fullCount, NeptuneSeries.reducedCount},
      {"Pluto", 6, 6, 4, PlutoSeries.fullCount, PlutoSeries.reducedCount},
      {"Moon", 400, 80, 50, MoonSeries.fullCount, MoonSeries.reducedCount},
  };
  int total = 0;
  for (const Counts& c : counts) {
    EXPECT_EQ(c.actualFull, c.full) << c.name;
    EXPECT_EQ(c.actualReduced, c.reduced) << c.name;
    total += 3 * c.capacity;
  }
  EXPECT_EQ(total, 3324);
  EXPECT_EQ(sizeof(SunSeries.x) / sizeof(double), 40u);
  EXPECT_EQ(sizeof(EarthSeries.x) / sizeof(double), 250u);
  EXPECT_EQ(sizeof(MoonSeries.x) / sizeof(double), 400u);
  EXPECT_EQ(sizeof(MercurySeries.x) / sizeof(double), 200u);

  // Leading x coefficients as published with the series layout.
  struct Leading {
    const char* name;
    const double* x;
    double expected[4];
  };
  const Leading leading[] = {
      {"Sun",
       SunSeries.x,
       {-0.0033053276836, 0.00106206623667, 0.0000200728675476, -0.0000033888464495}},
      {"Earth, first sub-span",
       EarthSeries.x,
       {-0.977272120965, -0.545815493419, 0.0654875996269, 0.0114776663533}},
      {"Moon, first sub-span",
       MoonSeries.x,
       {0.000173494382835, -0.000707889668315, 0.000770156441058, -0.000431137548954}},
      {"Pluto",
       PlutoSeries.x,
       {-40.8154824707, 0.475048264186, 0.00231832356431, -0.00000893839104954}},
  };
  for (const Leading& l : leading) {
    for (int j = 0; j < 4; ++j) {
      EXPECT_NEAR(l.x[j], l.expected[j], 1e-10) << l.name << " c" << j + 1;
    }
  }
}

// ---- ChebyshevSum ------------------------------------------------------------

TEST_F(Ephemeris, ChebyshevSumEqualsTheDirectSumOfChebyshevPolynomials) {
  const double c[] = {0.8, -1.25, 0.5, 0.3125, -0.0625, 0.02, -0.7};
  for (int n = 1; n <= 7; ++n) {
    for (double t : {-1.0, -0.73, -0.2, 0.0, 0.41, 0.999, 1.0}) {
      double direct = c[0] / 2.0;
      for (int j = 1; j < n; ++j) direct += c[j] * std::cos(j * std::acos(t));
      EXPECT_NEAR(ChebyshevSum(c, n, t), direct, 1e-14) << "n " << n << " t " << t;
    }
  }
}

// ---- the series summed together --------------------------------------------------

// One block of series seen as EvaluateEphemeris uses it.
struct Block {
  const double* axes[3];
  int full, reduced;
  bool subSpans;  // five 80-day sub-spans, else the whole span
};

// The block's three coordinates at `date`, each by a ChebyshevSum of its
// own: the sub-span holding the date (the last date in the last one) at
// t = (date - its centre) / 40, or the whole span at t = (date - middle) / 200.
Vec ByChebyshevSum(const Block& b, double date, Accuracy accuracy, double& t) {
  int first = 0;
  if (b.subSpans) {
    const int k = std::min(static_cast<int>(std::trunc((date - FirstDate) / 80.0)), 4);
    t = (date - (FirstDate + k * 80.0 + 40.0)) / 40.0;
    first = k * b.full;
  } else {
    t = (date - MiddleDate) / 200.0;
  }
  const int n = accuracy == Accuracy::Full ? b.full : b.reduced;
  Vec v;
  for (int axis = 0; axis < 3; ++axis) v.v[axis] = ChebyshevSum(b.axes[axis] + first, n, t);
  return v;
}

template <int Capacity>
Block BlockOf(const BodySeries<Capacity>& s, bool subSpans) {
  return {{s.x, s.y, s.z}, s.fullCount, s.reducedCount, subSpans};
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(Ephemeris, EveryRequestIsTheSumOfSeparateChebyshevSumsBitForBit) {
  const Block bodyBlocks[BodyCount] = {
      BlockOf(SunSeries, false),    BlockOf(MercurySeries, false), BlockOf(VenusSeries, false),
      BlockOf(EarthSeries, true),   BlockOf(MarsSeries, false),    BlockOf(JupiterSeries, false),
      BlockOf(SaturnSeries, false), BlockOf(UranusSeries, false),  BlockOf(NeptuneSeries, false),
      BlockOf(PlutoSeries, false),  BlockOf(MoonSeries, true)};
  const Block velocityBlock = BlockOf(EarthVelocitySeries, false);

  // The ends (t = -1 and +1 of the whole span, of the first and of the
  // last sub-span), the four sub-span boundaries (t = -1 of the later
  // sub-span) and the instants 2^-20 day before them (t just under +1 of
  // the earlier one), and instants inside.
  const double step = std::ldexp(1.0, -20);
  std::vector<double> dates = {FirstDate,   LastDate,    MiddleDate, 2447533.2,
                               2447655.875, 2447777.125, 2447889.6,  LastDate - step};
  for (double boundary : {2447590.5, 2447670.5, 2447750.5, 2447830.5}) {
    dates.push_back(boundary);
    dates.push_back(boundary - step);
  }
  double lowestT = 0.0, highestT = 0.0;

  // How the Earth cache stands before the request: empty, filled at the
  // same instant in the same accuracy by a barycentric or a heliocentric
  // Earth request (served: the Earth, the Moon's Earth and the
  // heliocentric Sun come from it), filled in the other accuracy.
  enum class Before { Empty, Barycentric, Heliocentric, OtherAccuracy };
  for (double date : dates) {
    for (Accuracy accuracy : {Accuracy::Full, Accuracy::Reduced}) {
      const Accuracy other = accuracy == Accuracy::Full ? Accuracy::Reduced : Accuracy::Full;
      double t;
      Vec ref[BodyCount];
      for (int b = 0; b < BodyCount; ++b) {
        ref[b] = ByChebyshevSum(bodyBlocks[b], date, accuracy, t);
        lowestT = std::min(lowestT, t);
        highestT = std::max(highestT, t);
      }
      const Vec velocity = ByChebyshevSum(velocityBlock, date, accuracy, t);
      for (int16_t body = 0; body < BodyCount; ++body) {
        for (EphemerisOrigin origin : {EphemerisBarycentric, EphemerisHeliocentric}) {
          for (Before before :
               {Before::Empty, Before::Barycentric, Before::Heliocentric, Before::OtherAccuracy}) {
            testContext->earth = EarthPositionCacheRecord{};
            if (before != Before::Empty) {
              EvaluateEphemeris(
                  date, Body::Earth,
                  before == Before::Heliocentric ? EphemerisHeliocentric : EphemerisBarycentric,
                  before == Before::OtherAccuracy ? other : accuracy, DefaultEdition(),
                  *testContext);
            }
            const EphemerisResult r = EvaluateEphemeris(date, static_cast<Body>(body), origin,
                                                        accuracy, DefaultEdition(), *testContext);
            ASSERT_EQ(r.status, EphemerisOk);
            for (int i = 0; i < 3; ++i) {
              double expected = ref[body].v[i];
              if (body == 10) expected += ref[3].v[i];  // geocentric Moon + Earth
              if (origin == EphemerisHeliocentric) expected -= ref[0].v[i];
              if (body == 0 && origin == EphemerisHeliocentric) expected = 0.0;
              const double expectedVelocity =
                  body == 3 && origin == EphemerisBarycentric ? velocity.v[i] : 0.0;
              EXPECT_TRUE(SameBits(r.positionAu[i], expected))
                  << "body " << body << " origin " << origin << " date " << date << " accuracy "
                  << static_cast<int>(accuracy) << " cache " << static_cast<int>(before) << " axis "
                  << i << ": " << r.positionAu[i] << " != " << expected;
              EXPECT_TRUE(SameBits(r.velocityAuPerDay[i], expectedVelocity))
                  << "body " << body << " origin " << origin << " date " << date << " axis " << i;
            }
          }
        }
      }
    }
  }
  // The table reaches both ends of the series' interval.
  EXPECT_EQ(lowestT, -1.0);
  EXPECT_EQ(highestT, 1.0);
}

// ---- against DE200 ---------------------------------------------------------

struct CheckRow {
  double date;
  std::string series;
  Vector v;
};

// The rows of a check table of tests/data (DE200's: de200_check.tsv).
std::vector<CheckRow> ReadCheckTable(const std::string& file = "de200_check.tsv") {
  std::vector<CheckRow> rows;
  std::ifstream in(std::string(CT_TEST_DATA) + "/" + file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    CheckRow r;
    s >> r.date >> r.series >> r.v[0] >> r.v[1] >> r.v[2];
    if (s) rows.push_back(r);
  }
  return rows;
}

// The body number of each series of the check table (-1: Earth velocity).
const std::map<std::string, int16_t> SeriesBody = {
    {"SUN", 0},
    {"MERCURY", 1},
    {"VENUS", 2},
    {"EARTH", 3},
    {"MARS", 4},
    {"JUPITER", 5},
    {"SATURN", 6},
    {"URANUS", 7},
    {"NEPTUNE", 8},
    {"PLUTO", 9},
    {"MOON_GEOCENTRIC", 10},
    {"EARTH_VELOCITY", -1},
};

// What the ephemeris gives for one check row, barycentric (the Moon
// geocentric, as DE200 gives it), in the accuracy mode now in force.
void EphemerisValue(const CheckRow& r, Vector& out) {
  Vector pos, vel, earth;
  const int16_t body = SeriesBody.at(r.series);
  if (body == -1) {
    Evaluate(r.date, 3, EphemerisBarycentric, pos, out);
  } else if (body == 10) {
    Evaluate(r.date, 3, EphemerisBarycentric, earth, vel);
    Evaluate(r.date, 10, EphemerisBarycentric, pos, vel);
    for (int i = 0; i < 3; ++i) out[i] = pos[i] - earth[i];
  } else {
    Evaluate(r.date, body, EphemerisBarycentric, out, vel);
  }
}

// The largest differences, per series, of the full and the reduced
// series from the check values, and between the two; and how many rows
// each instant has.
struct CheckErrors {
  std::map<std::string, double> full, reduced, reducedShift;
  std::map<double, int> instants;
};

CheckErrors ErrorsOverCheckRows(const std::vector<CheckRow>& rows) {
  CheckErrors e;
  for (const CheckRow& r : rows) {
    ++e.instants[r.date];
    Vector full, reduced;
    testAccuracy = Accuracy::Full;
    EphemerisValue(r, full);
    testAccuracy = Accuracy::Reduced;
    EphemerisValue(r, reduced);
    for (int i = 0; i < 3; ++i) {
      e.full[r.series] = std::max(e.full[r.series], std::fabs(full[i] - r.v[i]));
      e.reduced[r.series] = std::max(e.reduced[r.series], std::fabs(reduced[i] - r.v[i]));
      e.reducedShift[r.series] =
          std::max(e.reducedShift[r.series], std::fabs(reduced[i] - full[i]));
    }
  }
  return e;
}

TEST_F(Ephemeris, SeriesReproduceDe200OverTheWholeSpanInBothAccuracies) {
  const std::vector<CheckRow> rows = ReadCheckTable();
  ASSERT_GE(rows.size(), 12u * 250u) << "check table missing or short";
  CheckErrors e = ErrorsOverCheckRows(rows);
  // Both ends and the four sub-span boundaries are among the instants.
  for (double d : {FirstDate, 2447590.5, 2447670.5, 2447750.5, 2447830.5, LastDate}) {
    EXPECT_EQ(e.instants[d], 12) << "instant " << d;
  }
  EXPECT_EQ(e.full.size(), SeriesBody.size());
  for (const auto& [series, body] : SeriesBody) {
    const bool velocity = body == -1;
    EXPECT_LE(e.full[series], velocity ? 1e-7 : 5e-9) << series << " full accuracy";
    EXPECT_LE(e.reduced[series], velocity ? 1.5e-5 : 1e-5) << series << " reduced accuracy";
    // The reduced counts are really in use: the shorter series differ.
    EXPECT_GT(e.reducedShift[series], 1e-12) << series;
    std::cout << "  " << series << ": max error full " << e.full[series] << ", reduced "
              << e.reduced[series] << "\n";
  }
}

// The editions of 1960 (a span with February 29), 2026, 2049 and 2059 (its
// span ending eleven days before DE405 does) through
// EvaluateEphemeris against DE405's own values, within the largest fit
// errors of the 99 DE405 editions as tools/fit_editions.py gives them in
// astro/data/edition_table.cpp (over a grid of 1/8 day).
TEST_F(Ephemeris, EditionSeriesReproduceDe405OverTheirSpansInBothAccuracies) {
  struct Bound {
    double full, reduced;
  };
  const std::map<std::string, Bound> bounds = {
      {"SUN", {2.01e-09, 1.97e-08}},
      {"MERCURY", {6.31e-10, 9.85e-07}},
      {"VENUS", {1.47e-09, 1.44e-06}},
      {"EARTH", {2.54e-10, 3.19e-07}},
      {"EARTH_VELOCITY", {1.55e-07, 1.65e-05}},
      {"MARS", {2.06e-09, 1.17e-06}},
      {"JUPITER", {6.22e-10, 4.42e-07}},
      {"SATURN", {7.03e-09, 1.33e-05}},
      {"URANUS", {7.92e-11, 4.27e-07}},
      {"NEPTUNE", {1.05e-11, 3.28e-08}},
      {"PLUTO", {7.70e-12, 5.14e-08}},
      {"MOON_GEOCENTRIC", {1.72e-11, 1.25e-08}},
  };
  for (int year : {1960, 2026, 2049, 2059}) {
    testEdition = FindEdition(year);
    ASSERT_NE(testEdition, nullptr);
    const EphemerisSpan& span = testEdition->span;
    const std::vector<CheckRow> rows =
        ReadCheckTable("de405_check_" + std::to_string(year) + ".tsv");
    ASSERT_GE(rows.size(), 12u * 290u) << year << ": check table missing or short";
    CheckErrors e = ErrorsOverCheckRows(rows);
    // Both ends and the four sub-span boundaries (80 days apart, 80.2 in a
    // span of 401 days) are among the instants.
    const double width = 2.0 * span.halfSpan / EphemerisSubSpans;
    for (int k = 0; k <= EphemerisSubSpans; ++k) {
      const double d =
          k == EphemerisSubSpans ? span.lastAllowedDate : span.firstAllowedDate + k * width;
      EXPECT_EQ(e.instants[d], 12) << year << " instant " << d;
    }
    EXPECT_EQ(e.full.size(), bounds.size()) << year;
    for (const auto& [series, bound] : bounds) {
      EXPECT_LE(e.full[series], bound.full) << year << " " << series << " full";
      EXPECT_LE(e.reduced[series], bound.reduced) << year << " " << series << " reduced";
      std::cout << "  " << year << " " << series << ": max error full " << e.full[series]
                << ", reduced " << e.reduced[series] << "\n";
    }
  }
}

TEST_F(Ephemeris, HeliocentricPositionsAreBarycentricMinusTheSun) {
  const std::vector<CheckRow> rows = ReadCheckTable();
  ASSERT_FALSE(rows.empty());
  std::map<double, std::map<std::string, Vec>> de200;
  for (const CheckRow& r : rows) de200[r.date][r.series] = Vec{{r.v[0], r.v[1], r.v[2]}};
  int checked = 0;
  for (auto& [date, values] : de200) {
    if (++checked % 10 != 1 && date != LastDate) continue;  // every tenth instant and the end
    const Vec& sun = values["SUN"];
    for (int16_t body = 1; body <= 10; ++body) {
      // DE200's barycentric position of the body (the Moon: geocentric plus the Earth).
      Vector expected;
      for (const auto& [series, b] : SeriesBody) {
        if (b != body) continue;
        for (int i = 0; i < 3; ++i) {
          expected[i] = values[series].v[i] + (body == 10 ? values["EARTH"].v[i] : 0.0);
        }
      }
      Vector pos, vel = {9.0, 9.0, 9.0};
      Evaluate(date, body, EphemerisHeliocentric, pos, vel);
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(pos[i], expected[i] - sun.v[i], 1e-8) << "body " << body << " date " << date;
        EXPECT_EQ(vel[i], 0.0) << "body " << body;
      }
    }
  }
}

// ---- sample state and edge cases ------------------------------------------------

TEST_F(Ephemeris, SampleStateAt1989July3) {
  Vector earth, earthVel, sun, vel, moon, helio;
  Evaluate(MiddleDate, 3, EphemerisBarycentric, earth, earthVel);
  Evaluate(MiddleDate, 0, EphemerisBarycentric, sun, vel);
  Evaluate(MiddleDate, 10, EphemerisBarycentric, moon, vel);
  Evaluate(MiddleDate, 3, EphemerisHeliocentric, helio, vel);
  const Vector& expectedEarth = {0.1958407, -0.9146648, -0.3965952};
  const Vector& expectedSun = {-0.0016709, 0.0003738, 0.0001496};
  const Vector& expectedVel = {0.0166094, 0.0030065, 0.0013040};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(earth[i], expectedEarth[i], 5e-8) << i;
    EXPECT_NEAR(sun[i], expectedSun[i], 5e-8) << i;
    EXPECT_NEAR(earthVel[i], expectedVel[i], 5e-8) << i;
    moon[i] -= earth[i];
  }
  EXPECT_NEAR(Norm(moon), 0.0025274, 5e-8);
  EXPECT_NEAR(Norm(helio), 1.0167167, 5e-8);
}

TEST_F(Ephemeris, EarthSpeedNearPerihelionAndAphelion) {
  Vector pos, vel;
  Evaluate(2447530.5, 3, EphemerisBarycentric, pos, vel);  // 1989 January 4.0
  EXPECT_NEAR(Norm(vel), 0.0175, 5e-5);
  Evaluate(MiddleDate, 3, EphemerisBarycentric, pos, vel);  // 1989 July 3.0
  EXPECT_NEAR(Norm(vel), 0.0169, 5e-5);
}

TEST_F(Ephemeris, SunAndOtherBodyNumbers) {
  const double date = 2447650.25;
  Vector sun, pos, vel;
  Evaluate(date, 0, EphemerisBarycentric, sun, vel);
  EXPECT_GT(Norm(sun), 1e-3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(vel[i], 0.0);

  for (double& p : pos) p = 7.0;
  Evaluate(date, 0, EphemerisHeliocentric, pos, vel);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pos[i], 0.0);
    EXPECT_EQ(vel[i], 0.0);
  }
}

TEST_F(Ephemeris, BothEndsAcceptedAndDatesOutsideRefusedWithoutPrinting) {
  for (Accuracy accuracy : {Accuracy::Full, Accuracy::Reduced}) {
    testAccuracy = accuracy;
    for (int16_t body = 0; body <= 10; ++body) {
      for (double date : {FirstDate, LastDate}) {
        std::string screen = CaptureScreen([&] {
          Vector pos, vel;
          Evaluate(date, body, EphemerisBarycentric, pos, vel);
          EXPECT_LT(Norm(pos), 50.0);
        });
        EXPECT_EQ(screen, "") << "body " << body << " date " << date;
      }
    }
  }

  // Refused dates evaluate nothing.
  const long evaluationsBefore = testContext->earth.seriesEvaluations;
  struct Refused {
    double date;
    EphemerisStatus status;
    const char* message;
  };
  const Refused refused[] = {
      {2447510.49, EphemerisBeforeFirstDate, "Julian Date before first allowed date."},
      {2447910.51, EphemerisAfterLastDate, "Julian Date after last allowed date."},
      {std::nan(""), EphemerisBeforeFirstDate, "Julian Date before first allowed date."},
  };
  for (const Refused& r : refused) {
    for (Body body : {Body::Sun, Body::Earth, Body::Moon}) {
      for (EphemerisOrigin origin : {EphemerisBarycentric, EphemerisHeliocentric}) {
        EphemerisResult result;
        std::string screen = CaptureScreen([&] {
          result = EvaluateEphemeris(r.date, body, origin, Accuracy::Full, DefaultEdition(),
                                     *testContext);
        });
        EXPECT_EQ(result.status, r.status) << r.date;
        EXPECT_EQ(screen, "") << r.date;
        EXPECT_STREQ(EphemerisRefusalText(result.status), r.message);
        for (int i = 0; i < 3; ++i) {
          EXPECT_EQ(result.positionAu[i], 0.0);
          EXPECT_EQ(result.velocityAuPerDay[i], 0.0);
        }
      }
    }
  }
  EXPECT_STREQ(EphemerisRefusalText(EphemerisOk), "");
  EXPECT_EQ(testContext->earth.seriesEvaluations, evaluationsBefore);
}

// ---- the Earth position cache ------------------------------------------------

TEST_F(Ephemeris, EarthCacheServesOnlyTheSameDateInTheSameAccuracy) {
  struct Request {
    Accuracy accuracy;
    int16_t body;
    EphemerisOrigin origin;
  };
  struct Sequence {
    const char* name;
    std::vector<Request> requests;
    long evaluations;
  };
  constexpr Accuracy F = Accuracy::Full;
  constexpr Accuracy R = Accuracy::Reduced;
  const Sequence sequences[] = {
      {"reduced then full", {{R, 3, EphemerisBarycentric}, {F, 3, EphemerisBarycentric}}, 2},
      {"full then reduced", {{F, 3, EphemerisBarycentric}, {R, 3, EphemerisBarycentric}}, 2},
      {"barycentric then heliocentric",
       {{F, 3, EphemerisBarycentric}, {F, 3, EphemerisHeliocentric}},
       1},
      {"Moon alone does not fill the cache",
       {{F, 10, EphemerisBarycentric}, {F, 3, EphemerisBarycentric}},
       2},
      {"Earth then Moon", {{F, 3, EphemerisBarycentric}, {F, 10, EphemerisHeliocentric}}, 1},
      {"reduced Earth then reduced Moon",
       {{R, 3, EphemerisBarycentric}, {R, 10, EphemerisBarycentric}},
       1},
      {"full Earth then reduced Moon",
       {{F, 3, EphemerisBarycentric}, {R, 10, EphemerisBarycentric}},
       2},
  };
  const double date = 2447777.125;
  for (const Sequence& s : sequences) {
    testContext->earth = EarthPositionCacheRecord{};
    for (const Request& q : s.requests) {
      testAccuracy = q.accuracy;
      Vector pos, vel;
      Evaluate(date, q.body, q.origin, pos, vel);
    }
    EXPECT_EQ(testContext->earth.seriesEvaluations, s.evaluations) << s.name;
  }

  // Whatever the cache holds, every request gives the value of a request
  // made with an empty cache, bit for bit.
  for (Accuracy first : {F, R}) {
    for (Accuracy then : {F, R}) {
      for (int16_t body : {3, 10}) {
        for (double later : {0.0, 5e-9, 1e-6}) {
          Vector fresh, served, vel;
          testContext->earth = EarthPositionCacheRecord{};
          testAccuracy = then;
          Evaluate(date + later, body, EphemerisBarycentric, fresh, vel);
          testContext->earth = EarthPositionCacheRecord{};
          testAccuracy = first;
          Evaluate(date, 3, EphemerisBarycentric, served, vel);
          testAccuracy = then;
          Evaluate(date + later, body, EphemerisBarycentric, served, vel);
          for (int i = 0; i < 3; ++i)
            EXPECT_EQ(served[i], fresh[i]) << "body " << body << " later " << later;
        }
      }
    }
  }
}

TEST_F(Ephemeris, EarthCacheServesOnlyTheEditionThatFilledIt) {
  // 1989 December 20.0 lies in the spans of 1989 (DE200) and 1990 (DE405),
  // whose Earths differ by hundreds of kilometres there.  The filling
  // request (the barycentric Earth in full accuracy) keeps the Sun beside
  // the Earth: neither serves the other edition's Sun, Earth or Moon.
  const double date = 2447880.5;
  const Edition* editions[2] = {&DefaultEdition(), FindEdition(1990)};
  ASSERT_NE(editions[1], nullptr);
  for (int first = 0; first < 2; ++first) {
    const Edition* filling = editions[first];
    const Edition* asking = editions[1 - first];
    for (int16_t body : {0, 3, 5, 10})
      for (EphemerisOrigin origin : {EphemerisBarycentric, EphemerisHeliocentric}) {
        SCOPED_TRACE(testing::Message() << first << " body " << body << " origin " << origin);
        Vector fresh, served, vel;
        testContext->earth = EarthPositionCacheRecord{};
        testEdition = asking;
        Evaluate(date, body, origin, fresh, vel);
        testContext->earth = EarthPositionCacheRecord{};
        testEdition = filling;
        Evaluate(date, 3, EphemerisBarycentric, served, vel);
        ASSERT_TRUE(testContext->earth.sunFilled);
        Vector other;
        for (int i = 0; i < 3; ++i) other[i] = served[i];
        testEdition = asking;
        Evaluate(date, body, origin, served, vel);
        // The Earth and the Moon take the second edition's own Earth: two
        // series evaluations.
        EXPECT_EQ(testContext->earth.seriesEvaluations, body == 3 || body == 10 ? 2 : 1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(served[i], fresh[i]);
        if (body == 3 && origin == EphemerisBarycentric) {
          Vector d;
          for (int i = 0; i < 3; ++i) d[i] = served[i] - other[i];
          EXPECT_GT(Norm(d), 1e-6) << "the two editions' Earths should differ";
        }
      }
  }
}

// ---- sub-span boundaries -------------------------------------------------------

TEST_F(Ephemeris, SubSpanSeriesMeetAtTheFourBoundaries) {
  struct Block {
    const char* name;
    const double* axes[3];
    int full;
  };
  const Block blocks[] = {
      {"Earth", {EarthSeries.x, EarthSeries.y, EarthSeries.z}, EarthSeries.fullCount},
      {"Moon", {MoonSeries.x, MoonSeries.y, MoonSeries.z}, MoonSeries.fullCount},
  };
  for (const Block& b : blocks) {
    for (int k = 0; k < EphemerisSubSpans - 1; ++k) {
      for (int axis = 0; axis < 3; ++axis) {
        const double before = ChebyshevSum(b.axes[axis] + k * b.full, b.full, 1.0);
        const double after = ChebyshevSum(b.axes[axis] + (k + 1) * b.full, b.full, -1.0);
        EXPECT_NEAR(before, after, 1e-12) << b.name << " boundary " << k + 1 << " axis " << axis;
      }
    }
  }
  // Through EvaluateEphemeris: the boundary date (on the later sub-span) and
  // an instant just before it (on the earlier one) differ only by the
  // motion.  The step 2^-20 day is exact at these Julian dates.
  const double step = std::ldexp(1.0, -20);
  for (double boundary : {2447590.5, 2447670.5, 2447750.5, 2447830.5}) {
    Vector at, before, vel;
    Evaluate(boundary, 3, EphemerisBarycentric, at, vel);
    testContext->earth = EarthPositionCacheRecord{};
    Evaluate(boundary - step, 3, EphemerisBarycentric, before, vel);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(at[i] - before[i], vel[i] * step, 1e-12) << "boundary " << boundary;
    }
  }
}

}  // namespace
