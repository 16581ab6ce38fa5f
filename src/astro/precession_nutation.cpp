// Precession (IAU 1976), nutation (IAU 1980), mean obliquity (IAU 1980).
#include "astro/precession_nutation.h"

#include <cmath>
#include <cstdint>

#include "astro/constants.h"
#include "astro/data/nutation_table.h"
#include "astro/ephemeris_context.h"
#include "astro/vector.h"

namespace {

// A fundamental argument of nutation, radians in (-2 pi, 2 pi): the
// polynomial in arcseconds plus the fraction of `revolutions` turns, reduced
// by whole turns with truncation.
double FundamentalArgument(double polynomial, double revolutions, double constant) {
  const double frac = revolutions - std::trunc(revolutions);
  double x = polynomial + frac * ArcsecondsPerTurn + constant;
  x = x - std::trunc(x / ArcsecondsPerTurn) * ArcsecondsPerTurn;
  return x / ArcsecondsPerRadian;
}

// Cosines and sines of the multiples -4..4 of the five fundamental
// arguments (0 l, 1 l', 2 F, 3 D, 4 Omega), in single precision, by the
// multiple-angle recurrences from cos x and sin x: multiple m of argument k
// is entry 9 k + m + 4.
struct MultipleAngles {
  float c[45];
  float s[45];
};

constexpr int MultipleEntry(int argument, int m) { return 9 * argument + m + 4; }

void FillMultiples(int argument, double x, bool triple, bool quadruple, MultipleAngles& t) {
  const float c1 = static_cast<float>(std::cos(x));
  const float s1 = static_cast<float>(std::sin(x));
  const float c2 = 1.0f - 2.0f * s1 * s1;
  const float s2 = 2.0f * s1 * c1;
  auto set = [&t, argument](int m, float c, float s) {
    t.c[MultipleEntry(argument, m)] = c;
    t.s[MultipleEntry(argument, m)] = s;
    t.c[MultipleEntry(argument, -m)] = c;
    t.s[MultipleEntry(argument, -m)] = -s;
  };
  set(0, 1.0f, 0.0f);
  set(1, c1, s1);
  set(2, c2, s2);
  set(3, 0.0f, 0.0f);
  set(4, 0.0f, 0.0f);
  if (triple) set(3, (4.0f * c1 * c1 - 3.0f) * c1, (3.0f - 4.0f * s1 * s1) * s1);
  if (quadruple)
    set(4, 8.0f * (c1 * c1 - 1.0f) * c1 * c1 + 1.0f, 4.0f * s1 * c1 * (1.0f - 2.0f * s1 * s1));
}

// The rotations that build the arguments of the rows of the nutation
// series.  A row's (C, S) starts at (1, 0) and is rotated by the tabulated
// angle m x of each argument x with a non-zero multiplier m, in the order
// l, l', F, D, Omega.  Rows whose first rotations are the same share those
// steps exactly (the same operations on the same values), so the rotations
// are held as a tree: node 0 is (1, 0); every other node is its parent
// rotated by one tabulated angle, and a row's (C, S) is the node its last
// rotation ends at.  The 106 rows take 297 rotations, the tree 153.
constexpr int NutationMaxNodes = 1 + 5 * NutationTermCount;

struct NutationPlan {
  int rowCount;                        // rows 0 .. rowCount - 1 of the table
  int nodeCount;                       // nodes 0 .. nodeCount - 1, parents first
  int16_t parent[NutationMaxNodes];    // the node that node n rotates
  uint8_t entry[NutationMaxNodes];     // the MultipleAngles entry it rotates by
  int16_t rowNode[NutationTermCount];  // the node of each row
};

constexpr NutationPlan MakeNutationPlan(int rowCount) {
  NutationPlan plan{};
  plan.rowCount = rowCount;
  plan.nodeCount = 1;
  // Level by level: the nodes of the rows' first rotations, then of their
  // second ones, and so on, so that the nodes of one level, which do not
  // depend on each other, follow each other in the loop.
  for (int level = 1; level <= 5; ++level) {
    for (int i = 0; i < rowCount; ++i) {
      int entry = -1;
      for (int k = 0, rotations = 0; k < 5 && entry < 0; ++k) {
        const int m = NutationMultipliers[i][k];
        if (m != 0 && ++rotations == level) entry = MultipleEntry(k, m);
      }
      if (entry < 0) continue;  // the row has fewer rotations
      const int node = plan.rowNode[i];
      int child = 1;
      while (child < plan.nodeCount && !(plan.parent[child] == node && plan.entry[child] == entry))
        ++child;
      if (child == plan.nodeCount) {
        plan.parent[child] = static_cast<int16_t>(node);
        plan.entry[child] = static_cast<uint8_t>(entry);
        ++plan.nodeCount;
      }
      plan.rowNode[i] = static_cast<int16_t>(child);
    }
  }
  return plan;
}

// The plans of the full and the reduced series, built by the compiler.
constexpr NutationPlan FullNutationPlan = MakeNutationPlan(NutationTermCount);
constexpr NutationPlan ReducedNutationPlan = MakeNutationPlan(NutationReducedCount);

// C and S of every node of the plan.
struct NodeAngles {
  float c[NutationMaxNodes];
  float s[NutationMaxNodes];
};

void RotateNodes(const NutationPlan& plan, const MultipleAngles& multiples, NodeAngles& nodes) {
  nodes.c[0] = 1.0f;
  nodes.s[0] = 0.0f;
  for (int n = 1; n < plan.nodeCount; ++n) {
    const int p = plan.parent[n];
    const float c = nodes.c[p];
    const float s = nodes.s[p];
    const float cm = multiples.c[plan.entry[n]];
    const float sm = multiples.s[plan.entry[n]];
    nodes.c[n] = c * cm - s * sm;
    nodes.s[n] = s * cm + c * sm;
  }
}

}  // namespace

double MeanObliquity(double T) {
  return 84381.448 - 46.815 * T - 0.00059 * T * T + 0.001813 * T * T * T;
}

void NutationAngles(double T, double& dpsi, double& deps, Accuracy accuracy) {
  // Fundamental arguments (IAU 1980), radians.
  const double l =
      FundamentalArgument(((0.064 * T + 31.31) * T + 715922.633) * T, 1325.0 * T, 485866.733);
  const double lp =
      FundamentalArgument(((-0.012 * T - 0.577) * T + 1292581.224) * T, 99.0 * T, 1287099.804);
  const double F =
      FundamentalArgument(((0.011 * T - 13.257) * T + 295263.137) * T, 1342.0 * T, 335778.877);
  const double D =
      FundamentalArgument(((0.019 * T - 6.891) * T + 1105601.328) * T, 1236.0 * T, 1072261.307);
  // The node regresses: the whole-turn part enters with a minus sign.
  const double om =
      FundamentalArgument(((0.008 * T + 7.455) * T - 482890.539) * T, -5.0 * T, 450160.28);

  MultipleAngles multiples;
  FillMultiples(0, l, true, false, multiples);
  FillMultiples(1, lp, false, false, multiples);
  FillMultiples(2, F, false, true, multiples);
  FillMultiples(3, D, false, true, multiples);
  FillMultiples(4, om, false, true, multiples);

  // C and S of every row, then the sums in the order of the rows, smallest
  // terms first: the rows without rates, then those with.
  const NutationPlan& plan = accuracy == Accuracy::Reduced ? ReducedNutationPlan : FullNutationPlan;
  NodeAngles nodes;
  RotateNodes(plan, multiples, nodes);

  const float t = static_cast<float>(T);
  double sumPsi = 0.0;
  double sumEps = 0.0;
  int i = plan.rowCount - 1;
  for (; i >= NutationRateCount; --i) {
    const float a = NutationCoefficients[i][0];
    const float b = NutationCoefficients[i][1];
    sumPsi += b * nodes.s[plan.rowNode[i]];
    sumEps += a * nodes.c[plan.rowNode[i]];
  }
  for (; i >= 0; --i) {
    const float a = NutationCoefficients[i][0] + NutationRates[i][0] * t;
    const float b = NutationCoefficients[i][1] + NutationRates[i][1] * t;
    sumPsi += b * nodes.s[plan.rowNode[i]];
    sumEps += a * nodes.c[plan.rowNode[i]];
  }
  dpsi = sumPsi * 0.0001;
  deps = sumEps * 0.0001;
}

double RotationMatrixDate(double date, Accuracy accuracy) {
  return accuracy == Accuracy::Reduced ? std::floor(date + 0.5) : date;
}

Vector Precess(double date1In, const Vector& in, double date2In, Accuracy accuracy,
               EphemerisContext& context) {
  RotationCacheRecord& cache = context.precession;
  const double date1 = RotationMatrixDate(date1In, accuracy);
  const double date2 = RotationMatrixDate(date2In, accuracy);
  const bool reuse =
      cache.filled && date1 == cache.date1 && date2 == cache.date2 && accuracy == cache.accuracy;
  if (!reuse) {
    const double T0 = (date1 - J2000) / DaysPerCentury;
    const double t = (date2 - date1) / DaysPerCentury;
    const double w = 2306.2181 + 1.39656 * T0 - 0.000139 * T0 * T0;
    const double zeta =
        (w * t + (0.30188 - 0.000344 * T0) * t * t + 0.017998 * t * t * t) / ArcsecondsPerRadian;
    const double z =
        (w * t + (1.09468 + 0.000066 * T0) * t * t + 0.018203 * t * t * t) / ArcsecondsPerRadian;
    const double theta = ((2004.3109 - 0.8533 * T0 - 0.000217 * T0 * T0) * t +
                          (-0.42665 - 0.000217 * T0) * t * t - 0.041833 * t * t * t) /
                         ArcsecondsPerRadian;
    const double cz = std::cos(zeta), sz = std::sin(zeta);
    const double cZ = std::cos(z), sZ = std::sin(z);
    const double ct = std::cos(theta), st = std::sin(theta);
    Matrix& p = cache.matrix;
    p[0][0] = cz * ct * cZ - sz * sZ;
    p[0][1] = -sz * ct * cZ - cz * sZ;
    p[0][2] = -st * cZ;
    p[1][0] = cz * ct * sZ + sz * cZ;
    p[1][1] = -sz * ct * sZ + cz * cZ;
    p[1][2] = -st * sZ;
    p[2][0] = cz * st;
    p[2][1] = -sz * st;
    p[2][2] = ct;
    cache.date1 = date1;
    cache.date2 = date2;
    cache.accuracy = accuracy;
    cache.filled = true;
  }
  return Rotated(cache.matrix, in);
}

Vector Nutate(double dateIn, const Vector& in, Accuracy accuracy, EphemerisContext& context) {
  RotationCacheRecord& cache = context.nutation;
  const double date = RotationMatrixDate(dateIn, accuracy);
  const bool reuse = cache.filled && date == cache.date1 && accuracy == cache.accuracy;
  if (!reuse) {
    const double T = (date - J2000) / DaysPerCentury;
    const double eps0 = MeanObliquity(T) / ArcsecondsPerRadian;
    double dpsi, deps;
    NutationAngles(T, dpsi, deps, accuracy);
    dpsi /= ArcsecondsPerRadian;
    deps /= ArcsecondsPerRadian;
    const double eps = eps0 + deps;
    const double cp = std::cos(dpsi), sp = std::sin(dpsi);
    const double ce0 = std::cos(eps0), se0 = std::sin(eps0);
    const double ce = std::cos(eps), se = std::sin(eps);
    Matrix& m = cache.matrix;
    m[0][0] = cp;
    m[0][1] = -sp * ce0;
    m[0][2] = -sp * se0;
    m[1][0] = sp * ce;
    m[1][1] = cp * ce0 * ce + se0 * se;
    m[1][2] = cp * se0 * ce - ce0 * se;
    m[2][0] = sp * se;
    m[2][1] = cp * ce0 * se - se0 * ce;
    m[2][2] = cp * se0 * se + ce0 * ce;
    cache.date1 = date;
    cache.accuracy = accuracy;
    cache.filled = true;
  }
  return Rotated(cache.matrix, in);
}

void EclipticOfDate(double date, const Vector& p, double& longitude, double& latitude,
                    double& distance, EphemerisContext& context) {
  const Vector q = Precess(J2000, p, date, Accuracy::Full, context);
  const double T = (date - J2000) / DaysPerCentury;
  const double eps = MeanObliquity(T) / ArcsecondsPerDegree * DegreesToRadians;
  const double ce = std::cos(eps), se = std::sin(eps);
  const double x = q[0];
  const double y = q[1] * ce + q[2] * se;
  const double z = q[2] * ce - q[1] * se;
  distance = std::sqrt(x * x + y * y + z * z);
  latitude = std::asin(z / distance);
  longitude = std::atan2(y, x);
}
