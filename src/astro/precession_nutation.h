// Precession (IAU 1976), nutation (IAU 1980) and the mean obliquity of the
// ecliptic (IAU 1980).
//
// Vectors are equatorial rectangular (x towards the equinox, z towards the
// pole) in any unit; the rotations keep their length.  Dates are Julian
// dates; T is Julian centuries from J2000.0, (jd - 2451545.0) / 36525.
//
// Accuracy: in full accuracy each matrix is that of the dates given; in
// reduced accuracy the matrices are those of the nearest whole Julian days
// (noon) to the dates given, so that one matrix serves a day of a table, and
// the nutation series is cut to its 4 leading terms.
//
// The last precession matrix and the last nutation matrix are kept in the
// caller's EphemerisContext (astro/ephemeris_context.h), each keyed by the
// dates it was built for and the accuracy.  They only save time: a matrix
// is reused only for the very same keys, so every result is a function of
// the arguments alone.
//
// References:
//   Lieske, J. H., Lederle, T., Fricke, W., Morando, B. 1977, Astron.
//     Astrophys. 58, 1 (IAU 1976 precession; the mean obliquity).
//   Wahr, J. M. 1981, Geophys. J. R. Astron. Soc. 64, 705 (the theory of
//     nutation adopted by the IAU in 1980).
//   Seidelmann, P. K. 1982, Celest. Mech. 27, 79 (the 1980 IAU theory of
//     nutation: its series and fundamental arguments).
#pragma once

#include "astro/accuracy.h"
#include "astro/vector.h"

struct EphemerisContext;

// MeanObliquity: mean obliquity of the ecliptic of date.
//
// Given:
//   T  Julian centuries (TDB) from J2000.0
// Returned:
//   the mean obliquity, arcseconds
// Notes:
//   1. The IAU 1980 expression (Lieske et al. 1977).
double MeanObliquity(double T);

// NutationAngles: nutation in longitude and in obliquity.
//
// Given:
//   T         Julian centuries (TDB) from J2000.0
//   accuracy  Full: all 106 terms; Reduced: the 4 leading terms
// Returned:
//   dpsi      nutation in longitude, arcseconds
//   deps      nutation in obliquity, arcseconds
// Notes:
//   1. The IAU 1980 theory of nutation (Wahr 1981; Seidelmann 1982).
//   2. The term arguments are built from the sines and cosines of the five
//      fundamental arguments by multiple-angle recurrences in single
//      precision, and the terms are summed from the smallest (errors below
//      0.0005").
void NutationAngles(double T, double& dpsi, double& deps, Accuracy accuracy);

// Precess: a vector from the mean equator and equinox of date1 to that of
// date2.
//
// Given:
//   date1     Julian date (TDB) of the input frame
//   in        input vector
//   date2     Julian date (TDB) of the output frame
//   accuracy  Full: the matrix between date1 and date2; Reduced: the matrix
//             between the nearest whole Julian days (noon) to them
//   context   holds the matrix of the last call
// Returned (function value):
//             the vector in the frame of date2
// Notes:
//   1. The IAU 1976 precession angles zeta, z and theta (Lieske et al.
//      1977).
Vector Precess(double date1, const Vector& in, double date2, Accuracy accuracy,
               EphemerisContext& context);

// Nutate: a vector from the mean to the true equator and equinox of date.
//
// Given:
//   date      TDB Julian date
//   in        vector referred to the mean equator and equinox of date
//   accuracy  Full: the matrix of the date from the 106-term series;
//             Reduced: the matrix of the nearest whole Julian day (noon)
//             from the 4-term series
//   context   holds the matrix of the last call
// Returned (function value):
//             the vector referred to the true equator and equinox of date
// Notes:
//   1. IAU 1980 nutation and IAU 1980 mean obliquity.
Vector Nutate(double date, const Vector& in, Accuracy accuracy, EphemerisContext& context);

// RotationMatrixDate: the date for which a rotation matrix is built.
//
// Given:
//   date      Julian date
//   accuracy  full or reduced
// Returned:
//   the date itself in full accuracy; the nearest whole Julian day (noon,
//   floor(date + 0.5)) in reduced accuracy
double RotationMatrixDate(double date, Accuracy accuracy);

// Ecliptic coordinates of date of a J2000.0 vector.
//
// Given:
//   date  TDB Julian date of the ecliptic and equinox wanted
//   p        vector referred to the mean equator and equinox of J2000.0 (any
//            unit; F3 gives the heliocentric position of a body in AU)
//   context  holds the precession matrix of the last call
// Returned:
//   longitude  ecliptic longitude of date, radians in (-pi, pi]
//   latitude   ecliptic latitude of date, radians
//   distance   |p|, in the unit of p
// Notes:
//   1. The vector is precessed in full accuracy from J2000.0 to the mean
//      equator and equinox of date, then turned about the x axis by the
//      mean obliquity of date: the mean ecliptic and equinox of date
//      (nutation is not applied).
// References:
//   Lieske, J. H., Lederle, T., Fricke, W., Morando, B. 1977, Astron.
//     Astrophys. 58, 1 (precession angles and the mean obliquity).
void EclipticOfDate(double date, const Vector& p, double& longitude, double& latitude,
                    double& distance, EphemerisContext& context);
