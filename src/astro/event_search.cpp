// The tools of the searches for phenomena and eclipses (see
// astro/event_search.h).
#include "astro/event_search.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/ephemeris.h"
#include "astro/place.h"
#include "astro/precession_nutation.h"
#include "astro/time_scales.h"
#include "astro/vector.h"

// Turns apparent equatorial places into ecliptic coordinates of date, and supplies geometric
// distances and wrapped angle differences. SkyPlaceOf and GeometricDistanceAu share the ephemeris
// context in the caller's PlaceSequence, where SkyPlaceOf also keeps its obliquity. A refused date
// returns early, as ok false or -1.
SkyPlace SkyPlaceOf(PlaceSequence& seq, double tt, Body body) {
  SkyPlace out;
  const PlaceResult p =
      ComputePlace(tt, PlaceKind::Apparent, BodyTarget(body), Accuracy::Full, seq.context);
  ++seq.places;
  if (p.status != PlaceStatus::Ok) return out;
  // Exact equality suffices: a second body at the same tt reuses the obliquity, any other instant
  // recomputes it.
  if (seq.obliquityDate != tt) {
    const double tb = tt + TdbMinusTdt(tt) / SecondsPerDay;
    const double T = (tb - J2000) / DaysPerCentury;
    double dpsi = 0.0, deps = 0.0;
    NutationAngles(T, dpsi, deps, Accuracy::Full);
    seq.trueObliquity = (MeanObliquity(T) + deps) / ArcsecondsPerRadian;
    seq.obliquityDate = tt;
  }
  const double ra = p.raHours * HoursToRadians, dec = p.decDegrees * DegreesToRadians;
  const double cd = std::cos(dec);
  out.direction[0] = cd * std::cos(ra);
  out.direction[1] = cd * std::sin(ra);
  out.direction[2] = std::sin(dec);
  const double ce = std::cos(seq.trueObliquity), se = std::sin(seq.trueObliquity);
  // Rotation about the x axis by the true obliquity, so direction[0] serves both frames.
  const double y = ce * out.direction[1] + se * out.direction[2];
  const double z = -se * out.direction[1] + ce * out.direction[2];
  double lon = std::atan2(y, out.direction[0]) * RadiansToDegrees;
  if (lon < 0.0) lon += 360.0;
  out.longitudeDegrees = lon;
  // Rounding can carry z just past 1 in size, where asin would give NaN.
  out.latitudeDegrees = std::asin(std::fmax(-1.0, std::fmin(1.0, z))) * RadiansToDegrees;
  out.distanceAu = p.distanceAu;
  out.horizontalParallaxArcsec = p.horizontalParallaxArcsec;
  out.semidiameterArcsec = p.semidiameterArcsec;
  out.ok = true;
  return out;
}

double GeometricDistanceAu(PlaceSequence& seq, double tt, Body body, Body from) {
  const double tb = tt + TdbMinusTdt(tt) / SecondsPerDay;
  // Both bodies are taken at one instant, with no light time removed.
  const EphemerisResult a =
      EvaluateEphemeris(tb, body, EphemerisBarycentric, Accuracy::Full, seq.context);
  const EphemerisResult b =
      EvaluateEphemeris(tb, from, EphemerisBarycentric, Accuracy::Full, seq.context);
  if (a.status != EphemerisOk || b.status != EphemerisOk) return -1.0;
  return Norm(Subtract(a.positionAu, b.positionAu));
}

double AngleDifference(double a, double b) {
  // fmod keeps the sign and stays within (-360, 360), so one turn suffices: 350 - 10 gives 340,
  // then -20; -180 becomes 180.
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}
