// Time scales, sidereal time, obliquity, nutation and precession: reference
// values, invariants and the matrix caches.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "astro/constants.h"
#include "astro/data/nutation_table.h"
#include "astro/precession_nutation.h"
#include "astro/time_scales.h"
#include "astro/vector.h"
#include "run_context.h"

namespace {

constexpr double Jan1989 = 2447527.5;  // 1989 January 1.0
constexpr double TJan1989 = -0.1099931554;

bool Same(const Vector& a, const Vector& b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

class AstroTest : public ::testing::Test {};

constexpr Accuracy Full = Accuracy::Full;
constexpr Accuracy Reduced = Accuracy::Reduced;
constexpr SiderealKind Mean = SiderealKind::Mean;
constexpr SiderealKind Apparent = SiderealKind::Apparent;

TEST_F(AstroTest, SiderealTimeReferenceValues) {
  // GMST at J2000.0 is the constant term alone: 67310.54841 s.
  EXPECT_NEAR(SiderealTime(2451545.0, 0.0, Mean, Full), 18.6973745583, 5e-11);
  // The split of the date does not matter (to well under a microsecond).
  for (SiderealKind kind : {Mean, Apparent}) {
    const double a = SiderealTime(2447527.0, 0.5, kind, Full);
    const double b = SiderealTime(2447527.5, 0.0, kind, Full);
    EXPECT_LT(std::fabs(a - b) * 3600.0, 1e-6) << "apparent " << (kind == Apparent);
  }
  // Equation of the equinoxes on 1989 January 1.0, full accuracy.
  const double mean = SiderealTime(2447527.0, 0.5, Mean, Full);
  const double apparent = SiderealTime(2447527.0, 0.5, Apparent, Full);
  EXPECT_NEAR((apparent - mean) * 3600.0, 0.405, 0.0005);
  // 6 h 42 m 29.3590 s mean, 29.7644 s apparent (to half a unit of 0.0001 s).
  EXPECT_NEAR(mean * 3600.0, 6 * 3600 + 42 * 60 + 29.3590, 0.00005);
  EXPECT_NEAR(apparent * 3600.0, 6 * 3600 + 42 * 60 + 29.7644, 0.00005);
}

TEST_F(AstroTest, SiderealTimeStaysInOneDayAndEquinoxTermIsBounded) {
  // Dates before J2000.0 give a negative raw second count.
  for (double jd = 2447500.25; jd < 2448000.0; jd += 7.3) {
    for (Accuracy accuracy : {Full, Reduced}) {
      const double m = SiderealTime(jd, 0.0, Mean, accuracy);
      const double a = SiderealTime(jd, 0.0, Apparent, accuracy);
      ASSERT_GE(m, 0.0);
      ASSERT_LT(m, 24.0);
      ASSERT_GE(a, 0.0);
      ASSERT_LT(a, 24.0);
      double d = a - m;
      if (d > 12.0) d -= 24.0;
      if (d < -12.0) d += 24.0;
      ASSERT_LT(std::fabs(d) * 3600.0, 1.2) << jd;
    }
  }
  EXPECT_EQ(SiderealTime(2451545.0, 0.0, Mean, Full), SiderealTime(2451545.0, 0.0, Mean, Reduced));
}

TEST_F(AstroTest, TdbMinusTdt) {
  EXPECT_NEAR(TdbMinusTdt(2447620.5), 0.00164, 0.000005);
  EXPECT_NEAR(TdbMinusTdt(2447800.5), -0.00163, 0.000005);
  for (double jd = 2447510.5; jd < 2447911.0; jd += 0.5)
    ASSERT_LE(std::fabs(TdbMinusTdt(jd)), 0.00168) << jd;
  EXPECT_EQ(DeltaT(DefaultEdition()), 56.7);
}

TEST_F(AstroTest, ObliquityAndNutationReferenceValues) {
  EXPECT_DOUBLE_EQ(MeanObliquity(0.0), 84381.448);  // 23 26 21.448
  double dpsi, deps;
  NutationAngles(TJan1989, dpsi, deps, Full);
  EXPECT_NEAR(dpsi, 6.63, 0.005);
  EXPECT_NEAR(deps, 8.00, 0.005);
  NutationAngles(TJan1989, dpsi, deps, Reduced);
  EXPECT_NEAR(dpsi, 6.68, 0.005);
  EXPECT_NEAR(deps, 7.99, 0.005);
}

TEST_F(AstroTest, ReducedNutationStaysNearTheFullSeries) {
  double maxPsi = 0.0, maxEps = 0.0;
  for (double jd = 2447510.5; jd <= 2447911.5; jd += 0.25) {
    const double T = (jd - 2451545.0) / 36525.0;
    double p1, e1, p2, e2;
    NutationAngles(T, p1, e1, Full);
    NutationAngles(T, p2, e2, Reduced);
    maxPsi = std::fmax(maxPsi, std::fabs(p1 - p2));
    maxEps = std::fmax(maxEps, std::fabs(e1 - e2));
  }
  EXPECT_LT(maxPsi, 0.33);
  EXPECT_GT(maxPsi, 0.25);  // the short form really drops terms
  EXPECT_LT(maxEps, 0.08);
}

// The nutation angles summed row by row as the IAU 1980 series is taken
// here: the five fundamental arguments with their whole revolutions
// dropped, the single-precision multiple-angle values, each row's (C, S)
// rotated for every non-zero multiplier in the order l, l', F, D, Omega,
// the rows from the last to the first.
void NutationRowByRow(double T, int rows, double& dpsi, double& deps) {
  auto argument = [](double polynomial, double revolutions, double constant) {
    double x = polynomial + (revolutions - std::trunc(revolutions)) * 1296000.0 + constant;
    x = x - std::trunc(x / 1296000.0) * 1296000.0;
    return x / 206264.8062470964;
  };
  const double x[5] = {
      argument(((0.064 * T + 31.31) * T + 715922.633) * T, 1325.0 * T, 485866.733),
      argument(((-0.012 * T - 0.577) * T + 1292581.224) * T, 99.0 * T, 1287099.804),
      argument(((0.011 * T - 13.257) * T + 295263.137) * T, 1342.0 * T, 335778.877),
      argument(((0.019 * T - 6.891) * T + 1105601.328) * T, 1236.0 * T, 1072261.307),
      argument(((0.008 * T + 7.455) * T - 482890.539) * T, -5.0 * T, 450160.28)};
  float cm[5][9], sm[5][9];  // multiple m of argument k at [k][m + 4]
  for (int k = 0; k < 5; ++k) {
    const float c = static_cast<float>(std::cos(x[k]));
    const float s = static_cast<float>(std::sin(x[k]));
    const float multiples[5][2] = {
        {1.0f, 0.0f},
        {c, s},
        {1.0f - 2.0f * s * s, 2.0f * s * c},
        {(4.0f * c * c - 3.0f) * c, (3.0f - 4.0f * s * s) * s},
        {8.0f * (c * c - 1.0f) * c * c + 1.0f, 4.0f * s * c * (1.0f - 2.0f * s * s)}};
    for (int m = 0; m <= 4; ++m) {
      cm[k][4 + m] = cm[k][4 - m] = multiples[m][0];
      sm[k][4 + m] = multiples[m][1];
      sm[k][4 - m] = -multiples[m][1];
    }
  }
  const float t = static_cast<float>(T);
  dpsi = deps = 0.0;
  for (int i = rows - 1; i >= 0; --i) {
    float C = 1.0f, S = 0.0f;
    for (int k = 0; k < 5; ++k) {
      const int m = NutationMultipliers[i][k];
      if (m == 0) continue;
      const float c = C * cm[k][m + 4] - S * sm[k][m + 4];
      const float s = S * cm[k][m + 4] + C * sm[k][m + 4];
      C = c;
      S = s;
    }
    float a = NutationCoefficients[i][0], b = NutationCoefficients[i][1];
    if (i < NutationRateCount) {
      a += NutationRates[i][0] * t;
      b += NutationRates[i][1] * t;
    }
    dpsi += b * S;
    deps += a * C;
  }
  dpsi *= 0.0001;
  deps *= 0.0001;
}

TEST_F(AstroTest, NutationAnglesAreTheRowByRowSumBitForBit) {
  std::vector<double> Ts = {0.0, TJan1989, -1.0, 1.0, -0.5 + 1e-9};
  for (double jd = 2447510.5; jd <= 2447910.5; jd += 3.37) Ts.push_back((jd - J2000) / 36525.0);
  for (double T : Ts) {
    for (Accuracy accuracy : {Full, Reduced}) {
      double dpsi, deps, rowPsi, rowEps;
      NutationAngles(T, dpsi, deps, accuracy);
      NutationRowByRow(T, accuracy == Full ? NutationTermCount : NutationReducedCount, rowPsi,
                       rowEps);
      EXPECT_EQ(std::bit_cast<uint64_t>(dpsi), std::bit_cast<uint64_t>(rowPsi))
          << "T " << T << " accuracy " << static_cast<int>(accuracy);
      EXPECT_EQ(std::bit_cast<uint64_t>(deps), std::bit_cast<uint64_t>(rowEps))
          << "T " << T << " accuracy " << static_cast<int>(accuracy);
    }
  }
}

TEST_F(AstroTest, PrecessionRotations) {
  const Vector v = {0.3, -0.8, 0.52};
  Vector out;
  // Equal dates: the identity.
  out = Precess(2447600.0, v, 2447600.0, Full, Context1989());
  EXPECT_TRUE(Same(out, v));
  // J2000.0 to a date and back; length kept.
  for (double date : {2447527.5, 2447700.25, 2447892.5, 2415020.0}) {
    Vector there, back;
    there = Precess(2451545.0, v, date, Full, Context1989());
    EXPECT_NEAR(Norm(there), Norm(v), 1e-15);
    EXPECT_GT(std::fabs(there[0] - v[0]), 1e-4);  // it did rotate
    back = Precess(date, there, 2451545.0, Full, Context1989());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], v[i], 1e-14) << date;
  }
  // The output may be the input array.
  Vector w = {v[0], v[1], v[2]};
  out = Precess(2451545.0, v, 2447527.5, Full, Context1989());
  w = Precess(2451545.0, w, 2447527.5, Full, Context1989());
  EXPECT_TRUE(Same(w, out));
}

TEST_F(AstroTest, NutationRotationKeepsLengthAndMovesByDpsi) {
  const Vector x = {1.0, 0.0, 0.0};  // the mean equinox
  Vector out;
  out = Nutate(Jan1989, x, Full, Context1989());
  EXPECT_NEAR(Norm(out), 1.0, 1e-15);
  const double T = (Jan1989 - 2451545.0) / 36525.0;
  double dpsi, deps;
  NutationAngles(T, dpsi, deps, Full);
  // The mean equinox moves by dpsi along the ecliptic: its y-component in the
  // true frame is sin(dpsi) cos(eps).
  const double eps = (MeanObliquity(T) + deps) / ArcsecondsPerRadian;
  EXPECT_NEAR(out[1], std::sin(dpsi / ArcsecondsPerRadian) * std::cos(eps), 1e-15);
  const Vector v = {-0.4, 0.7, -0.59};
  out = Nutate(2447800.3, v, Full, Context1989());
  EXPECT_NEAR(Norm(out), Norm(v), 1e-15);
}

TEST_F(AstroTest, ReducedAccuracyRotatesByTheMatrixOfTheNearestWholeDay) {
  const Vector v = {0.2, 0.9, 0.38};
  Vector a, b, c;
  // 2447650.6 and 2447651.4 both take the matrices of JD 2447651.0.
  a = Nutate(2447650.6, v, Reduced, Context1989());
  b = Nutate(2447651.4, v, Reduced, Context1989());
  c = Nutate(2447651.0, v, Reduced, Context1989());
  EXPECT_TRUE(Same(a, b));
  EXPECT_TRUE(Same(a, c));
  b = Nutate(2447651.6, v, Reduced, Context1989());  // the next whole day
  EXPECT_FALSE(Same(a, b));
  a = Precess(2451545.0, v, 2447750.6, Reduced, Context1989());
  b = Precess(2451545.0, v, 2447751.4, Reduced, Context1989());
  EXPECT_TRUE(Same(a, b));
  b = Precess(2451545.0, v, 2447751.6, Reduced, Context1989());
  EXPECT_FALSE(Same(a, b));
  // Full accuracy rotates for the instant itself.
  a = Nutate(2447650.5, v, Full, Context1989());
  b = Nutate(2447650.6, v, Full, Context1989());
  EXPECT_FALSE(Same(a, b));
  a = Precess(2451545.0, v, 2447700.0, Full, Context1989());
  b = Precess(2451545.0, v, 2447700.0 + 5e-7, Full, Context1989());
  EXPECT_FALSE(Same(a, b));
}

TEST_F(AstroTest, RotationCachesGiveTheSameResultWhateverCameBefore) {
  const Vector v = {0.6, 0.64, -0.48};
  const double dates[] = {2447700.0, 2447700.0 + 5e-7, 2447700.3, 2447701.2};
  for (Accuracy accuracy : {Full, Reduced}) {
    for (double date : dates) {
      Vector first, after, scratch;
      first = Precess(2451545.0, v, date, accuracy, Context1989());
      first = Nutate(date, first, accuracy, Context1989());
      for (double other : dates) {
        for (Accuracy otherAccuracy : {Full, Reduced}) {
          scratch = Precess(2451545.0, v, other, otherAccuracy, Context1989());
          scratch = Nutate(other, v, otherAccuracy, Context1989());
          after = Precess(2451545.0, v, date, accuracy, Context1989());
          after = Nutate(date, after, accuracy, Context1989());
          EXPECT_TRUE(Same(first, after)) << date << " after " << other;
        }
      }
    }
  }
}

// The compiled table carries exactly the published series: every term of
// data/nutation-iau1980.tsv once, with its values, the four largest first and
// every term with a rate within the first twenty rows.
TEST(NutationTable, TracesToThePublishedSeries) {
  std::string path = __FILE__;
  path = path.substr(0, path.rfind("/tests/")) + "/data/nutation-iau1980.tsv";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  using Key = std::tuple<int, int, int, int, int>;
  struct Values {
    double dpsi, dpsiRate, deps, depsRate;
  };
  std::map<Key, Values> published;
  std::string line;
  bool header = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (!header) {
      header = true;
      continue;
    }
    std::istringstream f(line);
    int l, lp, F, D, om;
    Values v;
    f >> l >> lp >> F >> D >> om >> v.dpsi >> v.dpsiRate >> v.deps >> v.depsRate;
    ASSERT_TRUE(f) << line;
    published[{l, lp, F, D, om}] = v;
  }
  ASSERT_EQ(published.size(), 106u);

  std::map<Key, int> seen;
  for (int i = 0; i < NutationTermCount; ++i) {
    const int8_t* m = NutationMultipliers[i];
    const Key k{m[0], m[1], m[2], m[3], m[4]};
    ASSERT_EQ(seen.count(k), 0u) << "row " << i + 1 << " repeated";
    seen[k] = i;
    auto it = published.find(k);
    ASSERT_NE(it, published.end()) << "row " << i + 1 << " not published";
    const Values& p = it->second;
    EXPECT_EQ(NutationCoefficients[i][0], static_cast<float>(p.deps)) << i + 1;
    EXPECT_EQ(NutationCoefficients[i][1], static_cast<float>(p.dpsi)) << i + 1;
    const float depsRate = i < NutationRateCount ? NutationRates[i][0] : 0.0f;
    const float dpsiRate = i < NutationRateCount ? NutationRates[i][1] : 0.0f;
    EXPECT_EQ(depsRate, static_cast<float>(p.depsRate)) << i + 1;
    EXPECT_EQ(dpsiRate, static_cast<float>(p.dpsiRate)) << i + 1;
  }
  // Rows 1 to 4 are the four largest terms in longitude.
  for (int i = 4; i < NutationTermCount; ++i)
    EXPECT_LT(std::fabs(NutationCoefficients[i][1]), std::fabs(NutationCoefficients[3][1]))
        << i + 1;
  // The first rows in their fixed order (node, semi-annual, fortnightly,
  // twice the node), and row 20 closes the rate block.
  const Key first[] = {{0, 0, 0, 0, 1}, {0, 0, 2, -2, 2}, {0, 0, 2, 0, 2}, {0, 0, 0, 0, 2}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(seen[first[i]], i);
  EXPECT_EQ((seen[Key{-2, 0, 2, 0, 1}]), 19);
}

}  // namespace
