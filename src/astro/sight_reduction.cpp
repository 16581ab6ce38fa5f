/*
 * Supplies the spherical trigonometry of a sight: the hour angle, the computed altitude and
 * azimuth at a position, and the corrections that belong to that altitude. ReduceSight takes a
 * Greenwich hour angle such as GreenwichHourAngle gives, and its hcRadians is the form
 * ComputeAltitudeCorrections needs. No state is kept between calls.
 */
#include "astro/sight_reduction.h"

#include <algorithm>
#include <cmath>

#include "astro/constants.h"
#include "astro/refraction.h"
#include "dates/dates.h"

double GreenwichHourAngle(double siderealHours, double raHours) {
  double gha = DegreesPerHourOfRa * (siderealHours - raHours);
  // One turn is enough while both inputs lie in [0, 24) hours: sidereal 1 h and right ascension 23
  // h give -330, then 30.
  if (gha < 0.0) gha += DegreesPerTurn;
  if (gha >= DegreesPerTurn) gha -= DegreesPerTurn;
  return gha;
}

double AssumedLongitude(double longitudeDegrees) { return FoldLongitude(longitudeDegrees); }

SightReduction ReduceSight(double ghaDegrees, double decDegrees, const Observer& assumed) {
  SightReduction s;
  const double phi = assumed.latitudeDegrees * DegreesToRadians;
  const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  const double dec = decDegrees * DegreesToRadians;
  s.lhaDegrees = ghaDegrees + assumed.longitudeDegrees;
  const double lha = s.lhaDegrees * DegreesToRadians;
  const double c =
      std::clamp(cosPhi * std::cos(dec) * std::cos(lha) + sinPhi * std::sin(dec), -1.0, 1.0);
  s.hcRadians = HalfPi - std::acos(c);
  s.hcDegrees = s.hcRadians / DegreesToRadians;
  // Both arguments are the usual ones divided by cos dec, which is not negative, so the quadrant
  // is kept.
  double zn = std::atan2(-std::sin(lha), std::tan(dec) * cosPhi - std::cos(lha) * sinPhi);
  if (zn < 0.0) zn += TwoPi;
  s.znDegrees = zn / DegreesToRadians;
  return s;
}

AltitudeCorrections ComputeAltitudeCorrections(double hcRadians, double hpArcsec, double sdArcsec,
                                               LimbKind limb) {
  AltitudeCorrections c;
  const double hp = hpArcsec * ArcsecondsToRadians;
  const double observedAltitude = hcRadians - hp * std::cos(hcRadians);
  c.parallax = hpArcsec / ArcminutesPerDegree * std::cos(observedAltitude);

  double sd = sdArcsec;
  if (limb == LimbKind::Sun) sd += 1.55;
  sd /= ArcminutesPerDegree;
  if (limb == LimbKind::Moon) sd *= 1.0 + std::sin(hcRadians) / 60.27;
  c.semidiameter = sd;

  const double hcDegrees = hcRadians / DegreesToRadians;
  // Refraction is taken at the altitude of the lower limb, so parallax and semidiameter must be
  // computed first.
  const double r = RefractionAtAltitude(hcDegrees - c.parallax / ArcminutesPerDegree -
                                        c.semidiameter / ArcminutesPerDegree);
  c.refraction = -ArcminutesPerDegree * r;
  c.sum = c.refraction + c.semidiameter + c.parallax;
  return c;
}
