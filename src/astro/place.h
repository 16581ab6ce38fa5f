// The place engine: apparent and astrometric geocentric places of the Sun,
// the Moon, the planets and the stars of the catalog in memory.
//
// Apparent place: the direction in which the object is seen from the centre
// of the Earth, referred to the true equator and equinox of date (light
// time, gravitational deflection by the Sun, annual aberration, precession
// and nutation).  Astrometric place: the light-time-corrected geocentric
// direction (stars: corrected for space motion and parallax) referred to the
// mean equator and equinox of J2000.0, without deflection or aberration.
//
// The accuracy mode (State.AccuracyMode; 2 = reduced, anything else full)
// decides the work done: in reduced accuracy the ephemeris and nutation
// series are short, the light time is one retarded evaluation, there is no
// deflection, the rotation matrices are reused within a day and the
// parallax and semidiameter take their small-angle forms.
//
// Model: Kaplan et al. 1989, AJ 97, 1197 (the reduction of USNO's NOVAS),
// with IAU 1976 precession and IAU 1980 nutation.
#pragma once

#include <cstdint>

// Place kinds: 1 or less apparent, 2 or more astrometric.
inline constexpr int16_t PlaceApparent = 1;
inline constexpr int16_t PlaceAstrometric = 2;

// Semidiameters at 1 AU, arcseconds, by body number (0 Sun .. 10 Moon).
extern const double SemidiameterAtUnitDistance[11];

// The place of an object at an instant.
//   date      TDT Julian date
//   kind      1 or less apparent place, 2 or more astrometric place
//   object    0 to 10 a body (3, the Earth, is no target: error flag 1),
//             -n star n of the catalog in memory, above 10 no object
//   ra        out: right ascension, hours, [0, 24)
//   dec       out: declination, degrees
//   distance  out: bodies: true geocentric distance at the instant, AU;
//             stars: the catalogue parallax, arcseconds
//   parallax  out: equatorial horizontal parallax, arcseconds (0 for stars)
//   semidiameter  out: arcseconds (0 for stars)
//   magnitude out: stars: catalogue magnitude; bodies: 0
//   error     out: 0 place computed; 1 the ephemeris refused a date the
//             place needed (it has shown its message), or object 3
// On failure ra, dec and distance are 0; for a refused body place parallax,
// semidiameter and magnitude are left as they were.  For object 3 and for
// objects above 10 all six results are 0.
void ComputePlace(double date, int16_t kind, int16_t object, double& ra,
                  double& dec, double& distance, double& parallax,
                  double& semidiameter, double& magnitude, int16_t& error);

// The four reduction sequences.  `observer` is the body number of the
// observer (the engine passes 3, the Earth).  `ok` is false when the
// ephemeris refused a date; ra, dec (and distance) are then 0.

// Apparent place of a body (0 to 10) at the TDT date: right ascension
// (hours), declination (degrees) of date, geometric distance at TDB (AU).
void ApparentPlaceOfBody(double date, int16_t body, int16_t observer,
                         double& ra, double& dec, double& distance, bool& ok);

// Astrometric place of a body: J2000.0 frame, light time only.
void AstrometricPlaceOfBody(double date, int16_t body, int16_t observer,
                            double& ra, double& dec, double& distance,
                            bool& ok);

// Apparent place of a star from its catalogue fields (units of StarVectors);
// the date serves unchanged as the argument of the ephemeris, precession and
// nutation.
void ApparentPlaceOfStar(double date, int16_t observer, double starRa,
                         double starDec, double pmRa, double pmDec,
                         double parallax, double radialVelocity, double& ra,
                         double& dec, bool& ok);

// Astrometric place of a star: space motion and parallax, J2000.0 frame.
void AstrometricPlaceOfStar(double date, int16_t observer, double starRa,
                            double starDec, double pmRa, double pmDec,
                            double parallax, double radialVelocity, double& ra,
                            double& dec, bool& ok);
