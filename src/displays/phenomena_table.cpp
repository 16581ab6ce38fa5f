// The phenomena and eclipse tables (see displays/phenomena_table.h).
#include "displays/phenomena_table.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "astro/constants.h"
#include "astro/edition.h"
#include "console/console.h"
#include "dates/dates.h"
#include "settings/output.h"

namespace {

// Searches a span of TT for phenomena and eclipses and renders them as text lines and as records.
// ForEachYear cuts the span at each January 1 and passes every part on with the edition of its
// year, whose Delta T turns the TT instants found into UT. ListPhenomena collects the events with
// that Delta T, so that lines and cells can be made later, while EclipsesTable computes and writes
// each eclipse during the walk. Both tables derive their result from the status of the walk, and
// ShowPhenomena puts the year of the current edition on the screen.
const char* const ObjectNames[BodyCount] = {"SUN",     "MERCURY", "VENUS",  "EARTH",
                                            "MARS",    "JUPITER", "SATURN", "URANUS",
                                            "NEPTUNE", "PLUTO",   "MOON"};
// Both name arrays are indexed by BodyNumber, and PhenomenonObjectOfName casts an index back to
// Body, so their order must stay that of the enumeration.
const char* const BodyWords[BodyCount] = {"Sun",     "Mercury", "Venus",  "Earth",
                                          "Mars",    "Jupiter", "Saturn", "Uranus",
                                          "Neptune", "Pluto",   "Moon"};

// January 1.0 of a Gregorian year, Julian date (Fliegel and Van Flandern
// 1968).
double YearStart(int year) {
  // The formula counts years from March, which makes January month 10 of the year before: year +
  // 4800 - 1 and 1 + 12 - 3. The divisions must stay integer ones. For 2000, y is 6799 and the
  // terms add up to 2451545, the Julian day that begins at noon; taking off 0.5 gives midnight,
  // 2451544.5.
  const int y = year + 4799, m = 10;
  return 1 + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045 - 0.5;
}

// A number with `decimals` decimals as the records give it; a whole number
// taken to the nearest integer, halves away from zero.
std::string Fixed(double value, int decimals) {
  return DecimalCell(decimals == 0 ? std::round(value) : value, decimals);
}

// "Mar 20 14 46" (to the minute) or "Mar 20 14 46 05" (to the second).
std::string DateTimeText(double jd, bool seconds, int16_t* yearOut = nullptr) {
  int16_t year, month, day;
  std::string monthName, time;
  CalendarDateAndTime(jd, seconds ? 0 : -1, seconds ? 8 : 5, year, month, day, monthName, time);
  if (yearOut) *yearOut = year;
  char buf[64];
  // The day is padded to two places so that lines stay aligned. EclipsesTable relies on this too,
  // when it takes the first six characters as the date ("Mar  2", "Mar 20").
  std::snprintf(buf, sizeof buf, "%s %2d %s", monthName.c_str(), day, time.c_str());
  return buf;
}

double ZoneDays(const ZoneOffset& zone) { return ZoneHours(zone) / 24.0; }

// "+02:00", "-03:30".
std::string OffsetText(const ZoneOffset& zone) {
  // Hours and minutes are added with their signs, so -3 h and -30 min make -210 and print as
  // "-03:30". Taking the sign from the total keeps the minus of an offset under one hour: 0 h and
  // -30 min print as "-00:30".
  const int total = zone.hours * 60 + zone.minutes;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", total < 0 ? '-' : '+', std::abs(total) / 60,
                std::abs(total) % 60);
  return buf;
}

std::string ZoneIsoCell(double jdUt, const ZoneOffset& zone) {
  const std::string cell = IsoInstantCell(jdUt + ZoneDays(zone), 0);
  // An instant without a text stays an empty cell; the offset is never written alone.
  return cell.empty() ? cell : cell + OffsetText(zone);
}

double Ut(double jdTt, double deltaT) { return jdTt - deltaT / SecondsPerDay; }

// Decimals for the value column of the records only. PhenomenonWords chooses its own: a greatest
// elongation has two decimals in the record and one in the text.
int ValueDecimals(PhenomenonKind kind) {
  switch (kind) {
    case PhenomenonKind::Perigee:
    case PhenomenonKind::Apogee:
      return 0;
    case PhenomenonKind::Perihelion:
    case PhenomenonKind::Aphelion:
      return 6;
    case PhenomenonKind::LunarEclipse:
    case PhenomenonKind::SolarEclipse:
      return 4;
    default:
      return 2;
  }
}

// A kind whose unit is the empty string has no value, and its value cell stays empty.
bool HasValue(PhenomenonKind kind) { return PhenomenonUnit(kind)[0] != '\0'; }

// Both filters must pass. An unset object or an empty list of kinds puts no limit on the events.
bool Wanted(const PhenomenaSelection& s, const Phenomenon& e) {
  if (s.object && e.body != *s.object) return false;
  if (s.kinds.empty()) return true;
  return std::find(s.kinds.begin(), s.kinds.end(), e.kind) != s.kinds.end();
}

// The search works by groups, which can bring in more kinds than were asked for, so ListPhenomena
// still puts each event through Wanted.
uint32_t GroupsOf(const PhenomenaSelection& s) {
  if (s.kinds.empty()) return GroupAll;
  uint32_t groups = 0;
  for (PhenomenonKind k : s.kinds) groups |= GroupOf(k);
  return groups;
}

// The part of the span in each calendar year, searched in its edition.
template <class Each>
PhenomenaTableStatus ForEachYear(const PhenomenaSelection& s, Each each) {
  // Written as a negation so that a NaN bound ends here as well as an empty or reversed span; each
  // is then a complete table without events.
  if (!(s.startTt < s.endTt)) return PhenomenaTableStatus::Ok;
  // The end does not belong to the span. A span that ends on January 1.0 of 2000, 2451544.5, would
  // otherwise bring in 2000 with an empty part; a step back of 1e-9 day makes 1999 the last year.
  // A double near this size has steps of about 5e-10, so the subtraction is not lost.
  const int first = CalendarYearOf(s.startTt), last = CalendarYearOf(s.endTt - 1e-9);
  for (int year = first; year <= last; ++year) {
    const Edition* edition = FindEdition(year);
    // Years are taken in order, so the parts before the year without an edition have already been
    // handed to `each` and their events stand.
    if (edition == nullptr) return PhenomenaTableStatus::OutsideEditions;
    // Only the first and last parts are clipped by the span; a year in between is searched from
    // its January 1 to the next.
    const double a = std::max(s.startTt, YearStart(year));
    const double b = std::min(s.endTt, YearStart(year + 1));
    if (!each(a, b, *edition)) return PhenomenaTableStatus::Refused;
  }
  return PhenomenaTableStatus::Ok;
}

std::string EclipseWords(PhenomenonKind kind, EclipseType type) {
  std::string t = EclipseTypeName(type);
  // The test protects t[0] for a type without a name. toupper takes an unsigned char value, since
  // a negative char would be undefined behaviour.
  if (!t.empty()) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
  return t + " eclipse of the " + (kind == PhenomenonKind::SolarEclipse ? "Sun" : "Moon");
}

std::string LatLonText(double lat, double lon) {
  // The sign becomes a letter, with zero counted as north and east: -33.5 and 151.25 give "33.50 S
  // 151.25 E".
  return Fixed(std::fabs(lat), 2) + (lat < 0 ? " S  " : " N  ") + Fixed(std::fabs(lon), 2) +
         (lon < 0 ? " W" : " E");
}

// The result of a table of the span: complete, or ended early at the end of
// the editions' years that the span reaches beyond (with its message).
TableResult Ending(const PhenomenaSelection& s, PhenomenaTableStatus status, int lines,
                   const TableOutput& out) {
  if (status == PhenomenaTableStatus::Ok) return TableResult{TableStatus::Complete, lines};
  const bool before = FindEdition(CalendarYearOf(s.startTt)) == nullptr;
  // The message is optional; a caller that sets none still learns from the result that the table
  // ended early.
  if (out.message) {
    out.message(status == PhenomenaTableStatus::OutsideEditions
                    ? "The span reaches beyond the years of the editions (" +
                          std::to_string(FirstEditionYear) + " to " +
                          std::to_string(LastEditionYear) + ")."
                    : std::string(EphemerisRefusalText(before ? EphemerisBeforeFirstDate
                                                              : EphemerisAfterLastDate)));
  }
  return EndedEarly(lines, before ? TableEnd::DateBeforeSpan : TableEnd::DateAfterSpan);
}

}  // namespace

const char* PhenomenonObjectName(Body body) { return ObjectNames[BodyNumber(body)]; }

std::optional<Body> PhenomenonObjectOfName(std::string_view name) {
  for (int i = 0; i < BodyCount; ++i) {
    const std::string_view n = ObjectNames[i];
    // Only a whole name matches, in upper or lower case: "venus" gives index 2, "ven" gives
    // nothing. Equal lengths also keep name[k] within bounds.
    if (n.size() != name.size()) continue;
    bool same = true;
    for (size_t k = 0; k < n.size(); ++k)
      same = same && std::toupper(static_cast<unsigned char>(name[k])) == n[k];
    if (same) return static_cast<Body>(i);
  }
  return std::nullopt;
}

std::string PhenomenonWords(const Phenomenon& e) {
  const std::string body = BodyWords[BodyNumber(e.body)];
  switch (e.kind) {
    case PhenomenonKind::NewMoon:
      return "New Moon";
    case PhenomenonKind::FirstQuarter:
      return "First Quarter";
    case PhenomenonKind::FullMoon:
      return "Full Moon";
    case PhenomenonKind::LastQuarter:
      return "Last Quarter";
    case PhenomenonKind::MarchEquinox:
    case PhenomenonKind::SeptemberEquinox:
      return "Equinox";
    case PhenomenonKind::JuneSolstice:
    case PhenomenonKind::DecemberSolstice:
      return "Solstice";
    case PhenomenonKind::Perigee:
      return "Moon at perigee, " + Fixed(e.value, 0) + " km";
    case PhenomenonKind::Apogee:
      return "Moon at apogee, " + Fixed(e.value, 0) + " km";
    case PhenomenonKind::Perihelion:
      return "Earth at perihelion, " + Fixed(e.value, 6) + " AU";
    case PhenomenonKind::Aphelion:
      return "Earth at aphelion, " + Fixed(e.value, 6) + " AU";
    case PhenomenonKind::GreatestElongationEast:
      return body + " at greatest elongation east, " + Fixed(e.value, 1) + " degrees";
    case PhenomenonKind::GreatestElongationWest:
      return body + " at greatest elongation west, " + Fixed(e.value, 1) + " degrees";
    case PhenomenonKind::InferiorConjunction:
      return body + " in inferior conjunction";
    case PhenomenonKind::SuperiorConjunction:
      return body + " in superior conjunction";
    case PhenomenonKind::Conjunction:
      return body + " in conjunction with the Sun";
    case PhenomenonKind::Opposition:
      return body + " at opposition";
    case PhenomenonKind::StationaryRetrograde:
      return body + " stationary, retrograde motion begins";
    case PhenomenonKind::StationaryDirect:
      return body + " stationary, direct motion resumes";
    case PhenomenonKind::MoonConjunction: {
      // The side is decided after rounding, so that a value that shows as zero does not read as
      // south: -0.04 gives "0.0 N", -0.06 gives "0.1 S".
      const std::string degrees = Fixed(std::fabs(e.value), 1);
      return body + " " + degrees + (e.value < 0.0 && degrees != "0.0" ? " S" : " N") + " of Moon";
    }
    case PhenomenonKind::LunarEclipse:
    case PhenomenonKind::SolarEclipse:
      return EclipseWords(e.kind, e.eclipse);
  }
  return "";
}

// PhenomenonCells fills these columns by position, eight of them or nine with the zone, whose
// column stands between iso_ut and value.
std::vector<std::string> PhenomenaColumns(bool zone) {
  std::vector<std::string> c = {"event", "object", "jd_tt", "iso_tt", "iso_ut"};
  if (zone) c.push_back("iso_zone");
  for (const char* name : {"value", "unit", "note"}) c.push_back(name);
  return c;
}

std::vector<std::string> EclipseColumns(bool zone) {
  std::vector<std::string> c;
  // Each instant takes one column, or two with a zone. The isoCells lambda in EclipsesTable pushes
  // its cells by the same rule, and the order of the calls here has to match the order there.
  auto instant = [&c, zone](const std::string& stem) {
    c.push_back(stem + "iso_ut");
    if (zone) c.push_back(stem + "iso_zone");
  };
  c = {"object", "type", "jd_tt", "iso_tt"};
  instant("");
  for (const char* name :
       {"gamma", "magnitude", "penumbral_magnitude", "latitude_degrees", "longitude_degrees"})
    c.push_back(name);
  for (int k = 0; k < EclipseContactCount; ++k) instant(std::string(EclipseContactName(k)) + "_");
  c.push_back("local_type");
  for (const char* stem :
       {"local_begin_", "local_total_begin_", "local_maximum_", "local_total_end_", "local_end_"})
    instant(stem);
  for (const char* name : {"local_magnitude", "local_obscuration", "local_sun_altitude_degrees"})
    c.push_back(name);
  return c;
}

PhenomenaList ListPhenomena(const PhenomenaSelection& s) {
  PhenomenaList list;
  const uint32_t groups = GroupsOf(s);
  list.status = ForEachYear(s, [&](double a, double b, const Edition& edition) {
    const PhenomenaResult r = FindPhenomena(a, b, edition, groups);
    // Events are taken over before the status is looked at, so a part that ends in a refusal still
    // contributes what it found. Each event keeps its edition's Delta T, because a span over
    // several years can have several.
    for (const Phenomenon& e : r.events)
      if (Wanted(s, e)) list.events.push_back({e, edition.deltaTSeconds});
    return r.status == PhenomenaStatus::Ok;
  });
  return list;
}

std::vector<std::string> PhenomenaTitle(const PhenomenaSelection& s, const PhenomenaList& list) {
  // A year of 0 stands for a free span, which is named by its two dates: the first ten characters
  // of the ISO text, "2027-06-21".
  std::string what = s.year != 0 ? "Phenomena of " + std::to_string(s.year)
                                 : "Phenomena from " + IsoInstantCell(s.startTt, 0).substr(0, 10) +
                                       " to " + IsoInstantCell(s.endTt, 0).substr(0, 10) + " TT";
  std::string scale = "Times are UT";
  double deltaT = list.events.empty() ? 0.0 : list.events.front().deltaTSeconds;
  bool one = true;
  // Exact comparison is sound here, since the values are copied from the editions without
  // arithmetic. A single differing event changes the title to the general wording.
  for (const ListedPhenomenon& e : list.events) one = one && e.deltaTSeconds == deltaT;
  // With no events to take it from, the Delta T comes from the year's edition, provided there is
  // one.
  if (list.events.empty() && s.year != 0 && FindEdition(s.year))
    deltaT = FindEdition(s.year)->deltaTSeconds;
  scale += one ? " = TT - " + Fixed(deltaT, 1) + " s" : " = TT - Delta T of each year";
  if (s.zone) scale += ", then zone time (UT " + OffsetText(*s.zone) + ")";
  return {" " + what, " " + scale, ""};
}

std::string PhenomenonLine(const ListedPhenomenon& e, const std::optional<ZoneOffset>& zone) {
  const double ut = Ut(e.event.jdTt, e.deltaTSeconds);
  std::string line = " " + DateTimeText(ut, false) + "  ";
  if (zone) line += DateTimeText(ut + ZoneDays(*zone), false) + "  ";
  return line + PhenomenonWords(e.event);
}

TableCells PhenomenonCells(const ListedPhenomenon& e, const std::optional<ZoneOffset>& zone) {
  const Phenomenon& p = e.event;
  const double ut = Ut(p.jdTt, e.deltaTSeconds);
  TableCells cells = {PhenomenonName(p.kind), PhenomenonObjectName(p.body), DecimalCell(p.jdTt, 6),
                      IsoInstantCell(p.jdTt, 0), IsoInstantCell(ut, 0)};
  if (zone) cells.push_back(ZoneIsoCell(ut, *zone));
  cells.push_back(HasValue(p.kind) ? Fixed(p.value, ValueDecimals(p.kind)) : "");
  cells.push_back(PhenomenonUnit(p.kind));
  cells.push_back(EclipseTypeName(p.eclipse));
  return cells;
}

TableResult PhenomenaTable(const PhenomenaSelection& s, const TableOutput& out) {
  out.Header(PhenomenaColumns(s.zone.has_value()));
  // The search comes before the title, because the title states the Delta T of the events found.
  const PhenomenaList list = ListPhenomena(s);
  for (const std::string& line : PhenomenaTitle(s, list)) out.line(line);
  int lines = 0;
  for (const ListedPhenomenon& e : list.events) {
    if (out.tableLines) out.line(PhenomenonLine(e, s.zone));
    if (out.cells) out.cells(PhenomenonCells(e, s.zone));
    ++lines;
  }
  return Ending(s, list.status, lines, out);
}

TableResult EclipsesTable(const PhenomenaSelection& s, const TableOutput& out) {
  out.Header(EclipseColumns(s.zone.has_value()));
  int written = 0;
  const std::optional<ZoneOffset>& zone = s.zone;
  std::vector<std::string> title = {
      s.year != 0 ? " Eclipses of " + std::to_string(s.year)
                  : " Eclipses from " + IsoInstantCell(s.startTt, 0).substr(0, 10) + " to " +
                        IsoInstantCell(s.endTt, 0).substr(0, 10) + " TT",
      " Seen from " + LatLonText(s.latitude, s.longitude) +
          (zone ? "; times UT, then zone time (UT " + OffsetText(*zone) + ")" : "; times UT"),
      ""};
  for (const std::string& line : title) out.line(line);

  const PhenomenaTableStatus status = ForEachYear(s, [&](double a, double b,
                                                         const Edition& edition) {
    // The Moon's phases are requested along with the eclipses because the new or full Moon of each
    // eclipse is the starting instant for its detailed computation below.
    const PhenomenaResult r = FindPhenomena(a, b, edition, GroupMoonPhases | GroupEclipses);
    const double deltaT = edition.deltaTSeconds;
    auto when = [&](double tt) { return Ut(tt, deltaT); };
    auto timeText = [&](double tt) {
      std::string t = DateTimeText(when(tt), true) + " UT";
      if (zone) t += "   " + DateTimeText(when(tt) + ZoneDays(*zone), true) + " zone";
      return t;
    };
    // Pushes its cells even when there is no instant, empty then, so that the columns after it do
    // not shift.
    auto isoCells = [&](TableCells& cells, bool has, double tt) {
      cells.push_back(has ? IsoInstantCell(when(tt), 0) : "");
      if (zone) cells.push_back(has ? ZoneIsoCell(when(tt), *zone) : "");
    };
    for (const Phenomenon& e : r.events) {
      if (e.kind != PhenomenonKind::LunarEclipse && e.kind != PhenomenonKind::SolarEclipse)
        continue;
      if (s.object && e.body != *s.object) continue;
      const bool solar = e.kind == PhenomenonKind::SolarEclipse;
      const PhenomenonKind syzygy = solar ? PhenomenonKind::NewMoon : PhenomenonKind::FullMoon;
      // Looks for the new Moon of a solar or the full Moon of a lunar eclipse within half a day of
      // it. Neighbouring ones are about 29.5 days apart, so at most one fits. The 0.0 means none
      // found, and such an eclipse gets no row.
      double near = 0.0;
      for (const Phenomenon& z : r.events)
        if (z.kind == syzygy && std::fabs(z.jdTt - e.jdTt) < 0.5) near = z.jdTt;
      if (near == 0.0) continue;
      bool has[EclipseContactCount] = {};
      double contact[EclipseContactCount] = {};
      TableCells cells = {solar ? "SUN" : "MOON"};
      std::vector<std::string> lines;
      int16_t year = 0;
      // The text leaves out the year, so it is fetched separately from the same conversion; the
      // heading then shows the UT date, which near midnight can differ from the TT date.
      const std::string date = DateTimeText(when(e.jdTt), true, &year);
      lines.push_back(" " + std::to_string(year) + " " + date.substr(0, 6) + "  " +
                      EclipseWords(e.kind, e.eclipse));
      // Filled for solar eclipses only, and read only in the solar branch further down.
      LocalCircumstances local;
      if (solar) {
        const SolarEclipse x = FindSolarEclipse(near, edition);
        // Ends the walk as refused. Lines and cells of this eclipse are still held back at this
        // point, so no half-finished row is written, while earlier eclipses stay in the table.
        if (x.status != EclipseStatus::Ok) return false;
        cells.push_back(EclipseTypeName(x.type));
        cells.push_back(DecimalCell(x.greatestTt, 6));
        cells.push_back(IsoInstantCell(x.greatestTt, 0));
        isoCells(cells, true, x.greatestTt);
        cells.push_back(DecimalCell(x.gamma, 4));
        cells.push_back(DecimalCell(x.magnitude, 4));
        // Solar eclipses have no penumbral magnitude here; the lunar branch in turn leaves gamma,
        // latitude and longitude empty. Both fill the same five columns.
        cells.push_back("");
        cells.push_back(DecimalCell(x.latitudeDegrees, 2));
        cells.push_back(DecimalCell(x.longitudeDegrees, 2));
        lines.push_back("   Greatest eclipse  " + timeText(x.greatestTt));
        lines.push_back("   Gamma " + Fixed(x.gamma, 4) + "   magnitude " + Fixed(x.magnitude, 4) +
                        "   at " + LatLonText(x.latitudeDegrees, x.longitudeDegrees));
        // Copied into common arrays so that one loop below can write the contacts of either kind
        // of eclipse.
        for (int k = 0; k < EclipseContactCount; ++k) {
          has[k] = x.hasContact[k];
          contact[k] = x.contactTt[k];
        }
        local = SolarLocalCircumstances(x, s.latitude, s.longitude);
      } else {
        const LunarEclipse x = FindLunarEclipse(near, edition);
        if (x.status != EclipseStatus::Ok) return false;
        cells.push_back(EclipseTypeName(x.type));
        cells.push_back(DecimalCell(x.greatestTt, 6));
        cells.push_back(IsoInstantCell(x.greatestTt, 0));
        isoCells(cells, true, x.greatestTt);
        cells.push_back("");
        cells.push_back(DecimalCell(x.umbralMagnitude, 4));
        cells.push_back(DecimalCell(x.penumbralMagnitude, 4));
        cells.push_back("");
        cells.push_back("");
        lines.push_back("   Greatest eclipse  " + timeText(x.greatestTt));
        lines.push_back("   Umbral magnitude " + Fixed(x.umbralMagnitude, 4) +
                        "   penumbral magnitude " + Fixed(x.penumbralMagnitude, 4));
        for (int k = 0; k < EclipseContactCount; ++k) {
          has[k] = x.hasContact[k];
          contact[k] = x.contactTt[k];
        }
      }
      // The record gets cells for every contact, the text a line only for those that take place.
      for (int k = 0; k < EclipseContactCount; ++k) {
        isoCells(cells, has[k], contact[k]);
        if (has[k]) {
          std::string name = EclipseContactName(k);
          name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
          lines.push_back("   " + name + "                " + timeText(contact[k]));
        }
      }
      if (solar) {
        // Without local circumstances the record still gives the local type, and the instants and
        // values after it stay empty. The two instants of the total or annular phase also need
        // hasTotalPhase.
        const bool seen = local.status == EclipseStatus::Ok;
        cells.push_back(LocalEclipseTypeName(local.type));
        isoCells(cells, seen, local.beginTt);
        isoCells(cells, seen && local.hasTotalPhase, local.totalBeginTt);
        isoCells(cells, seen, local.maximumTt);
        isoCells(cells, seen && local.hasTotalPhase, local.totalEndTt);
        isoCells(cells, seen, local.endTt);
        cells.push_back(seen ? DecimalCell(local.magnitude, 4) : "");
        cells.push_back(seen ? DecimalCell(local.obscuration, 4) : "");
        cells.push_back(seen ? DecimalCell(local.sunAltitudeMaximumDegrees, 1) : "");
        std::string at = "   Seen from " + LatLonText(s.latitude, s.longitude) + ": " +
                         LocalEclipseTypeName(local.type);
        if (seen)
          at += ", magnitude " + Fixed(local.magnitude, 4) + ", obscuration " +
                Fixed(local.obscuration, 4);
        lines.push_back(at);
        if (seen) {
          // Both words are 7 characters long, so with " begins " or " ends   " the label comes to
          // 15, the width of "begins         " and the others, and the times line up.
          const char* total = local.type == LocalEclipseType::Annular ? "annular" : "total  ";
          // A null altitude leaves the Sun's height out of the line, as for the begin and end of
          // the total or annular phase.
          auto phase = [&](const std::string& what, double tt, const double* altitude) {
            std::string line = "     " + what + timeText(tt);
            if (altitude) line += "   Sun " + Fixed(*altitude, 1) + " deg";
            lines.push_back(line);
          };
          phase("begins         ", local.beginTt, &local.sunAltitudeBeginDegrees);
          if (local.hasTotalPhase)
            phase(std::string(total) + " begins ", local.totalBeginTt, nullptr);
          phase("maximum        ", local.maximumTt, &local.sunAltitudeMaximumDegrees);
          if (local.hasTotalPhase)
            phase(std::string(total) + " ends   ", local.totalEndTt, nullptr);
          phase("ends           ", local.endTt, &local.sunAltitudeEndDegrees);
        }
      } else {
        // No local circumstances: local_type, five instants, three values.
        for (int k = 0; k < 9; ++k) cells.push_back("");
        // With a zone each of the five instants has a second cell, which makes 14 in all. Since
        // all of them are empty, their order does not matter.
        if (zone)
          for (int k = 0; k < 5; ++k) cells.push_back("");
      }
      lines.push_back("");
      if (out.tableLines)
        for (const std::string& line : lines) out.line(line);
      if (out.cells) out.cells(cells);
      ++written;
    }
    // Tested only after the eclipses of this part have been written, so a refusal stops the walk
    // at the next year without discarding them.
    return r.status == PhenomenaStatus::Ok;
  });
  return Ending(s, status, written, out);
}

void ShowPhenomena(OutputFile& output, EphemerisContext& context) {
  const Edition& edition = *context.edition;
  // Object, kinds and zone are left unset, so every event of the year is listed, in UT alone.
  PhenomenaSelection s;
  s.year = edition.year;
  s.startTt = YearStart(edition.year);
  s.endTt = YearStart(edition.year + 1);
  const PhenomenaList list = ListPhenomena(s);
  std::vector<std::string> lines = PhenomenaTitle(s, list);
  for (const ListedPhenomenon& e : list.events) lines.push_back(PhenomenonLine(e, std::nullopt));
  // A screenful: the rows but the two of the pause prompt.
  const size_t page =
      ConsoleIsInteractive() ? static_cast<size_t>(std::max(ScreenRows() - 2, 2)) : 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // A page of 23 lines on a 25-row screen pauses before lines[23], lines[46] and so on; the
    // title lines count as well. When the console is not interactive the page is 0 and the list
    // runs through.
    if (page > 0 && i > 0 && i % page == 0) PausePrompt();
    EchoLine(output, lines[i]);
  }
  if (list.status != PhenomenaTableStatus::Ok)
    WriteLine(FreeFormLine("The ephemeris refused a date of the search."));
  PausePrompt();
}
