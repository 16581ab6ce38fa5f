// Precession (IAU 1976), nutation (IAU 1980) and the mean obliquity of the
// ecliptic (IAU 1980).
//
// Vectors are equatorial rectangular (x towards the equinox, z towards the
// pole) in any unit; the rotations keep their length.  Dates are Julian
// dates; T is Julian centuries from J2000.0, (jd - 2451545.0) / 36525.
//
// Module state: the last precession matrix (keyed by its two dates) and the
// last nutation matrix (keyed by its date).  In full accuracy
// (State.AccuracyMode != 2) the precession matrix is reused only for the same
// pair of dates (within 1e-6 day) and the nutation matrix is rebuilt on every
// call; in reduced accuracy (State.AccuracyMode == 2) both are reused for any
// date(s) less than one day from those they were built for.
#pragma once

// Mean obliquity of the ecliptic of date, arcseconds.
//   T  Julian centuries (TDB) from J2000.0
// Model: IAU 1980 (Lieske et al. 1977).
double MeanObliquity(double T);

// Nutation in longitude and obliquity, arcseconds.
//   T     Julian centuries (TDB) from J2000.0
//   dpsi  out: nutation in longitude
//   deps  out: nutation in obliquity
// Model: IAU 1980 theory of nutation (Wahr 1981, Seidelmann 1982), all 106
// terms in full accuracy, the 4 leading terms when State.AccuracyMode == 2.
// Term arguments are built from the sines and cosines of the five
// fundamental arguments by multiple-angle recurrences in single precision;
// the terms are summed from the smallest.
void NutationAngles(double T, double& dpsi, double& deps);

// Precesses a vector from the mean equator and equinox of date1 to that of
// date2.
//   date1  Julian date of the input frame
//   in     input vector
//   date2  Julian date of the output frame
//   out    output vector (may be the same array as in)
// Model: IAU 1976 precession angles zeta, z, theta (Lieske et al. 1977).
void Precess(double date1, const double in[3], double date2, double out[3]);

// Rotates a vector from the mean to the true equator and equinox of date.
//   date  TDB Julian date
//   in    vector referred to the mean equator and equinox of date
//   out   vector referred to the true equator and equinox of date (may be in)
// Model: IAU 1980 nutation, IAU 1980 mean obliquity.
void Nutate(double date, const double in[3], double out[3]);
