// The constants of the almanac's models: time units, angle units (from
// dates/angle_constants.h, their one home) and the astronomical constants
// of the reductions.  Every other file takes them from here.
//
// References:
//   IAU (1976) System of Astronomical Constants, Trans. IAU XVIB, 31, 52
//     (light time for 1 AU, 499.004782 s; solar parallax 8.794148";
//     heliocentric gravitational constant 1.32712438e20 m^3 s^-2).
//   Standish, E. M. 1990, Astron. Astrophys. 233, 252 (DE200, whose AU of
//     149597870 km the ephemeris series are expressed in).
#pragma once

// Angles: pi and the degree, hour and arcsecond factors.
#include "dates/angle_constants.h"

// Time.
inline constexpr double J2000 = 2451545.0;         // Julian date of J2000.0 (TDB)
inline constexpr double Jd1950 = 2433282.5;        // 1950 January 1.0, the epoch of TDB - TDT
inline constexpr double DaysPerCentury = 36525.0;  // Julian century
inline constexpr double SecondsPerDay = 86400.0;
inline constexpr double MinutesPerDay = 1440.0;
inline constexpr double HoursPerDay = 24.0;
inline constexpr double SecondsPerHour = 3600.0;
inline constexpr double SecondsPerMinute = 60.0;

// Hour-angle revolutions per day of a fixed point of the sky.
inline constexpr double SiderealRate = 1.002737909350795;

// Angles of the tables.
inline constexpr double DegreesPerHourOfRa = 15.0;
inline constexpr double DegreesPerTurn = 360.0;
inline constexpr double ArcminutesPerDegree = 60.0;

// Radians per degree in single precision as the refraction formula has
// always been evaluated: one unit in the last place below the nearest float
// to pi/180.
inline constexpr float SingleDegreesToRadians = 0.0174532905f;

// The shortened conversion factors of the disk computations.  They are used
// on purpose, in place of DegreesToRadians, RadiansToDegrees and
// ArcsecondsPerRadian: the tables of the physical ephemeris have always
// been computed with them, and full-precision factors would change printed
// digits.
inline constexpr double ShortDegreesToRadians = 0.01745329252;
inline constexpr double ShortRadiansToDegrees = 57.29577951;
inline constexpr double ShortArcsecondsPerRadian = 206264.8062;

// Astronomical constants.
inline constexpr double LightSpeedAuPerDay = 173.1446333;  // 86400 / 499.004782
inline constexpr double LightSpeedMetresPerSecond = 299792458.0;
inline constexpr double LightSpeedKmPerSecond = 299792.458;
inline constexpr double AuMetres = 149597870000.0;
inline constexpr double AuKilometres = 149597870.0;
inline constexpr double SolarGm = 1.32712438e20;  // m^3 / s^2
inline constexpr double SolarParallaxArcsec = 8.794148;
