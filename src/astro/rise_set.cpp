#include "astro/rise_set.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/time_scales.h"

namespace {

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
  double az = std::atan2(y, std::tan(dec) * std::cos(phi) - c * std::sin(phi)) / DegreesToRadians;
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
// place at t.  False when a refined place was refused: the refusal is
// listed in the day's result, and nothing is taken from the place.
bool EventDeclination(const RiseSetRun& run, const Edition& edition, double t, double tLocal,
                      double raT, double& dec, double& rate, RiseSetDay& out) {
  if (!run.refined) {
    dec = run.decPrev + run.decRate * (t - run.tPrev);
    return true;
  }
  const PlaceResult p = Place(t, run.target, edition);
  if (p.status != PlaceStatus::Ok) {
    out.refusals.push_back(p.status);
    return false;
  }
  dec = p.decDegrees;
  rate = SiderealRate - (Wrap(p.raHours - raT) / (t - tLocal)) / 24.0;
  return true;
}

TwilightCell Cell(RiseSetClass kind, double instant = 0.0) { return {kind, instant}; }

// A rise or set computed from a refused place.
RiseSetEvent RefusedEvent(double instant) {
  return {RiseSetClass::FromRefusedPlace, instant, RiseSetClass::FromRefusedPlace, 0.0};
}

// An event that repeats another (a day without rise, or without set): the
// instant and azimuth of that event, shown as a time unless that event was
// computed from a refused place.
RiseSetEvent Repeated(const RiseSetEvent& event) {
  RiseSetEvent repeated = event;
  if (repeated.kind != RiseSetClass::FromRefusedPlace) repeated.kind = RiseSetClass::EventTime;
  return repeated;
}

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
    const double phi = run.latitudeDegrees * DegreesToRadians;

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
    const double h0 = (hp - sd - HorizonRefraction) * ArcsecondsToRadians;
    double sinTwilight[TwilightKinds], rate[TwilightKinds], semiArc[TwilightKinds];
    const double semiArcHorizon =
        HalfArc(Clamped(ArcCosine(h0, phi, decT * DegreesToRadians))) / run.hourAngleRate;
    for (int i = 0; i < TwilightKinds; ++i) {
      sinTwilight[i] = std::sin(TwilightAltitudes[i] * DegreesToRadians);
      rate[i] = run.hourAngleRate;
      semiArc[i] =
          HalfArc(Clamped(ArcCosine(sinTwilight[i], phi, decT * DegreesToRadians))) / rate[i];
    }

    // 10. Rise stage.  The up flag left by a refused place of the day
    // before cannot be read.
    if (run.upRefusal != PlaceStatus::Ok)
      return Failure(run, out, RiseSetStatus::DependsOnRefusedPlace, run.upRefusal);
    // Not Ok when the up flag after this stage is not known: the place of
    // the rise was refused.
    PlaceStatus upRefusal = PlaceStatus::Ok;
    double cMorning[TwilightKinds] = {0.0, 0.0, 0.0};
    bool morningKnown[TwilightKinds] = {true, true, true};
    if (run.up) {
      out.rise = {RiseSetClass::MarkStars, out.zoneMidnight, RiseSetClass::MarkStars, 0.0};
      if (run.isSun)
        for (TwilightCell& cell : out.morning) cell = Cell(RiseSetClass::MarkStars);
    } else {
      const double tR = tLocal - semiArcHorizon;
      double decR = 0.0;
      const bool riseKnown =
          EventDeclination(run, edition, tR, tLocal, raT, decR, run.hourAngleRate, out);
      if (!riseKnown) upRefusal = out.refusals.back();
      const double c = riseKnown ? ArcCosine(h0, phi, decR * DegreesToRadians) : 0.0;
      if (run.isSun) {
        for (int i = 0; i < TwilightKinds; ++i) {
          double decI = 0.0;
          morningKnown[i] =
              EventDeclination(run, edition, tLocal - semiArc[i], tLocal, raT, decI, rate[i], out);
          if (!morningKnown[i]) {
            out.morning[i] = Cell(RiseSetClass::FromRefusedPlace);
            continue;
          }
          const double ci = ArcCosine(sinTwilight[i], phi, decI * DegreesToRadians);
          cMorning[i] = ci;
          const double instant = tLocal - HalfArc(ci) / rate[i];
          if (std::fabs(ci) <= 1.0)
            out.morning[i] = Cell(RiseSetClass::EventTime, instant);
          else if (!riseKnown)  // the mark depends on the rise
            out.morning[i] = Cell(RiseSetClass::FromRefusedPlace);
          else if (std::fabs(c) <= 1.0)
            out.morning[i] = Cell(RiseSetClass::MarkSlashes);
          else
            out.morning[i] = Cell(ci < -1.0 ? RiseSetClass::MarkDashes : RiseSetClass::MarkHashes);
        }
      }
      if (!riseKnown) {
        out.rise = RefusedEvent(out.zoneMidnight);
      } else if (std::fabs(c) <= 1.0) {
        out.rise = {RiseSetClass::EventTime, tLocal - HalfArc(c) / run.hourAngleRate,
                    RiseSetClass::EventTime, Azimuth(c, decR * DegreesToRadians, phi, true)};
        run.up = true;
      } else if (c > 1.0) {
        out.rise = {RiseSetClass::MarkDashes, out.zoneMidnight, RiseSetClass::MarkDashes, 0.0};
        run.up = false;
      } else if (run.day == 2) {
        out.rise = {RiseSetClass::MarkStars, out.zoneMidnight, RiseSetClass::MarkStars, 0.0};
        run.up = true;
      } else {
        out.rise = Repeated(run.previousSet);
        run.up = true;
      }
    }

    // 11. Set stage.  After a refused rise it is computed as for a risen
    // object (had the object not risen, it would not set either): its
    // results are not known, but the up flag is when the stage clears it.
    const bool upKnown = upRefusal == PlaceStatus::Ok;
    if (upKnown && !run.up) {
      out.set = {RiseSetClass::MarkDashes, nextMidnight, RiseSetClass::MarkDashes, 0.0};
      if (run.isSun)
        for (int i = 0; i < TwilightKinds; ++i)
          out.evening[i] = morningKnown[i] ? EveningWithoutSet(cMorning[i], rate[i], tLocal)
                                           : Cell(RiseSetClass::FromRefusedPlace);
    } else {
      const double tS = tLocal + semiArcHorizon;
      double decS = 0.0;
      const bool setKnown =
          EventDeclination(run, edition, tS, tLocal, raT, decS, run.hourAngleRate, out);
      const PlaceStatus setRefusal = setKnown ? PlaceStatus::Ok : out.refusals.back();
      const double c = setKnown ? ArcCosine(h0, phi, decS * DegreesToRadians) : 0.0;
      if (run.isSun) {
        for (int i = 0; i < TwilightKinds; ++i) {
          double decI = 0.0;
          const bool known =
              EventDeclination(run, edition, tLocal + semiArc[i], tLocal, raT, decI, rate[i], out);
          const double ci = known ? ArcCosine(sinTwilight[i], phi, decI * DegreesToRadians) : 0.0;
          if (!known || !setKnown || !upKnown)
            out.evening[i] = Cell(RiseSetClass::FromRefusedPlace);
          else if (c > 1.0)  // below the horizon all evening: the polar night begins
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
      if (!setKnown) {
        out.set = RefusedEvent(nextMidnight);
        run.upRefusal = setRefusal;
      } else {
        bool up = true;
        if (std::fabs(c) <= 1.0) {
          out.set = {RiseSetClass::EventTime, tLocal + HalfArc(c) / run.hourAngleRate,
                     RiseSetClass::EventTime, Azimuth(c, decS * DegreesToRadians, phi, false)};
          up = false;
        } else if (c < -1.0) {
          out.set = {RiseSetClass::MarkStars, nextMidnight, RiseSetClass::MarkStars, 0.0};
        } else {
          out.set = Repeated(out.rise);
          up = false;
        }
        if (upKnown) {
          run.up = up;
        } else {
          out.set = RefusedEvent(nextMidnight);  // which of the two sets is not known
          if (up)
            run.upRefusal = upRefusal;
          else
            run.up = false;
        }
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

bool ShowsRefusedPlace(const RiseSetDay& day) {
  const RiseSetClass refused = RiseSetClass::FromRefusedPlace;
  if (day.rise.kind == refused || day.rise.azimuthKind == refused || day.set.kind == refused ||
      day.set.azimuthKind == refused)
    return true;
  for (int i = 0; i < TwilightKinds; ++i)
    if (day.morning[i].kind == refused || day.evening[i].kind == refused) return true;
  return false;
}
