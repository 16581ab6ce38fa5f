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

// Evaluates the ephemeris into `v` (and `vel`); false, with the refusal
// noted, when the date is refused.
bool Evaluate(double date, Body body, EphemerisOrigin origin, Accuracy accuracy,
              const Edition& edition, double v[3], double vel[3], EphemerisStatus& refusal) {
  const EphemerisResult r = EvaluateEphemeris(date, body, origin, accuracy, edition);
  if (r.status != EphemerisOk) {
    refusal = r.status;
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    v[i] = r.positionAu[i];
    vel[i] = r.velocityAuPerDay[i];
  }
  return true;
}

// The Earth-based part shared by both body sequences: TDB, the Earth's
// barycentric position and velocity, the light-time-corrected vector g to
// the body, its light time and the geometric distance at TDB.  With
// `heliocentric` the Earth's heliocentric position is also fetched (after
// the barycentric one, so that the ephemeris cache serves it).
bool LightTimeVector(double date, Body body, bool heliocentric, Accuracy accuracy,
                     const Edition& edition, double& tb, double earth[3], double earthVel[3],
                     double earthHelio[3], double g[3], double& tau, double& distance,
                     EphemerisStatus& refusal) {
  double unusedVel[3];
  tb = date + TdbMinusTdt(date) / SecondsPerDay;

  if (!Evaluate(tb, Body::Earth, EphemerisBarycentric, accuracy, edition, earth, earthVel, refusal))
    return false;
  if (heliocentric && !Evaluate(tb, Body::Earth, EphemerisHeliocentric, accuracy, edition,
                                earthHelio, unusedVel, refusal))
    return false;

  double p[3];
  if (!Evaluate(tb, body, EphemerisBarycentric, accuracy, edition, p, unusedVel, refusal))
    return false;
  GeocentricVector(p, earth, g, tau);
  distance = tau * LightSpeedAuPerDay;

  // Light-time iteration with the Earth kept at TDB: retard the body by the
  // light time until two successive retarded times t1, t2 agree to 1e-8 day;
  // the vector kept is the body's at t1.  Reduced accuracy makes one
  // retarded evaluation only.
  double t1 = tb - tau;
  for (int step = 0; step < LightTimeMaxSteps; ++step) {
    if (accuracy == Accuracy::Reduced && body == Body::Moon) {
      // The reduced Earth series of two neighbouring 80-day sub-spans differ
      // by up to 40 km where they meet, so an Earth at t1 and one at tb on
      // either side of such a boundary do not cancel (15" in the Moon).  The
      // Moon is taken against the Earth at t1 itself, and the observer moved
      // from t1 to tb along its velocity (the curvature over the 1.3 s of
      // light time is a few millimetres).
      double e1[3];
      if (!Evaluate(t1, Body::Earth, EphemerisBarycentric, accuracy, edition, e1, unusedVel,
                    refusal))
        return false;
      if (!Evaluate(t1, body, EphemerisBarycentric, accuracy, edition, p, unusedVel, refusal))
        return false;
      double moonFromEarth[3];
      for (int i = 0; i < 3; ++i) moonFromEarth[i] = p[i] - e1[i] - earthVel[i] * (tb - t1);
      const double origin[3] = {0.0, 0.0, 0.0};
      GeocentricVector(moonFromEarth, origin, g, tau);
      break;
    }
    if (!Evaluate(t1, body, EphemerisBarycentric, accuracy, edition, p, unusedVel, refusal))
      return false;
    GeocentricVector(p, earth, g, tau);
    const double t2 = tb - tau;
    if (accuracy == Accuracy::Reduced || std::fabs(t2 - t1) < LightTimeTolerance) break;
    t1 = t2;
  }
  return true;
}

// The Earth's barycentric velocity and, when `velocityAndHelio` in full
// accuracy, heliocentric position at the date, and the star's geocentric
// vector.
bool StarVector(double date, const StarData& star, bool velocityAndHelio, Accuracy accuracy,
                const Edition& edition, double earthVel[3], double earthHelio[3], double g[3],
                double& tau, EphemerisStatus& refusal) {
  double earth[3], unusedVel[3];
  if (!Evaluate(date, Body::Earth, EphemerisBarycentric, accuracy, edition, earth, earthVel,
                refusal))
    return false;
  if (velocityAndHelio && accuracy == Accuracy::Full &&
      !Evaluate(date, Body::Earth, EphemerisHeliocentric, accuracy, edition, earthHelio, unusedVel,
                refusal))
    return false;
  double p0[3], v[3], p[3];
  StarVectors(star.raHours, star.decDegrees, star.pmRaSecondsPerCentury, star.pmDecArcsecPerCentury,
              star.parallaxArcsec, star.radialVelocityKmPerS, p0, v);
  ApplySpaceMotion(J2000, p0, v, date, p);
  GeocentricVector(p, earth, g, tau);
  return true;
}

// Deflection (full accuracy only), aberration, precession and nutation of a
// geocentric vector (J2000.0 frame) into the true equator and equinox of
// `date`.
void ApparentDirection(double date, double g[3], const double earthHelio[3],
                       const double earthVel[3], double tau, Accuracy accuracy) {
  if (accuracy == Accuracy::Full) DeflectLight(g, earthHelio, g);
  Aberrate(g, earthVel, tau, g);
  Precess(J2000, g, date, g, accuracy);
  Nutate(date, g, g, accuracy);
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

void ApparentPlaceOfBody(double date, Body body, Accuracy accuracy, const Edition& given,
                         double& ra, double& dec, double& distance, EphemerisStatus& refusal) {
  const Edition& edition = EditionAt(given, date + TdbMinusTdt(date) / SecondsPerDay);
  double tb, earth[3], earthVel[3], earthHelio[3] = {0.0, 0.0, 0.0}, g[3], tau;
  ra = dec = distance = 0.0;
  refusal = EphemerisOk;
  if (!LightTimeVector(date, body, accuracy == Accuracy::Full, accuracy, edition, tb, earth,
                       earthVel, earthHelio, g, tau, distance, refusal)) {
    distance = 0.0;
    return;
  }
  ApparentDirection(tb, g, earthHelio, earthVel, tau, accuracy);
  VectorToRaDec(g, ra, dec);
}

void AstrometricPlaceOfBody(double date, Body body, Accuracy accuracy, const Edition& given,
                            double& ra, double& dec, double& distance, EphemerisStatus& refusal) {
  const Edition& edition = EditionAt(given, date + TdbMinusTdt(date) / SecondsPerDay);
  double tb, earth[3], earthVel[3], earthHelio[3], g[3], tau;
  ra = dec = distance = 0.0;
  refusal = EphemerisOk;
  if (!LightTimeVector(date, body, false, accuracy, edition, tb, earth, earthVel, earthHelio, g,
                       tau, distance, refusal)) {
    distance = 0.0;
    return;
  }
  VectorToRaDec(g, ra, dec);
}

void ApparentPlaceOfStar(double date, const StarData& star, Accuracy accuracy, const Edition& given,
                         double& ra, double& dec, EphemerisStatus& refusal) {
  const Edition& edition = EditionAt(given, date);  // a star's date serves as TDB
  double earthVel[3], earthHelio[3] = {0.0, 0.0, 0.0}, g[3], tau;
  ra = dec = 0.0;
  refusal = EphemerisOk;
  if (!StarVector(date, star, true, accuracy, edition, earthVel, earthHelio, g, tau, refusal))
    return;
  ApparentDirection(date, g, earthHelio, earthVel, tau, accuracy);
  VectorToRaDec(g, ra, dec);
}

void AstrometricPlaceOfStar(double date, const StarData& star, Accuracy accuracy,
                            const Edition& given, double& ra, double& dec,
                            EphemerisStatus& refusal) {
  const Edition& edition = EditionAt(given, date);
  double earthVel[3], earthHelio[3], g[3], tau;
  ra = dec = 0.0;
  refusal = EphemerisOk;
  if (!StarVector(date, star, false, accuracy, edition, earthVel, earthHelio, g, tau, refusal))
    return;
  VectorToRaDec(g, ra, dec);
}

PlaceResult ComputePlace(double date, PlaceKind kind, const PlaceTarget& target, Accuracy accuracy,
                         const Edition& edition) {
  PlaceResult result;
  const bool apparent = kind == PlaceKind::Apparent;
  EphemerisStatus refusal = EphemerisOk;

  if (target.isStar) {
    const StarData& star = target.star;
    if (apparent) {
      ApparentPlaceOfStar(date, star, accuracy, edition, result.raHours, result.decDegrees,
                          refusal);
    } else {
      AstrometricPlaceOfStar(date, star, accuracy, edition, result.raHours, result.decDegrees,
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
    ApparentPlaceOfBody(date, target.body, accuracy, edition, result.raHours, result.decDegrees,
                        distance, refusal);
  } else {
    AstrometricPlaceOfBody(date, target.body, accuracy, edition, result.raHours, result.decDegrees,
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
