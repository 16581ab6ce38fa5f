// The phenomena of a span of time: the Moon's phases, the seasons, the
// apsides of the Moon and of the Earth, the planets' conjunctions,
// oppositions, greatest elongations and stationary points, the Moon's
// conjunctions with the planets and the eclipses.
//
// Definitions.  Places are the almanac's apparent geocentric places in
// full accuracy (astro/place.h); ecliptic longitude and latitude are of
// date, from the apparent right ascension and declination with the true
// obliquity (IAU 1980 mean obliquity plus the nutation in obliquity).
//   NewMoon .. LastQuarter    the Moon's longitude minus the Sun's is 0,
//                             90, 180, 270 degrees
//   MarchEquinox .. DecemberSolstice  the Sun's longitude is 0, 90, 180, 270
//   Perigee, Apogee           extrema of the Moon's geometric distance from
//                             the Earth (value km)
//   Perihelion, Aphelion      extrema of the Earth's (not the Earth-Moon
//                             barycentre's) geometric distance from the Sun
//                             (value AU)
//   GreatestElongationEast/West  maxima of the angle between Mercury or
//                             Venus and the Sun (value degrees); east when
//                             the planet's longitude exceeds the Sun's
//   InferiorConjunction, SuperiorConjunction  Mercury, Venus: longitude
//                             minus the Sun's 0, nearer / farther than the Sun
//   Conjunction, Opposition   Mars to Neptune: 0 or 180 degrees
//   StationaryRetrograde/Direct  Mercury to Neptune: the longitude stops
//                             increasing / decreasing
//   MoonConjunction           the Moon's longitude equals the planet's
//                             (Mercury to Neptune); value the planet's
//                             latitude minus the Moon's, degrees
//   LunarEclipse, SolarEclipse  at greatest eclipse (astro/eclipses.h);
//                             value the umbral magnitude / the magnitude
//
// Searches.  Every event is bracketed from a time predicted by mean
// motions and refined by root finding (astro/event_search.h), never by
// stepping through the year:
//   - crossings of an angle (phases, seasons, conjunctions and oppositions,
//     the Moon's conjunctions): the next event from the last one found, or
//     from the first value, at the mean rate; then secant steps and regula
//     falsi on the angle difference;
//   - extrema of a distance (apsides): the mean anomalistic month and year
//     (Meeus 1998, ch. 38 and 50), then the root of the distance's rate
//     (central differences);
//   - greatest elongations: the root of the elongation's rate between two
//     conjunctions of the planet;
//   - stationary points: predicted from the inferior conjunction (Mercury,
//     Venus) or the opposition (Mars to Neptune) by the mean interval, then
//     the root of the rate of the longitude;
//   - eclipses: at the new and full Moons whose Moon is within 1.7 degrees
//     of the ecliptic.
//
// References:
//   Meeus, J. 1998, Astronomical Algorithms, 2nd ed. (Willmann-Bell),
//     ch. 27 (equinoxes and solstices), 36 (planetary conjunctions and
//     oppositions: the mean epochs and synodic periods), 38 (perihelion and
//     aphelion), 49 (the Moon's phases), 50 (perigee and apogee).
//   Explanatory Supplement to the Astronomical Almanac, ed. P. K.
//     Seidelmann (University Science Books, 1992), ch. 8 (eclipses) and
//     ch. 9 (phenomena).
#pragma once

#include <cstdint>
#include <vector>

#include "astro/accuracy.h"
#include "astro/eclipses.h"
#include "astro/edition.h"

enum class PhenomenonKind : int16_t {
  NewMoon,
  FirstQuarter,
  FullMoon,
  LastQuarter,
  MarchEquinox,
  JuneSolstice,
  SeptemberEquinox,
  DecemberSolstice,
  Perigee,
  Apogee,
  Perihelion,
  Aphelion,
  GreatestElongationEast,
  GreatestElongationWest,
  InferiorConjunction,
  SuperiorConjunction,
  Conjunction,
  Opposition,
  StationaryRetrograde,
  StationaryDirect,
  MoonConjunction,
  LunarEclipse,
  SolarEclipse
};
inline constexpr int PhenomenonKindCount = 23;

// The name of a kind in the records: "new_moon", "first_quarter",
// "full_moon", "last_quarter", "march_equinox", "june_solstice",
// "september_equinox", "december_solstice", "perigee", "apogee",
// "perihelion", "aphelion", "greatest_elongation_east",
// "greatest_elongation_west", "inferior_conjunction",
// "superior_conjunction", "conjunction", "opposition",
// "stationary_retrograde", "stationary_direct", "moon_conjunction",
// "lunar_eclipse", "solar_eclipse".
const char* PhenomenonName(PhenomenonKind kind);

// The kind of a record name; false for an unknown name.
bool PhenomenonFromName(const char* name, PhenomenonKind& kind);

// The unit of a kind's value: "km", "au", "degrees", "magnitude", or ""
// for the kinds without a value.
const char* PhenomenonUnit(PhenomenonKind kind);

// The groups of kinds, each searched on its own (a selection is a sum).
enum PhenomenaGroup : uint32_t {
  GroupMoonPhases = 1,         // the four phases
  GroupSeasons = 2,            // equinoxes and solstices
  GroupLunarApsides = 4,       // perigee, apogee
  GroupEarthApsides = 8,       // perihelion, aphelion
  GroupPlanets = 16,           // conjunctions, oppositions, elongations, stations
  GroupMoonConjunctions = 32,  // the Moon with the planets
  GroupEclipses = 64,          // lunar and solar eclipses
  GroupAll = 127
};

// The group that finds a kind.
PhenomenaGroup GroupOf(PhenomenonKind kind);

// One event.
struct Phenomenon {
  PhenomenonKind kind = PhenomenonKind::NewMoon;
  Body body = Body::Moon;  // MOON (phases, apsides, lunar eclipses), SUN (seasons, solar
                           // eclipses), EARTH (perihelion, aphelion), the planet otherwise
  double jdTt = 0.0;       // TT Julian date
  double value = 0.0;      // in PhenomenonUnit(kind); 0 where there is none
  EclipseType eclipse = EclipseType::None;  // eclipses
};

enum class PhenomenaStatus : int16_t {
  Ok = 0,
  OutsideEdition = 1,  // the span asked for is not inside the edition's (with its margins)
  Refused = 2          // the ephemeris refused a date a search needed
};

struct PhenomenaResult {
  PhenomenaStatus status = PhenomenaStatus::Ok;
  std::vector<Phenomenon> events;  // in time order
  long places = 0;                 // apparent places computed
};

// The margin between a span of events and the edition's span, days: the
// searches of events near the ends look this far beyond them.
inline constexpr double PhenomenaMarginDays = 12.0;

// FindPhenomena: the events of a span.
//
// Given:
//   startTt, endTt  the span, TT Julian dates: the events at startTt <= t <
//                   endTt; it must lie inside the edition's span shrunk by
//                   PhenomenaMarginDays at both ends (a calendar year in its
//                   own edition does)
//   edition         the edition whose places serve
//   groups          the groups of kinds wanted (PhenomenaGroup, summed)
// Returned:
//   status, and the events in time order
PhenomenaResult FindPhenomena(double startTt, double endTt, const Edition& edition,
                              uint32_t groups);
