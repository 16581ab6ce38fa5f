#include "astro/rise_set.h"

#include <cmath>

#include "astro/time_scales.h"

double RefractionAtAltitude(double altitudeDegrees) {
  // Single precision throughout, as the tables to the minute need no more.
  const float a = static_cast<float>(altitudeDegrees);
  const float degree = 0.0174532905f;  // radians per degree
  float b = a;                         // estimate of the apparent altitude
  float r = 0.0f;                      // refraction, minutes of arc
  if (b < 4.0f) {
    r = 32.5f - 6.5f * b;
    b = a + r / 60.0f;
  }
  if (b < 16.0f) {
    r = 1.0f / ((b + 7.31f / (b + 4.4f)) * degree);
    b = a + r / 60.0f;
  }
  if (b < 87.0f) r = 1.0f / std::tan((b + 7.31f / (b + 4.4f)) * degree);
  return static_cast<double>(r / 60.0f);
}

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Radians = Pi / 180.0;                                     // per degree
constexpr double ArcsecondRadians = Pi / 648000.0;                         // per arcsecond
constexpr double HorizonRefraction = 2040.0;                               // arcseconds
constexpr double TwilightAltitudes[TwilightKinds] = {-6.0, -12.0, -18.0};  // degrees
constexpr double FirstEstimateClamp = 0.999;
constexpr double RefinementLatitude = 50.0;        // degrees
constexpr double RefractionLimitAtTransit = 30.0;  // degrees

// An hour difference brought into [-12, +12).
double Wrap(double hours) {
  if (hours >= 12.0) return hours - 24.0;
  if (hours < -12.0) return hours + 24.0;
  return hours;
}

// The hour angle (fraction of a revolution) whose cosine is c.
double HalfArc(double c) { return std::acos(c) / (2.0 * Pi); }

double Clamped(double c) {
  if (c < -FirstEstimateClamp) return -FirstEstimateClamp;
  if (c > FirstEstimateClamp) return FirstEstimateClamp;
  return c;
}

// Cosine of the hour angle at which an object of declination dec (radians)
// stands at the altitude whose sine is sinAltitude, seen from latitude phi
// (radians); beyond +-1 when it never gets there.
double ArcCosine(double sinAltitude, double phi, double dec) {
  return (sinAltitude - std::sin(phi) * std::sin(dec)) / (std::cos(phi) * std::cos(dec));
}

// Azimuth (degrees from north through east, [0, 360)) of an event whose
// hour-angle cosine is c (|c| <= 1) at declination dec (radians).
double Azimuth(double c, double dec, double phi, bool rising) {
  const double sinH = std::sqrt(1.0 - c * c);
  const double y = rising ? sinH : -sinH;
  double az = std::atan2(y, std::tan(dec) * std::cos(phi) - c * std::sin(phi)) / Radians;
  if (az < 0.0) az += 360.0;
  return az;
}

PlaceResult Place(double t, const PlaceTarget& target, const Edition& edition) {
  return ComputePlace(t, PlaceKind::Apparent, target, Accuracy::Reduced, edition);
}

bool IsBody(const PlaceTarget& target, Body body) { return !target.isStar && target.body == body; }

// Ends the run with a failure and gives the day result that says so.
RiseSetDay Failure(RiseSetRun& run, RiseSetDay& day, RiseSetStatus status,
                   PlaceStatus placeStatus) {
  run.status = status;
  run.placeStatus = placeStatus;
  day.status = status;
  day.placeStatus = placeStatus;
  return day;
}

// The declination (degrees) at an estimated event t and, when refined, the
// hour-angle rate measured from the transit right ascension raT to the
// place at t.  False when a refined place was refused (status set).
bool EventDeclination(const RiseSetRun& run, const Edition& edition, double t, double tLocal,
                      double raT, double& dec, double& rate, PlaceStatus& status) {
  if (!run.refined) {
    dec = run.decPrev + run.decRate * (t - run.tPrev);
    return true;
  }
  const PlaceResult p = Place(t, run.target, edition);
  if (p.status != PlaceStatus::Ok) {
    status = p.status;
    return false;
  }
  dec = p.decDegrees;
  rate = SiderealRate - (Wrap(p.raHours - raT) / (t - tLocal)) / 24.0;
  return true;
}

TwilightCell Cell(RiseSetClass kind, double instant = 0.0) { return {kind, instant}; }

// Evening cell of a day on which the Sun is below the horizon all evening.
TwilightCell EveningWithoutSet(double ci, double rate, double tLocal) {
  if (std::fabs(ci) <= 1.0) return Cell(RiseSetClass::EventTime, tLocal + HalfArc(ci) / rate);
  return Cell(ci < -1.0 ? RiseSetClass::MarkDashes : RiseSetClass::MarkHashes);
}

}  // namespace

RiseSetRun StartRiseSetRun(const PlaceTarget& target, double latitudeDegrees, double westFraction,
                           double start, double step, int zone) {
  RiseSetRun run;
  run.target = target;
  run.isSun = IsBody(target, Body::Sun);
  run.latitudeDegrees = latitudeDegrees;
  run.westFraction = westFraction;
  run.step = step;
  run.zone = zone;
  const bool high = std::fabs(latitudeDegrees) > RefinementLatitude;
  run.refined = IsBody(target, Body::Mercury) || IsBody(target, Body::Moon) ||
                (high && (IsBody(target, Body::Sun) || IsBody(target, Body::Venus)));
  run.tolerance = IsBody(target, Body::Moon) ? 0.00001 : 0.0001;
  run.tPrev = start - 2.0 * step / SiderealRate;
  return run;
}

RiseSetDay ComputeRiseSetDay(RiseSetRun& run, const Edition& edition) {
  RiseSetDay out;
  if (run.status != RiseSetStatus::Ok) return Failure(run, out, run.status, run.placeStatus);

  // 1. Transit over the Greenwich meridian: iteration on the apparent hour
  // angle, from one day after the previous transit.
  out.day = ++run.day;
  double t = run.tPrev + run.step / run.hourAngleRate;
  PlaceResult p;
  for (int pass = 0;; ++pass) {
    if (pass == run.passLimit)
      return Failure(run, out, RiseSetStatus::SearchNotConverged, PlaceStatus::Ok);
    const double gast = SiderealTime(t, 0.0, SiderealKind::Apparent, Accuracy::Reduced);
    p = Place(t, run.target, edition);
    if (p.status != PlaceStatus::Ok)
      return Failure(run, out, RiseSetStatus::PlaceRefused, p.status);
    const double delta = Wrap(gast - p.raHours) / 24.0 / run.hourAngleRate;
    // A place that is not a number (a malformed catalog entry) can never
    // converge.
    if (!std::isfinite(delta))
      return Failure(run, out, RiseSetStatus::SearchNotConverged, PlaceStatus::Ok);
    t -= delta;
    if (std::fabs(delta) <= run.tolerance) break;
  }
  const double ra = p.raHours, dec = p.decDegrees;
  out.earlierTransit = run.tPrev;

  if (run.day > 1) {
    const double f = run.westFraction;
    const double phi = run.latitudeDegrees * Radians;

    // 3. Rates from the last two transits.
    const double dT = t - run.tPrev;
    run.raRate = Wrap(ra - run.raPrev) / dT;
    run.decRate = (dec - run.decPrev) / dT;
    run.hourAngleRate = run.dayRate = SiderealRate - run.raRate / 24.0;

    // 4, 5. Reference transit, zone day and local transit.
    out.referenceTransit = f > 0.5 ? t : run.tPrev;
    out.zoneMidnight = std::trunc(out.referenceTransit - 0.5) - run.zone / 24.0 + 0.5;
    const double nextMidnight = out.zoneMidnight + 1.0;
    const double tLocal = (1.0 - f) * run.tPrev + f * t;
    out.localTransit = tLocal;

    // 6. Declination at the local transit.
    double decT, raT = 0.0, hp = p.horizontalParallaxArcsec, sd = p.semidiameterArcsec;
    if (run.refined) {
      const PlaceResult q = Place(tLocal, run.target, edition);
      if (q.status != PlaceStatus::Ok)
        return Failure(run, out, RiseSetStatus::PlaceRefused, q.status);
      decT = q.decDegrees;
      raT = q.raHours;
      hp = q.horizontalParallaxArcsec;
      sd = q.semidiameterArcsec;
    } else {
      decT = (1.0 - f) * run.decPrev + f * dec;
    }

    // 7. Altitude at transit; refraction only where its formula holds.
    double a = decT - run.latitudeDegrees + 90.0;
    out.transitSide = 's';
    if (a > 90.0) {
      a = 180.0 - a;
      out.transitSide = 'n';
    }
    if (a <= RefractionLimitAtTransit && a >= LowestRefractedAltitude) a += RefractionAtAltitude(a);
    out.transitAltitude = a;

    // 8, 9. Standard altitude (its radian value serves as its sine) and the
    // first estimates of the semi-diurnal arcs.
    const double h0 = (hp - sd - HorizonRefraction) * ArcsecondRadians;
    double sinTwilight[TwilightKinds], rate[TwilightKinds], semiArc[TwilightKinds];
    const double semiArcHorizon =
        HalfArc(Clamped(ArcCosine(h0, phi, decT * Radians))) / run.hourAngleRate;
    for (int i = 0; i < TwilightKinds; ++i) {
      sinTwilight[i] = std::sin(TwilightAltitudes[i] * Radians);
      rate[i] = run.hourAngleRate;
      semiArc[i] = HalfArc(Clamped(ArcCosine(sinTwilight[i], phi, decT * Radians))) / rate[i];
    }

    // 10. Rise stage.
    double cMorning[TwilightKinds] = {0.0, 0.0, 0.0};
    if (run.up) {
      out.rise = {RiseSetClass::MarkStars, out.zoneMidnight, RiseSetClass::MarkStars, 0.0};
      if (run.isSun)
        for (TwilightCell& cell : out.morning) cell = Cell(RiseSetClass::MarkStars);
    } else {
      const double tR = tLocal - semiArcHorizon;
      double decR = 0.0;
      PlaceStatus refusal = PlaceStatus::Ok;
      if (!EventDeclination(run, edition, tR, tLocal, raT, decR, run.hourAngleRate, refusal))
        return Failure(run, out, RiseSetStatus::PlaceRefused, refusal);
      const double c = ArcCosine(h0, phi, decR * Radians);
      if (run.isSun) {
        for (int i = 0; i < TwilightKinds; ++i) {
          double decI = 0.0;
          if (!EventDeclination(run, edition, tLocal - semiArc[i], tLocal, raT, decI, rate[i],
                                refusal))
            return Failure(run, out, RiseSetStatus::PlaceRefused, refusal);
          const double ci = ArcCosine(sinTwilight[i], phi, decI * Radians);
          cMorning[i] = ci;
          const double instant = tLocal - HalfArc(ci) / rate[i];
          if (std::fabs(ci) <= 1.0)
            out.morning[i] = Cell(RiseSetClass::EventTime, instant);
          else if (std::fabs(c) <= 1.0)
            out.morning[i] = Cell(RiseSetClass::MarkSlashes);
          else
            out.morning[i] = Cell(ci < -1.0 ? RiseSetClass::MarkDashes : RiseSetClass::MarkHashes);
        }
      }
      if (std::fabs(c) <= 1.0) {
        out.rise = {RiseSetClass::EventTime, tLocal - HalfArc(c) / run.hourAngleRate,
                    RiseSetClass::EventTime, Azimuth(c, decR * Radians, phi, true)};
        run.up = true;
      } else if (c > 1.0) {
        out.rise = {RiseSetClass::MarkDashes, out.zoneMidnight, RiseSetClass::MarkDashes, 0.0};
        run.up = false;
      } else if (run.day == 2) {
        out.rise = {RiseSetClass::MarkStars, out.zoneMidnight, RiseSetClass::MarkStars, 0.0};
        run.up = true;
      } else {
        out.rise = run.previousSet;
        out.rise.kind = RiseSetClass::EventTime;
        run.up = true;
      }
    }

    // 11. Set stage.
    if (!run.up) {
      out.set = {RiseSetClass::MarkDashes, nextMidnight, RiseSetClass::MarkDashes, 0.0};
      if (run.isSun)
        for (int i = 0; i < TwilightKinds; ++i)
          out.evening[i] = EveningWithoutSet(cMorning[i], rate[i], tLocal);
    } else {
      const double tS = tLocal + semiArcHorizon;
      double decS = 0.0;
      PlaceStatus refusal = PlaceStatus::Ok;
      if (!EventDeclination(run, edition, tS, tLocal, raT, decS, run.hourAngleRate, refusal))
        return Failure(run, out, RiseSetStatus::PlaceRefused, refusal);
      const double c = ArcCosine(h0, phi, decS * Radians);
      if (run.isSun) {
        for (int i = 0; i < TwilightKinds; ++i) {
          double decI = 0.0;
          if (!EventDeclination(run, edition, tLocal + semiArc[i], tLocal, raT, decI, rate[i],
                                refusal))
            return Failure(run, out, RiseSetStatus::PlaceRefused, refusal);
          const double ci = ArcCosine(sinTwilight[i], phi, decI * Radians);
          if (c > 1.0)  // below the horizon all evening: the polar night begins
            out.evening[i] = EveningWithoutSet(ci, rate[i], tLocal);
          else if (c < -1.0)
            out.evening[i] = Cell(RiseSetClass::MarkStars);
          else if (ci > 1.0)
            out.evening[i] = Cell(RiseSetClass::MarkDashes);
          else if (ci < -1.0)
            out.evening[i] = Cell(RiseSetClass::MarkSlashes);
          else
            out.evening[i] = Cell(RiseSetClass::EventTime, tLocal + HalfArc(ci) / rate[i]);
        }
      }
      if (std::fabs(c) <= 1.0) {
        out.set = {RiseSetClass::EventTime, tLocal + HalfArc(c) / run.hourAngleRate,
                   RiseSetClass::EventTime, Azimuth(c, decS * Radians, phi, false)};
        run.up = false;
      } else if (c < -1.0) {
        out.set = {RiseSetClass::MarkStars, nextMidnight, RiseSetClass::MarkStars, 0.0};
      } else {
        out.set = out.rise;
        out.set.kind = RiseSetClass::EventTime;
        run.up = false;
      }
    }
  }

  // 12. End of the day.
  run.tPrev = t;
  run.raPrev = ra;
  run.decPrev = dec;
  run.hourAngleRate = run.dayRate;
  run.previousSet = out.set;
  return out;
}
