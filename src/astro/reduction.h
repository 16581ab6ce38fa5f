// Vector steps of a place reduction.
//
// Vectors are equatorial rectangular (x towards the equinox, z towards the
// pole of the frame in use): positions in AU, velocities in AU per day,
// light times in days.  Every routine is a pure function of its arguments;
// outputs may be the same arrays as inputs.
#pragma once

// Speed of light, AU per day.
inline constexpr double LightSpeedAuPerDay = 173.1446333;

// StarVectors: barycentric position and space-motion velocity of a star at
// J2000.0 from its catalogue data.
//   ra       right ascension, hours (equator, equinox and epoch J2000.0)
//   dec      declination, degrees
//   pmRa     proper motion in right ascension, seconds of time per century
//   pmDec    proper motion in declination, arcseconds per Julian century
//   parallax arcseconds; 0 or less is taken as 0.0000001
//   rv       radial velocity, km/s, positive receding
//   pos      position, AU (out)
//   vel      velocity, AU per day (out)
// Model: linear space motion of a star at its catalogue distance
// (Kaplan et al. 1989, AJ 97, 1197).
void StarVectors(double ra, double dec, double pmRa, double pmDec,
                 double parallax, double rv, double pos[3], double vel[3]);

// ApplySpaceMotion: position at date2 of a body moving uniformly.
//   date1 date of pos1, Julian date;  pos1 position, AU
//   vel   velocity, AU per day;        date2 Julian date
//   pos2  position at date2, AU (out)
void ApplySpaceMotion(double date1, const double pos1[3], const double vel[3],
                      double date2, double pos2[3]);

// GeocentricVector: vector from the observer to the body, both positions
// given from the same origin, and its light time.
//   body, observer positions, AU
//   vec    body - observer, AU (out)
//   lightTime  |vec| / c, days (out)
void GeocentricVector(const double body[3], const double observer[3],
                      double vec[3], double& lightTime);

// DeflectLight: gravitational deflection of light by the Sun.
//   vec       vector from observer to body, AU
//   observerH heliocentric position of the observer, AU
//   out       deflected vector, AU (out); same length to 1e-10
// The identity for the Sun itself (|body - Sun| below 1e-6 AU) and for a
// body straight behind the Sun; reduced-accuracy places do not call it.
// Model: post-Newtonian deflection, Kaplan et al. 1989 (NOVAS SUN_FIELD).
void DeflectLight(const double vec[3], const double observerH[3], double out[3]);

// Aberrate: relativistic annual aberration.
//   vec        vector from observer to body, AU
//   velocity   barycentric velocity of the observer, AU per day
//   lightTime  days; 0 means |vec| / c
//   out        aberrated vector (out)
// Model: Kaplan et al. 1989 (NOVAS ABERAT), exact special-relativistic form.
void Aberrate(const double vec[3], const double velocity[3], double lightTime,
              double out[3]);

// VectorToRaDec: right ascension (hours, in [0, 24)) and declination
// (degrees) of a vector.  The zero vector gives 0 and 0.
void VectorToRaDec(const double vec[3], double& ra, double& dec);
