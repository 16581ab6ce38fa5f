// Time scales and sidereal time.
//
// Instants are Julian dates (doubles) in one of three scales: TDT (argument
// of places), TDB (argument of the ephemeris and of precession and nutation
// in the reductions) and UT (argument of sidereal time).
#pragma once

#include "astro/accuracy.h"
#include "astro/edition.h"

// TDT minus UT in seconds: the fixed value of the edition's year (the 1989
// edition: 56.7 s).
inline double DeltaT(const Edition& edition) { return edition.deltaTSeconds; }

// TdbMinusTdt: TDB minus TDT.
//
// Given:
//   jd  Julian date (TDT; TDB instead makes no sensible difference)
// Returned:
//   TDB - TDT, seconds (periodic, |result| < 0.0017 s)
// Notes:
//   1. The two leading periodic terms: the annual term, with the Earth's
//      eccentric anomaly as argument, 1.658 ms, and the Earth-Jupiter term,
//      0.021 ms (Moyer 1981).  The terms left out (the semi-annual part not
//      carried by the eccentric anomaly, the lunar and further planetary
//      terms) make at most 7.1 us over the almanac span against the full
//      series of Fairhead and Bretagnon (1990).
// References:
//   Moyer, T. D. 1981, Celest. Mech. 23, 33 and 57 (TDB - TDT at the
//     geocentre).
//   Fairhead, L., Bretagnon, P. 1990, Astron. Astrophys. 229, 240 (the
//     analytical series of TDB - TT).
double TdbMinusTdt(double jd);

// SiderealTime: Greenwich sidereal time.
//
// Given:
//   whole, fraction  the UT Julian date as two parts whose sum is the date
//                    (for best precision: the whole days and the rest)
//   kind             mean, or apparent (mean plus the equation of the
//                    equinoxes)
//   accuracy         the nutation series of the equation of the equinoxes:
//                    all 106 terms (Full) or the 4 leading ones (Reduced)
// Returned:
//   the sidereal time, hours in [0, 24)
// Notes:
//   1. Greenwich mean sidereal time by the IAU 1982 expression (Aoki et al.
//      1982); equation of the equinoxes dpsi cos(eps0 + deps) from the IAU
//      1980 nutation and obliquity.
// References:
//   Aoki, S., Guinot, B., Kaplan, G. H., Kinoshita, H., McCarthy, D. D.,
//     Seidelmann, P. K. 1982, Astron. Astrophys. 105, 359.
enum class SiderealKind : int16_t { Mean, Apparent };
double SiderealTime(double whole, double fraction, SiderealKind kind, Accuracy accuracy);
