/*
 * Turns right ascensions and declinations into angles from the Sun; MoonLongitudeFromSun needs the
 * record ElongationFromSun made for the same Moon place, so that call comes first.
 */
#include "astro/elongation.h"

#include <algorithm>
#include <cmath>

#include "astro/constants.h"

SolarElongation ElongationFromSun(double raSun, double decSun, double ra, double dec) {
  SolarElongation e;
  e.deltaDec = decSun - dec;
  double dra = raSun - ra;
  // One turn suffices for right ascensions within [0, 2 pi): 0.1 - 6.2 = -6.1 becomes about 0.18.
  if (dra > Pi) dra -= 2.0 * Pi;
  if (dra < -Pi) dra += 2.0 * Pi;
  e.deltaRa = dra;
  e.cosElongation = std::clamp(
      std::cos(dra) * std::cos(dec) * std::cos(decSun) + std::sin(dec) * std::sin(decSun), -1.0,
      1.0);
  e.elongationDegrees = std::acos(e.cosElongation) * RadiansToDegrees;
  e.hourAngleDifference = dra * RadiansToDegrees / DegreesPerHourOfRa;
  return e;
}

double MoonLongitudeFromSun(double raMoon, double decMoon, const SolarElongation& elongation) {
  const double sinBeta = -std::cos(decMoon) * std::sin(raMoon) * std::sin(ObliquityJ2000) +
                         std::sin(decMoon) * std::cos(ObliquityJ2000);
  const double cosBeta = std::sqrt(1.0 - sinBeta * sinBeta);
  const double c = std::clamp(elongation.cosElongation / cosBeta, -1.0, 1.0);
  double dl = std::acos(c) * RadiansToDegrees;
  // The arccosine gives only 0 to 180 degrees, so the side comes from deltaRa.
  if (elongation.deltaRa < 0.0) dl = -dl;
  return dl;
}
