// The Sun, the Moon and the planets seen against each other: elongation
// from the Sun, the difference in hour angle and the Moon's difference in
// ecliptic longitude from the Sun.
//
// Right ascensions and declinations in radians (apparent places of date);
// every routine is a function of its arguments alone.
#pragma once

// Mean obliquity of the ecliptic of J2000.0, radians (23.43929111 degrees).
inline constexpr double ObliquityJ2000 = 0.40909280420293637;

// Where an object stands from the Sun.
struct SolarElongation {
  double deltaRa = 0.0;              // RA(Sun) - RA, radians, in (-pi, pi]
  double deltaDec = 0.0;             // Dec(Sun) - Dec, radians
  double cosElongation = 0.0;        // limited to [-1, 1]
  double elongationDegrees = 0.0;    // angular distance from the Sun, [0, 180]
  double hourAngleDifference = 0.0;  // hours, positive west of the Sun
};

// cos E = cos dRA cos dec cos decSun + sin dec sin decSun, limited to
// [-1, 1] so that an exact conjunction or opposition gives 0 or 180 and not
// a rounding error past the arccosine's domain.
SolarElongation ElongationFromSun(double raSun, double decSun, double ra, double dec);

// The Moon's difference in ecliptic longitude from the Sun, degrees, from
// its place and its elongation (the Sun taken on the ecliptic): the Moon's
// ecliptic latitude b from sin b = -cos dec sin ra sin eps + sin dec cos eps
// (eps = ObliquityJ2000), then arccos(cos E / cos b) with the ratio limited
// to [-1, 1]; negative when deltaRa < 0 (the Moon east of the Sun).
double MoonLongitudeFromSun(double raMoon, double decMoon, const SolarElongation& elongation);
