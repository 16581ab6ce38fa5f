// Time scales and sidereal time.
//
// Instants are Julian dates (doubles) in one of three scales: TDT (argument
// of places), TDB (argument of the ephemeris and of precession and nutation
// in the reductions) and UT (argument of sidereal time).
#pragma once

#include "astro/accuracy.h"

// TDT minus UT in seconds: a fixed value for the almanac year.
inline constexpr double DeltaT = 56.7;

// TDB minus TDT in seconds (periodic, |result| < 0.0017 s).
//   jd  Julian date (TDT; using TDB instead makes no sensible difference)
// Model: the two leading periodic terms (annual, with the Earth's eccentric
// anomaly, and the Earth-Jupiter term), after Moyer (1981) and the
// Explanatory Supplement to the Astronomical Almanac.
double TdbMinusTdt(double jd);

// Greenwich sidereal time in hours, [0, 24).
//   whole, fraction  the UT Julian date as two parts whose sum is the date
//                    (for best precision: the whole days and the rest)
//   kind             mean, or apparent (mean plus the equation of the
//                    equinoxes)
//   accuracy         the nutation series of the equation of the equinoxes:
//                    all 106 terms (Full) or the 4 leading ones (Reduced)
// Model: IAU 1982 expression of Greenwich mean sidereal time (Aoki et al.
// 1982); equation of the equinoxes = dpsi cos(eps0 + deps) from the IAU 1980
// nutation and obliquity.
enum class SiderealKind : int16_t { Mean, Apparent };
double SiderealTime(double whole, double fraction, SiderealKind kind, Accuracy accuracy);
