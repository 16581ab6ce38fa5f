// TDB - TDT against ERFA's eraDtdb, the full analytical series of Fairhead
// and Bretagnon (1990, Astron. Astrophys. 229, 240) at the geocentre.
//
// The almanac's formula keeps two periodic terms: the annual one (1.658 ms,
// with the eccentric anomaly as argument, which carries the semi-annual
// term) and the Earth-Jupiter one (0.021 ms).  What it leaves out (the
// lunar, Saturn and further planetary terms, and the difference of its
// Earth-Jupiter coefficient from the full series' 22.4 us) was measured
// against eraDtdb over the almanac span: at most 7.08 us (1989 Feb 16), RMS
// 3.2 us.  The first test holds the formula to 7.5 us over the span, which a
// 10 % error in the annual term (166 us) or a 10 % increase
// of the Earth-Jupiter term (9.1 us), exceeds.  A 10 % decrease of
// the Earth-Jupiter term moves the formula away from the full series by only
// 2 us, less than the terms left out over one synodic period; the second
// test measures that term's amplitude itself over two centuries, where the
// other terms average out.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "astro/time_scales.h"

namespace {

// TDB - TT at the geocentre from ERFA, seconds.
double ErfaTdbMinusTt(double jd) { return eraDtdb(jd, 0.0, 0.0, 0.0, 0.0, 0.0); }

// The argument of the Earth-Jupiter term (Earth's mean longitude less
// Jupiter's), radians, from its published rate and its value at 1950.0.
double EarthJupiterArgument(double jd) {
  return 5.652593 + 575.3380832 * (jd - 2433282.5) / 36525.0;
}

// Amplitude of the Earth-Jupiter term in f over 1900 to 2100, seconds: the
// projection on the term's sine and cosine with a Hann window (so that the
// annual term, 80 times larger, does not leak into it).
template <typename F>
double EarthJupiterAmplitude(F f) {
  const double first = 2415020.5, last = 2488069.5;
  double sumSin = 0.0, sumCos = 0.0, weights = 0.0;
  for (double jd = first; jd < last; jd += 2.0) {
    const double s = std::sin(M_PI * (jd - first) / (last - first));
    const double w = s * s;
    const double j = EarthJupiterArgument(jd);
    sumSin += w * f(jd) * std::sin(j);
    sumCos += w * f(jd) * std::cos(j);
    weights += w;
  }
  return 2.0 * std::hypot(sumSin, sumCos) / weights;
}

TEST(TdbMinusTdtAgainstErfa, WithinTheTermsLeftOutOverTheSpan) {
  double worst = 0.0, worstAt = 0.0;
  for (double jd = 2447510.5; jd <= 2447910.5; jd += 0.05) {
    const double d = std::fabs(TdbMinusTdt(jd) - ErfaTdbMinusTt(jd));
    if (d > worst) {
      worst = d;
      worstAt = jd;
    }
  }
  EXPECT_LT(worst, 7.5e-6) << "at " << worstAt;
}

TEST(TdbMinusTdtAgainstErfa, EarthJupiterTermHasTheFullSeriesSize) {
  const double full = EarthJupiterAmplitude(ErfaTdbMinusTt);
  const double almanac = EarthJupiterAmplitude(TdbMinusTdt);
  EXPECT_NEAR(full, 22.42e-6, 0.05e-6);  // the full series' coefficient, 22.417 us
  // The formula's coefficient, 20.73 us, is 7.5 % below the full series'.
  EXPECT_NEAR(almanac / full, 1.0, 0.1) << almanac * 1e6 << " us against " << full * 1e6;
}

}  // namespace
