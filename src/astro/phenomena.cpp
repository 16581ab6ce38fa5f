// The phenomena of a span of time (see astro/phenomena.h).
#include "astro/phenomena.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "astro/constants.h"
#include "astro/event_search.h"
#include "astro/vector.h"

namespace {

constexpr double SynodicMonth = 29.530588861;  // days (Meeus 1998, ch. 49)
constexpr double TropicalYear = 365.242190;    // days
constexpr double MoonSunRate = 12.190749;      // mean motion of the Moon from the Sun, deg/day
constexpr double SunRate = 0.985647;           // mean motion of the Sun, deg/day
constexpr double MoonRate = 13.176358;         // mean motion of the Moon, deg/day
constexpr double RateStep = 0.02;              // days, central differences of rates
constexpr double NearConjunction = 3.0;        // days kept from a conjunction when bracketing
                                               // an elongation
constexpr double EclipseLatitudeLimit = 1.7;   // degrees: no eclipse beyond

struct KindText {
  PhenomenonKind kind;
  const char* name;
  const char* unit;
  PhenomenaGroup group;
};

constexpr KindText Kinds[PhenomenonKindCount] = {
    {PhenomenonKind::NewMoon, "new_moon", "", GroupMoonPhases},
    {PhenomenonKind::FirstQuarter, "first_quarter", "", GroupMoonPhases},
    {PhenomenonKind::FullMoon, "full_moon", "", GroupMoonPhases},
    {PhenomenonKind::LastQuarter, "last_quarter", "", GroupMoonPhases},
    {PhenomenonKind::MarchEquinox, "march_equinox", "", GroupSeasons},
    {PhenomenonKind::JuneSolstice, "june_solstice", "", GroupSeasons},
    {PhenomenonKind::SeptemberEquinox, "september_equinox", "", GroupSeasons},
    {PhenomenonKind::DecemberSolstice, "december_solstice", "", GroupSeasons},
    {PhenomenonKind::Perigee, "perigee", "km", GroupLunarApsides},
    {PhenomenonKind::Apogee, "apogee", "km", GroupLunarApsides},
    {PhenomenonKind::Perihelion, "perihelion", "au", GroupEarthApsides},
    {PhenomenonKind::Aphelion, "aphelion", "au", GroupEarthApsides},
    {PhenomenonKind::GreatestElongationEast, "greatest_elongation_east", "degrees", GroupPlanets},
    {PhenomenonKind::GreatestElongationWest, "greatest_elongation_west", "degrees", GroupPlanets},
    {PhenomenonKind::InferiorConjunction, "inferior_conjunction", "", GroupPlanets},
    {PhenomenonKind::SuperiorConjunction, "superior_conjunction", "", GroupPlanets},
    {PhenomenonKind::Conjunction, "conjunction", "", GroupPlanets},
    {PhenomenonKind::Opposition, "opposition", "", GroupPlanets},
    {PhenomenonKind::StationaryRetrograde, "stationary_retrograde", "", GroupPlanets},
    {PhenomenonKind::StationaryDirect, "stationary_direct", "", GroupPlanets},
    {PhenomenonKind::MoonConjunction, "moon_conjunction", "degrees", GroupMoonConjunctions},
    {PhenomenonKind::LunarEclipse, "lunar_eclipse", "magnitude", GroupEclipses},
    {PhenomenonKind::SolarEclipse, "solar_eclipse", "magnitude", GroupEclipses},
};

// The mean cycle of a planet's events (Meeus 1998, table 36.A): the epochs
// (JDE) of a mean inferior and superior conjunction (Mercury, Venus) or of
// a mean conjunction and opposition (Mars to Neptune), the mean synodic
// period; the typical rates (deg/day) of the longitude from the Sun at the
// two events and the longest steps of their searches; the mean interval
// from the inferior conjunction or the opposition to either stationary
// point, the typical rate of change of the longitude's rate there
// (deg/day^2) and the longest step of that search.
struct PlanetCycle {
  Body body;
  bool inner;
  double epochA, epochB, period;
  double rateA, rateB, stepA, stepB;
  double stationInterval, stationRate, stationStep;
  double spread;  // days: how far an event may fall from its mean prediction
};

constexpr PlanetCycle Cycles[] = {
    {Body::Mercury, true, 2451612.023, 2451554.084, 115.8774771, -3.0, 1.0, 5.0, 6.0, 11.0, 0.25,
     3.0, 12.0},
    {Body::Venus, true, 2451996.706, 2451704.746, 583.921361, -1.6, 0.25, 10.0, 20.0, 21.0, 0.04,
     6.0, 8.0},
    {Body::Mars, false, 2452436.517, 2452097.382, 779.936104, -0.25, -1.35, 30.0, 20.0, 37.0, 0.02,
     10.0, 40.0},
    {Body::Jupiter, false, 2451671.186, 2451870.628, 398.884046, -0.75, -1.12, 10.0, 10.0, 60.0,
     0.0035, 10.0, 15.0},
    {Body::Saturn, false, 2451681.124, 2451870.170, 378.091904, -0.86, -1.06, 10.0, 10.0, 69.0,
     0.0017, 10.0, 15.0},
    {Body::Uranus, false, 2451579.489, 2451764.317, 369.656035, -0.93, -1.03, 10.0, 10.0, 75.0,
     0.0008, 10.0, 10.0},
    {Body::Neptune, false, 2451569.379, 2451753.122, 367.486703, -0.96, -1.02, 10.0, 10.0, 79.0,
     0.0005, 10.0, 10.0},
};

constexpr Body Planets[] = {Body::Mercury, Body::Venus,  Body::Mars,   Body::Jupiter,
                            Body::Saturn,  Body::Uranus, Body::Neptune};

double Positive360(double a) {
  const double r = std::fmod(a, 360.0);
  return r < 0.0 ? r + 360.0 : r;
}

struct Search {
  const Edition* edition;
  PlaceSequence seq;
  double lo, hi;              // every search stays in [lo, hi]
  double start, end;          // the events kept: start <= t < end
  double wideStart, wideEnd;  // the events searched
  std::vector<Phenomenon>* out;
  bool refused;
};

SkyPlace Place(Search& s, double t, Body body) {
  const SkyPlace p = SkyPlaceOf(s.seq, t, body);
  if (!p.ok) s.refused = true;
  return p;
}

void Add(Search& s, PhenomenonKind kind, Body body, double t, double value = 0.0,
         EclipseType eclipse = EclipseType::None) {
  if (t < s.start || t >= s.end) return;
  Phenomenon p;
  p.kind = kind;
  p.body = body;
  p.jdTt = t;
  p.value = value;
  p.eclipse = eclipse;
  s.out->push_back(p);
}

// The angle of the Moon or the Sun from another body, with the last places
// kept for the values of the event.
struct AngleFrom {
  Search* s;
  Body body, from;
  double target;  // degrees
  SkyPlace last, lastFrom;
  double operator()(double t, bool& ok) {
    last = Place(*s, t, body);
    lastFrom = Place(*s, t, from);
    ok = last.ok && lastFrom.ok;
    return AngleDifference(last.longitudeDegrees - lastFrom.longitudeDegrees, target);
  }
};

// The crossings of an angle that increases at about `rate` deg/day, one
// after the other from the first after wideStart: each predicted from the
// one before by `period`.  `found(t)` is called for each, while the last
// evaluation of f is the one at t.
template <class F, class Found>
void Crossings(Search& s, F& f, double rate, double period, double maxStep, Found found) {
  bool ok = true;
  const double f0 = f(s.wideStart, ok);
  if (!ok) return;
  double predicted = s.wideStart + Positive360(-f0) / rate;
  double previous = -1e30;
  while (predicted < s.wideEnd + period / 4) {
    const EventRoot r = FindEvent(f, predicted, rate, maxStep, s.lo, s.hi, true);
    if (!r.found) return;
    if (r.tt > previous + period / 2) {
      found(r.tt);
      previous = r.tt;
      predicted = r.tt + period;
    } else {
      predicted += period / 2;
    }
  }
}

// A new or full Moon and the Moon's latitude then, degrees.
struct Syzygy {
  double tt;
  double moonLatitude;
};

void MoonPhases(Search& s, bool keep, std::vector<Syzygy>& fullMoons,
                std::vector<Syzygy>& newMoons) {
  static constexpr PhenomenonKind Phase[4] = {PhenomenonKind::NewMoon, PhenomenonKind::FirstQuarter,
                                              PhenomenonKind::FullMoon,
                                              PhenomenonKind::LastQuarter};
  for (int q = 0; q < 4; ++q) {
    AngleFrom f{&s, Body::Moon, Body::Sun, 90.0 * q, {}, {}};
    Crossings(s, f, MoonSunRate, SynodicMonth, 3.0, [&](double t) {
      if (keep) Add(s, Phase[q], Body::Moon, t);
      if (q == 0) newMoons.push_back({t, f.last.latitudeDegrees});
      if (q == 2) fullMoons.push_back({t, f.last.latitudeDegrees});
    });
  }
}

void Seasons(Search& s) {
  static constexpr PhenomenonKind Season[4] = {
      PhenomenonKind::MarchEquinox, PhenomenonKind::JuneSolstice, PhenomenonKind::SeptemberEquinox,
      PhenomenonKind::DecemberSolstice};
  for (int q = 0; q < 4; ++q) {
    const double target = 90.0 * q;
    auto f = [&s, target](double t, bool& ok) {
      const SkyPlace sun = Place(s, t, Body::Sun);
      ok = sun.ok;
      return AngleDifference(sun.longitudeDegrees, target);
    };
    Crossings(s, f, SunRate, TropicalYear, 10.0,
              [&](double t) { Add(s, Season[q], Body::Sun, t); });
  }
}

// The rate of a geometric distance, km/day.
struct DistanceRate {
  Search* s;
  Body body, from;
  double operator()(double t, bool& ok) {
    const double a = GeometricDistanceAu(s->seq, t + RateStep, body, from);
    const double b = GeometricDistanceAu(s->seq, t - RateStep, body, from);
    ok = a >= 0.0 && b >= 0.0;
    if (!ok) s->refused = true;
    return (a - b) / (2.0 * RateStep) * AuKilometres;
  }
};

// Extrema of a distance: minima predicted at epoch + k period (+ the
// correction), maxima half a period later.
template <class Correction>
void Apsides(Search& s, Body body, Body from, double epoch, double period, double rate,
             double maxStep, PhenomenonKind least, PhenomenonKind greatest, Body named,
             Correction correction) {
  DistanceRate f{&s, body, from};
  const double kFirst = std::floor((s.wideStart - epoch) / period) - 1.0;
  for (double k = kFirst;; k += 0.5) {
    const bool minimum = std::fmod(k, 1.0) == 0.0;
    const double predicted = epoch + period * k + correction(k, minimum);
    if (predicted > s.wideEnd + period / 2) break;
    if (predicted < s.wideStart - period / 2) continue;
    const EventRoot r = FindEvent(f, predicted, minimum ? rate : -rate, maxStep, s.lo, s.hi, false);
    if (!r.found) continue;
    if ((r.slope > 0.0) != minimum) continue;  // the search went to the other extremum
    const double d = GeometricDistanceAu(s.seq, r.tt, body, from);
    Add(s, minimum ? least : greatest, named, r.tt, body == Body::Moon ? d * AuKilometres : d);
  }
}

void LunarApsides(Search& s) {
  // Mean perigee (Meeus 1998, eq. 50.1) with the leading terms of the
  // periodic corrections in 2D (D the Moon's mean elongation at the event).
  auto correction = [](double k, bool perigee) {
    const double d = (171.9179 + 335.9106046 * k) * DegreesToRadians;
    return perigee ? -1.6769 * std::sin(2 * d) + 0.4589 * std::sin(4 * d)
                   : 0.4392 * std::sin(2 * d) + 0.0684 * std::sin(4 * d);
  };
  Apsides(s, Body::Moon, Body::Earth, 2451534.6698, 27.55454989, 1100.0, 2.0,
          PhenomenonKind::Perigee, PhenomenonKind::Apogee, Body::Moon, correction);
}

void EarthApsides(Search& s) {
  auto none = [](double, bool) { return 0.0; };
  Apsides(s, Body::Earth, Body::Sun, 2451547.507, 365.2596358, 740.0, 3.0,
          PhenomenonKind::Perihelion, PhenomenonKind::Aphelion, Body::Earth, none);
}

// The rate of a planet's longitude, deg/day.
struct LongitudeRate {
  Search* s;
  Body body;
  double operator()(double t, bool& ok) {
    const SkyPlace a = Place(*s, t + RateStep, body);
    const SkyPlace b = Place(*s, t - RateStep, body);
    ok = a.ok && b.ok;
    return AngleDifference(a.longitudeDegrees, b.longitudeDegrees) / (2.0 * RateStep);
  }
};

// Elongation from the Sun, degrees.
double Elongation(Search& s, double t, Body body, bool& ok) {
  const SkyPlace p = Place(s, t, body), sun = Place(s, t, Body::Sun);
  ok = p.ok && sun.ok;
  return AngleBetween(p.direction, sun.direction) * RadiansToDegrees;
}

bool Near(const std::vector<double>& list, double t, double days) {
  for (double u : list)
    if (std::fabs(u - t) < days) return true;
  return false;
}

// Stationary points predicted at `predicted`; `found` keeps them apart.
void Station(Search& s, const PlanetCycle& c, double predicted, bool retrograde,
             std::vector<double>& found) {
  if (predicted < s.wideStart - c.spread || predicted > s.wideEnd + c.spread) return;
  LongitudeRate rate{&s, c.body};
  const EventRoot r = FindEvent(rate, predicted, retrograde ? -c.stationRate : c.stationRate,
                                c.stationStep, s.lo, s.hi, false);
  if (!r.found || Near(found, r.tt, 5.0)) return;
  found.push_back(r.tt);
  // The rate of the longitude falls through 0 at a retrograde station.
  Add(s, r.slope < 0.0 ? PhenomenonKind::StationaryRetrograde : PhenomenonKind::StationaryDirect,
      c.body, r.tt);
}

void PlanetEvents(Search& s, const PlanetCycle& c) {
  const double kFirst = std::floor((s.lo - std::fmax(c.epochA, c.epochB)) / c.period) - 1.0;
  std::vector<double> conjunctions, stations;
  std::vector<double> stationBases;  // inferior conjunctions or oppositions, found or predicted
  for (double k = kFirst; c.epochA + c.period * (k - 1) < s.hi; k += 1.0) {
    for (int which = 0; which < 2; ++which) {
      const double predicted = (which == 0 ? c.epochA : c.epochB) + c.period * k;
      // The events the stationary points are predicted from: the
      // opposition, the inferior conjunction.
      const bool stationBase = which == (c.inner ? 0 : 1);
      if (predicted < s.wideStart - c.spread || predicted > s.wideEnd + c.spread) {
        // One beyond the span may still have a station inside it.
        if (stationBase && predicted > s.wideStart - c.stationInterval - 2.0 * c.spread &&
            predicted < s.wideEnd + c.stationInterval + 2.0 * c.spread)
          stationBases.push_back(predicted);
        continue;
      }
      // Inner planets: the longitude from the Sun is 0 at both events;
      // outer planets: 0 at conjunction, 180 at opposition.
      const double target = !c.inner && which == 1 ? 180.0 : 0.0;
      AngleFrom f{&s, c.body, Body::Sun, target, {}, {}};
      const EventRoot r = FindEvent(f, predicted, which == 0 ? c.rateA : c.rateB,
                                    which == 0 ? c.stepA : c.stepB, s.lo, s.hi, true);
      const bool inside = r.found && r.tt > s.lo && r.tt < s.hi;
      if (stationBase && !c.inner) stationBases.push_back(inside ? r.tt : predicted);
      if (!inside || Near(conjunctions, r.tt, 2.0)) {
        if (stationBase && c.inner && !inside) stationBases.push_back(predicted);
        continue;
      }
      conjunctions.push_back(r.tt);
      if (c.inner) {
        const bool nearer = f.last.distanceAu < f.lastFrom.distanceAu;
        if (nearer) stationBases.push_back(r.tt);
        Add(s, nearer ? PhenomenonKind::InferiorConjunction : PhenomenonKind::SuperiorConjunction,
            c.body, r.tt);
      } else {
        Add(s, which == 0 ? PhenomenonKind::Conjunction : PhenomenonKind::Opposition, c.body, r.tt);
      }
    }
  }
  std::sort(conjunctions.begin(), conjunctions.end());

  if (c.inner) {
    // Greatest elongations: one between two conjunctions, where the rate of
    // the elongation goes from positive to negative.
    auto rate = [&s, &c](double t, bool& ok) {
      bool ok2 = true;
      const double e =
          (Elongation(s, t + RateStep, c.body, ok) - Elongation(s, t - RateStep, c.body, ok2));
      ok = ok && ok2;
      return e / (2.0 * RateStep);
    };
    std::vector<double> ends;
    ends.push_back(s.lo);
    for (double t : conjunctions) ends.push_back(t);
    ends.push_back(s.hi);
    for (size_t i = 0; i + 1 < ends.size(); ++i) {
      double a = i == 0 ? ends[i] : ends[i] + NearConjunction;
      double b = i + 2 == ends.size() ? ends[i + 1] : ends[i + 1] - NearConjunction;
      if (b - a < 1.0) continue;
      bool ok = true;
      double fa = rate(a, ok), fb = rate(b, ok);
      if (!ok) continue;
      if (!(fa > 0.0 && fb < 0.0) && (i == 0 || i + 2 == ends.size())) {
        // An end of the span with no conjunction beyond it: the interval
        // may hold a conjunction's least elongation too, so it is looked
        // at in sixths for the change from rising to falling.
        double u = a, fu = fa;
        for (int j = 1; j <= 6; ++j) {
          const double v = a + (b - a) * j / 6.0, fv = rate(v, ok);
          if (fu > 0.0 && fv < 0.0) {
            a = u;
            b = v;
            fa = fu;
            fb = fv;
            break;
          }
          u = v;
          fu = fv;
        }
      }
      if (!ok || !(fa > 0.0 && fb < 0.0)) continue;
      const EventRoot r = FindEventInBracket(rate, a, b, fa, fb);
      if (!r.found) continue;
      const SkyPlace p = Place(s, r.tt, c.body), sun = Place(s, r.tt, Body::Sun);
      const bool east = AngleDifference(p.longitudeDegrees, sun.longitudeDegrees) > 0.0;
      Add(s, east ? PhenomenonKind::GreatestElongationEast : PhenomenonKind::GreatestElongationWest,
          c.body, r.tt, AngleBetween(p.direction, sun.direction) * RadiansToDegrees);
    }
  }
  for (double t : stationBases) {
    Station(s, c, t - c.stationInterval, true, stations);
    Station(s, c, t + c.stationInterval, false, stations);
  }
}

void MoonConjunctions(Search& s) {
  for (Body planet : Planets) {
    AngleFrom f{&s, Body::Moon, planet, 0.0, {}, {}};
    Crossings(s, f, MoonRate, 27.4, 3.0, [&](double t) {
      Add(s, PhenomenonKind::MoonConjunction, planet, t,
          f.lastFrom.latitudeDegrees - f.last.latitudeDegrees);
    });
  }
}

void Eclipses(Search& s, const std::vector<Syzygy>& fullMoons,
              const std::vector<Syzygy>& newMoons) {
  for (int solar = 0; solar < 2; ++solar) {
    for (const Syzygy& z : solar ? newMoons : fullMoons) {
      const double t = z.tt;
      if (t < s.start - 1.0 || t > s.end + 1.0) continue;
      if (std::fabs(z.moonLatitude) > EclipseLatitudeLimit) continue;
      if (solar) {
        const SolarEclipse e = FindSolarEclipse(t, *s.edition);
        if (e.status == EclipseStatus::Refused) s.refused = true;
        if (e.status == EclipseStatus::Ok)
          Add(s, PhenomenonKind::SolarEclipse, Body::Sun, e.greatestTt, e.magnitude, e.type);
      } else {
        const LunarEclipse e = FindLunarEclipse(t, *s.edition);
        if (e.status == EclipseStatus::Refused) s.refused = true;
        if (e.status == EclipseStatus::Ok)
          Add(s, PhenomenonKind::LunarEclipse, Body::Moon, e.greatestTt, e.umbralMagnitude, e.type);
      }
    }
  }
}

}  // namespace

const char* PhenomenonName(PhenomenonKind kind) {
  const int i = static_cast<int>(kind);
  return i >= 0 && i < PhenomenonKindCount ? Kinds[i].name : "";
}

bool PhenomenonFromName(const char* name, PhenomenonKind& kind) {
  for (const KindText& k : Kinds) {
    if (std::strcmp(k.name, name) == 0) {
      kind = k.kind;
      return true;
    }
  }
  return false;
}

const char* PhenomenonUnit(PhenomenonKind kind) {
  const int i = static_cast<int>(kind);
  return i >= 0 && i < PhenomenonKindCount ? Kinds[i].unit : "";
}

PhenomenaGroup GroupOf(PhenomenonKind kind) {
  const int i = static_cast<int>(kind);
  return i >= 0 && i < PhenomenonKindCount ? Kinds[i].group : GroupAll;
}

PhenomenaResult FindPhenomena(double startTt, double endTt, const Edition& edition,
                              uint32_t groups) {
  PhenomenaResult result;
  const EphemerisSpan& span = edition.span;
  if (!(startTt >= span.firstAllowedDate + PhenomenaMarginDays &&
        endTt <= span.lastAllowedDate - PhenomenaMarginDays && startTt <= endTt)) {
    result.status = PhenomenaStatus::OutsideEdition;
    return result;
  }
  Search s{&edition,
           PlaceSequence(edition),
           span.firstAllowedDate + 1.0,
           span.lastAllowedDate - 1.0,
           startTt,
           endTt,
           startTt - 2.0,
           endTt + 2.0,
           &result.events,
           false};
  std::vector<Syzygy> fullMoons, newMoons;
  if (groups & (GroupMoonPhases | GroupEclipses))
    MoonPhases(s, (groups & GroupMoonPhases) != 0, fullMoons, newMoons);
  if (groups & GroupSeasons) Seasons(s);
  if (groups & GroupLunarApsides) LunarApsides(s);
  if (groups & GroupEarthApsides) EarthApsides(s);
  if (groups & GroupPlanets)
    for (const PlanetCycle& c : Cycles) PlanetEvents(s, c);
  if (groups & GroupMoonConjunctions) MoonConjunctions(s);
  if (groups & GroupEclipses) Eclipses(s, fullMoons, newMoons);
  std::stable_sort(result.events.begin(), result.events.end(),
                   [](const Phenomenon& a, const Phenomenon& b) { return a.jdTt < b.jdTt; });
  result.places = s.seq.places;
  if (s.refused) result.status = PhenomenaStatus::Refused;
  return result;
}
