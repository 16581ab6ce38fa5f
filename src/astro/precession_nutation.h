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
// Module state: the last precession matrix and the last nutation matrix,
// each keyed by the dates it was built for and the accuracy.  They only save
// time: a matrix is reused only for the very same keys, so every result is
// a function of the arguments alone.
#pragma once

#include "astro/accuracy.h"

// Mean obliquity of the ecliptic of date, arcseconds.
//   T  Julian centuries (TDB) from J2000.0
// Model: IAU 1980 (Lieske et al. 1977).
double MeanObliquity(double T);

// Nutation in longitude and obliquity, arcseconds.
//   T     Julian centuries (TDB) from J2000.0
//   dpsi  out: nutation in longitude
//   deps  out: nutation in obliquity
//   accuracy  Full: all 106 terms; Reduced: the 4 leading terms
// Model: IAU 1980 theory of nutation (Wahr 1981, Seidelmann 1982).
// Term arguments are built from the sines and cosines of the five
// fundamental arguments by multiple-angle recurrences in single precision;
// the terms are summed from the smallest.
void NutationAngles(double T, double& dpsi, double& deps, Accuracy accuracy);

// Precesses a vector from the mean equator and equinox of date1 to that of
// date2.
//   date1  Julian date of the input frame
//   in     input vector
//   date2  Julian date of the output frame
//   out    output vector (may be the same array as in)
//   accuracy  Reduced: the matrix between the nearest whole Julian days
// Model: IAU 1976 precession angles zeta, z, theta (Lieske et al. 1977).
void Precess(double date1, const double in[3], double date2, double out[3], Accuracy accuracy);

// Rotates a vector from the mean to the true equator and equinox of date.
//   date  TDB Julian date
//   in    vector referred to the mean equator and equinox of date
//   out   vector referred to the true equator and equinox of date (may be in)
//   accuracy  Reduced: the matrix of the nearest whole Julian day, from the
//             4-term series
// Model: IAU 1980 nutation, IAU 1980 mean obliquity.
void Nutate(double date, const double in[3], double out[3], Accuracy accuracy);

// The date for which a rotation matrix is built: the date itself in full
// accuracy, the nearest whole Julian day (noon) in reduced accuracy.
double RotationMatrixDate(double date, Accuracy accuracy);

// Ecliptic coordinates of date of a J2000.0 vector.
//
// Given:
//   date  TDB Julian date of the ecliptic and equinox wanted
//   p     vector referred to the mean equator and equinox of J2000.0 (any
//         unit; F3 gives the heliocentric position of a body in AU)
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
void EclipticOfDate(double date, const double p[3], double& longitude, double& latitude,
                    double& distance);
