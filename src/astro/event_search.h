// The tools of the searches for phenomena and eclipses: apparent places in
// ecliptic coordinates of date, and the refinement of an event from a
// predicted time.
//
// Every routine is a function of its arguments; the place sequence keeps
// the obliquity of the last instant it was asked for, in the record the
// caller owns, so that two bodies at one instant pay for the nutation once.
//
// References:
//   Meeus, J. 1998, Astronomical Algorithms, 2nd ed. (Willmann-Bell),
//     ch. 3 and 5 (interpolation and the refinement of predicted times).
//   Dowell, M., Jarratt, P. 1971, BIT 11, 168 (the Illinois variant of
//     regula falsi).
#pragma once

#include <cmath>

#include "astro/accuracy.h"
#include "astro/edition.h"
#include "astro/ephemeris_context.h"
#include "astro/vector.h"

// The apparent geocentric place of a body at a TT instant, full accuracy.
struct SkyPlace {
  bool ok = false;                     // false: the ephemeris refused a date
  Vector direction = {0.0, 0.0, 0.0};  // unit vector, true equator and equinox of date
  double longitudeDegrees = 0.0;       // ecliptic of date (true obliquity), [0, 360)
  double latitudeDegrees = 0.0;
  double distanceAu = 0.0;                // geometric distance at TDB
  double horizontalParallaxArcsec = 0.0;  // arcsine forms below 1.1 AU
  double semidiameterArcsec = 0.0;
};

// The context of a search (its edition and caches, its own) and the
// obliquity of the last instant.
struct PlaceSequence {
  explicit PlaceSequence(const Edition& edition) : context(edition) {}
  EphemerisContext context;
  double obliquityDate = 0.0;  // TT of the obliquity below (0: none yet)
  double trueObliquity = 0.0;  // radians
  long places = 0;             // places computed (for the timings)
};

// SkyPlaceOf: the apparent place of a body (not the Earth).
//
// Given:
//   seq   the edition (and the obliquity kept from the last instant)
//   tt    TT Julian date
//   body  the body
// Returned:
//   the place; ecliptic longitude and latitude of date from the apparent
//   right ascension and declination with the true obliquity (IAU 1980 mean
//   obliquity plus the nutation in obliquity, at TDB)
SkyPlace SkyPlaceOf(PlaceSequence& seq, double tt, Body body);

// Geometric distance between two bodies at the TT instant (TDB argument),
// AU: the Moon from the Earth, the Earth from the Sun.  Negative when the
// ephemeris refused the date.
double GeometricDistanceAu(PlaceSequence& seq, double tt, Body body, Body from);

// The angle a - b brought into (-180, 180], degrees.
double AngleDifference(double a, double b);

// The outcome of a search.
struct EventRoot {
  bool found = false;
  double tt = 0.0;     // TT Julian date of the root
  double slope = 0.0;  // df/dt there, from the last two values
};

// A search ends when a secant step is shorter than this, or a bracket
// narrower: 0.9 s, and the root is then much nearer than that (the secant
// converges superlinearly).
inline constexpr double EventTolerance = 1e-5;  // days
inline constexpr int EventMaxSteps = 60;

// FindEventInBracket: the root of f between a and b where fa and fb (the
// values there) have opposite signs.
//
// Given:
//   f       callable double(double tt, bool& ok); ok false for a refused date
//   a, b    TT instants
//   fa, fb  f(a), f(b), of opposite signs
// Returned:
//   found and the instant, to EventTolerance
// Notes:
//   1. Secant steps from the two latest values while they stay inside the
//      bracket and shrink it fast enough; otherwise a step of regula falsi
//      with the Illinois modification (Dowell and Jarratt 1971), which
//      halves the value kept at the end that stays.  The last value computed
//      is within EventTolerance of the instant returned.
template <class F>
EventRoot FindEventInBracket(F& f, double a, double b, double fa, double fb) {
  EventRoot r;
  double prev = a, fprev = fa;  // the latest two values: (prev, cur)
  double cur = b, fcur = fb;
  int staysA = 0, staysB = 0;  // steps for which each end has stayed
  for (int i = 0; i < EventMaxSteps; ++i) {
    double c = fcur != fprev ? cur - fcur * (cur - prev) / (fcur - fprev) : 0.5 * (a + b);
    const double width = std::fabs(b - a);
    const bool secant =
        (c - a) * (c - b) < 0.0 && std::fabs(c - cur) <= 0.5 * width && staysA <= 2 && staysB <= 2;
    if (secant && std::fabs(c - cur) < EventTolerance) {
      r.found = true;
      r.tt = c;
      r.slope = (fcur - fprev) / (cur - prev);
      return r;
    }
    if (!secant) {
      // Regula falsi on the bracket, the value of an end that stays halved.
      const double wa = staysA > 1 ? 0.5 * fa : fa, wb = staysB > 1 ? 0.5 * fb : fb;
      c = b - wb * (b - a) / (wb - wa);
      if (!((c - a) * (c - b) < 0.0)) c = 0.5 * (a + b);
    }
    bool ok = true;
    const double fc = f(c, ok);
    if (!ok) return r;
    prev = cur;
    fprev = fcur;
    cur = c;
    fcur = fc;
    if (fc == 0.0) {
      r.found = true;
      r.tt = c;
      r.slope = (fcur - fprev) / (cur - prev);
      return r;
    }
    if ((fc < 0.0) == (fa < 0.0)) {
      a = c;
      fa = fc;
      ++staysB;
      staysA = 0;
    } else {
      b = c;
      fb = fc;
      ++staysA;
      staysB = 0;
    }
    if (std::fabs(b - a) < EventTolerance) {
      r.found = true;
      r.tt = fa != fb ? b - fb * (b - a) / (fb - fa) : 0.5 * (a + b);
      r.slope = (fb - fa) / (b - a);
      return r;
    }
  }
  return r;
}

// FindEvent: the root of f nearest to a predicted time.
//
// Given:
//   f          callable double(double tt, bool& ok): an angle difference in
//              (-180, 180] degrees, a rate, a distance
//   predicted  the predicted TT instant
//   rate       a typical df/dt near the root (units per day, signed), for
//              the first step
//   maxStep    the longest step the search may take, days
//   lo, hi     the search stays in [lo, hi]
//   angle      true when f is an angle difference: a change of sign between
//              values of 90 degrees or more (its wrap at 180) is no root
// Returned:
//   found and the instant, to EventTolerance
// Notes:
//   1. Secant steps from the prediction (the first one with `rate`), each
//      at most maxStep, until two values bracket the root; then regula falsi
//      inside the bracket.  A secant whose slope has not the sign of `rate`
//      is replaced by a step with `rate`.
//   2. From any start an angle difference that varies monotonically leads
//      to its nearest root: the step goes against the sign of f, away from
//      the wrap.
template <class F>
EventRoot FindEvent(F& f, double predicted, double rate, double maxStep, double lo, double hi,
                    bool angle) {
  EventRoot r;
  auto clampStep = [maxStep](double d) { return std::fmax(-maxStep, std::fmin(maxStep, d)); };
  auto inside = [lo, hi](double t) { return std::fmax(lo, std::fmin(hi, t)); };
  double t0 = inside(predicted);
  bool ok = true;
  double f0 = f(t0, ok);
  if (!ok) return r;
  double t1 = inside(t0 + clampStep(-f0 / rate));
  for (int i = 0; i < EventMaxSteps; ++i) {
    if (t1 == t0) {
      // Stopped at an end of [lo, hi], or a root met exactly.
      if (f0 == 0.0) {
        r.found = true;
        r.tt = t0;
      }
      return r;
    }
    const double f1 = f(t1, ok);
    if (!ok) return r;
    if (f1 == 0.0) {
      r.found = true;
      r.tt = t1;
      return r;
    }
    const bool wrap = angle && (std::fabs(f0) >= 90.0 || std::fabs(f1) >= 90.0);
    if (f0 * f1 < 0.0 && !wrap) {
      return t0 < t1 ? FindEventInBracket(f, t0, t1, f0, f1)
                     : FindEventInBracket(f, t1, t0, f1, f0);
    }
    double slope = (f1 - f0) / (t1 - t0);
    if (!(slope * rate > 0.0) || wrap) slope = rate;
    const double t2 = inside(t1 + clampStep(-f1 / slope));
    if (std::fabs(t2 - t1) < EventTolerance && t2 > lo && t2 < hi) {
      // The secant has converged without the root being bracketed.
      r.found = true;
      r.tt = t2;
      r.slope = slope;
      return r;
    }
    t0 = t1;
    f0 = f1;
    t1 = t2;
  }
  return r;
}
