// Angle units: pi and the factors between radians, degrees, hours of right
// ascension and seconds of arc and of time.  This is the one home of these
// constants: the text formatters of this folder, the astronomical
// computations (through astro/constants.h) and the displays take them from
// here.  Each factor is the double the almanac has always used; where two
// doubles of nearly the same quantity are in use, both are named for what
// they are, so that every result stays bit for bit as it was.
#pragma once

inline constexpr double Pi = 3.141592653589793238462643;
inline constexpr double TwoPi = 2.0 * Pi;
inline constexpr double HalfPi = Pi / 2.0;

inline constexpr double DegreesToRadians = Pi / 180.0;
inline constexpr double RadiansToDegrees = 180.0 / Pi;
inline constexpr double HoursToRadians = Pi / 12.0;  // hours of right ascension
inline constexpr double ArcsecondsToRadians = Pi / 648000.0;

inline constexpr double ArcsecondsPerTurn = 1296000.0;
inline constexpr double ArcsecondsPerDegree = 3600.0;
inline constexpr double ArcsecondsPerHourOfRa = 54000.0;  // 15 x 3600

// 648000 / pi as the reductions have always used it (one unit in the last
// place above the nearest double; kept so that every result stays the same).
inline constexpr double ArcsecondsPerRadian = 206264.8062470964;

// The nearest doubles to 648000 / pi and 86400 / 2 pi: the factors with
// which the sexagesimal texts turn radians into seconds of arc and of time.
inline constexpr double NearestArcsecondsPerRadian = 648000.0 / Pi;
inline constexpr double SecondsOfTimePerRadian = 86400.0 / TwoPi;
