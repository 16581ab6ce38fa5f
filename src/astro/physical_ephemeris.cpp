/*
 * Computes how a planet or the Moon looks from the Earth at one instant. PhysicalEphemeris drives
 * the rest: it takes Earth and body positions corrected for light time, turns them to the true
 * equator of date, and combines them with the body's spin axis and prime meridian to get phase,
 * disk size, sky positions, sub-points and magnitude. The other functions are its steps and keep
 * no state of their own; only the context is passed on from call to call. Directions run from Sun
 * or observer to the body until the sub-points are computed, then they are reversed, so the order
 * of the steps matters.
 */
#include "astro/physical_ephemeris.h"

#include <algorithm>
#include <cmath>

#include "astro/ephemeris_context.h"
#include "astro/precession_nutation.h"

namespace {

constexpr const PhysicalConstantsRecord& K = PhysicalConstants;

// (1 - f)^2 of Saturn: turns its planetographic latitude into a
// planetocentric one for the ring opening.
constexpr double SaturnLatitudeFactor = 0.79634045811681;

// A J2000.0 vector turned to the true equator and equinox of `date`.
Vector TrueOfDate(double date, const Vector& v, Accuracy accuracy, EphemerisContext& context) {
  // Precession comes first, from J2000.0 to the mean equator of date; nutation then carries that
  // to the true equator, so the two calls cannot be exchanged.
  return Nutate(date, Precess(K.j2000, v, date, accuracy, context), accuracy, context);
}

// The north pole n of a body and the point q of its equator on the prime
// meridian (unit vectors, true equator and equinox of `date`), from its
// rotation elements.
void PoleAndPrimeMeridian(double date, const RotationData& rot, Accuracy accuracy,
                          EphemerisContext& context, Vector& n, Vector& q) {
  const double ra0 = rot.poleRaDegrees * K.degreesToRadians;
  const double dec0 = rot.poleDecDegrees * K.degreesToRadians;
  n = TrueOfDate(
      date, Vector{std::cos(ra0) * std::cos(dec0), std::sin(ra0) * std::cos(dec0), std::sin(dec0)},
      accuracy, context);
  // W arrives unreduced and can amount to thousands of turns. A negative W stays negative after
  // fmod, which does no harm because only its sine and cosine are used.
  const double w = std::fmod(rot.primeMeridianDegrees * K.degreesToRadians, K.twoPi);
  // Solves the spherical triangle from the node of the body's equator, at right ascension ra0 + 90
  // degrees, along that equator by W. With W = 0, q is the node itself, at declination 0; with W =
  // 90 degrees it lies at right ascension ra0 + 180 and declination 90 - dec0, a right angle from
  // the pole.
  const double sinDecQ = std::sin(w) * std::cos(dec0);
  const double cosDecQ = std::sqrt(1.0 - sinDecQ * sinDecQ);
  const double decQ = std::atan2(sinDecQ, cosDecQ);
  const double raQ = ra0 + K.pi / 2.0 + std::atan2(std::sin(w) * std::sin(dec0), std::cos(w));
  q = TrueOfDate(
      date, Vector{std::cos(decQ) * std::cos(raQ), std::cos(decQ) * std::sin(raQ), std::sin(decQ)},
      accuracy, context);
}

}  // namespace

RotationData RotationElements(double date, Body body) {
  // Rates in W are per day (d), those of the pole per Julian century (T). A body whose W decreases
  // must also set sense to -1, since PlanetographicLongitude chooses its direction from it.
  const double d = date - J2000;
  const double T = d / DaysPerCentury;
  double re = 0.0, f = 0.0, ra = 0.0, dec = 0.0, w = 0.0, sense = 1.0;
  switch (body) {
    case Body::Mercury:
      ra = 281.0225 - 0.0326 * T;
      dec = 61.4505 - 0.0052 * T;
      w = 329.7132 + 6.1385025 * d;
      re = 2439.0;
      break;
    case Body::Venus:
      ra = 272.7791;
      dec = 67.2135;
      w = 159.9058 - 1.4814205 * d;
      sense = -1.0;
      re = 6051.0;
      break;
    case Body::Mars:
      ra = 317.681 - 0.1075 * T;
      dec = 52.8858 - 0.0615 * T;
      w = 176.6505 + 350.891983 * d;
      re = 3393.4;
      f = 0.0051865;
      break;
    case Body::Jupiter:
      ra = 268.0536 - 0.0078 * T;
      dec = 64.4919 + 0.003 * T;
      w = 284.9461 + 870.536 * d;
      re = 71398.0;
      f = 0.0648088;
      break;
    case Body::Saturn:
      ra = 40.6609 - 0.0366 * T;
      dec = 83.5225 - 0.004 * T;
      w = 38.9016 + 810.7939023635 * d;
      re = 60000.0;
      f = 0.1076209;
      break;
    case Body::Uranus:
      ra = 257.4338;
      dec = -15.1023;
      w = 261.6185 - 554.913 * d;
      sense = -1.0;
      re = 25400.0;
      f = 0.03;
      break;
    case Body::Neptune:
      ra = 295.3348;
      dec = 40.6482;
      w = 107.2069 + 468.75 * d;
      re = 24300.0;
      f = 0.0259;
      break;
    case Body::Pluto:
      ra = 311.6257;
      dec = 4.1838;
      w = 252.6596 - 56.364 * d;
      sense = -1.0;
      re = 1500.0;
      break;
    case Body::Moon: {
      // Arguments of the Moon's periodic terms, converted to radians here. The amplitudes below
      // stay in degrees, with sines in the right ascension and W and cosines in the declination.
      const double e1 = (125.045 - 0.052992 * d) * K.degreesToRadians;
      const double e2 = (249.39 - 0.105984 * d) * K.degreesToRadians;
      const double e3 = (196.694 + 13.012 * d) * K.degreesToRadians;
      const double e4 = (176.63 + 13.340716 * d) * K.degreesToRadians;
      const double e5 = (358.219 + 0.9856 * d) * K.degreesToRadians;
      ra = 270.0 - 3.878 * std::sin(e1) - 0.12 * std::sin(e2) + 0.07 * std::sin(e3) -
           0.017 * std::sin(e4);
      dec = 66.534 + 1.543 * std::cos(e1) + 0.024 * std::cos(e2) - 0.028 * std::cos(e3) +
            0.007 * std::cos(e4);
      w = 38.314 + 13.1763581 * d + 3.558 * std::sin(e1) + 0.121 * std::sin(e2) -
          0.064 * std::sin(e3) + 0.016 * std::sin(e4) + 0.025 * std::sin(e5);
      re = 1738.0;
      break;
    }
    case Body::Sun:
    case Body::Earth:
      return RotationData{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  }
  // The polar radius follows from the flattening: for Jupiter 71398 * (1 - 0.0648088) is about
  // 66771 km. A body that leaves f at 0 is a sphere.
  return RotationData{re, (1.0 - f) * re, f, ra, dec, w, sense};
}

MagnitudeData PlanetMagnitude(Body body, double r, double delta, double phaseAngleDegrees,
                              double semidiameterArcsec, double polarSemidiameterArcsec,
                              double illuminatedFraction, double subEarthLatitudeDegrees) {
  if (body == Body::Moon) return MagnitudeData{NoMagnitude, NoMagnitude};
  const double i = phaseAngleDegrees;
  // Mercury and Venus use cubics in hundredths of the phase angle, the other phase terms are
  // linear in degrees. For Venus at 100 degrees x is 1 and the term is -0.65 + 2.39 + 0.09 = 1.83
  // magnitudes.
  const double x = i / 100.0;
  double v0 = 0.0, phaseTerm = 0.0;
  switch (body) {
    case Body::Mercury:
      v0 = -0.42;
      phaseTerm = ((2.0 * x - 2.73) * x + 3.8) * x;
      break;
    case Body::Venus:
      v0 = -4.4;
      phaseTerm = ((-0.65 * x + 2.39) * x + 0.09) * x;
      break;
    case Body::Mars:
      v0 = -1.52;
      phaseTerm = 0.016 * i;
      break;
    case Body::Jupiter:
      v0 = -9.4;
      phaseTerm = 0.005 * i;
      break;
    case Body::Saturn:
      v0 = -8.88;
      phaseTerm = 0.043 * i;
      break;
    case Body::Uranus:
      v0 = -7.19;
      phaseTerm = 0.002 * i;
      break;
    case Body::Neptune:
      v0 = -6.87;
      break;
    case Body::Pluto:
      v0 = -1.0;
      break;
    default:
      break;
  }
  // v0 is the magnitude at 1 AU from both Sun and Earth at zero phase. Jupiter at r = 5.2, delta =
  // 4.2 and phase 0 gives 5 log10(21.84) - 9.4, about -2.7.
  const double m = 5.0 * std::log10(r * delta) + v0 + phaseTerm;
  // Spreads the light over the lit part of the apparent ellipse, pi times both semidiameters times
  // the illuminated fraction, in square arcseconds.
  MagnitudeData out{m, m + 2.5 * std::log10(K.pi * semidiameterArcsec * polarSemidiameterArcsec *
                                            illuminatedFraction)};
  if (body == Body::Saturn) {
    // Ring opening seen from the Earth, the same for either face.
    const double b = std::atan(SaturnLatitudeFactor *
                               std::tan(std::fabs(subEarthLatitudeDegrees) * K.degreesToRadians));
    const double sb = std::sin(b);
    // Only the magnitude takes the ring term; the surface brightness above keeps the value of the
    // globe alone. With sb = 0.45 the rings brighten Saturn by about 0.92 magnitude.
    out.magnitude = m - 2.6 * sb + 1.25 * sb * sb;
  }
  return out;
}

SkyFrame BuildSkyFrame(const Vector& u) {
  SkyFrame frame;
  frame[2] = Scale(-1.0, u);
  // Points towards increasing right ascension: for u = (1, 0, 0) the product is (0, 1, 0). Its
  // length is the cosine of the body's declination, hence the scaling; u must not lie along the z
  // axis, where it would vanish.
  const Vector east = Cross(frame[2], Vector{0.0, 0.0, 1.0});
  frame[1] = Scale(1.0 / Norm(east), east);
  frame[0] = Cross(frame[1], frame[2]);
  return frame;
}

SkyProjection ProjectOnSky(const SkyFrame& frame, double delta, const Vector& v) {
  const double x = Dot(v, frame[0]);
  const double y = Dot(v, frame[1]);
  const double z = Dot(v, frame[2]);
  SkyProjection out{Vector{x, y, z}, 0.0, 0.0};
  const double rho = std::sqrt(x * x + y * y);
  const double dz = delta - z;  // observer to the point along the line of sight
  // Near the centre the direction has no meaning, so angle and distance stay 0 while the
  // components are still returned. The test on dz comes first and keeps the quotient from dividing
  // by zero.
  if (dz < 1e-10 || rho / dz < 1e-10) return out;
  out.positionAngleDegrees = std::atan2(y, x) * K.radiansToDegrees;
  // atan2 gives -180 to 180; a point due west comes out as -90 and becomes 270.
  if (out.positionAngleDegrees < 0.0) out.positionAngleDegrees += DegreesPerTurn;
  out.distanceArcsec = rho / dz * K.arcsecondsPerRadian;
  if (z < 0.0) out.distanceArcsec = -out.distanceArcsec;
  return out;
}

PhaseData Phase(const Vector& up, const Vector& ug) {
  // Both vectors point at the body, and reversing both leaves their angle unchanged, so this is
  // the Sun-body-Earth angle. Without the clamp a cosine just above 1 would make acos return NaN.
  // At 90 degrees half the disk is lit.
  const double cosPhase = std::clamp(Dot(up, ug), -1.0, 1.0);
  return PhaseData{std::acos(cosPhase) * K.radiansToDegrees, (1.0 + cosPhase) / 2.0};
}

double PlanetographicLongitude(double angleDegrees, double sense) {
  double lon = angleDegrees;
  // An angle of -30 becomes 330, which is the result for sense -1; for sense +1 it becomes 360 -
  // 330 = 30.
  if (lon < 0.0) lon += DegreesPerTurn;
  if (sense > 0.0) lon = DegreesPerTurn - lon;
  return lon;
}

SubPointData SubPoint(const Vector& q, const Vector& n, const Vector& d, double f) {
  const double x = Dot(d, q);
  // n x q completes the body's axes: it lies on the equator 90 degrees from the prime meridian.
  const double y = Dot(d, Cross(n, q));
  const double z = Dot(d, n);
  const double longitude = std::atan2(y, x) * K.radiansToDegrees;
  const double planetocentric = std::asin(z / Norm(Vector{x, y, z}));
  // Turns the angle at the centre into the angle of the surface normal, which is larger on a
  // flattened body. For Saturn 20 degrees planetocentric become about 24.6 degrees.
  const double latitude =
      std::atan(std::tan(planetocentric) / ((1.0 - f) * (1.0 - f))) * K.radiansToDegrees;
  return SubPointData{longitude, latitude};
}

PhysicalData PhysicalEphemeris(double date, Body body, Accuracy accuracy,
                               EphemerisContext& context) {
  PhysicalData out{};
  const double t = date;
  // One edition for the four evaluations, the retarded ones included.
  const Edition& edition = EditionAt(context, t);

  // The Earth and the body at the requested instant.
  const EphemerisResult earthNow =
      EvaluateEphemeris(t, Body::Earth, EphemerisHeliocentric, accuracy, edition, context);
  const EphemerisResult bodyNow =
      EvaluateEphemeris(t, body, EphemerisHeliocentric, accuracy, edition, context);
  // Counts the refusals of both bodies, whereas the status returned is that of the body's
  // evaluation.
  out.refusedEvaluations =
      static_cast<int16_t>((earthNow.status != EphemerisOk) + (bodyNow.status != EphemerisOk));
  if (bodyNow.status != EphemerisOk) {
    out.status = bodyNow.status;
    return out;
  }
  Vector e = earthNow.positionAu;
  Vector p = bodyNow.positionAu;

  // Both again at the instant the light left the body; a refused instant
  // keeps the positions of the requested one.
  const double tau0 =
      Norm(Subtract(p, e)) * K.astronomicalUnitKm / K.speedOfLightKmPerS / SecondsPerMinute;
  double retarded = t - tau0 / MinutesPerDay;
  // The Earth is moved back along with the body: the line between the two at the retarded instant
  // takes in aberration as well as light time, to first order.
  const EphemerisResult earthThen =
      EvaluateEphemeris(retarded, Body::Earth, EphemerisHeliocentric, accuracy, edition, context);
  const EphemerisResult bodyThen =
      EvaluateEphemeris(retarded, body, EphemerisHeliocentric, accuracy, edition, context);
  out.refusedEvaluations =
      static_cast<int16_t>(out.refusedEvaluations + (earthThen.status != EphemerisOk) +
                           (bodyThen.status != EphemerisOk));
  if (earthThen.status == EphemerisOk) e = earthThen.positionAu;
  if (bodyThen.status == EphemerisOk) p = bodyThen.positionAu;
  out.status = bodyThen.status;

  // True equator of date of the requested instant, kilometres.
  p = Scale(K.astronomicalUnitKm, TrueOfDate(t, p, accuracy, context));
  e = Scale(K.astronomicalUnitKm, TrueOfDate(t, e, accuracy, context));

  const Vector g = Subtract(p, e);
  const double delta = Norm(g);
  // Recomputed from the corrected distance; the rotation below uses this value and not tau0.
  out.lightTimeMinutes = delta / K.speedOfLightKmPerS / SecondsPerMinute;
  retarded = t - out.lightTimeMinutes / MinutesPerDay;

  Vector up = Scale(1.0 / Norm(p), p);  // from the Sun to the body
  Vector ug = Scale(1.0 / delta, g);    // from the Earth to the body
  const PhaseData phase = Phase(up, ug);
  const double k = phase.illuminatedFraction;
  out.phaseAngleDegrees = phase.phaseAngleDegrees;
  out.illuminatedFraction = k;

  // The body is seen turned as it was when the light left. Jupiter turns about 0.6 degree a
  // minute, so 40 minutes of light time shift its meridian by some 24 degrees. The axes are still
  // referred to the equator of the requested instant.
  const RotationData rot = RotationElements(retarded, body);
  const double f = rot.flattening;
  Vector n, q;
  PoleAndPrimeMeridian(t, rot, accuracy, context, n, q);

  // Sines of the planetocentric latitudes of the Sun and the Earth.
  const double sinBetaSun = -Dot(up, n);
  const double sinBetaEarth = -Dot(ug, n);

  const double se = std::asin(rot.equatorialRadiusKm / delta) * K.arcsecondsPerRadian;
  // Foreshortened polar semidiameter, to first order in f: se * (1 - f) when the Earth is over the
  // equator, and se when it is over a pole and the outline is a circle.
  const double sp = se * (1.0 - f * (1.0 - sinBetaEarth * sinBetaEarth));

  const SkyFrame frame = BuildSkyFrame(ug);
  const SkyProjection pole = ProjectOnSky(frame, delta, Scale(rot.polarRadiusKm, n));
  out.northPolePositionAngleDegrees = pole.positionAngleDegrees;
  out.northPoleDistanceArcsec = pole.distanceArcsec;

  // Radius of the flattened body under the Sun, to first order in f: equatorial at latitude 0,
  // polar at 90 degrees. The point lies along -up, towards the Sun.
  const double rSun = rot.equatorialRadiusKm * (1.0 - f * sinBetaSun * sinBetaSun);
  const SkyProjection subSolar = ProjectOnSky(frame, delta, Scale(-rSun, up));
  out.subSolarPositionAngleDegrees = subSolar.positionAngleDegrees;
  out.subSolarDistanceArcsec = subSolar.distanceArcsec;

  // Defect of illumination on the apparent ellipse.
  const double e0 = 1.0 - sp / se;
  // The 90 degrees turn the angle from the pole into one from the apparent equator. With the Sun's
  // direction along the equator sin(a) is 0 and the full width 2 se counts; along the axis it is 1
  // and the width is 2 sp. With k = 0.9 the defect is a tenth of that width.
  const double a =
      (subSolar.positionAngleDegrees - pole.positionAngleDegrees + 90.0) * K.degreesToRadians;
  out.defectArcsec = 2.0 * se * (1.0 - k) * (1.0 - e0 * std::sin(a) * std::sin(a));

  // From the body towards the Sun and towards the Earth.
  up = Scale(-1.0, up);
  ug = Scale(-1.0, ug);
  const SubPointData sunPoint = SubPoint(q, n, up, f);
  const SubPointData earthPoint = SubPoint(q, n, ug, f);
  const double lonSun = PlanetographicLongitude(sunPoint.longitudeDegrees, rot.sense);
  const double lonEarth = PlanetographicLongitude(earthPoint.longitudeDegrees, rot.sense);
  out.subSolarLongitudeDegrees = lonSun;
  out.subSolarLatitudeDegrees = sunPoint.latitudeDegrees;
  out.subEarthLongitudeDegrees = lonEarth;
  out.subEarthLatitudeDegrees = earthPoint.latitudeDegrees;

  // Distances go back from kilometres to AU, the unit of the magnitude law. The Earth's
  // planetographic latitude serves for Saturn's ring opening.
  const MagnitudeData mag =
      PlanetMagnitude(body, Norm(p) / K.astronomicalUnitKm, delta / K.astronomicalUnitKm,
                      phase.phaseAngleDegrees, se, sp, k, earthPoint.latitudeDegrees);
  out.magnitude = mag.magnitude;
  out.surfaceBrightness = mag.surfaceBrightness;
  out.equatorialDiameterArcsec = 2.0 * se;
  out.polarDiameterArcsec = 2.0 * sp;
  return out;
}
