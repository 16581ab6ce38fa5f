// The place engine (see astro/place.h).
#include "astro/place.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/ephemeris.h"
#include "astro/precession_nutation.h"
#include "astro/reduction.h"
#include "astro/time_scales.h"

const double SemidiameterAtUnitDistance[BodyCount] = {959.6414, 3.3629,  8.3445,    8.7941,
                                                      4.6788,   98.4432, 82.7277,   35.0214,
                                                      33.5047,  2.0682,  2.39634584};

namespace {

constexpr double NearBodyDistance = 1.1;     // AU
constexpr double LightTimeTolerance = 1e-8;  // days
// A safety stop that no real body reaches (the iteration contracts by the
// body's speed over the speed of light, so it ends after a few steps); it
// only keeps a non-finite date from looping.
constexpr int LightTimeMaxSteps = 100;

// What every evaluation of one place shares: the edition taken once at the
// entry of the place, the context whose caches serve it and the accuracy.
struct Reduction {
  const Edition& edition;
  EphemerisContext& context;
  Accuracy accuracy;
};

// Evaluates the ephemeris into `v` (and `vel`); false, with the refusal
// noted, when the date is refused.
bool Evaluate(const Reduction& r, double date, Body body, EphemerisOrigin origin, Vector& v,
              Vector& vel, EphemerisStatus& refusal) {
  const EphemerisResult e = EvaluateEphemeris(date, body, origin, r.accuracy, r.edition, r.context);
  if (e.status != EphemerisOk) {
    refusal = e.status;
    return false;
  }
  v = e.positionAu;
  vel = e.velocityAuPerDay;
  return true;
}

// TDB of a body's place at the TDT date.
double BodyTdb(double date) { return date + TdbMinusTdt(date) / SecondsPerDay; }

// The Earth-based part shared by both body sequences, at TDB tb: the
// Earth's barycentric position and velocity, the light-time-corrected
// vector g to the body, its light time and the geometric distance at TDB.
// With `heliocentric` the Earth's heliocentric position is also fetched
// (after the barycentric one, so that the ephemeris cache serves it).
bool LightTimeVector(const Reduction& r, double tb, Body body, bool heliocentric, Vector& earth,
                     Vector& earthVel, Vector& earthHelio, Vector& g, double& tau, double& distance,
                     EphemerisStatus& refusal) {
  Vector unusedVel;
  if (!Evaluate(r, tb, Body::Earth, EphemerisBarycentric, earth, earthVel, refusal)) return false;
  if (heliocentric &&
      !Evaluate(r, tb, Body::Earth, EphemerisHeliocentric, earthHelio, unusedVel, refusal))
    return false;

  Vector p;
  if (!Evaluate(r, tb, body, EphemerisBarycentric, p, unusedVel, refusal)) return false;
  GeocentricVector(p, earth, g, tau);
  distance = tau * LightSpeedAuPerDay;

  // Light-time iteration with the Earth kept at TDB: retard the body by the
  // light time until two successive retarded times t1, t2 agree to 1e-8 day;
  // the vector kept is the body's at t1.  Reduced accuracy makes one
  // retarded evaluation only.
  double t1 = tb - tau;
  for (int step = 0; step < LightTimeMaxSteps; ++step) {
    if (r.accuracy == Accuracy::Reduced && body == Body::Moon) {
      // The reduced Earth series of two neighbouring 80-day sub-spans differ
      // by up to 40 km where they meet, so an Earth at t1 and one at tb on
      // either side of such a boundary do not cancel (15" in the Moon).  The
      // Moon is taken against the Earth at t1 itself, and the observer moved
      // from t1 to tb along its velocity (the curvature over the 1.3 s of
      // light time is a few millimetres).
      Vector e1;
      if (!Evaluate(r, t1, Body::Earth, EphemerisBarycentric, e1, unusedVel, refusal)) return false;
      if (!Evaluate(r, t1, body, EphemerisBarycentric, p, unusedVel, refusal)) return false;
      Vector moonFromEarth;
      for (int i = 0; i < 3; ++i) moonFromEarth[i] = p[i] - e1[i] - earthVel[i] * (tb - t1);
      GeocentricVector(moonFromEarth, Vector{0.0, 0.0, 0.0}, g, tau);
      break;
    }
    if (!Evaluate(r, t1, body, EphemerisBarycentric, p, unusedVel, refusal)) return false;
    GeocentricVector(p, earth, g, tau);
    const double t2 = tb - tau;
    if (r.accuracy == Accuracy::Reduced || std::fabs(t2 - t1) < LightTimeTolerance) break;
    t1 = t2;
  }
  return true;
}

// The Earth's barycentric velocity and, when `velocityAndHelio` in full
// accuracy, heliocentric position at the date, and the star's geocentric
// vector.
bool StarVector(const Reduction& r, double date, const StarData& star, bool velocityAndHelio,
                Vector& earthVel, Vector& earthHelio, Vector& g, double& tau,
                EphemerisStatus& refusal) {
  Vector earth, unusedVel;
  if (!Evaluate(r, date, Body::Earth, EphemerisBarycentric, earth, earthVel, refusal)) return false;
  if (velocityAndHelio && r.accuracy == Accuracy::Full &&
      !Evaluate(r, date, Body::Earth, EphemerisHeliocentric, earthHelio, unusedVel, refusal))
    return false;
  Vector p0, v;
  StarVectors(star.raHours, star.decDegrees, star.pmRaSecondsPerCentury, star.pmDecArcsecPerCentury,
              star.parallaxArcsec, star.radialVelocityKmPerS, p0, v);
  GeocentricVector(ApplySpaceMotion(J2000, p0, v, date), earth, g, tau);
  return true;
}

// Deflection (full accuracy only), aberration, precession and nutation of a
// geocentric vector (J2000.0 frame) into the true equator and equinox of
// `date`.
Vector ApparentDirection(const Reduction& r, double date, Vector g, const Vector& earthHelio,
                         const Vector& earthVel, double tau) {
  if (r.accuracy == Accuracy::Full) g = DeflectLight(g, earthHelio);
  g = Aberrate(g, earthVel, tau);
  g = Precess(J2000, g, date, r.accuracy, r.context);
  return Nutate(date, g, r.accuracy, r.context);
}

}  // namespace

EphemerisStatus PlaceRefusal(PlaceStatus status) {
  switch (status) {
    case PlaceStatus::BeforeFirstDate:
      return EphemerisBeforeFirstDate;
    case PlaceStatus::AfterLastDate:
      return EphemerisAfterLastDate;
    default:
      return EphemerisOk;
  }
}

void ApparentPlaceOfBody(double date, Body body, Accuracy accuracy, EphemerisContext& context,
                         double& ra, double& dec, double& distance, EphemerisStatus& refusal) {
  const double tb = BodyTdb(date);
  const Reduction r{EditionAt(context, tb), context, accuracy};
  Vector earth, earthVel, earthHelio{0.0, 0.0, 0.0}, g;
  double tau;
  ra = dec = distance = 0.0;
  refusal = EphemerisOk;
  if (!LightTimeVector(r, tb, body, accuracy == Accuracy::Full, earth, earthVel, earthHelio, g, tau,
                       distance, refusal)) {
    distance = 0.0;
    return;
  }
  VectorToRaDec(ApparentDirection(r, tb, g, earthHelio, earthVel, tau), ra, dec);
}

void AstrometricPlaceOfBody(double date, Body body, Accuracy accuracy, EphemerisContext& context,
                            double& ra, double& dec, double& distance, EphemerisStatus& refusal) {
  const double tb = BodyTdb(date);
  const Reduction r{EditionAt(context, tb), context, accuracy};
  Vector earth, earthVel, earthHelio, g;
  double tau;
  ra = dec = distance = 0.0;
  refusal = EphemerisOk;
  if (!LightTimeVector(r, tb, body, false, earth, earthVel, earthHelio, g, tau, distance,
                       refusal)) {
    distance = 0.0;
    return;
  }
  VectorToRaDec(g, ra, dec);
}

void ApparentPlaceOfStar(double date, const StarData& star, Accuracy accuracy,
                         EphemerisContext& context, double& ra, double& dec,
                         EphemerisStatus& refusal) {
  const Reduction r{EditionAt(context, date), context, accuracy};
  Vector earthVel, earthHelio{0.0, 0.0, 0.0}, g;
  double tau;
  ra = dec = 0.0;
  refusal = EphemerisOk;
  if (!StarVector(r, date, star, true, earthVel, earthHelio, g, tau, refusal)) return;
  VectorToRaDec(ApparentDirection(r, date, g, earthHelio, earthVel, tau), ra, dec);
}

void AstrometricPlaceOfStar(double date, const StarData& star, Accuracy accuracy,
                            EphemerisContext& context, double& ra, double& dec,
                            EphemerisStatus& refusal) {
  const Reduction r{EditionAt(context, date), context, accuracy};
  Vector earthVel, earthHelio, g;
  double tau;
  ra = dec = 0.0;
  refusal = EphemerisOk;
  if (!StarVector(r, date, star, false, earthVel, earthHelio, g, tau, refusal)) return;
  VectorToRaDec(g, ra, dec);
}

PlaceResult ComputePlace(double date, PlaceKind kind, const PlaceTarget& target, Accuracy accuracy,
                         EphemerisContext& context) {
  PlaceResult result;
  const bool apparent = kind == PlaceKind::Apparent;
  EphemerisStatus refusal = EphemerisOk;

  if (target.isStar) {
    const StarData& star = target.star;
    if (apparent) {
      ApparentPlaceOfStar(date, star, accuracy, context, result.raHours, result.decDegrees,
                          refusal);
    } else {
      AstrometricPlaceOfStar(date, star, accuracy, context, result.raHours, result.decDegrees,
                             refusal);
    }
    if (refusal != EphemerisOk) {
      result.status = refusal == EphemerisBeforeFirstDate ? PlaceStatus::BeforeFirstDate
                                                          : PlaceStatus::AfterLastDate;
    }
    result.starParallaxArcsec = star.parallaxArcsec;
    result.magnitude = star.magnitude;
    return result;
  }

  if (target.body == Body::Earth) {
    result.status = PlaceStatus::EarthIsNoTarget;
    return result;
  }

  double distance = 0.0;
  if (apparent) {
    ApparentPlaceOfBody(date, target.body, accuracy, context, result.raHours, result.decDegrees,
                        distance, refusal);
  } else {
    AstrometricPlaceOfBody(date, target.body, accuracy, context, result.raHours, result.decDegrees,
                           distance, refusal);
  }
  if (refusal != EphemerisOk) {
    PlaceResult refused;
    refused.status = refusal == EphemerisBeforeFirstDate ? PlaceStatus::BeforeFirstDate
                                                         : PlaceStatus::AfterLastDate;
    return refused;
  }
  result.distanceAu = distance;
  const double unitSemidiameter = SemidiameterAtUnitDistance[BodyNumber(target.body)];
  if (accuracy == Accuracy::Full && distance < NearBodyDistance) {
    const double a = distance * ArcsecondsPerRadian;
    result.horizontalParallaxArcsec = std::asin(SolarParallaxArcsec / a) * ArcsecondsPerRadian;
    result.semidiameterArcsec = std::asin(unitSemidiameter / a) * ArcsecondsPerRadian;
  } else {
    result.horizontalParallaxArcsec = SolarParallaxArcsec / distance;
    result.semidiameterArcsec = unitSemidiameter / distance;
  }
  return result;
}
