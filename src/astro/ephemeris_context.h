// The working state of a run of reductions: the edition it computes from and
// the caches of the ephemeris and of the precession and nutation matrices.
//
// One context belongs to one caller at a time (the menu holds one for the
// whole run, a table command one per table, a thread one of its own); the
// routines that reach a cache take it by reference and nothing else keeps
// state between calls, so two threads with two contexts never meet.
//
// The caches only save time: a value is served only when every key of the
// request is equal to the key it was computed for (the date, the accuracy
// and, for the ephemeris, the edition's series and span), so that a served
// value is bit for bit the value the computation would give and no result
// depends on what a cache held.  The precession and nutation matrices are
// functions of the date and the accuracy alone (no edition data enters
// them), so they are keyed by those.
#pragma once

#include "astro/accuracy.h"
#include "astro/edition.h"
#include "astro/vector.h"

// The Earth position cache: the barycentric Earth position of the last Earth
// request that evaluated it, keyed by its TDB date, its accuracy and the
// edition's Earth series and span (an empty cache has `filled` false), and,
// when `sunFilled`, the Sun's barycentric position of the same edition at
// the same date in the same accuracy, summed beside the Earth's (for the
// heliocentric request that follows the barycentric one in an apparent
// place).
// `seriesEvaluations` counts every evaluation of the Earth position series
// (Earth requests the cache does not serve, and the Moon's Earth when the
// cache does not serve it); it exists so that the cache's effect can be
// observed and changes nothing.
struct EarthPositionCacheRecord {
  bool filled = false;
  double date = 0.0;
  Accuracy accuracy = Accuracy::Full;
  const BodySeries<250>* earthSeries = nullptr;  // the edition's Earth block
  double firstAllowedDate = 0.0;                 // and its span
  double halfSpan = 0.0;
  Vector position = {0.0, 0.0, 0.0};  // AU
  bool sunFilled = false;
  Vector sunPosition = {0.0, 0.0, 0.0};  // AU
  long seriesEvaluations = 0;
};

// A rotation matrix cache: the matrix of the last computation and its keys
// (the dates it was built for, date2 unused by nutation, and the accuracy).
struct RotationCacheRecord {
  bool filled = false;
  double date1 = 0.0;
  double date2 = 0.0;
  Accuracy accuracy = Accuracy::Full;
  Matrix matrix = {};
};

struct EphemerisContext {
  explicit EphemerisContext(const Edition& runEdition) : edition(&runEdition) {}

  const Edition* edition;  // the edition of the run
  EarthPositionCacheRecord earth;
  RotationCacheRecord precession;
  RotationCacheRecord nutation;
};

// EditionAt: the edition whose series and span serve a reduction at an
// instant.
//
// Given:
//   context  the context of the run
//   tdb      TDB Julian date of the instant (of the place, before any light
//            time is taken off)
// Returned:
//   the edition of the run.  Every reduction takes its edition here once, at
//   its entry, and uses it for every evaluation it makes (the light-time
//   evaluations included), so that one place never mixes two editions.
inline const Edition& EditionAt(const EphemerisContext& context, double tdb) {
  static_cast<void>(tdb);
  return *context.edition;
}
