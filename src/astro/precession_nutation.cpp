// Precession (IAU 1976), nutation (IAU 1980), mean obliquity (IAU 1980).
#include "astro/precession_nutation.h"

#include <cmath>
#include <cstdint>

#include "astro/constants.h"
#include "astro/data/nutation_table.h"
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

// Cosines and sines of the multiples -4..4 of one argument, in single
// precision, by the multiple-angle recurrences from cos x and sin x.
struct MultipleAngles {
  float c[9];
  float s[9];
  float Cos(int m) const { return c[m + 4]; }
  float Sin(int m) const { return s[m + 4]; }
};

void FillMultiples(double x, bool triple, bool quadruple, MultipleAngles& t) {
  for (int i = 0; i < 9; ++i) t.c[i] = t.s[i] = 0.0f;
  const float c1 = static_cast<float>(std::cos(x));
  const float s1 = static_cast<float>(std::sin(x));
  const float c2 = 1.0f - 2.0f * s1 * s1;
  const float s2 = 2.0f * s1 * c1;
  auto set = [&t](int m, float c, float s) {
    t.c[m + 4] = c;
    t.s[m + 4] = s;
    t.c[-m + 4] = c;
    t.s[-m + 4] = -s;
  };
  set(0, 1.0f, 0.0f);
  set(1, c1, s1);
  set(2, c2, s2);
  if (triple) set(3, (4.0f * c1 * c1 - 3.0f) * c1, (3.0f - 4.0f * s1 * s1) * s1);
  if (quadruple)
    set(4, 8.0f * (c1 * c1 - 1.0f) * c1 * c1 + 1.0f, 4.0f * s1 * c1 * (1.0f - 2.0f * s1 * s1));
}

// Precession cache: the matrix of the last computation and its keys (the
// two dates it was built for and the accuracy of the request).
bool precessionValid = false;
double precessionDate1 = 0.0;
double precessionDate2 = 0.0;
Accuracy precessionAccuracy = Accuracy::Full;
double precessionMatrix[3][3];

// Nutation cache: the matrix of the last computation and its keys.
bool nutationValid = false;
double nutationDate = 0.0;
Accuracy nutationAccuracy = Accuracy::Full;
double nutationMatrix[3][3];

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

  MultipleAngles args[5];
  FillMultiples(l, true, false, args[0]);
  FillMultiples(lp, false, false, args[1]);
  FillMultiples(F, false, true, args[2]);
  FillMultiples(D, false, true, args[3]);
  FillMultiples(om, false, true, args[4]);

  const int n = accuracy == Accuracy::Reduced ? NutationReducedCount : NutationTermCount;
  const float t = static_cast<float>(T);
  double sumPsi = 0.0;
  double sumEps = 0.0;
  for (int i = n - 1; i >= 0; --i) {  // smallest terms first
    float c = 1.0f;
    float s = 0.0f;
    for (int k = 0; k < 5; ++k) {
      const int m = NutationMultipliers[i][k];
      if (m == 0) continue;
      const float cm = args[k].Cos(m);
      const float sm = args[k].Sin(m);
      const float cNew = c * cm - s * sm;
      const float sNew = s * cm + c * sm;
      c = cNew;
      s = sNew;
    }
    float a = NutationCoefficients[i][0];
    float b = NutationCoefficients[i][1];
    if (i < NutationRateCount) {
      a += NutationRates[i][0] * t;
      b += NutationRates[i][1] * t;
    }
    sumPsi += b * s;
    sumEps += a * c;
  }
  dpsi = sumPsi * 0.0001;
  deps = sumEps * 0.0001;
}

double RotationMatrixDate(double date, Accuracy accuracy) {
  return accuracy == Accuracy::Reduced ? std::floor(date + 0.5) : date;
}

void Precess(double date1In, const double in[3], double date2In, double out[3], Accuracy accuracy) {
  const double date1 = RotationMatrixDate(date1In, accuracy);
  const double date2 = RotationMatrixDate(date2In, accuracy);
  const bool reuse = precessionValid && date1 == precessionDate1 && date2 == precessionDate2 &&
                     accuracy == precessionAccuracy;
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
    double(&p)[3][3] = precessionMatrix;
    p[0][0] = cz * ct * cZ - sz * sZ;
    p[0][1] = -sz * ct * cZ - cz * sZ;
    p[0][2] = -st * cZ;
    p[1][0] = cz * ct * sZ + sz * cZ;
    p[1][1] = -sz * ct * sZ + cz * cZ;
    p[1][2] = -st * sZ;
    p[2][0] = cz * st;
    p[2][1] = -sz * st;
    p[2][2] = ct;
    precessionDate1 = date1;
    precessionDate2 = date2;
    precessionAccuracy = accuracy;
    precessionValid = true;
  }
  Rotate(precessionMatrix, in, out);
}

void Nutate(double dateIn, const double in[3], double out[3], Accuracy accuracy) {
  const double date = RotationMatrixDate(dateIn, accuracy);
  const bool reuse = nutationValid && date == nutationDate && accuracy == nutationAccuracy;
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
    double(&m)[3][3] = nutationMatrix;
    m[0][0] = cp;
    m[0][1] = -sp * ce0;
    m[0][2] = -sp * se0;
    m[1][0] = sp * ce;
    m[1][1] = cp * ce0 * ce + se0 * se;
    m[1][2] = cp * se0 * ce - ce0 * se;
    m[2][0] = sp * se;
    m[2][1] = cp * ce0 * se - se0 * ce;
    m[2][2] = cp * se0 * se + ce0 * ce;
    nutationDate = date;
    nutationAccuracy = accuracy;
    nutationValid = true;
  }
  Rotate(nutationMatrix, in, out);
}

void EclipticOfDate(double date, const double p[3], double& longitude, double& latitude,
                    double& distance) {
  double q[3];
  Precess(J2000, p, date, q, Accuracy::Full);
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
