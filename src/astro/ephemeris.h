// The built-in ephemeris: Chebyshev series of the Sun, the Moon, the Earth
// and the eight other major planets over the span of an edition of the
// almanac (astro/edition.h), and their evaluation.
//
// The series of the 1989 edition are fitted to JPL's Development Ephemeris
// DE200 (Standish 1990, Astron. Astrophys. 233, 252), those of the other
// years to DE405 (Standish 1998, JPL IOM 312.F-98-048); barycentric, mean
// equator and equinox of J2000.0, time argument TDB.  The coefficients are
// compiled-in constant data (astro/data/, written by tools/fit_ephemeris.py).
//
// Body numbers: 0 Sun, 1 Mercury, 2 Venus, 3 Earth, 4 Mars, 5 Jupiter,
// 6 Saturn, 7 Uranus, 8 Neptune, 9 Pluto, 10 Moon.
// Coordinates: equatorial rectangular, mean equator and equinox of J2000.0;
// positions in AU, velocities in AU per day.
#pragma once

#include <cstdint>

#include "astro/accuracy.h"
#include "astro/vector.h"

struct Edition;
struct EphemerisContext;

// Origin of the position returned by EvaluateEphemeris.
enum EphemerisOrigin : int16_t {
  EphemerisBarycentric = 0,  // the barycentre of the solar system
  EphemerisHeliocentric = 1  // the centre of the Sun
};

// Outcome of EvaluateEphemeris.
enum EphemerisStatus : int16_t {
  EphemerisOk = 0,
  EphemerisBeforeFirstDate = 1,  // the date is before the first allowed date
  EphemerisAfterLastDate = 2     // the date is after the last allowed date
};

// The time span of the series (TDB Julian dates and days), fields in this
// order.
struct EphemerisSpan {
  double lastAllowedDate;   // later instants are refused
  double firstAllowedDate;  // earlier instants are refused
  double middleDate;        // centre of the whole span
  double halfSpan;          // days
};

// One block of series: the x, y and z coefficient arrays of `Capacity`
// doubles each, then the number of terms used in full and in reduced
// accuracy.  A block fitted over the whole span holds one series per
// coordinate (Capacity = full count); a block fitted over the five
// sub-spans holds, for each coordinate, the full-count coefficients of
// sub-span k (k = 0..4, in time order) starting at index k * fullCount.
// Series convention: value(t) = c[0]/2 + c[1] T1(t) + ... + c[n-1] T(n-1)(t),
// t in [-1, 1]; the first coefficient is stored doubled.
template <int Capacity>
struct BodySeries {
  double x[Capacity];
  double y[Capacity];
  double z[Capacity];
  int16_t fullCount;
  int16_t reducedCount;
};

// Number of sub-spans of the Earth position and Moon blocks.
constexpr int EphemerisSubSpans = 5;

// Value of a Chebyshev series by Clenshaw's recurrence.
//   c  coefficients c1..cn (c[0] .. c[n-1]), c1 stored doubled
//   n  number of terms, n >= 1
//   t  argument, in [-1, 1]
// Returns c1/2 + c2 T1(t) + ... + cn T(n-1)(t).
// EvaluateEphemeris sums its series with these same operations in this
// order, several series in one loop, so its values are ChebyshevSum's bit
// for bit.
double ChebyshevSum(const double* c, int n, double t);

// The result of EvaluateEphemeris.
struct EphemerisResult {
  EphemerisStatus status = EphemerisOk;
  Vector positionAu = {0.0, 0.0, 0.0};        // relative to the origin
  Vector velocityAuPerDay = {0.0, 0.0, 0.0};  // barycentric Earth only
};

// Position (and, for the Earth, barycentric velocity) of a body from the
// built-in series.
//
// Given:
//   date      TDB Julian date; accepted from the edition's first allowed
//             date to its last, both inclusive (the 1989 edition: 2447510.5,
//             1988 December 15.0, to 2447910.5, 1990 January 19.0)
//   body      the body
//   origin    EphemerisBarycentric or EphemerisHeliocentric
//   accuracy  Full: the full term count of every series; Reduced: the
//             reduced count (the Moon's geocentric series and the Earth
//             under it both reduced)
//   context   the edition of the run (EditionAt(context, date) gives the
//             series and span evaluated) and the Earth position cache
//
// Returned:
//   status            EphemerisOk, or EphemerisBeforeFirstDate /
//                     EphemerisAfterLastDate for a date outside the span
//                     (a NaN date is refused as before the first date)
//   positionAu        position (AU); the Moon is returned like the others,
//                     relative to the origin (not geocentric)
//   velocityAuPerDay  the Earth's barycentric velocity (AU/day) for the
//                     Earth with origin barycentric, (0, 0, 0) otherwise
// A refused date leaves both vectors zero.  Nothing is printed: the caller
// shows EphemerisRefusalText(status).
EphemerisResult EvaluateEphemeris(double date, Body body, EphemerisOrigin origin, Accuracy accuracy,
                                  EphemerisContext& context);

// The same with the edition given: for a reduction that evaluates several
// instants (a place and its light time) from the one edition it took from
// EditionAt at its entry.
EphemerisResult EvaluateEphemeris(double date, Body body, EphemerisOrigin origin, Accuracy accuracy,
                                  const Edition& edition, EphemerisContext& context);

// The one-line message of a refused date: "Julian Date before first allowed
// date." or "Julian Date after last allowed date."; "" for EphemerisOk.
const char* EphemerisRefusalText(EphemerisStatus status);
