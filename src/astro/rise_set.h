// Rising, transit and setting of one object seen from one place, day after
// day, with the times of civil, nautical and astronomical twilight for the
// Sun.
//
// The method is the classical almanac one: the transits over the Greenwich
// meridian are found by iteration on the apparent hour angle, one per day;
// the transit over the observer's meridian is interpolated between two
// successive Greenwich transits in proportion to the longitude; rising and
// setting follow from the semi-diurnal arc, first with the declination at
// the local transit, then once more with the declination at each estimated
// event.  The declination at an event is interpolated between the Greenwich
// transits or, for Mercury, the Moon and (beyond 50 degrees of latitude) the
// Sun and Venus, taken from a fresh place at the estimated instant.
//
// All instants are TDT Julian dates; sidereal time is taken at the same
// value.  Every place is an apparent place in reduced accuracy.  Routines
// here are functions of their arguments: the run state is a record the
// caller holds and passes back day after day.
//
// Reference:
//   Explanatory Supplement to the Astronomical Almanac, 1992, ed.
//     P. K. Seidelmann, chapter 9 (rising, setting and twilight).
#pragma once

#include <cstdint>
#include <vector>

#include "astro/constants.h"
#include "astro/observer.h"
#include "astro/place.h"
#include "astro/refraction.h"

// Highest true altitude at which refraction is added to a transit
// altitude, degrees.
inline constexpr double RefractionLimitAtTransit = 30.0;

// Lowest true altitude at which refraction is added to a transit altitude,
// degrees: where the refraction of RefractionAtAltitude comes down to zero.
//
// Below 4 degrees of true altitude a, RefractionAtAltitude takes the first
// estimate b1 = a + (32.5 - 6.5 a)/60 of the apparent altitude, the
// small-angle refraction R2 = 1 / ((b1 + 7.31/(b1 + 4.4)) x 1 degree) at it
// and the second estimate b = a + R2/60, and gives Bennett's cot(y), y =
// b + 7.31/(b + 4.4) degrees, in minutes of arc.  For every b above the
// pole at -4.4, y is at least 1.008 degrees (at b = -4.4 + sqrt(7.31)), so
// the refraction is finite; it is positive while y < 90 degrees.  As a
// falls, b nears the pole and y grows: y = 90 (b = -4.3225, with b1 =
// -3.4976 and R2 = 12.448') at a = -4.52997, where the refraction is zero.
// Below that it is negative (y from 90 to 180 degrees), and nearer the pole
// it swings between large negative and positive values (below -4.55): the
// formula no longer describes the atmosphere.  From -4.52997 up to 30
// degrees the refraction is finite and positive (56.8' at most, near -2.6
// degrees) and the apparent altitude a + R increases with a: a scan of
// every 1e-6 degree, in double precision and in the single precision of
// RefractionAtAltitude, finds no decrease but the formula's own seam of
// 0.47" at 4 degrees, where the first estimate stops.
//
// The cut is the nearest ten-thousandth of a degree above that zero (the
// single-precision refraction there is 0.00003 degree), so that the
// transit altitude is continuous across it: just below, the true altitude
// stands; at it, the true altitude plus a refraction of nearly nothing.
inline constexpr double LowestRefractedAltitude = -4.5299;

// Largest number of passes of one transit search.  The search converges in
// two to four passes for every object of the almanac; a search that has not
// converged after this many, or meets a place that is not a number (a
// malformed catalog entry), ends the run.
inline constexpr int TransitSearchPassLimit = 50;

// What a result shows: an instant, or a mark in its place.
enum class RiseSetClass : int16_t {
  EventTime,        // an instant is shown
  MarkStars,        // stays above the horizon (twilight cell: the Sun stays up)
  MarkDashes,       // stays below the horizon (twilight cell: see ComputeRiseSetDay)
  MarkHashes,       // twilight cells only
  MarkSlashes,      // twilight cells only
  FromRefusedPlace  // computed from a place the ephemeris refused: no value to show
};

// A rise or a set.  A rise or set that repeats another event (a day on which
// the object does not rise or does not set) has class EventTime with the
// instant and the azimuth of that event, whose azimuth may be a mark.
struct RiseSetEvent {
  RiseSetClass kind = RiseSetClass::MarkDashes;
  double instant = 0.0;                                 // TDT Julian date
  RiseSetClass azimuthKind = RiseSetClass::MarkDashes;  // EventTime: the number is shown
  double azimuthDegrees = 0.0;                          // from north through east, [0, 360)
};

// A twilight cell: class and, for EventTime, the instant.
struct TwilightCell {
  RiseSetClass kind = RiseSetClass::MarkDashes;
  double instant = 0.0;
};

// Twilight index: civil (-6 degrees), nautical (-12), astronomical (-18).
inline constexpr int TwilightKinds = 3;

// How a day ended.
enum class RiseSetStatus : int16_t {
  Ok = 0,
  PlaceRefused = 1,          // a place of the transit search was refused (see placeStatus)
  SearchNotConverged = 2,    // the transit search reached TransitSearchPassLimit
  DependsOnRefusedPlace = 3  // the day needs the up flag of a day whose rise or
                             // set place was refused (see placeStatus)
};

// The run state, carried from day to day.
struct RiseSetRun {
  // Inputs of the run.
  PlaceTarget target;
  bool isSun = false;
  Observer observer;                       // longitude in [-180, 180]
  double westFraction = 0.0;               // -longitude / 360, in [0, 1)
  double step = 1.0;                       // days
  bool refined = false;                    // declinations from fresh places at the events
  double tolerance = 0.0001;               // end of the transit search, days
  int passLimit = TransitSearchPassLimit;  // passes of one transit search

  // Carried state.
  double tPrev = 0.0;                         // previous Greenwich transit
  double raPrev = 0.0;                        // hours, at tPrev
  double decPrev = 0.0;                       // degrees, at tPrev
  double raRate = 0.0;                        // hours per day
  double decRate = 0.0;                       // degrees per day
  double hourAngleRate = SiderealRate;        // revolutions per day
  double dayRate = SiderealRate;              // rate fixed by the last two transits
  bool up = false;                            // risen (or never set) and not set again
  PlaceStatus upRefusal = PlaceStatus::Ok;    // not Ok: `up` is not known, it came from
                                              // a refused place
  int day = 0;                                // day counter
  RiseSetEvent previousSet;                   // the set of the previous day
  RiseSetStatus status = RiseSetStatus::Ok;   // not Ok once a failure ended the run
  PlaceStatus placeStatus = PlaceStatus::Ok;  // the refusal that ended it
};

// The result of one day.
struct RiseSetDay {
  RiseSetStatus status = RiseSetStatus::Ok;
  PlaceStatus placeStatus = PlaceStatus::Ok;  // the refusal, when PlaceRefused
  int day = 0;                                // day number, 1 for the first day
  double referenceTransit = 0.0;              // Greenwich transit of the line
  double earlierTransit = 0.0;                // tPrev
  double zoneMidnight = 0.0;  // zone 0 h on the calendar date of the reference transit
  double localTransit = 0.0;
  double transitAltitude = 0.0;  // degrees, RefractedTransitAltitude of the true one
  char transitSide = 's';        // 's' culminates south of the zenith, 'n' north
  RiseSetEvent rise, set;
  TwilightCell morning[TwilightKinds];  // Sun only
  TwilightCell evening[TwilightKinds];  // Sun only
  // Places of the events refused during the day, in the order they were
  // asked for; the run went on, and every result computed from one of them
  // has the class FromRefusedPlace.
  std::vector<PlaceStatus> refusals;
};

// A fresh run.
//   target            the object: a body or a star.  The Sun gets twilight
//                     cells; Mercury and the Moon, and beyond 50 degrees of
//                     latitude the Sun and Venus, are refined.
//   observer          latitude, longitude (east positive, in [-180, 180])
//                     and zone (zone time minus TDT, hours); the
//                     local transit follows the Greenwich one by the west
//                     fraction -longitude / 360, plus 1 when negative
//   start             TDT Julian date of the first shown day
//   step              days (1.0)
RiseSetRun StartRiseSetRun(const PlaceTarget& target, const Observer& observer, double start,
                           double step);

// Computes the next day of the run from the places of the ephemeris of
// `context` (whose caches serve them); `run` is updated in place.  Day 1 finds
// the first Greenwich transit only (the other fields of its result are not
// filled); day 2 fixes the rates and computes the whole day.  A result with
// a status other than Ok ends the run (every later call gives the same
// status).
//
// Refused places.  A place of the transit search, or the place at the local
// transit, feeds every result of the day and of the days after it: its
// refusal ends the run (PlaceRefused).  A place at an estimated rise, set or
// twilight instant feeds only what is computed from it: the run goes on, the
// refusal is listed in `refusals`, and the rise, the set or the twilight
// cell computed from it gets the class FromRefusedPlace (no value is ever
// made from a refused place).  What the next day takes over is the up flag
// and the set: a refused set, or a rise repeated from it, is carried as
// FromRefusedPlace; an up flag that depends on a refused rise or set place
// ends the run on the next day (DependsOnRefusedPlace), except when the set
// stage clears it either way (an object that sets, or that never rises).
//
// Twilight cells (Sun only), with c the cosine of the semi-diurnal arc of
// the horizon and ci that of the twilight altitude:
//   morning  |c| > 1: |ci| <= 1 a time, ci < -1 MarkDashes, ci > 1 MarkHashes;
//            |c| <= 1: |ci| > 1 MarkSlashes, else a time
//   evening  a day without rise, or the day the Sun sets no more (c > 1
//            in the evening, the polar night begins): |ci| <= 1 a time,
//            ci < -1 MarkDashes, ci > 1 MarkHashes;
//            c < -1 (the Sun stays up) MarkStars;
//            |c| <= 1: ci > 1 MarkDashes, ci < -1 MarkSlashes, else a time
//   after a day on which the Sun did not set: morning cells MarkStars
RiseSetDay ComputeRiseSetDay(RiseSetRun& run, EphemerisContext& context);

// The transit altitude shown for a true (geometric) transit altitude a,
// degrees: a plus RefractionAtAltitude(a) from LowestRefractedAltitude to
// RefractionLimitAtTransit, both included; a itself outside.
double RefractedTransitAltitude(double trueAltitude);

// True when a day's rise, set or twilight cells hold a result computed from a
// refused place (a line of the day cannot be shown).
bool ShowsRefusedPlace(const RiseSetDay& day);
