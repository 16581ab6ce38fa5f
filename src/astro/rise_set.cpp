#include "astro/rise_set.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/time_scales.h"

namespace {

constexpr double HorizonRefraction = 2040.0;                               // arcseconds
constexpr double TwilightAltitudes[TwilightKinds] = {-6.0, -12.0, -18.0};  // degrees
constexpr double FirstEstimateClamp = 0.999;
constexpr double RefinementLatitude = 50.0;  // degrees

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
  if (az < 0.0) az += DegreesPerTurn;
  return az;
}

PlaceResult Place(double t, const PlaceTarget& target, EphemerisContext& context) {
  return ComputePlace(t, PlaceKind::Apparent, target, Accuracy::Reduced, context);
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
bool EventDeclination(const RiseSetRun& run, EphemerisContext& context, double t, double tLocal,
                      double raT, double& dec, double& rate, RiseSetDay& out) {
  if (!run.refined) {
    dec = run.decPrev + run.decRate * (t - run.tPrev);
    return true;
  }
  const PlaceResult p = Place(t, run.target, context);
  if (p.status != PlaceStatus::Ok) {
    out.refusals.push_back(p.status);
    return false;
  }
  dec = p.decDegrees;
  rate = SiderealRate - (Wrap(p.raHours - raT) / (t - tLocal)) / HoursPerDay;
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

// A Greenwich transit: its instant and the place of the last pass of its
// search, or why the search failed.
struct TransitSearch {
  RiseSetStatus status = RiseSetStatus::Ok;
  PlaceStatus refusal = PlaceStatus::Ok;  // the refused place, when PlaceRefused
  double t = 0.0;
  PlaceResult place;
};

// The Greenwich transit that follows the previous one, found by iteration
// on the apparent hour angle from one day after it.
TransitSearch GreenwichTransit(const RiseSetRun& run, EphemerisContext& context) {
  TransitSearch search;
  double& t = search.t;
  t = run.tPrev + run.step / run.hourAngleRate;
  for (int pass = 0;; ++pass) {
    if (pass == run.passLimit) {
      search.status = RiseSetStatus::SearchNotConverged;
      return search;
    }
    const double gast = SiderealTime(t, 0.0, SiderealKind::Apparent, Accuracy::Reduced);
    search.place = Place(t, run.target, context);
    if (search.place.status != PlaceStatus::Ok) {
      search.status = RiseSetStatus::PlaceRefused;
      search.refusal = search.place.status;
      return search;
    }
    const double delta = Wrap(gast - search.place.raHours) / HoursPerDay / run.hourAngleRate;
    // A place that is not a number (a malformed catalog entry) can never
    // converge.
    if (!std::isfinite(delta)) {
      search.status = RiseSetStatus::SearchNotConverged;
      return search;
    }
    t -= delta;
    if (std::fabs(delta) <= run.tolerance) return search;
  }
}

// A twilight altitude: its first estimate and what the morning found.
struct TwilightArc {
  double sinAltitude = 0.0;
  double rate = SiderealRate;  // hour-angle rate, revolutions per day
  double semiArc = 0.0;        // first estimate, days
  double morningCosine = 0.0;  // the cosine at the morning estimate
  bool morningKnown = true;    // false when the morning place was refused
};

// What the rise and set stages of a day start from.
struct DayFrame {
  double phi = 0.0;           // latitude, radians
  double tLocal = 0.0;        // local transit
  double raT = 0.0;           // right ascension at tLocal (refined objects), hours
  double h0 = 0.0;            // standard altitude, radians, serving as its sine
  double semiArc = 0.0;       // first estimate of the semi-diurnal arc, days
  double nextMidnight = 0.0;  // one day after the zone midnight
  TwilightArc twilight[TwilightKinds];
  // Not Ok while the up flag comes from a refused place of the day.
  PlaceStatus upRefusal = PlaceStatus::Ok;
};

// Altitude at the local transit of an object of declination decT (degrees)
// and the side of the zenith on which it culminates, refraction included
// where the formula gives it.
void TransitAltitude(double decT, double latitudeDegrees, RiseSetDay& out) {
  double a = decT - latitudeDegrees + 90.0;
  out.transitSide = 's';
  if (a > 90.0) {
    a = 180.0 - a;
    out.transitSide = 'n';
  }
  out.transitAltitude = RefractedTransitAltitude(a);
}

// The standard altitude of an object of horizontal parallax hp and
// semidiameter sd (arcseconds) and the first estimates of the semi-diurnal
// arcs of the horizon and of the twilight altitudes, with the declination
// at the local transit decT (degrees) and the hour-angle rate of the day.
void FirstEstimates(double hp, double sd, double decT, double rate, DayFrame& frame) {
  frame.h0 = (hp - sd - HorizonRefraction) * ArcsecondsToRadians;
  frame.semiArc = HalfArc(Clamped(ArcCosine(frame.h0, frame.phi, decT * DegreesToRadians))) / rate;
  for (int i = 0; i < TwilightKinds; ++i) {
    TwilightArc& arc = frame.twilight[i];
    arc.sinAltitude = std::sin(TwilightAltitudes[i] * DegreesToRadians);
    arc.rate = rate;
    arc.semiArc =
        HalfArc(Clamped(ArcCosine(arc.sinAltitude, frame.phi, decT * DegreesToRadians))) / arc.rate;
  }
}

// The local transit between the previous Greenwich transit and this day's
// (t, with the place p of its last pass): the rates of the day, the
// reference transit and its zone day, the declination and the altitude at
// the local transit, and the first estimates of the arcs.  Gives the
// refusal of the place at the local transit (refined objects), else Ok.
PlaceStatus LocalTransit(RiseSetRun& run, EphemerisContext& context, double t, const PlaceResult& p,
                         RiseSetDay& out, DayFrame& frame) {
  const double f = run.westFraction;
  frame.phi = run.observer.latitudeDegrees * DegreesToRadians;

  // Rates from the last two transits.
  const double dT = t - run.tPrev;
  run.raRate = Wrap(p.raHours - run.raPrev) / dT;
  run.decRate = (p.decDegrees - run.decPrev) / dT;
  run.hourAngleRate = run.dayRate = SiderealRate - run.raRate / HoursPerDay;

  // The transit of the line, the zone day it falls in, and the transit over
  // the observer's meridian in proportion to the longitude.
  out.referenceTransit = f > 0.5 ? t : run.tPrev;
  out.zoneMidnight =
      std::trunc(out.referenceTransit - 0.5) - run.observer.zoneHours / HoursPerDay + 0.5;
  frame.nextMidnight = out.zoneMidnight + 1.0;
  frame.tLocal = (1.0 - f) * run.tPrev + f * t;
  out.localTransit = frame.tLocal;

  // Declination at the local transit: a fresh place, or interpolated.
  double decT, hp = p.horizontalParallaxArcsec, sd = p.semidiameterArcsec;
  if (run.refined) {
    const PlaceResult q = Place(frame.tLocal, run.target, context);
    if (q.status != PlaceStatus::Ok) return q.status;
    decT = q.decDegrees;
    frame.raT = q.raHours;
    hp = q.horizontalParallaxArcsec;
    sd = q.semidiameterArcsec;
  } else {
    decT = (1.0 - f) * run.decPrev + f * p.decDegrees;
  }

  TransitAltitude(decT, run.observer.latitudeDegrees, out);
  FirstEstimates(hp, sd, decT, run.hourAngleRate, frame);
  return PlaceStatus::Ok;
}

// The rise stage works on the morning side of the local transit, the set
// stage on the evening side.
enum class Direction { Rising, Setting };

// The instant `arc` days before the local transit when rising, after it
// when setting.
double Beside(Direction direction, double tLocal, double arc) {
  return direction == Direction::Rising ? tLocal - arc : tLocal + arc;
}

// A morning twilight cell from the cosine ci at its estimate (known: its
// place was not refused) and the cosine c at the rise (riseKnown likewise).
TwilightCell MorningCell(bool known, bool riseKnown, double c, double ci, double rate,
                         double tLocal) {
  if (!known) return Cell(RiseSetClass::FromRefusedPlace);
  if (std::fabs(ci) <= 1.0) return Cell(RiseSetClass::EventTime, tLocal - HalfArc(ci) / rate);
  if (!riseKnown) return Cell(RiseSetClass::FromRefusedPlace);  // the mark depends on the rise
  if (std::fabs(c) <= 1.0) return Cell(RiseSetClass::MarkSlashes);
  return Cell(ci < -1.0 ? RiseSetClass::MarkDashes : RiseSetClass::MarkHashes);
}

// An evening twilight cell from the cosine ci at its estimate and the cosine
// c at the set; known: neither these places nor the up flag were refused.
TwilightCell EveningCell(bool known, double c, double ci, double rate, double tLocal) {
  if (!known) return Cell(RiseSetClass::FromRefusedPlace);
  // Below the horizon all evening: the polar night begins.
  if (c > 1.0) return EveningWithoutSet(ci, rate, tLocal);
  if (c < -1.0) return Cell(RiseSetClass::MarkStars);
  if (ci > 1.0) return Cell(RiseSetClass::MarkDashes);
  if (ci < -1.0) return Cell(RiseSetClass::MarkSlashes);
  return Cell(RiseSetClass::EventTime, tLocal + HalfArc(ci) / rate);
}

// The Sun's twilight cells on the side of a stage whose event has the
// cosine c (eventKnown: its place was not refused; upKnown: the up flag
// before the stage was not): the declination (and, refined, the rate) at
// each first estimate, its cosine and its cell.
void TwilightCells(const RiseSetRun& run, EphemerisContext& context, Direction direction,
                   DayFrame& frame, bool eventKnown, double c, bool upKnown, RiseSetDay& out) {
  for (int i = 0; i < TwilightKinds; ++i) {
    TwilightArc& arc = frame.twilight[i];
    double dec = 0.0;
    const bool known = EventDeclination(run, context, Beside(direction, frame.tLocal, arc.semiArc),
                                        frame.tLocal, frame.raT, dec, arc.rate, out);
    const double ci = known ? ArcCosine(arc.sinAltitude, frame.phi, dec * DegreesToRadians) : 0.0;
    if (direction == Direction::Rising) {
      arc.morningKnown = known;
      arc.morningCosine = ci;
      out.morning[i] = MorningCell(known, eventKnown, c, ci, arc.rate, frame.tLocal);
    } else {
      out.evening[i] = EveningCell(known && eventKnown && upKnown, c, ci, arc.rate, frame.tLocal);
    }
  }
}

// The rise or the set from the cosine c at its estimate and the declination
// dec there (degrees); `up` is set to whether the object is up after it.
RiseSetEvent StageEvent(const RiseSetRun& run, Direction direction, const DayFrame& frame, double c,
                        double dec, double midnight, const RiseSetEvent& rise, bool& up) {
  const bool rising = direction == Direction::Rising;
  if (std::fabs(c) <= 1.0) {
    up = rising;
    return {RiseSetClass::EventTime,
            Beside(direction, frame.tLocal, HalfArc(c) / run.hourAngleRate),
            RiseSetClass::EventTime, Azimuth(c, dec * DegreesToRadians, frame.phi, rising)};
  }
  // The object never reaches the horizon from the side it is on (below it
  // before a rise, above it before a set): it stays there.
  if (rising ? c > 1.0 : c < -1.0) {
    up = !rising;
    const RiseSetClass mark = rising ? RiseSetClass::MarkDashes : RiseSetClass::MarkStars;
    return {mark, midnight, mark, 0.0};
  }
  // It is on the other side all day: the event repeats the one that took it
  // there, the rise before a set, the previous set before a rise (on the
  // first computed day there is none, and the object stays up).
  up = rising;
  if (!rising) return Repeated(rise);
  if (run.day == 2) return {RiseSetClass::MarkStars, midnight, RiseSetClass::MarkStars, 0.0};
  return Repeated(run.previousSet);
}

// The rise (rising) or the set (setting) of the day and, for the Sun, the
// twilight cells on its side of the local transit.  The estimate comes from
// the first semi-diurnal arc, the declination there from a fresh place or
// the interpolation.  The up flag is updated; frame.upRefusal tells whether
// the flag after the stage comes from a refused place.
void EventStage(RiseSetRun& run, EphemerisContext& context, Direction direction, DayFrame& frame,
                RiseSetDay& out) {
  const bool rising = direction == Direction::Rising;
  RiseSetEvent& event = rising ? out.rise : out.set;
  const double midnight = rising ? out.zoneMidnight : frame.nextMidnight;
  const bool upKnown = frame.upRefusal == PlaceStatus::Ok;

  // Already on the side the event would take it to: the object did not set
  // on the previous day (before a rise), or did not rise (before a set).
  if (upKnown && run.up == rising) {
    const RiseSetClass mark = rising ? RiseSetClass::MarkStars : RiseSetClass::MarkDashes;
    event = {mark, midnight, mark, 0.0};
    if (!run.isSun) return;
    for (int i = 0; i < TwilightKinds; ++i) {
      const TwilightArc& arc = frame.twilight[i];
      if (rising)
        out.morning[i] = Cell(RiseSetClass::MarkStars);
      else
        out.evening[i] = arc.morningKnown
                             ? EveningWithoutSet(arc.morningCosine, arc.rate, frame.tLocal)
                             : Cell(RiseSetClass::FromRefusedPlace);
    }
    return;
  }

  double dec = 0.0;
  const bool known = EventDeclination(run, context, Beside(direction, frame.tLocal, frame.semiArc),
                                      frame.tLocal, frame.raT, dec, run.hourAngleRate, out);
  const PlaceStatus refusal = known ? PlaceStatus::Ok : out.refusals.back();
  const double c = known ? ArcCosine(frame.h0, frame.phi, dec * DegreesToRadians) : 0.0;
  if (run.isSun) TwilightCells(run, context, direction, frame, known, c, upKnown, out);
  if (!known) {
    event = RefusedEvent(midnight);
    frame.upRefusal = refusal;
    return;
  }
  bool up = false;
  event = StageEvent(run, direction, frame, c, dec, midnight, out.rise, up);
  if (upKnown) {
    run.up = up;
    return;
  }
  // After a refused rise the set is computed as for a risen object (had the
  // object not risen, it would not set either): which of the two sets holds
  // is not known, but the up flag is when the stage clears it.
  event = RefusedEvent(midnight);
  if (!up) {
    run.up = false;
    frame.upRefusal = PlaceStatus::Ok;
  }
}

}  // namespace

RiseSetRun StartRiseSetRun(const PlaceTarget& target, const Observer& observer, double start,
                           double step) {
  RiseSetRun run;
  run.target = target;
  run.isSun = IsBody(target, Body::Sun);
  run.observer = observer;
  run.westFraction = -observer.longitudeDegrees / DegreesPerTurn;
  if (run.westFraction < 0.0) run.westFraction += 1.0;
  run.step = step;
  const bool high = std::fabs(observer.latitudeDegrees) > RefinementLatitude;
  run.refined = IsBody(target, Body::Mercury) || IsBody(target, Body::Moon) ||
                (high && (IsBody(target, Body::Sun) || IsBody(target, Body::Venus)));
  run.tolerance = IsBody(target, Body::Moon) ? 0.00001 : 0.0001;
  run.tPrev = start - 2.0 * step / SiderealRate;
  return run;
}

RiseSetDay ComputeRiseSetDay(RiseSetRun& run, EphemerisContext& context) {
  RiseSetDay out;
  if (run.status != RiseSetStatus::Ok) return Failure(run, out, run.status, run.placeStatus);

  out.day = ++run.day;
  const TransitSearch transit = GreenwichTransit(run, context);
  if (transit.status != RiseSetStatus::Ok)
    return Failure(run, out, transit.status, transit.refusal);
  out.earlierTransit = run.tPrev;

  // The first day finds its Greenwich transit only.
  if (run.day > 1) {
    DayFrame frame;
    const PlaceStatus refusal = LocalTransit(run, context, transit.t, transit.place, out, frame);
    if (refusal != PlaceStatus::Ok) return Failure(run, out, RiseSetStatus::PlaceRefused, refusal);
    // The up flag left by a refused place of the day before cannot be read.
    if (run.upRefusal != PlaceStatus::Ok)
      return Failure(run, out, RiseSetStatus::DependsOnRefusedPlace, run.upRefusal);
    EventStage(run, context, Direction::Rising, frame, out);
    EventStage(run, context, Direction::Setting, frame, out);
    run.upRefusal = frame.upRefusal;
  }

  // The day's transit becomes the previous one, and the hour-angle rate
  // that the refined estimates changed goes back to the rate of the day.
  run.tPrev = transit.t;
  run.raPrev = transit.place.raHours;
  run.decPrev = transit.place.decDegrees;
  run.hourAngleRate = run.dayRate;
  run.previousSet = out.set;
  return out;
}

double RefractedTransitAltitude(double a) {
  if (a <= RefractionLimitAtTransit && a >= LowestRefractedAltitude)
    return a + RefractionAtAltitude(a);
  return a;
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
