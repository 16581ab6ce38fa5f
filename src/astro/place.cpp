#include "astro/place.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/ephemeris.h"
#include "astro/precession_nutation.h"
#include "astro/reduction.h"
#include "astro/time_scales.h"
#include "catalog/catalog.h"
#include "settings/output.h"

const double SemidiameterAtUnitDistance[11] = {
    959.6414, 3.3629, 8.3445, 8.7941, 4.6788, 98.4432,
    82.7277,  35.0214, 33.5047, 2.0682, 2.39634584};

namespace {

constexpr double SolarParallax = 8.794148;      // arcseconds at 1 AU
constexpr double NearBodyDistance = 1.1;        // AU
constexpr double LightTimeTolerance = 1e-8;     // days
// A safety stop that no real body reaches (the iteration contracts by the
// body's speed over the speed of light, so it ends after a few steps); it
// only keeps a non-finite date from looping.
constexpr int LightTimeMaxSteps = 100;

constexpr int16_t EarthBody = 3;

bool FullAccuracy() { return State.AccuracyMode != 2; }

// The Earth-based part shared by both body sequences: TDB, the observer's
// barycentric position and velocity, the light-time-corrected vector g to
// the body, its light time and the geometric distance at TDB.  With
// `heliocentric` the observer's heliocentric position is also fetched (after
// the barycentric one, so that the ephemeris cache serves it).
bool LightTimeVector(double date, int16_t body, int16_t observer,
                     bool heliocentric, double& tb, double earth[3],
                     double earthVel[3], double earthHelio[3], double g[3],
                     double& tau, double& distance) {
  EphemerisStatus status = EphemerisOk;
  double unusedVel[3];
  tb = date + TdbMinusTdt(date) / SecondsPerDay;

  EvaluateEphemeris(tb, observer, EphemerisBarycentric, earth, earthVel, status);
  if (status != EphemerisOk) return false;
  if (heliocentric) {
    EvaluateEphemeris(tb, observer, EphemerisHeliocentric, earthHelio, unusedVel, status);
    if (status != EphemerisOk) return false;
  }

  double p[3];
  EvaluateEphemeris(tb, body, EphemerisBarycentric, p, unusedVel, status);
  if (status != EphemerisOk) return false;
  GeocentricVector(p, earth, g, tau);
  distance = tau * LightSpeedAuPerDay;

  // Light-time iteration with the Earth kept at TDB: retard the body by the
  // light time until two successive retarded times t1, t2 agree to 1e-8 day;
  // the vector kept is the body's at t1.  Reduced accuracy makes one
  // retarded evaluation only.
  double t1 = tb - tau;
  for (int step = 0; step < LightTimeMaxSteps; ++step) {
    EvaluateEphemeris(t1, body, EphemerisBarycentric, p, unusedVel, status);
    if (status != EphemerisOk) return false;
    GeocentricVector(p, earth, g, tau);
    const double t2 = tb - tau;
    if (!FullAccuracy() || std::fabs(t2 - t1) < LightTimeTolerance) break;
    t1 = t2;
  }
  return true;
}

// The observer's barycentric position and velocity and, in full accuracy,
// heliocentric position at the date, and the star's geocentric vector.
bool StarVector(double date, int16_t observer, bool velocityAndHelio,
                double starRa, double starDec, double pmRa, double pmDec,
                double parallax, double radialVelocity, double earthVel[3],
                double earthHelio[3], double g[3], double& tau) {
  EphemerisStatus status = EphemerisOk;
  double earth[3], unusedVel[3];
  EvaluateEphemeris(date, observer, EphemerisBarycentric, earth, earthVel, status);
  if (status != EphemerisOk) return false;
  if (velocityAndHelio && FullAccuracy()) {
    EvaluateEphemeris(date, observer, EphemerisHeliocentric, earthHelio, unusedVel, status);
    if (status != EphemerisOk) return false;
  }
  double p0[3], v[3], p[3];
  StarVectors(starRa, starDec, pmRa, pmDec, parallax, radialVelocity, p0, v);
  ApplySpaceMotion(J2000, p0, v, date, p);
  GeocentricVector(p, earth, g, tau);
  return true;
}

// Deflection, aberration, precession and nutation of a geocentric vector
// (J2000.0 frame) into the true equator and equinox of `date`.
void ApparentDirection(double date, double g[3], const double earthHelio[3],
                       const double earthVel[3], double tau) {
  DeflectLight(g, earthHelio, g);  // the identity in reduced accuracy
  Aberrate(g, earthVel, tau, g);
  Precess(J2000, g, date, g);
  Nutate(date, g, g);
}

}  // namespace

void ApparentPlaceOfBody(double date, int16_t body, int16_t observer,
                         double& ra, double& dec, double& distance, bool& ok) {
  double tb, earth[3], earthVel[3], earthHelio[3] = {0.0, 0.0, 0.0}, g[3], tau;
  ra = dec = distance = 0.0;
  ok = LightTimeVector(date, body, observer, FullAccuracy(), tb, earth, earthVel,
                       earthHelio, g, tau, distance);
  if (!ok) {
    distance = 0.0;
    return;
  }
  ApparentDirection(tb, g, earthHelio, earthVel, tau);
  VectorToRaDec(g, ra, dec);
}

void AstrometricPlaceOfBody(double date, int16_t body, int16_t observer,
                            double& ra, double& dec, double& distance,
                            bool& ok) {
  double tb, earth[3], earthVel[3], earthHelio[3], g[3], tau;
  ra = dec = distance = 0.0;
  ok = LightTimeVector(date, body, observer, false, tb, earth, earthVel,
                       earthHelio, g, tau, distance);
  if (!ok) {
    distance = 0.0;
    return;
  }
  VectorToRaDec(g, ra, dec);
}

void ApparentPlaceOfStar(double date, int16_t observer, double starRa,
                         double starDec, double pmRa, double pmDec,
                         double parallax, double radialVelocity, double& ra,
                         double& dec, bool& ok) {
  double earthVel[3], earthHelio[3] = {0.0, 0.0, 0.0}, g[3], tau;
  ra = dec = 0.0;
  ok = StarVector(date, observer, true, starRa, starDec, pmRa, pmDec, parallax,
                  radialVelocity, earthVel, earthHelio, g, tau);
  if (!ok) return;
  ApparentDirection(date, g, earthHelio, earthVel, tau);
  VectorToRaDec(g, ra, dec);
}

void AstrometricPlaceOfStar(double date, int16_t observer, double starRa,
                            double starDec, double pmRa, double pmDec,
                            double parallax, double radialVelocity, double& ra,
                            double& dec, bool& ok) {
  double earthVel[3], earthHelio[3], g[3], tau;
  ra = dec = 0.0;
  ok = StarVector(date, observer, false, starRa, starDec, pmRa, pmDec, parallax,
                  radialVelocity, earthVel, earthHelio, g, tau);
  if (!ok) return;
  VectorToRaDec(g, ra, dec);
}

void ComputePlace(double date, int16_t kind, int16_t object, double& ra,
                  double& dec, double& distance, double& parallax,
                  double& semidiameter, double& magnitude, int16_t& error) {
  error = 0;
  const bool apparent = kind <= PlaceApparent;

  if (object > 10 || object < -CatalogSlots || object == EarthBody) {
    ra = dec = distance = parallax = semidiameter = magnitude = 0.0;
    if (object == EarthBody) error = 1;
    return;
  }

  bool ok = false;
  if (object >= 0) {
    if (apparent) {
      ApparentPlaceOfBody(date, object, EarthBody, ra, dec, distance, ok);
    } else {
      AstrometricPlaceOfBody(date, object, EarthBody, ra, dec, distance, ok);
    }
    if (!ok) {
      error = 1;
      return;
    }
    const double unitSemidiameter = SemidiameterAtUnitDistance[object];
    if (FullAccuracy() && distance < NearBodyDistance) {
      const double a = distance * ArcsecondsPerRadian;
      parallax = std::asin(SolarParallax / a) * ArcsecondsPerRadian;
      semidiameter = std::asin(unitSemidiameter / a) * ArcsecondsPerRadian;
    } else {
      parallax = SolarParallax / distance;
      semidiameter = unitSemidiameter / distance;
    }
    magnitude = 0.0;
    return;
  }

  const StarRecord& star = CatalogStar(-object);
  const double starParallax = star.parallax;
  const double starRv = star.radialVelocity;
  if (apparent) {
    ApparentPlaceOfStar(date, EarthBody, star.ra, star.dec, star.pmRa, star.pmDec,
                        starParallax, starRv, ra, dec, ok);
  } else {
    AstrometricPlaceOfStar(date, EarthBody, star.ra, star.dec, star.pmRa, star.pmDec,
                           starParallax, starRv, ra, dec, ok);
  }
  if (!ok) error = 1;
  distance = starParallax;
  parallax = 0.0;
  semidiameter = 0.0;
  magnitude = star.magnitude;
}
