// A sight reduced from the sextant altitude to the intercept, step by step
// as a sight reduction form reads: index correction, dip, apparent altitude,
// refraction, semidiameter, parallax in altitude, observed altitude Ho; the
// computed altitude Hc and azimuth Zn at the position given or at the
// assumed position; the intercept Ho - Hc in nautical miles.
//
// Angles in degrees unless the name says otherwise; corrections in minutes
// of arc, signed as they are added.  Every routine is a function of its
// arguments alone.
//
// References:
//   Bennett, G. G. 1982, "The Calculation of Astronomical Refraction in
//     Marine Navigation", Journal of Navigation 35, 255-259 (refraction
//     cot(Ha + 7.31 / (Ha + 4.4)) minutes of arc and its factor for
//     temperature and pressure).
//   The Nautical Almanac (HM Nautical Almanac Office), the explanation of
//     the altitude correction tables: dip
//     1.76' sqrt(h), h the height of eye in metres; the refraction factor
//     f = 0.28 P / (T + 273).
//   Bowditch, N., The American Practical Navigator, Pub. No. 9, National
//     Imagery and Mapping Agency 2002 (the index correction, the assumed
//     position and the intercept).
//   Smart, W. M. 1977, Textbook on Spherical Astronomy, 6th ed., Cambridge
//     University Press (the parallax in altitude and the augmentation of
//     the Moon's semidiameter).
#pragma once

#include <cstdint>

#include "astro/edition.h"
#include "astro/ephemeris_context.h"
#include "astro/observer.h"
#include "astro/place.h"

// The limb brought to the horizon.
enum class SightLimb : int16_t {
  Lower,  // the Sun's or the Moon's lower limb
  Upper,  // the upper limb
  Centre  // a star or a planet: no semidiameter
};

// What the navigator read and noted.
struct SextantReading {
  double sextantAltitudeDegrees = 0.0;  // Hs
  SightLimb limb = SightLimb::Lower;
  double indexErrorArcmin = 0.0;  // positive "on the arc": the sextant reads too high
  double heightOfEyeMetres = 0.0;
  double temperatureCelsius = 10.0;      // the standard atmosphere of the
  double pressureHectopascals = 1010.0;  // refraction formula
};

// Outcome of a correction or a reduction.
enum class SightStatus : int16_t {
  Ok = 0,
  PlaceRefused = 1,          // the ephemeris refused the instant (see placeStatus)
  BelowRefractionLimit = 2,  // the apparent altitude is below -1 deg: no refraction known
  BadAtmosphere = 3          // a temperature at or below -273 C, or a pressure of 0 or less
};

// The lowest apparent altitude at which the refraction is computed, degrees.
inline constexpr double LowestSightAltitude = -1.0;

// The steps from Hs to Ho.
struct ObservedAltitude {
  SightStatus status = SightStatus::Ok;
  double indexCorrectionArcmin = 0.0;    // - index error
  double dipArcmin = 0.0;                // -1.76 sqrt(h)
  double apparentAltitudeDegrees = 0.0;  // Ha = Hs + IC + dip
  double refractionArcmin = 0.0;         // -R f
  double refractionFactor = 1.0;         // f = (P / 1010) (283 / (273 + T))
  double semidiameterArcmin = 0.0;       // + SD for the lower limb, - for the upper
  double parallaxArcmin = 0.0;           // HP cos H, H the altitude of the centre
  double observedAltitudeDegrees = 0.0;  // Ho
};

// CorrectSextantAltitude: the observed altitude from the sextant altitude.
//
// Given:
//   reading   Hs, limb, index error, height of eye, temperature, pressure
//   hpArcmin  the object's equatorial horizontal parallax (0 for a star)
//   sdArcmin  its geocentric semidiameter (used for the Lower and Upper
//             limbs only)
//   moon      true for the Moon: its semidiameter is augmented
// Returned:
//   the steps; status BelowRefractionLimit when Ha < LowestSightAltitude,
//   BadAtmosphere for an impossible temperature or pressure (the steps up
//   to Ha are filled)
// Notes:
//   1. IC = -index error; dip = -1.76' sqrt(h); Ha = Hs + IC + dip.
//   2. Refraction R0 = cot(Ha + 7.31 / (Ha + 4.4)) minutes of arc (Ha in
//      degrees, inside the cotangent in degrees), times f = (P / 1010)
//      (283 / (273 + T)) = 0.28 P / (T + 273) nearly.
//   3. Semidiameter: SD for the Sun; for the Moon augmented by its nearness
//      to the observer, SD / (1 - sin HP sin(Ha - R)).
//   4. Parallax in altitude: HP cos H with H = Ha - R +- SD, the altitude of
//      the centre as the observer sees it without the atmosphere.
ObservedAltitude CorrectSextantAltitude(const SextantReading& reading, double hpArcmin,
                                        double sdArcmin, bool moon);

// The assumed position for a sight: the latitude to the nearest whole
// degree and the longitude within half a degree of the one given that
// makes the local hour angle GHA + longitude a whole number of degrees
// (brought into (-180, 180]).  The zone is kept.
Observer AssumedPosition(const Observer& position, double ghaDegrees);

// A sight from the sextant to the intercept.
struct SextantSight {
  SightStatus status = SightStatus::Ok;
  PlaceStatus placeStatus = PlaceStatus::Ok;  // the refusal, when PlaceRefused
  double jdUt = 0.0;
  double ghaDegrees = 0.0;  // [0, 360)
  double decDegrees = 0.0;
  double hpArcmin = 0.0;
  double sdArcmin = 0.0;  // geocentric, as the almanac gives it
  ObservedAltitude altitude;
  Observer position;        // where Hc is computed: the given or the assumed position
  bool assumed = false;     // position is the assumed position
  double lhaDegrees = 0.0;  // GHA + longitude, brought into [0, 360)
  double hcDegrees = 0.0;
  double znDegrees = 0.0;    // from north through east, [0, 360)
  double interceptNm = 0.0;  // (Ho - Hc) x 60: positive toward Zn, negative away
};

// ReduceSextantSight: the whole sight.
//
// Given:
//   jdUt      UT Julian date of the sight
//   target    the object observed (a body, not the Earth, or a star)
//   reading   what the sextant gave (the limb is taken as Centre for
//             everything but the Sun and the Moon)
//   position  the dead-reckoning position (latitude, longitude east
//             positive)
//   assumed   true: reduce at the assumed position of AssumedPosition
//   context   the ephemeris context: its edition's ephemeris and Delta T
//             serve the place
// Returned:
//   the sight; status PlaceRefused when the ephemeris refused the instant,
//   or the status of CorrectSextantAltitude (the fields after the
//   altitude are then 0)
// Notes:
//   1. The place is apparent, full accuracy, at TT = UT + DeltaT(edition);
//      GHA = Greenwich apparent sidereal time - right ascension.
//   2. Hc and Zn by ReduceSight (astro/sight_reduction.h).
SextantSight ReduceSextantSight(double jdUt, const PlaceTarget& target,
                                const SextantReading& reading, const Observer& position,
                                bool assumed, EphemerisContext& context);
