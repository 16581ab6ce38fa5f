// Celestial navigation: hour angles, sight reduction for an assumed position
// and the corrections from a sextant altitude to an observed altitude.
//
// Angles in degrees unless the name says otherwise; the corrections are in
// minutes of arc.  Every routine is a function of its arguments alone.
//
// Reference: Bennett, G. G. 1982, J. Navigation 35, 255 (the refraction
// formula of RefractionAtAltitude).
#pragma once

#include "astro/observer.h"

// Greenwich hour angle of an object, degrees in [0, 360), from the
// Greenwich apparent sidereal time and the object's apparent right
// ascension, both in hours.
double GreenwichHourAngle(double siderealHours, double raHours);

// The assumed longitude, degrees east positive, folded by FoldLongitude:
// above 180 less 360, then below -180 plus 360.
double AssumedLongitude(double longitudeDegrees);

// Computed altitude and true azimuth of an object at an assumed position.
struct SightReduction {
  double lhaDegrees = 0.0;  // local hour angle = GHA + longitude, not reduced
  double hcRadians = 0.0;   // computed altitude
  double hcDegrees = 0.0;
  double znDegrees = 0.0;  // azimuth from north through east, [0, 360)
};

// Sight reduction for the object at Greenwich hour angle `ghaDegrees` and
// declination `decDegrees`, seen from the assumed position `assumed` (its
// latitude and longitude, taken as they are; the zone is not used):
//   Hc = pi/2 - arccos(cos phi cos dec cos LHA + sin phi sin dec)
//   Zn = atan2(-sin LHA, tan dec cos phi - cos LHA sin phi)
// The cosine is limited to [-1, 1] first, so an object at the zenith or
// the nadir gives +90 or -90 rather than no number.
SightReduction ReduceSight(double ghaDegrees, double decDegrees, const Observer& assumed);

// What kind of limb the semidiameter correction is for.
enum class LimbKind { Other, Sun, Moon };

// The altitude corrections, minutes of arc, that turn a sextant altitude of
// the object into an observed altitude.
struct AltitudeCorrections {
  double refraction = 0.0;    // -60 R, R the refraction in degrees
  double semidiameter = 0.0;  // lower limb
  double parallax = 0.0;      // parallax in altitude
  double sum = 0.0;           // refraction + semidiameter + parallax
};

// The corrections for an object of computed altitude `hcRadians`,
// equatorial horizontal parallax `hpArcsec` and semidiameter `sdArcsec`:
//   parallax     PA = HP/60 cos(Hc - p), p = HP cos Hc: the cosine of the
//                altitude seen from the observer (the computed altitude
//                lowered by the parallax), as a sextant measures it
//   semidiameter SD/60; the Sun 1.55" more (irradiation); the Moon times
//                (1 + sin Hc / 60.27), its growth with altitude as the
//                observer comes nearer to it
//   refraction   -60 R(Hc - PA/60 - SD/60), R = RefractionAtAltitude
AltitudeCorrections ComputeAltitudeCorrections(double hcRadians, double hpArcsec, double sdArcsec,
                                               LimbKind limb);
