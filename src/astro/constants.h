// Constants shared by the time-scale, precession, nutation and place routines.
#pragma once

inline constexpr double J2000 = 2451545.0;                 // Julian date of J2000.0
inline constexpr double DaysPerCentury = 36525.0;          // Julian century
inline constexpr double SecondsPerDay = 86400.0;
inline constexpr double ArcsecondsPerRadian = 206264.8062470964;
inline constexpr double ArcsecondsPerTurn = 1296000.0;
