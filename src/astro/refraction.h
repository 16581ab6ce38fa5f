// Atmospheric refraction near the horizon, for the transit altitudes of the
// rise and set computation and the altitude corrections of the sight
// reduction.
#pragma once

// Refraction to be added to a true (geometric) altitude.
//
// Given:
//   altitudeDegrees  double  true altitude (degrees)
//
// Returned (function value):
//                    double  refraction (degrees); the apparent altitude is
//                            altitudeDegrees plus it
//
// Notes:
//   1. With a the true altitude, the apparent altitude b (at first a) is
//      estimated, then Bennett's formula is evaluated at it:
//        below 4 degrees   R = 32.5 - 6.5 b, b = a + R/60 (a linear first
//                          estimate, R in minutes of arc);
//        below 16 degrees  R = 1 / ((b + 7.31/(b + 4.4)) x 1 degree in
//                          radians), the small-angle form, b = a + R/60;
//        below 87 degrees  R = cot(b + 7.31/(b + 4.4)), degrees inside
//                          the cotangent, minutes of arc out.
//      The result is R/60 degrees; at 87 degrees and above it is 0 unless
//      an earlier step has set R.
//   2. Computed in single precision, with single-precision constants, as
//      the tables printed to the tenth of a minute need no more.
//   3. Bennett's formula is for a standard atmosphere (10 degrees C,
//      1010 hPa); no temperature or pressure correction is made.
//   4. Bennett's formula has a pole at an apparent altitude of -4.4
//      degrees; it describes the real refraction down to about -1 degree.
//
// References:
//   Bennett, G. G. 1982, "The Calculation of Astronomical Refraction in
//     Marine Navigation", Journal of Navigation 35, 255-259.
double RefractionAtAltitude(double altitudeDegrees);
