// The place engine: apparent and astrometric geocentric places of the Sun,
// the Moon, the planets and stars.
//
// Apparent place: the direction in which the object is seen from the centre
// of the Earth, referred to the true equator and equinox of date (light
// time, gravitational deflection by the Sun, annual aberration, precession
// and nutation).  Astrometric place: the light-time-corrected geocentric
// direction (stars: corrected for space motion and parallax) referred to the
// mean equator and equinox of J2000.0, without deflection or aberration.
//
// The context gives the edition and the caches: each place takes its
// edition once, EditionAt(context, TDB of the place), and evaluates every
// instant of the place (the light time included) from it.  The accuracy
// argument decides the work done: in reduced accuracy the
// ephemeris and nutation series are short, the light time is one retarded
// evaluation, there is no deflection, the rotation matrices are those of the
// nearest whole Julian day and the parallax and semidiameter take their
// small-angle forms.
//
// Every routine here is a function of its arguments alone: it prints
// nothing and reads no program state (the caches of the context only save
// time).
//
// References:
//   Kaplan, G. H., et al. 1989, Astron. J. 97, 1197 (mean and apparent
//     places computed from a barycentric ephemeris).
//   Lieske, J. H., et al. 1977, Astron. Astrophys. 58, 1 (IAU 1976
//     precession); Seidelmann, P. K. 1982, Celest. Mech. 27, 79 (IAU 1980
//     nutation).
#pragma once

#include <cstdint>

#include "astro/accuracy.h"
#include "astro/edition.h"
#include "astro/ephemeris.h"
#include "astro/ephemeris_context.h"

// Kind of place.
enum class PlaceKind : int16_t { Apparent, Astrometric };

// The catalogue fields of a star (equator, equinox and epoch J2000.0).
struct StarData {
  double raHours = 0.0;                // right ascension, hours
  double decDegrees = 0.0;             // declination, degrees
  double pmRaSecondsPerCentury = 0.0;  // proper motion in RA, s of time per Julian century
  double pmDecArcsecPerCentury = 0.0;  // proper motion in Dec, arcsec per Julian century
  double parallaxArcsec = 0.0;         // arcseconds; 0 or less is taken as 1e-7
  double radialVelocityKmPerS = 0.0;   // km/s, positive receding
  double magnitude = 0.0;              // visual magnitude
};

// The object of a place: a body of the ephemeris or a star.
struct PlaceTarget {
  bool isStar = false;
  Body body = Body::Sun;  // when !isStar
  StarData star;          // when isStar
};

inline PlaceTarget BodyTarget(Body body) {
  PlaceTarget t;
  t.body = body;
  return t;
}

inline PlaceTarget StarTarget(const StarData& star) {
  PlaceTarget t;
  t.isStar = true;
  t.star = star;
  return t;
}

// Outcome of ComputePlace.
enum class PlaceStatus : int16_t {
  Ok = 0,
  BeforeFirstDate = 1,  // the ephemeris refused a date before its span
  AfterLastDate = 2,    // the ephemeris refused a date after its span
  EarthIsNoTarget = 3   // the Earth has no geocentric place
};

// The ephemeris status of a refused place (EphemerisOk for Ok and for
// EarthIsNoTarget).
EphemerisStatus PlaceRefusal(PlaceStatus status);

// The place of an object.
struct PlaceResult {
  PlaceStatus status = PlaceStatus::Ok;
  double raHours = 0.0;     // right ascension, [0, 24)
  double decDegrees = 0.0;  // declination
  double distanceAu = 0.0;  // bodies: true geocentric distance at the instant; stars: 0
  double horizontalParallaxArcsec = 0.0;  // equatorial horizontal parallax (bodies)
  double semidiameterArcsec = 0.0;        // bodies
  double starParallaxArcsec = 0.0;        // stars: the catalogue parallax
  double magnitude = 0.0;                 // stars: the catalogue magnitude
};

// Semidiameters at 1 AU, arcseconds, by body number (0 Sun .. 10 Moon).
extern const double SemidiameterAtUnitDistance[BodyCount];

// The place of an object at an instant.
//
// Given:
//   date      TDT Julian date
//   kind      apparent or astrometric
//   target    a body (not the Earth) or a star
//   accuracy  full or reduced (see above)
//   context   the edition of the run and the caches
//
// Returned (a record):
//   status    Ok; BeforeFirstDate or AfterLastDate when the ephemeris refused
//             a date the place needed (the caller shows the message of
//             PlaceRefusal(status)); EarthIsNoTarget
//   the other fields as described in PlaceResult; all zero unless Ok, but
//   for a star the catalogue parallax and magnitude are always filled.
//
// Notes:
//   1. Bodies: TDB = TDT + TdbMinusTdt; the light-time iteration keeps the
//      Earth at TDB and stops when two retarded times agree to 1e-8 day.
//   2. Stars: the date serves unchanged as the argument of the ephemeris,
//      precession and nutation.
//   3. Horizontal parallax asin(8.794148" / (d in arcsec)) and semidiameter
//      asin(s0 / d) for bodies nearer than 1.1 AU in full accuracy; the
//      small-angle forms 8.794148"/d and s0/d otherwise.
//   4. The reduced Moon is taken against the Earth at its retarded time,
//      the observer then moved to TDB along the Earth's velocity: the
//      reduced Earth series of neighbouring 80-day sub-spans differ by up
//      to 40 km where they meet, which would otherwise move the Moon by up
//      to 15" whenever its light time reaches back across a boundary.
PlaceResult ComputePlace(double date, PlaceKind kind, const PlaceTarget& target, Accuracy accuracy,
                         EphemerisContext& context);

// The four reduction sequences, from the Earth, each on the ephemeris of the
// one edition EditionAt gives for the TDB of the place (bodies) or the date
// (stars).  `refusal` is EphemerisOk, or the end of the span at which the
// ephemeris refused a date; ra, dec (and distance) are then 0.

// Apparent place of a body at the TDT date: right ascension (hours),
// declination (degrees) of date, geometric distance at TDB (AU).
void ApparentPlaceOfBody(double date, Body body, Accuracy accuracy, EphemerisContext& context,
                         double& ra, double& dec, double& distance, EphemerisStatus& refusal);

// Astrometric place of a body: J2000.0 frame, light time only.
void AstrometricPlaceOfBody(double date, Body body, Accuracy accuracy, EphemerisContext& context,
                            double& ra, double& dec, double& distance, EphemerisStatus& refusal);

// Apparent place of a star from its catalogue fields.
void ApparentPlaceOfStar(double date, const StarData& star, Accuracy accuracy,
                         EphemerisContext& context, double& ra, double& dec,
                         EphemerisStatus& refusal);

// Astrometric place of a star: space motion and parallax, J2000.0 frame.
void AstrometricPlaceOfStar(double date, const StarData& star, Accuracy accuracy,
                            EphemerisContext& context, double& ra, double& dec,
                            EphemerisStatus& refusal);
