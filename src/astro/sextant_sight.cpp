/*
 * Turns a sextant reading into an intercept. ReduceSextantSight finds the object's apparent place
 * and Greenwich hour angle, hands its parallax and semidiameter to CorrectSextantAltitude for the
 * observed altitude, and compares that with the altitude ReduceSight computes at the given or the
 * assumed position. Each stage needs the one before it, so a refused place or a failed correction
 * returns early with the reason in status.
 */
#include "astro/sextant_sight.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/sight_reduction.h"
#include "astro/time_scales.h"

namespace {

constexpr double DipArcminPerRootMetre = 1.76;
constexpr double StandardPressure = 1010.0;    // hPa
constexpr double StandardTemperature = 283.0;  // K (10 C)
constexpr double CelsiusToKelvin = 273.0;

// The last test catches a tiny negative remainder: -1e-17 + 360 rounds to 360 itself, outside [0,
// 360).
double Fold360(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0.0) d += 360.0;
  if (d >= 360.0) d = 0.0;
  return d;
}

}  // namespace

ObservedAltitude CorrectSextantAltitude(const SextantReading& reading, double hpArcmin,
                                        double sdArcmin, bool moon) {
  ObservedAltitude o;
  o.indexCorrectionArcmin = -reading.indexErrorArcmin;
  // A negative height of eye counts as zero, which keeps the root a number; 4 m gives -1.76 x 2 =
  // -3.52'.
  o.dipArcmin = -DipArcminPerRootMetre * std::sqrt(std::fmax(0.0, reading.heightOfEyeMetres));
  o.apparentAltitudeDegrees =
      reading.sextantAltitudeDegrees + (o.indexCorrectionArcmin + o.dipArcmin) / 60.0;
  if (reading.temperatureCelsius <= -CelsiusToKelvin || reading.pressureHectopascals <= 0.0) {
    o.status = SightStatus::BadAtmosphere;
    return o;
  }
  const double ha = o.apparentAltitudeDegrees;
  if (ha < LowestSightAltitude) {
    o.status = SightStatus::BelowRefractionLimit;
    return o;
  }
  o.refractionFactor = (reading.pressureHectopascals / StandardPressure) *
                       (StandardTemperature / (CelsiusToKelvin + reading.temperatureCelsius));
  const double r0 = 1.0 / std::tan((ha + 7.31 / (ha + 4.4)) * DegreesToRadians);
  o.refractionArcmin = -r0 * o.refractionFactor;

  const double refracted = ha + o.refractionArcmin / 60.0;  // the limb, without the atmosphere
  double sd = 0.0;
  if (reading.limb != SightLimb::Centre) {
    sd = sdArcmin;
    // Augmentation comes before the sign for the upper limb. With HP 57' and an altitude of 30
    // degrees the divisor is 1 - 0.0166 x 0.5 = 0.9917, so 15.5' becomes 15.63'.
    if (moon)
      sd /= 1.0 -
            std::sin(hpArcmin / 60.0 * DegreesToRadians) * std::sin(refracted * DegreesToRadians);
    if (reading.limb == SightLimb::Upper) sd = -sd;
  }
  o.semidiameterArcmin = sd;
  const double centre = refracted + sd / 60.0;
  o.parallaxArcmin = hpArcmin * std::cos(centre * DegreesToRadians);
  o.observedAltitudeDegrees = centre + o.parallaxArcmin / 60.0;
  return o;
}

Observer AssumedPosition(const Observer& position, double ghaDegrees) {
  Observer a = position;
  a.latitudeDegrees = std::round(position.latitudeDegrees);
  // GHA 10.7 and longitude 179.9 sum to 190.6, rounded to 191; 191 - 10.7 = 180.3 then folds to
  // -179.7. The folds move by whole turns, so the local hour angle stays a whole degree.
  const double lha = std::round(ghaDegrees + position.longitudeDegrees);
  double lon = lha - ghaDegrees;
  lon = std::fmod(lon, 360.0);
  if (lon > 180.0) lon -= 360.0;
  if (lon <= -180.0) lon += 360.0;
  a.longitudeDegrees = lon;
  return a;
}

SextantSight ReduceSextantSight(double jdUt, const PlaceTarget& target,
                                const SextantReading& reading, const Observer& position,
                                bool assumed, EphemerisContext& context) {
  SextantSight s;
  s.jdUt = jdUt;
  const double tt = jdUt + DeltaTAt(*context.edition, jdUt) / SecondsPerDay;
  const PlaceResult p = ComputePlace(tt, PlaceKind::Apparent, target, Accuracy::Full, context);
  if (p.status != PlaceStatus::Ok) {
    s.status = SightStatus::PlaceRefused;
    s.placeStatus = p.status;
    return s;
  }
  // Splits the date at 0 h UT to keep the fraction precise: 2451545.25 gives 2451544.5 and 0.75.
  const double whole = std::floor(jdUt - 0.5) + 0.5;
  const double gast = SiderealTime(whole, jdUt - whole, SiderealKind::Apparent, Accuracy::Full);
  s.ghaDegrees = GreenwichHourAngle(gast, p.raHours);
  s.decDegrees = p.decDegrees;
  s.hpArcmin = p.horizontalParallaxArcsec / 60.0;
  s.sdArcmin = p.semidiameterArcsec / 60.0;

  const bool sunOrMoon = !target.isStar && (target.body == Body::Sun || target.body == Body::Moon);
  SextantReading r = reading;
  // A reading's limb defaults to Lower, so without this a star or planet could be given a
  // semidiameter correction.
  if (!sunOrMoon) r.limb = SightLimb::Centre;
  s.altitude = CorrectSextantAltitude(r, s.hpArcmin, s.sdArcmin,
                                      !target.isStar && target.body == Body::Moon);
  if (s.altitude.status != SightStatus::Ok) {
    s.status = s.altitude.status;
    return s;
  }

  s.assumed = assumed;
  s.position = assumed ? AssumedPosition(position, s.ghaDegrees) : position;
  const SightReduction hc = ReduceSight(s.ghaDegrees, s.decDegrees, s.position);
  s.lhaDegrees = Fold360(hc.lhaDegrees);
  s.hcDegrees = hc.hcDegrees;
  s.znDegrees = hc.znDegrees;
  s.interceptNm = (s.altitude.observedAltitudeDegrees - s.hcDegrees) * 60.0;
  return s;
}
