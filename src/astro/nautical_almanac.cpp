#include "astro/nautical_almanac.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/physical_ephemeris.h"
#include "astro/precession_nutation.h"
#include "astro/sight_reduction.h"
#include "astro/time_scales.h"

namespace {

constexpr double HorizonRefractionArcmin = 34.0;
constexpr double TwilightDegrees[2] = {-12.0, -6.0};  // nautical, civil
constexpr int GridStepMinutes = 10;
constexpr int GridPoints = 48 * 60 / GridStepMinutes + 1;  // 0 h to 48 h
constexpr int DayGridPoints = 24 * 60 / GridStepMinutes + 1;
constexpr double BisectionHours = 0.1 / 3600.0;
constexpr double MeanSynodicDegreesPerDay = 360.0 / 29.530589;

// An angle difference brought into [-180, 180) degrees.
double Wrap180(double degrees) {
  double d = std::fmod(degrees + 180.0, 360.0);
  if (d < 0.0) d += 360.0;
  return d - 180.0;
}

double Fold360(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0.0) d += 360.0;
  if (d >= 360.0) d = 0.0;
  return d;
}

// The places of the day, taken at hours after 0 h UT; the first refusal is
// kept and every later place is then not computed.
struct Sampler {
  EphemerisContext& context;
  double jdUt;
  double deltaTDays;
  PlaceStatus refusal = PlaceStatus::Ok;

  double Tt(double hours) const { return jdUt + hours / 24.0 + deltaTDays; }

  PlaceResult Place(double hours, const PlaceTarget& target) {
    if (refusal != PlaceStatus::Ok) return PlaceResult{refusal};
    PlaceResult p = ComputePlace(Tt(hours), PlaceKind::Apparent, target, Accuracy::Full, context);
    if (p.status != PlaceStatus::Ok) refusal = p.status;
    return p;
  }

  // Greenwich apparent sidereal time, hours.
  double Gast(double hours) const {
    return SiderealTime(jdUt, hours / 24.0, SiderealKind::Apparent, Accuracy::Full);
  }
};

// A body hour by hour from hour `first`: GHA made continuous (degrees,
// unwrapped from the first hour), declination (degrees), HP and SD
// (arcseconds), right ascension (hours) and distance (AU).
struct Track {
  int first = 0;
  std::vector<double> gha, dec, hp, sd, ra, distance;

  int Index(int hour) const { return hour - first; }
  int Last() const { return first + static_cast<int>(gha.size()) - 1; }

  // Cubic through the four hours around t (clamped inside the track).
  static double Cubic(const std::vector<double>& v, int i, double p) {
    const double lm = -p * (p - 1.0) * (p - 2.0) / 6.0;
    const double l0 = (p + 1.0) * (p - 1.0) * (p - 2.0) / 2.0;
    const double l1 = -(p + 1.0) * p * (p - 2.0) / 2.0;
    const double l2 = (p + 1.0) * p * (p - 1.0) / 6.0;
    return lm * v[i - 1] + l0 * v[i] + l1 * v[i + 1] + l2 * v[i + 2];
  }

  void At(double t, double& ghaOut, double& decOut, double& hpOut, double& sdOut) const {
    int k = static_cast<int>(std::floor(t));
    if (k < first + 1) k = first + 1;
    if (k > Last() - 2) k = Last() - 2;
    const int i = Index(k);
    const double p = t - k;
    ghaOut = Cubic(gha, i, p);
    decOut = Cubic(dec, i, p);
    hpOut = hp[i] + p * (hp[i + 1] - hp[i]);
    sdOut = sd[i] + p * (sd[i + 1] - sd[i]);
  }
};

Track MakeTrack(Sampler& sampler, const PlaceTarget& target, int first, int last) {
  Track track;
  track.first = first;
  for (int h = first; h <= last; ++h) {
    const PlaceResult p = sampler.Place(h, target);
    double gha = GreenwichHourAngle(sampler.Gast(h), p.raHours);
    if (!track.gha.empty()) gha = track.gha.back() + Wrap180(gha - track.gha.back());
    track.gha.push_back(gha);
    track.dec.push_back(p.decDegrees);
    track.hp.push_back(p.horizontalParallaxArcsec);
    track.sd.push_back(p.semidiameterArcsec);
    track.ra.push_back(p.raHours);
    track.distance.push_back(p.distanceAu);
  }
  return track;
}

// The hourly rows 0 h to 23 h of a track: v over `rateArcmin` (none when
// negative), d, and HP when asked for.
void HourRows(const Track& track, double rateArcmin, bool withHp,
              std::array<HourValues, PageHours>& rows) {
  for (int h = 0; h < PageHours; ++h) {
    const int i = track.Index(h);
    HourValues& r = rows[h];
    r.ghaDegrees = Fold360(track.gha[i]);
    r.decDegrees = track.dec[i];
    if (rateArcmin >= 0.0) r.vArcmin = (track.gha[i + 1] - track.gha[i]) * 60.0 - rateArcmin;
    r.dArcmin = (track.dec[i + 1] - track.dec[i]) * 60.0;
    if (withHp) r.hpArcmin = track.hp[i] / 60.0;
  }
}

// The instants within 0 h to 24 h at which the GHA of a track passes
// `targetDegrees` (increasing).
Passages FindPassages(const Track& track, double targetDegrees) {
  Passages out;
  for (int h = 0; h < PageHours && out.count < 2; ++h) {
    const int i = track.Index(h);
    const double below = Wrap180(track.gha[i] - targetDegrees);
    const double goal = track.gha[i] - below;  // the continuous GHA of the passage
    if (below > 0.0 || track.gha[i + 1] <= goal) continue;
    double a = h, b = h + 1.0;
    while (b - a > 1e-9) {
      const double m = 0.5 * (a + b);
      double gha, dec, hp, sd;
      track.At(m, gha, dec, hp, sd);
      (gha < goal ? a : b) = m;
    }
    out.hours[out.count++] = 0.5 * (a + b);
  }
  return out;
}

// ---- rising, setting and twilight --------------------------------------------

// A body on the grid of 10 minutes over 0 h to 48 h: sin dec, cos dec cos H
// (H the GHA: the Greenwich meridian) and the sine of its standard altitude.
struct Grid {
  std::array<double, GridPoints> sinDec{}, cosDecCosH{}, sinStandard{};
};

double StandardAltitudeRadians(double hpArcsec, double sdArcsec) {
  return (hpArcsec - sdArcsec - HorizonRefractionArcmin * 60.0) * ArcsecondsToRadians;
}

Grid MakeGrid(const Track& track) {
  Grid g;
  for (int i = 0; i < GridPoints; ++i) {
    double gha, dec, hp, sd;
    track.At(i * GridStepMinutes / 60.0, gha, dec, hp, sd);
    g.sinDec[i] = std::sin(dec * DegreesToRadians);
    g.cosDecCosH[i] = std::cos(dec * DegreesToRadians) * std::cos(gha * DegreesToRadians);
    g.sinStandard[i] = std::sin(StandardAltitudeRadians(hp, sd));
  }
  return g;
}

// The altitude function of one latitude and one level: sin(altitude) less
// the sine of the level (the standard altitude of the instant when the
// level is not fixed), at the grid points and between them.
struct Crossing {
  double hours;
  int direction;  // +1 upward, -1 downward
};

struct LevelCurve {
  const Track& track;
  const Grid& grid;
  double sinPhi, cosPhi;
  bool standard;    // the level is the body's standard altitude
  double sinLevel;  // else its sine
  std::array<double, GridPoints> values{};
  std::vector<Crossing> crossings{};

  LevelCurve(const Track& t, const Grid& g, double latitudeDegrees, bool standardLevel,
             double levelDegrees)
      : track(t),
        grid(g),
        sinPhi(std::sin(latitudeDegrees * DegreesToRadians)),
        cosPhi(std::cos(latitudeDegrees * DegreesToRadians)),
        standard(standardLevel),
        sinLevel(std::sin(levelDegrees * DegreesToRadians)) {
    Find();
  }

  double AtGrid(int i) const {
    const double level = standard ? grid.sinStandard[i] : sinLevel;
    return sinPhi * grid.sinDec[i] + cosPhi * grid.cosDecCosH[i] - level;
  }

  double At(double t) const {
    double gha, dec, hp, sd;
    track.At(t, gha, dec, hp, sd);
    const double d = dec * DegreesToRadians;
    const double level = standard ? std::sin(StandardAltitudeRadians(hp, sd)) : sinLevel;
    return sinPhi * std::sin(d) + cosPhi * std::cos(d) * std::cos(gha * DegreesToRadians) - level;
  }

  void Find() {
    for (int i = 0; i < GridPoints; ++i) values[i] = AtGrid(i);
    for (int i = 0; i + 1 < GridPoints; ++i) {
      if ((values[i] > 0.0) == (values[i + 1] > 0.0)) continue;
      double a = i * GridStepMinutes / 60.0, b = (i + 1) * GridStepMinutes / 60.0;
      const bool rising = values[i + 1] > 0.0;
      while (b - a > BisectionHours) {
        const double m = 0.5 * (a + b);
        ((At(m) > 0.0) == rising ? b : a) = m;
      }
      crossings.push_back({0.5 * (a + b), rising ? 1 : -1});
    }
  }

  bool AboveAllDay() const {
    for (int i = 0; i < DayGridPoints; ++i)
      if (!(values[i] > 0.0)) return false;
    return true;
  }
  bool BelowAllDay() const {
    for (int i = 0; i < DayGridPoints; ++i)
      if (!(values[i] < 0.0)) return false;
    return true;
  }

  // The event of one direction on the day; sunUpAllDay tells a twilight
  // level whether the Sun stays above the horizon (nullptr: not a
  // twilight).
  EventCell Event(int direction, const bool* sunUpAllDay) const {
    for (const Crossing& c : crossings)
      if (c.direction == direction && c.hours < 24.0) return {EventMark::Time, c.hours};
    if (AboveAllDay()) {
      if (sunUpAllDay != nullptr && !*sunUpAllDay) return {EventMark::AllNight, 0.0};
      return {EventMark::Above, 0.0};
    }
    if (BelowAllDay()) return {EventMark::Below, 0.0};
    for (const Crossing& c : crossings)
      if (c.direction == direction && c.hours >= 24.0) return {EventMark::Time, c.hours};
    return {values[GridPoints - 1] > 0.0 ? EventMark::Above : EventMark::Below, 0.0};
  }
};

void LatitudeEvents(const Track& sun, const Grid& sunGrid, const Track& moon, const Grid& moonGrid,
                    double latitude, std::array<EventCell, PageEventCount>& cells) {
  auto cell = [&cells](PageEvent e) -> EventCell& { return cells[static_cast<int>(e)]; };

  const LevelCurve horizon(sun, sunGrid, latitude, true, 0.0);
  const bool sunUp = horizon.AboveAllDay();
  cell(PageEvent::Sunrise) = horizon.Event(+1, nullptr);
  cell(PageEvent::Sunset) = horizon.Event(-1, nullptr);

  const PageEvent morning[2] = {PageEvent::NauticalMorning, PageEvent::CivilMorning};
  const PageEvent evening[2] = {PageEvent::NauticalEvening, PageEvent::CivilEvening};
  for (int k = 0; k < 2; ++k) {
    const LevelCurve twilight(sun, sunGrid, latitude, false, TwilightDegrees[k]);
    cell(morning[k]) = twilight.Event(+1, &sunUp);
    cell(evening[k]) = twilight.Event(-1, &sunUp);
  }

  const LevelCurve moonHorizon(moon, moonGrid, latitude, true, 0.0);
  cell(PageEvent::Moonrise) = moonHorizon.Event(+1, nullptr);
  cell(PageEvent::Moonset) = moonHorizon.Event(-1, nullptr);
}

// ---- the Moon's age and phase ------------------------------------------------

double UnitDot(double ra1, double dec1, double ra2, double dec2) {
  const double a1 = ra1 * HoursToRadians, d1 = dec1 * DegreesToRadians;
  const double a2 = ra2 * HoursToRadians, d2 = dec2 * DegreesToRadians;
  return std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a1 - a2);
}

// Ecliptic longitude of date (degrees) of an apparent place, turned by the
// true obliquity at the TT Julian date tt.
double EclipticLongitude(double raHours, double decDegrees, double tt) {
  const double T = (tt - J2000) / DaysPerCentury;
  double dpsi, deps;
  NutationAngles(T, dpsi, deps, Accuracy::Full);
  const double eps = (MeanObliquity(T) + deps) * ArcsecondsToRadians;
  const double a = raHours * HoursToRadians, d = decDegrees * DegreesToRadians;
  return std::atan2(std::sin(a) * std::cos(eps) + std::tan(d) * std::sin(eps), std::cos(a)) /
         DegreesToRadians;
}

// The Moon's elongation in longitude from the Sun at `hours`, degrees in
// [-180, 180); false when a place was refused.
bool Elongation(Sampler& sampler, double hours, double& out) {
  const PlaceResult m = sampler.Place(hours, BodyTarget(Body::Moon));
  const PlaceResult s = sampler.Place(hours, BodyTarget(Body::Sun));
  if (sampler.refusal != PlaceStatus::Ok) return false;
  const double tt = sampler.Tt(hours);
  out = Wrap180(EclipticLongitude(m.raHours, m.decDegrees, tt) -
                EclipticLongitude(s.raHours, s.decDegrees, tt));
  return true;
}

}  // namespace

// Secant iteration from the mean synodic rate.
bool MoonAge(double jdUt, double hours, EphemerisContext& context, double& age) {
  Sampler sampler{context, jdUt, DeltaTAt(*context.edition, jdUt) / SecondsPerDay};
  double e0;
  if (!Elongation(sampler, hours, e0)) return false;
  if (e0 < 0.0) e0 += 360.0;
  const double meanRate = MeanSynodicDegreesPerDay / 24.0;  // degrees per hour
  double t0 = hours - e0 / meanRate, f0;
  if (!Elongation(sampler, t0, f0)) return false;
  double t1 = t0 - f0 / meanRate, f1 = f0;
  for (int pass = 0; pass < 30; ++pass) {
    if (!Elongation(sampler, t1, f1)) return false;
    if (std::fabs(t1 - t0) < 1e-6) break;
    const double slope = (f1 - f0) / (t1 - t0);
    const double t2 = t1 - f1 / (slope > 0.0 ? slope : meanRate);
    t0 = t1;
    f0 = f1;
    t1 = t2;
  }
  age = (hours - t1) / 24.0;
  return true;
}

NauticalDay ComputeNauticalDay(double jdUt, const std::vector<StarData>& stars,
                               EphemerisContext& context) {
  const Edition& edition = *context.edition;
  NauticalDay day;
  day.jdUt = jdUt;
  day.deltaTSeconds = DeltaT(edition);
  Sampler sampler{context, jdUt, DeltaT(edition) / SecondsPerDay};

  for (int h = 0; h < PageHours; ++h) day.ariesGhaDegrees[h] = Fold360(15.0 * sampler.Gast(h));

  const Track sun = MakeTrack(sampler, BodyTarget(Body::Sun), -1, 49);
  const Track moon = MakeTrack(sampler, BodyTarget(Body::Moon), -1, 49);
  std::array<Track, PagePlanets> planets;
  for (int k = 0; k < PagePlanets; ++k)
    planets[k] = MakeTrack(sampler, BodyTarget(PagePlanetBodies[k]), -1, 25);

  day.starsJdUt = PageInstant(jdUt, 12.0);
  for (const StarData& star : stars) {
    const PlaceResult p = sampler.Place(12.0, StarTarget(star));
    day.stars.push_back({Fold360(360.0 - 15.0 * p.raHours), p.decDegrees});
  }

  // Magnitudes at 12 h, at TDB.
  const double tt12 = sampler.Tt(12.0);
  const double tdb12 = tt12 + TdbMinusTdt(tt12) / SecondsPerDay;
  for (int k = 0; k < PagePlanets && sampler.refusal == PlaceStatus::Ok; ++k) {
    const PhysicalData ph = PhysicalEphemeris(tdb12, PagePlanetBodies[k], Accuracy::Full, context);
    if (ph.status != EphemerisOk)
      sampler.refusal = ph.status == EphemerisBeforeFirstDate ? PlaceStatus::BeforeFirstDate
                                                              : PlaceStatus::AfterLastDate;
    day.planetMagnitudes[k] = ph.magnitude;
  }

  if (sampler.refusal != PlaceStatus::Ok) {
    day.status = PageStatus::PlaceRefused;
    day.placeStatus = sampler.refusal;
    return day;
  }

  HourRows(sun, -1.0, false, day.sun);
  HourRows(moon, MoonHourlyRateArcmin, true, day.moon);
  for (int k = 0; k < PagePlanets; ++k)
    HourRows(planets[k], PlanetHourlyRateArcmin, false, day.planets[k]);

  const int noon = sun.Index(12);
  day.sunSemidiameterArcmin = sun.sd[noon] / 60.0;
  for (int k = 0; k < 2; ++k) {
    const int h = 12 * k;
    day.equationOfTimeMinutes[k] = Wrap180(sun.gha[sun.Index(h)] + 180.0 - 15.0 * h) * 4.0;
  }
  day.sunPassage = FindPassages(sun, 0.0);

  day.moonSemidiameterArcmin = moon.sd[noon] / 60.0;
  day.moonUpperPassage = FindPassages(moon, 0.0);
  day.moonLowerPassage = FindPassages(moon, 180.0);
  day.moonAgeKnown = MoonAge(jdUt, 12.0, context, day.moonAgeDays);
  const double cosPsi = UnitDot(moon.ra[noon], moon.dec[noon], sun.ra[noon], sun.dec[noon]);
  const double psi = std::acos(std::fmax(-1.0, std::fmin(1.0, cosPsi)));
  const double R = sun.distance[noon], D = moon.distance[noon];
  const double i = std::atan2(R * std::sin(psi), D - R * std::cos(psi));
  day.moonIlluminatedPercent = 50.0 * (1.0 + std::cos(i));

  for (int k = 0; k < PagePlanets; ++k) day.planetPassages[k] = FindPassages(planets[k], 0.0);

  const Grid sunGrid = MakeGrid(sun), moonGrid = MakeGrid(moon);
  for (int l = 0; l < StandardLatitudeCount; ++l)
    LatitudeEvents(sun, sunGrid, moon, moonGrid, StandardLatitudes[l], day.events[l]);
  return day;
}
