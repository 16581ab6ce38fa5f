// The physical ephemeris of a planet or the Moon: how the body's disk looks
// from the Earth at one instant.
//
// Light time, visual magnitude and surface brightness, apparent equatorial
// and polar diameters, illuminated fraction, phase angle, defect of
// illumination, planetographic longitude and latitude of the sub-Earth and
// sub-solar points, and the position angle and distance from the disk
// centre of the sub-solar point and of the north pole.
//
// Rotation elements in the form of the reports of the IAU Working Group on
// Cartographic Coordinates and Rotational Elements of the Planets and
// Satellites (Davies et al. 1983, Celestial Mechanics 29, 309; Davies et
// al. 1989, Celestial Mechanics 46, 187, for the Moon's periodic terms).
// Magnitudes: the phase laws of Harris (1961, in Planets and Satellites,
// Kuiper and Middlehurst (eds.), University of Chicago Press, p. 272) as
// tabulated in The Astronomical Almanac.
//
// Vectors (astro/vector.h) are equatorial rectangular (x towards the
// equinox, z towards the pole).  Every routine here is a pure function of
// its arguments.
#pragma once

#include <array>
#include <cstdint>

#include "astro/accuracy.h"
#include "astro/constants.h"
#include "astro/edition.h"
#include "astro/ephemeris.h"
#include "astro/ephemeris_context.h"
#include "astro/vector.h"

// The constants of the physical ephemeris: pi in full precision, the
// shortened conversion factors above, J2000.0, the astronomical unit and the
// speed of light.
struct PhysicalConstantsRecord {
  double pi;
  double twoPi;
  double degreesToRadians;
  double radiansToDegrees;
  double arcsecondsPerRadian;
  double j2000;               // Julian date
  double astronomicalUnitKm;  // km
  double speedOfLightKmPerS;  // km/s
};

inline constexpr PhysicalConstantsRecord PhysicalConstants = {
    .pi = Pi,
    .twoPi = TwoPi,
    .degreesToRadians = ShortDegreesToRadians,
    .radiansToDegrees = ShortRadiansToDegrees,
    .arcsecondsPerRadian = ShortArcsecondsPerRadian,
    .j2000 = J2000,
    .astronomicalUnitKm = AuKilometres,
    .speedOfLightKmPerS = LightSpeedKmPerSecond};

// The value a magnitude field takes where there is none (the Moon).
inline constexpr double NoMagnitude = 1.0e8;

// The results of PhysicalEphemeris.
struct PhysicalData {
  EphemerisStatus status;  // EphemerisOk, or the refusal of the ephemeris
  // How many ephemeris evaluations refused their date: each one is a showing
  // of the refusal message (2 when the requested date is refused, 2 when only
  // the light-time-corrected instant is, 0 otherwise).
  int16_t refusedEvaluations;
  double lightTimeMinutes;               // minutes
  double magnitude;                      // visual magnitude; NoMagnitude for the Moon
  double surfaceBrightness;              // magnitudes per square arcsecond; NoMagnitude
  double equatorialDiameterArcsec;       // arcseconds
  double polarDiameterArcsec;            // arcseconds, apparent (foreshortened)
  double illuminatedFraction;            // 0 to 1
  double phaseAngleDegrees;              // 0 to 180
  double defectArcsec;                   // defect of illumination, arcseconds
  double subEarthLongitudeDegrees;       // planetographic, 0 to 360
  double subEarthLatitudeDegrees;        // planetographic
  double subSolarLongitudeDegrees;       // planetographic, 0 to 360
  double subSolarLatitudeDegrees;        // planetographic
  double subSolarDistanceArcsec;         // from the disk centre; negative on the far side
  double subSolarPositionAngleDegrees;   // 0 to 360, from north through east
  double northPoleDistanceArcsec;        // from the disk centre; negative on the far side
  double northPolePositionAngleDegrees;  // 0 to 360, from north through east
};

// The physical ephemeris of `body` at `date`.
//   date      the ephemeris argument (TDB Julian date)
//   body      Mercury, Venus, Mars to Pluto, or the Moon (not the Sun or
//             the Earth)
//   accuracy  of every ephemeris evaluation, precession and nutation made
//             (the tables use Accuracy::Reduced)
//   context   the edition of the run (the edition EditionAt gives for
//             `date` serves all four evaluations) and the caches
// Four ephemeris evaluations: the Earth and the body at `date` and again at
// the instant retarded by the light time.  When `date` is refused the
// result has that status, refusedEvaluations 2 and every other field 0.
// When only the retarded instant is refused the computation completes with
// the positions of `date`, and the refusal status is returned.  The
// vectors are rotated to the true equator of date of `date`.
PhysicalData PhysicalEphemeris(double date, Body body, Accuracy accuracy,
                               EphemerisContext& context);

// The rotation elements and figure of a body.
struct RotationData {
  double equatorialRadiusKm;
  double polarRadiusKm;  // (1 - flattening) * equatorial radius
  double flattening;
  double poleRaDegrees;  // north pole, J2000.0 equator
  double poleDecDegrees;
  double primeMeridianDegrees;  // W, from the node of the body's equator
                                // on the J2000.0 equator (not reduced)
  double sense;                 // +1 where W increases with time, -1 else
};

// Rotation elements of `body` at the Julian date `date` (the instant of
// the light that leaves the body).  The Sun and the Earth have none: all
// fields 0.
RotationData RotationElements(double date, Body body);

// A magnitude and a surface brightness.
struct MagnitudeData {
  double magnitude;
  double surfaceBrightness;  // magnitudes per square arcsecond
};

// Visual magnitude and surface brightness of a planet.
//   r, delta              heliocentric and geocentric distances, AU
//   phaseAngleDegrees     degrees
//   semidiameterArcsec    equatorial semidiameter, arcseconds
//   polarSemidiameterArcsec  arcseconds
//   illuminatedFraction   0 to 1
//   subEarthLatitudeDegrees  planetographic (Saturn's ring opening)
// The Moon: both NoMagnitude.
MagnitudeData PlanetMagnitude(Body body, double r, double delta, double phaseAngleDegrees,
                              double semidiameterArcsec, double polarSemidiameterArcsec,
                              double illuminatedFraction, double subEarthLatitudeDegrees);

// A frame on the plane of the sky at a body: row 0 towards celestial north,
// row 1 towards celestial east (increasing right ascension), row 2 from the
// body towards the observer; each a unit vector.
using SkyFrame = std::array<Vector, 3>;

// The sky frame for the unit vector u from the observer to the body.
SkyFrame BuildSkyFrame(const Vector& u);

// A point of a body projected on the sky.
struct SkyProjection {
  Vector components;            // on the rows of the frame (north, east, observer)
  double positionAngleDegrees;  // 0 to 360, from north through east
  double distanceArcsec;        // from the disk centre; negative on the far side
};

// Projects the point at v (km, from the body centre) on the sky frame of a
// body at distance delta (km) from the observer.  A point seen within
// 1e-10 radian of the centre has position angle and distance 0.
SkyProjection ProjectOnSky(const SkyFrame& frame, double delta, const Vector& v);

// The phase of a body seen along the unit vector ug from the observer, lit
// along the unit vector up from the Sun.
struct PhaseData {
  double phaseAngleDegrees;    // 0 to 180
  double illuminatedFraction;  // (1 + cos phase) / 2
};
// The cosine up . ug is held to [-1, 1] first: rounding can carry it just
// past 1 at an exact opposition.
PhaseData Phase(const Vector& up, const Vector& ug);

// The planetographic longitude (0 to 360) of a sub-point from its angle
// (-180, 180] from the prime meridian: negative angles are taken +360,
// and on a body of sense +1 longitudes increase against the rotation, so
// the result is 360 minus that (an angle of exactly 0 gives 360).
double PlanetographicLongitude(double angleDegrees, double sense);

// A planetographic longitude and latitude.
struct SubPointData {
  double longitudeDegrees;  // (-180, 180], from the prime meridian towards n x q
  double latitudeDegrees;   // planetographic
};

// The point of a body below the unit direction d from its centre, given
// the unit prime-meridian vector q, the unit north-pole vector n and the
// flattening f.
SubPointData SubPoint(const Vector& q, const Vector& n, const Vector& d, double f);
