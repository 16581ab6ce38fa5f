// Vector steps of a place reduction.
//
// Vectors are equatorial rectangular (x towards the equinox, z towards the
// pole of the frame in use): positions in AU, velocities in AU per day,
// light times in days.  Every routine is a pure function of its arguments.
//
// References:
//   Kaplan, G. H., Hughes, J. A., Seidelmann, P. K., Smith, C. A., Yallop,
//     B. D. 1989, Astron. J. 97, 1197 (mean and apparent places computed
//     from a barycentric ephemeris: space motion, light time, deflection,
//     aberration).
#pragma once

#include "astro/constants.h"
#include "astro/vector.h"

// StarVectors: barycentric position and space-motion velocity of a star at
// J2000.0 from its catalogue data.
//
// Given:
//   ra        right ascension, hours (equator, equinox and epoch J2000.0)
//   dec       declination, degrees
//   pmRa      proper motion in right ascension, seconds of time per Julian
//             century
//   pmDec     proper motion in declination, arcseconds per Julian century
//   parallax  arcseconds
//   rv        radial velocity, km/s, positive receding
// Returned:
//   pos       position, AU
//   vel       velocity, AU per day
// Notes:
//   1. A parallax of 0 or less is taken as 0.0000001" (a star at about
//      2e12 AU), so that every star has a finite distance.
//   2. Linear space motion at the catalogue distance (Kaplan et al. 1989).
void StarVectors(double ra, double dec, double pmRa, double pmDec, double parallax, double rv,
                 Vector& pos, Vector& vel);

// ApplySpaceMotion: position at date2 of a body moving uniformly.
//
// Given:
//   date1  Julian date of pos1
//   pos1   position, AU
//   vel    velocity, AU per day
//   date2  Julian date
// Returned (function value):
//          pos1 + vel (date2 - date1), AU
Vector ApplySpaceMotion(double date1, const Vector& pos1, const Vector& vel, double date2);

// GeocentricVector: vector from the observer to the body and its light time.
//
// Given:
//   body, observer  positions from the same origin, AU
// Returned:
//   vec        body - observer, AU
//   lightTime  |vec| / c, days
void GeocentricVector(const Vector& body, const Vector& observer, Vector& vec, double& lightTime);

// DeflectLight: gravitational deflection of light by the Sun.
//
// Given:
//   vec        vector from the observer to the body, AU
//   observerH  heliocentric position of the observer, AU
// Returned (function value):
//              deflected vector, AU, of the same length to 1e-10
// Notes:
//   1. Post-Newtonian deflection by the Sun's field for a body at the
//      distance |vec| (Kaplan et al. 1989).
//   2. The identity for the Sun itself (|body - Sun| below 1e-6 AU) and for
//      a body straight behind the Sun; reduced-accuracy places do not call
//      it.
Vector DeflectLight(const Vector& vec, const Vector& observerH);

// Aberrate: relativistic annual aberration.
//
// Given:
//   vec        vector from the observer to the body, AU
//   velocity   barycentric velocity of the observer, AU per day
//   lightTime  days; 0 means |vec| / c
// Returned (function value):
//              aberrated vector
// Notes:
//   1. The exact special-relativistic form (Kaplan et al. 1989).
Vector Aberrate(const Vector& vec, const Vector& velocity, double lightTime);

// VectorToRaDec: right ascension and declination of a vector.
//
// Given:
//   vec  any vector
// Returned:
//   ra   right ascension, hours in [0, 24)
//   dec  declination, degrees
// Notes:
//   1. The zero vector gives 0 and 0.
void VectorToRaDec(const Vector& vec, double& ra, double& dec);
