// Cross-check of rising, transit, setting and twilight with ERFA: the
// events are found as roots of altitudes computed from ERFA alone (the Sun
// from eraEpv00, the Moon from eraMoon98, aberration by eraAb, precession
// and nutation by eraPnm80, sidereal time by eraGst94 at UT = TT - 56.7 s),
// with no use of the almanac's ephemeris, place engine or semi-diurnal arcs.
// Rise and set: the topocentric upper limb on the horizon refracted by 34';
// twilight: the geocentric centre at -6, -12 and -18 degrees.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "astro/rise_set.h"
#include "astro/time_scales.h"
#include "run_context.h"

namespace {

constexpr double Minute = 1.0 / 1440.0;
constexpr double AuKm = 149597870.7;
constexpr double EarthRadiusKm = 6378.14;
constexpr double SunRadiusKm = 696000.0;
constexpr double MoonRadiusKm = 1738.0;

// Apparent geocentric right ascension, declination (radians, true equator
// and equinox of date) and distance (AU) at TT.
void ErfaPlace(bool moon, double tt, double& ra, double& dec, double& distance) {
  double pvh[2][3], pvb[2][3], p[3];
  eraEpv00(tt, 0.0, pvh, pvb);
  const double c = ERFA_CMPS * 86400.0 / ERFA_DAU;  // AU per day
  if (moon) {
    double pv[2][3];
    eraMoon98(tt, 0.0, pv);
    const double tau = eraPm(pv[0]) / c;
    for (int i = 0; i < 3; ++i) p[i] = pv[0][i] - tau * pv[1][i];
  } else {
    // Sun: minus the heliocentric Earth, the Sun taken at the retarded time
    // along its barycentric motion.
    const double tau = eraPm(pvh[0]) / c;
    for (int i = 0; i < 3; ++i) p[i] = -pvh[0][i] - tau * (pvb[1][i] - pvh[1][i]);
  }
  double u[3], v[3], ab[3], pn[3][3], out[3];
  eraPn(p, &distance, u);
  for (int i = 0; i < 3; ++i) v[i] = pvb[1][i] / c;
  eraAb(u, v, eraPm(pvh[0]), std::sqrt(1.0 - eraPdp(v, v)), ab);
  eraPnm80(tt, 0.0, pn);
  eraRxp(pn, ab, out);
  eraC2s(out, &ra, &dec);
  ra = eraAnp(ra);
}

// What is scanned at a UT instant: local hour angle (radians, [-pi, pi)),
// geocentric altitude of the centre and the rise/set altitude of the upper
// limb on the refracted horizon (degrees).
struct Sky {
  double hourAngle, centre, limb;
};

Sky SkyAt(bool moon, const Observer& o, double ut) {
  double ra, dec, distance;
  ErfaPlace(moon, ut + DeltaT(DefaultEdition()) / 86400.0, ra, dec, distance);
  const double h = eraAnpm(eraGst94(ut, 0.0) + o.longitudeDegrees * ERFA_DD2R - ra);
  const double phi = o.latitudeDegrees * ERFA_DD2R;
  const double alt =
      std::asin(std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(h));
  const double km = distance * AuKm;
  const double parallax = std::asin(EarthRadiusKm / km * std::cos(alt));
  const double semidiameter = std::asin((moon ? MoonRadiusKm : SunRadiusKm) / km);
  return {h, alt / ERFA_DD2R, (alt - parallax + semidiameter) / ERFA_DD2R + 34.0 / 60.0};
}

// UT instants in [a, b] at which value crosses `level` upwards (or
// downwards): 10-minute brackets, bisected to a tenth of a second.
template <typename F>
std::vector<double> Roots(F value, double level, bool upwards, double a, double b) {
  std::vector<double> found;
  const double step = 10.0 * Minute;
  double t0 = a, v0 = value(t0) - level;
  for (double t1 = a + step; t1 <= b; t1 += step) {
    const double v1 = value(t1) - level;
    if (upwards ? (v0 < 0.0 && v1 >= 0.0) : (v0 >= 0.0 && v1 < 0.0)) {
      double lo = t0, hi = t1;
      while (hi - lo > 0.1 / 86400.0) {
        const double mid = 0.5 * (lo + hi);
        ((value(mid) - level < 0.0) == upwards ? lo : hi) = mid;
      }
      found.push_back(0.5 * (lo + hi));
    }
    t0 = t1;
    v0 = v1;
  }
  return found;
}

// Minutes from t to the nearest of the roots.
double Nearest(double t, const std::vector<double>& roots) {
  double best = 1e9;
  for (double r : roots) best = std::min(best, std::fabs(r - t) / Minute);
  return best;
}

TEST(RiseSetErfa, SunAndMoonEventsAndTwilight) {
  struct Case {
    bool moon;
    Observer where;
    double start;      // Julian date, 0 h
    double tolerance;  // minutes
  };
  // 40 N 90 W in January and June; 60 N 25 E (the Sun refined) in
  // January; 35 S 150 E (the later transit on the line) in June; the Moon
  // at 40 N in January and at 35 S in June.  The Sun's events agree to
  // about a second, the Moon's to about 0.7 minute (its rates and
  // declinations interpolated over the day).
  const Case cases[] = {
      {false, {40.0, -90.0}, 2447527.5, 0.1}, {false, {40.0, -90.0}, 2447678.5, 0.1},
      {false, {60.0, 25.0}, 2447527.5, 0.1},  {false, {-35.0, 150.0}, 2447678.5, 0.1},
      {true, {40.0, -90.0}, 2447527.5, 1.0},  {true, {-35.0, 150.0}, 2447678.5, 1.0}};
  const int days = 20;
  for (const Case& k : cases) {
    const std::string what = std::string(k.moon ? "Moon" : "Sun") + " at " +
                             std::to_string(k.where.latitudeDegrees) + " from " +
                             std::to_string(k.start);
    RiseSetRun run =
        StartRiseSetRun(BodyTarget(k.moon ? Body::Moon : Body::Sun), k.where, k.start, 1.0);
    const double a = k.start - 2.0, b = k.start + days + 2.0;
    auto hourAngle = [&](double t) {
      const double h = SkyAt(k.moon, k.where, t).hourAngle;
      return std::fabs(h) > 3.0 ? 1.0 : h;  // no root at the jump from +pi to -pi
    };
    auto limb = [&](double t) { return SkyAt(k.moon, k.where, t).limb; };
    auto centre = [&](double t) { return SkyAt(k.moon, k.where, t).centre; };
    const std::vector<double> transits = Roots(hourAngle, 0.0, true, a, b);
    const std::vector<double> rises = Roots(limb, 0.0, true, a, b);
    const std::vector<double> sets = Roots(limb, 0.0, false, a, b);
    std::vector<double> dawns[TwilightKinds], dusks[TwilightKinds];
    for (int i = 0; i < TwilightKinds && !k.moon; ++i) {
      dawns[i] = Roots(centre, -6.0 * (i + 1), true, a, b);
      dusks[i] = Roots(centre, -6.0 * (i + 1), false, a, b);
    }
    double worst = 0.0;
    int cells = 0;
    for (int day = 1; day <= days + 2; ++day) {
      const RiseSetDay r = ComputeRiseSetDay(run, Context1989());
      ASSERT_EQ(r.status, RiseSetStatus::Ok) << what;
      if (day < 3) continue;
      ASSERT_EQ(r.rise.kind, RiseSetClass::EventTime) << what << " day " << day;
      ASSERT_EQ(r.set.kind, RiseSetClass::EventTime) << what << " day " << day;
      for (const auto& [t, roots] :
           {std::pair{r.rise.instant, &rises}, std::pair{r.set.instant, &sets},
            std::pair{r.localTransit, &transits}}) {
        const double off = Nearest(t, *roots);
        EXPECT_LE(off, k.tolerance) << what << " day " << day;
        worst = std::max(worst, off);
      }
      for (int i = 0; i < TwilightKinds && !k.moon; ++i)
        for (const auto& [cell, roots] :
             {std::pair{r.morning[i], &dawns[i]}, std::pair{r.evening[i], &dusks[i]}}) {
          ASSERT_EQ(cell.kind, RiseSetClass::EventTime) << what << " day " << day << " " << i;
          const double off = Nearest(cell.instant, *roots);
          EXPECT_LE(off, k.tolerance) << what << " day " << day << " twilight " << i;
          worst = std::max(worst, off);
          ++cells;
        }
    }
    EXPECT_EQ(cells, k.moon ? 0 : 6 * days);
    std::printf("%s: largest difference %.2f min\n", what.c_str(), worst);
  }
}

}  // namespace
