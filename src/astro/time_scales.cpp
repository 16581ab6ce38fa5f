// TDB - TDT and Greenwich sidereal time.
#include "astro/time_scales.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/precession_nutation.h"

double TdbMinusTdt(double jd) {
  const double t = (jd - Jd1950) / DaysPerCentury;  // centuries from 1950.0
  const double g = 6.248291 + 628.3019415 * t;      // Earth's mean anomaly, rad
  const double j = 5.652593 + 575.3380832 * t;      // Earth less Jupiter, rad
  const double e = g + 0.01671 * std::sin(g);       // eccentric anomaly
  return 0.001658 * std::sin(e) + 0.00002073 * std::sin(j);
}

double SiderealTime(double whole, double fraction, SiderealKind kind, Accuracy accuracy) {
  const double Th = (whole - J2000) / DaysPerCentury;
  const double Tl = fraction / DaysPerCentury;
  const double T = Th + Tl;
  const double T2 = T * T;
  const double T3 = T2 * T;

  // Equation of the equinoxes, seconds of time.
  double eqeq = 0.0;
  if (kind == SiderealKind::Apparent) {
    const double eps0 = MeanObliquity(T) / ArcsecondsPerRadian;
    double dpsi, deps;
    NutationAngles(T, dpsi, deps, accuracy);
    eqeq = (dpsi / DegreesPerHourOfRa) * std::cos(eps0 + deps / ArcsecondsPerRadian);
  }

  // Small terms first, the low part of the date before the high part.
  double seconds = eqeq;
  seconds += -0.0000062 * T3;
  seconds += 0.093104 * T2;
  seconds += 8640184.812866 * Tl;
  seconds += 3155760000.0 * Tl;
  seconds += 8640184.812866 * Th;
  seconds += 3155760000.0 * Th;
  seconds += 67310.54841;

  const double a = seconds / SecondsPerHour;
  double hours = a - std::trunc(a / HoursPerDay) * HoursPerDay;
  if (hours < 0.0) hours += 24.0;
  // A remainder of a tiny negative value plus 24 can round to 24 itself.
  if (hours >= 24.0) hours = 0.0;
  return hours;
}
