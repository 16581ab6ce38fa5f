// The navigator's daily pages: layout and records.
#include "displays/nautical_pages.h"

#include <cmath>
#include <cstdio>

#include "catalog/navigation_stars.h"
#include "console/console.h"
#include "dates/dates.h"
#include "displays/table_columns.h"
#include "settings/output.h"

namespace {

// Turns each computed NauticalDay into the text of a daily page and into table records.
// NauticalTable takes the days in turn, settles the edition for each, has ComputeNauticalDay fill
// the values, and passes them to NauticalDayLines, NauticalDayRecords or both. The page is put
// together from sections that append to one list of lines, while the records start from Record and
// fill only the columns that apply. Both sides index planets, stars, events and latitudes by
// position, so the name tables here must keep the order of the day's arrays.
constexpr const char* MonthNames[12] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
constexpr const char* WeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
// How far back a new Moon may lie: a synodic month and a little.
constexpr double NewMoonSearchDays = 30.0;

// The edition of a day: the one whose span holds it, or else the first or
// the last edition, which refuses it with its span.
const Edition& DayEdition(double jd) {
  if (const Edition* e = EditionForDate(jd + 0.5)) return *e;
  int16_t year, month, date;
  std::string monthName;
  double hourOfDay;
  JulianToCalendar(jd, year, month, date, monthName, hourOfDay);
  // Without a matching span, a year before the first edition takes the first one and any other
  // year the last. The lookup must succeed for both years, as its result is dereferenced at once.
  return *FindEdition(year < FirstEditionYear ? FirstEditionYear : LastEditionYear);
}

// The order is that of planets, planetMagnitudes and planetPassages in NauticalDay; HoursB takes
// Saturn as index 3.
constexpr const char* PlanetNames[PagePlanets] = {"VENUS", "MARS", "JUPITER", "SATURN"};

// A value taken to tenths, a negative zero made zero.
double Tenths(double v) {
  // Rounding -0.04 gives -0.0, which could print with a minus sign; it compares equal to 0.0 and
  // is replaced by it.
  const double r = std::round(v * 10.0) / 10.0;
  return r == 0.0 ? 0.0 : r;
}

std::string Gha(double degrees) { return CircleDegMin(degrees, 8); }

// "N23 26.2", "S 5 02.0": FormatDegMin's hemisphere letter in upper case.
std::string Dec(double degrees) {
  std::string text = FormatDegMin(degrees, 2, 8);
  for (char& c : text)
    if (c == 'n' || c == 's') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string Unsigned(double v, int width) { return FixedReal(Tenths(v), width, 1, false); }
std::string Signed(double v, int width) { return FixedReal(Tenths(v), width, 1, true); }

// "hh mm" of an instant `hours` after 0 h, to the nearest minute.
std::string HoursMinutes(double hours) {
  // Rounds to whole minutes before splitting, so that a carry reaches the hours: 5.9999 h is
  // 359.994 minutes, rounds to 360 and prints as "06 00", not "05 60".
  const long minutes = std::lround(hours * 60.0);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02ld %02ld", minutes / 60, minutes % 60);
  return buf;
}

// "-mm ss" of a number of minutes, to the nearest second.
std::string MinutesSeconds(double minutes) {
  // The sign is chosen after rounding: -3.255 minutes is 195 seconds and gives "-03 15", while
  // -0.005 rounds to 0 seconds and gets a blank instead of a minus.
  const long seconds = std::lround(std::fabs(minutes) * 60.0);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%c%02ld %02ld", seconds == 0 ? ' ' : (minutes < 0 ? '-' : '+'),
                seconds / 60, seconds % 60);
  return buf;
}

std::string PassagesText(const Passages& p) {
  if (p.count == 0) return "-- --";
  std::string text = HoursMinutes(p.hours[0]);
  if (p.count > 1) text += " " + HoursMinutes(p.hours[1]);
  return text;
}

std::string LatitudeText(double latitude) {
  char buf[48];
  const int whole = static_cast<int>(std::lround(std::fabs(latitude)));
  std::snprintf(buf, sizeof buf, "%2d %s", whole, latitude > 0 ? "N" : (latitude < 0 ? "S" : " "));
  return buf;
}

std::string EventText(const EventCell& cell) {
  switch (cell.mark) {
    case EventMark::Time:
      return HoursMinutes(cell.hours);
    case EventMark::Above:
      return "** **";
    case EventMark::AllNight:
      return "// //";
    case EventMark::Below:
      break;
  }
  return "-- --";
}

// The mean of the day's hourly v (or d) values.
double DayMean(const std::array<HourValues, PageHours>& rows, bool v) {
  double sum = 0.0;
  for (const HourValues& r : rows) sum += v ? r.vArcmin : r.dArcmin;
  return sum / PageHours;
}

std::string Title(const NauticalDay& day, bool deltaTPredicted) {
  int16_t year, month, date;
  std::string monthName;
  double hourOfDay;
  JulianToCalendar(day.jdUt, year, month, date, monthName, hourOfDay);
  // Julian days begin at noon, so 1.5 is added to make 0 h a whole number whose remainder by 7 is
  // 0 on a Sunday. For 2000 January 1, 2451544.5 becomes 2451546, remainder 6, Saturday.
  const long weekday = static_cast<long>(std::floor(day.jdUt + 1.5)) % 7;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%d %s %d (%s)", year, MonthNames[(month + 11) % 12], date,
                WeekdayNames[(weekday + 7) % 7]);
  char dt[64];
  std::snprintf(dt, sizeof dt, "UT; Delta T %.1f s%s", day.deltaTSeconds,
                deltaTPredicted ? " (predicted)" : "");
  return ComposeLine({{2, buf}, {80 - static_cast<int>(std::string_view(dt).size()), dt}});
}

// Prints the hours of Aries and the first three planets. Each planet has a block 19 columns wide,
// so heading, values and foot all shift by 19 * k; changing the width of one means changing all of
// them. A fourth block would run past column 80, so Saturn is left to HoursB.
void HoursA(const NauticalDay& day, std::vector<std::string>& out) {
  std::string head = ComposeLine({{2, "UT"}, {7, "ARIES"}});
  for (int k = 0; k < 3; ++k) {
    PutField(head, 18 + 19 * k,
             std::string(PlanetNames[k]) + " " + Signed(day.planetMagnitudes[k], 4));
  }
  out.push_back(head);
  out.push_back(ComposeLine(
      {{3, "h"}, {8, "GHA"}, {18, "GHA      Dec"}, {37, "GHA      Dec"}, {56, "GHA      Dec"}}));
  for (int h = 0; h < PageHours; ++h) {
    std::string line = " ";
    PutField(line, 2, FixedInteger(h, 2, false));
    PutField(line, 5, Gha(day.ariesGhaDegrees[h]));
    for (int k = 0; k < 3; ++k) {
      PutField(line, 15 + 19 * k, Gha(day.planets[k][h].ghaDegrees));
      PutField(line, 24 + 19 * k, Dec(day.planets[k][h].decDegrees));
    }
    out.push_back(line);
  }
  std::string foot = " ";
  for (int k = 0; k < 3; ++k)
    PutField(foot, 16 + 19 * k,
             "v" + Signed(DayMean(day.planets[k], true), 5) + "  d" +
                 Signed(DayMean(day.planets[k], false), 5));
  out.push_back(foot);
}

// Prints Saturn, the Sun and the Moon by the hour. The Moon has v, d and HP on every line, whereas
// Saturn's v and d and the Sun's d appear as daily means in the foot, beside the semidiameters.
void HoursB(const NauticalDay& day, std::vector<std::string>& out) {
  const std::array<HourValues, PageHours>& saturn = day.planets[3];
  out.push_back(ComposeLine(
      {{2, "UT"}, {8, "SATURN " + Signed(day.planetMagnitudes[3], 4)}, {31, "SUN"}, {56, "MOON"}}));
  out.push_back(ComposeLine({{3, "h"},
                             {8, "GHA"},
                             {17, "Dec"},
                             {27, "GHA"},
                             {36, "Dec"},
                             {46, "GHA"},
                             {54, "v"},
                             {60, "Dec"},
                             {68, "d"},
                             {73, "HP"}}));
  for (int h = 0; h < PageHours; ++h) {
    std::string line = " ";
    PutField(line, 2, FixedInteger(h, 2, false));
    PutField(line, 5, Gha(saturn[h].ghaDegrees));
    PutField(line, 14, Dec(saturn[h].decDegrees));
    PutField(line, 24, Gha(day.sun[h].ghaDegrees));
    PutField(line, 33, Dec(day.sun[h].decDegrees));
    PutField(line, 43, Gha(day.moon[h].ghaDegrees));
    PutField(line, 51, Unsigned(day.moon[h].vArcmin, 5));
    PutField(line, 57, Dec(day.moon[h].decDegrees));
    PutField(line, 65, Signed(day.moon[h].dArcmin, 5));
    PutField(line, 71, Unsigned(day.moon[h].hpArcmin, 5));
    out.push_back(line);
  }
  out.push_back(ComposeLine(
      {{6, "v" + Signed(DayMean(saturn, true), 5) + "  d" + Signed(DayMean(saturn, false), 5)},
       {25,
        "SD" + Unsigned(day.sunSemidiameterArcmin, 5) + "  d" + Signed(DayMean(day.sun, false), 5)},
       {44, "SD" + Unsigned(day.moonSemidiameterArcmin, 5) + " (12 h)"}}));
}

void Stars(const NauticalDay& day, std::vector<std::string>& out) {
  // Star i of the day is named by entry i of NavigationStars, so both lists must have the same
  // order; the shorter one sets how many are shown.
  const size_t n =
      day.stars.size() < NavigationStars.size() ? day.stars.size() : NavigationStars.size();
  if (n == 0) return;
  out.push_back(ComposeLine({{2, "STARS at 12 h UT"}, {21, "SHA      Dec"}, {60, "SHA      Dec"}}));
  // The list runs down the left half and then the right, the left taking the odd one. For 57 stars
  // there are 29 rows: index 28 ends the left half, 29 starts the right, and the last row finds
  // index 57 past the end and stays half empty.
  const size_t rows = (n + 1) / 2;
  for (size_t r = 0; r < rows; ++r) {
    std::string line = " ";
    for (size_t half = 0; half < 2; ++half) {
      const size_t i = r + half * rows;
      if (i >= n) break;
      const int column = 2 + static_cast<int>(half) * 39;
      PutField(line, column, NavigationStars[i].name);
      PutField(line, column + 16, Gha(day.stars[i].shaDegrees));
      PutField(line, column + 25, Dec(day.stars[i].decDegrees));
    }
    out.push_back(line);
  }
}

void DayValues(const NauticalDay& day, std::vector<std::string>& out) {
  out.push_back(
      ComposeLine({{2, "SUN   Eqn of time  00 h " + MinutesSeconds(day.equationOfTimeMinutes[0]) +
                           "   12 h " + MinutesSeconds(day.equationOfTimeMinutes[1]) +
                           "   Mer pass " + PassagesText(day.sunPassage)}}));
  char age[32] = "--";
  if (day.moonAgeKnown) std::snprintf(age, sizeof age, "%.1f", day.moonAgeDays);
  char lit[32];
  std::snprintf(lit, sizeof lit, "%ld%%", std::lround(day.moonIlluminatedPercent));
  out.push_back(ComposeLine(
      {{2, "MOON  Mer pass upper " + PassagesText(day.moonUpperPassage) + "  lower " +
               PassagesText(day.moonLowerPassage) + "   Age " + age + " d   Illuminated " + lit}}));
  std::string planets = " Mer pass";
  for (int k = 0; k < PagePlanets; ++k) {
    std::string name = PlanetNames[k];
    // Lowers each letter after the first by its ASCII distance, VENUS becoming Venus; this holds
    // only for names in plain capitals.
    for (size_t c = 1; c < name.size(); ++c) name[c] = static_cast<char>(name[c] - 'A' + 'a');
    planets += "  " + name + " " + PassagesText(day.planetPassages[k]);
  }
  out.push_back(planets);
}

void Latitudes(const NauticalDay& day, std::vector<std::string>& out) {
  // Indexed by PageEvent, so the columns stand in the order of the enumerators: 9 is the nautical
  // morning twilight, 61 moonset. The gaps of 7 or 8 columns leave room for the 5 characters of a
  // time or mark from EventText.
  constexpr int columns[PageEventCount] = {9, 16, 24, 31, 39, 46, 54, 61};
  out.push_back(ComposeLine({{2, "Lat"},
                             {columns[0], "Twilight"},
                             {columns[2], "Sun-"},
                             {columns[3], "Sun-"},
                             {columns[4], "Twilight"},
                             {columns[6], "Moon-"},
                             {columns[7], "Moon-"}}));
  out.push_back(ComposeLine({{columns[0], "Naut."},
                             {columns[1], "Civil"},
                             {columns[2], "rise"},
                             {columns[3], "set"},
                             {columns[4], "Civil"},
                             {columns[5], "Naut."},
                             {columns[6], "rise"},
                             {columns[7], "set"}}));
  for (int l = 0; l < StandardLatitudeCount; ++l) {
    std::string line = " ";
    PutField(line, 2, LatitudeText(StandardLatitudes[l]));
    for (int e = 0; e < PageEventCount; ++e)
      PutField(line, columns[e], EventText(day.events[l][e]));
    out.push_back(line);
  }
}

// ---- records -----------------------------------------------------------------

bool IsTwilight(PageEvent e) {
  return e == PageEvent::NauticalMorning || e == PageEvent::CivilMorning ||
         e == PageEvent::CivilEvening || e == PageEvent::NauticalEvening;
}

// Positions of the cells in a record. They must match NauticalColumns name for name, since nothing
// else here ties a cell to its heading; a new column goes into both at the same place, before
// ColumnCount, which sizes the records.
enum Column {
  Object,
  JdUt,
  IsoUt,
  GhaDegrees,
  DecDegrees,
  VArcmin,
  DArcmin,
  HpArcmin,
  ShaDegrees,
  SemidiameterArcmin,
  EquationOfTimeMinutes,
  MeridianPassageIsoUt,
  LowerMeridianPassageIsoUt,
  AgeDays,
  IlluminatedPercent,
  Magnitude,
  LatitudeDegrees,
  Event,
  IsoLmt,
  Mark,
  ColumnCount
};

// The instant cells of a day's records, made once for each instant: the
// hours 0 h to 23 h (index 0 to 23) and noon.
struct InstantCells {
  std::array<std::string, PageHours> jd, iso;
  std::string noonJd, noonIso;

  explicit InstantCells(double jdUt) {
    for (int h = 0; h < PageHours; ++h) {
      jd[h] = DecimalCell(PageInstant(jdUt, h), 5);
      iso[h] = IsoInstantCell(PageInstant(jdUt, h), 0);
    }
    noonJd = jd[12];
    noonIso = iso[12];
  }
};

// The records of a day start here, with all cells empty but the object and the instant. A cell
// that the caller does not set stays empty, which is how a value that does not apply is told from
// a zero.
TableCells Record(std::string_view object, const std::string& jd, const std::string& iso) {
  TableCells cells(ColumnCount);
  cells[Object] = std::string(object);
  cells[JdUt] = jd;
  cells[IsoUt] = iso;
  return cells;
}

// The instant of an event or passage, to the minute as the page shows it,
// in ISO 8601 without a zone ("2027-06-21T03:31").
std::string MinuteCell(double jdUt, double hours) {
  // Rounded to a whole minute first, as HoursMinutes does, so record and page agree: 3.5167 h is
  // 211 minutes, 03:31. Divided by the 1440 minutes of a day it is added to the date, so a time
  // rounded up to 24 h falls on the next day. The 16 characters kept end after the minutes.
  const double minutes = static_cast<double>(std::lround(hours * 60.0));
  return IsoInstantCell(jdUt + minutes / 1440.0, 0).substr(0, 16);
}

// The flags leave v or HP empty where the page has none for the body: the planets are written with
// v, the Sun with neither, the Moon with both. The d is written in each case.
void HourRecords(std::string_view object, const InstantCells& at,
                 const std::array<HourValues, PageHours>& rows, bool v, bool hp,
                 std::vector<TableCells>& out) {
  for (int h = 0; h < PageHours; ++h) {
    TableCells c = Record(object, at.jd[h], at.iso[h]);
    c[GhaDegrees] = CircleDecimalCell(rows[h].ghaDegrees, 360.0, 4);
    c[DecDegrees] = DecimalCell(rows[h].decDegrees, 4);
    if (v) c[VArcmin] = DecimalCell(rows[h].vArcmin, 1);
    c[DArcmin] = DecimalCell(rows[h].dArcmin, 1);
    if (hp) c[HpArcmin] = DecimalCell(rows[h].hpArcmin, 1);
    out.push_back(c);
  }
}

// Takes the record by value and completes it with the first passage. It is written even when the
// day has none, because it also carries the day's other values. A further passage gets a record
// with just object, instant and time, so that those values do not appear twice.
void PassageRecords(TableCells c, const NauticalDay& day, const Passages& p,
                    std::vector<TableCells>& out) {
  if (p.count > 0) c[MeridianPassageIsoUt] = MinuteCell(day.jdUt, p.hours[0]);
  out.push_back(c);
  for (int i = 1; i < p.count; ++i) {
    TableCells again = Record(c[Object], c[JdUt], c[IsoUt]);
    again[MeridianPassageIsoUt] = MinuteCell(day.jdUt, p.hours[i]);
    out.push_back(again);
  }
}

}  // namespace

const char* PageEventName(PageEvent event) {
  constexpr const char* names[PageEventCount] = {
      "nautical_morning", "civil_morning",    "sunrise",  "sunset",
      "civil_evening",    "nautical_evening", "moonrise", "moonset"};
  return names[static_cast<int>(event)];
}

std::vector<std::string> NauticalDayLines(const NauticalDay& day, bool deltaTPredicted) {
  std::vector<std::string> out = {"", Title(day, deltaTPredicted), ""};
  HoursA(day, out);
  out.push_back("");
  HoursB(day, out);
  out.push_back("");
  Stars(day, out);
  // Stars adds nothing for an empty list, so its blank line is left out too; otherwise two blank
  // lines would follow each other.
  if (!day.stars.empty()) out.push_back("");
  DayValues(day, out);
  out.push_back("");
  Latitudes(day, out);
  return out;
}

std::vector<std::string> NauticalColumns() {
  return {"object",
          "jd_ut",
          "iso_ut",
          "gha_degrees",
          "dec_degrees",
          "v_arcmin",
          "d_arcmin",
          "hp_arcmin",
          "sha_degrees",
          "semidiameter_arcmin",
          "equation_of_time_minutes",
          "meridian_passage_iso_ut",
          "lower_meridian_passage_iso_ut",
          "age_days",
          "illuminated_percent",
          "magnitude",
          "latitude_degrees",
          "event",
          "iso_lmt",
          "mark"};
}

std::vector<TableCells> NauticalDayRecords(const NauticalDay& day) {
  std::vector<TableCells> out;
  const InstantCells at(day.jdUt);
  for (int h = 0; h < PageHours; ++h) {
    TableCells c = Record("ARIES", at.jd[h], at.iso[h]);
    c[GhaDegrees] = CircleDecimalCell(day.ariesGhaDegrees[h], 360.0, 4);
    out.push_back(c);
  }
  for (int k = 0; k < PagePlanets; ++k)
    HourRecords(PlanetNames[k], at, day.planets[k], true, false, out);
  HourRecords("SUN", at, day.sun, false, false, out);
  HourRecords("MOON", at, day.moon, true, true, out);

  for (size_t i = 0; i < day.stars.size() && i < NavigationStars.size(); ++i) {
    TableCells c = Record(NavigationStars[i].name, at.noonJd, at.noonIso);
    c[ShaDegrees] = CircleDecimalCell(day.stars[i].shaDegrees, 360.0, 4);
    c[DecDegrees] = DecimalCell(day.stars[i].decDegrees, 4);
    out.push_back(c);
  }

  // The equation of time is given for 0 h and for 12 h, and a record has one instant, so the 0 h
  // value needs a record of its own; the semidiameter and the passages go with noon.
  TableCells sun0 = Record("SUN", at.jd[0], at.iso[0]);
  sun0[EquationOfTimeMinutes] = DecimalCell(day.equationOfTimeMinutes[0], 2);
  out.push_back(sun0);
  TableCells sun12 = Record("SUN", at.noonJd, at.noonIso);
  sun12[SemidiameterArcmin] = DecimalCell(day.sunSemidiameterArcmin, 1);
  sun12[EquationOfTimeMinutes] = DecimalCell(day.equationOfTimeMinutes[1], 2);
  PassageRecords(sun12, day, day.sunPassage, out);

  TableCells moon = Record("MOON", at.noonJd, at.noonIso);
  moon[SemidiameterArcmin] = DecimalCell(day.moonSemidiameterArcmin, 1);
  if (day.moonLowerPassage.count > 0)
    moon[LowerMeridianPassageIsoUt] = MinuteCell(day.jdUt, day.moonLowerPassage.hours[0]);
  if (day.moonAgeKnown) moon[AgeDays] = DecimalCell(day.moonAgeDays, 1);
  moon[IlluminatedPercent] = DecimalCell(day.moonIlluminatedPercent, 0);
  PassageRecords(moon, day, day.moonUpperPassage, out);

  for (int k = 0; k < PagePlanets; ++k) {
    TableCells c = Record(PlanetNames[k], at.noonJd, at.noonIso);
    c[Magnitude] = DecimalCell(day.planetMagnitudes[k], 1);
    PassageRecords(c, day, day.planetPassages[k], out);
  }

  for (int l = 0; l < StandardLatitudeCount; ++l) {
    for (int e = 0; e < PageEventCount; ++e) {
      const EventCell& cell = day.events[l][e];
      // Events belong to a latitude and not to an object, so the object cell stays empty and the
      // instant is the day's 0 h. The switch then fills either IsoLmt or Mark, not both.
      TableCells c = Record("", at.jd[0], at.iso[0]);
      c[LatitudeDegrees] = IntegerCell(std::lround(StandardLatitudes[l]));
      c[Event] = PageEventName(static_cast<PageEvent>(e));
      switch (cell.mark) {
        case EventMark::Time:
          c[IsoLmt] = MinuteCell(day.jdUt, cell.hours);
          break;
        case EventMark::Above:
          c[Mark] = IsTwilight(static_cast<PageEvent>(e)) ? "sun above the horizon all day"
                                                          : "above all day";
          break;
        case EventMark::AllNight:
          c[Mark] = "twilight all night";
          break;
        case EventMark::Below:
          c[Mark] = "below all day";
          break;
      }
      out.push_back(c);
    }
  }
  return out;
}

TableResult NauticalTable(double startJd, int days, const Edition* edition,
                          const TableOutput& out) {
  out.Header(NauticalColumns());
  // Goes back to 0 h of the start date, as Julian days change at noon: 2461212.75 less 0.5 has the
  // floor 2461212, and adding 0.5 gives 2461212.5.
  const double first = std::floor(startJd - 0.5) + 0.5;
  const std::vector<StarData> stars = NavigationStarData();
  for (int d = 0; d < days; ++d) {
    const double jd = first + d;
    // A given edition serves all days; a null one lets each day choose its own, so a run may cross
    // from one edition to the next.
    const Edition& e = edition != nullptr ? *edition : DayEdition(jd);
    EphemerisContext context(e);
    NauticalDay day = ComputeNauticalDay(jd, stars, context);
    // A refused day ends the table; d is then the number of days already written.
    if (day.status != PageStatus::Ok)
      return EndedEarly(d, ShowEphemerisRefusal(PlaceRefusal(day.placeStatus), e, jd, out));
    // Early in an edition the last new Moon may lie before its span. The search is then repeated
    // in the edition holding the date 30 days earlier, unless that is the same one and would fail
    // again. This has to happen before the day is written, as both the page and the records read
    // the flag and the age.
    if (!day.moonAgeKnown) {
      const Edition* earlier = EditionForDate(jd - NewMoonSearchDays);
      if (earlier != nullptr && earlier != &e) {
        EphemerisContext before(*earlier);
        day.moonAgeKnown = MoonAge(jd, 12.0, before, day.moonAgeDays);
      }
    }
    if (out.tableLines)
      for (const std::string& line : NauticalDayLines(day, e.deltaTPredicted)) out.line(line);
    if (out.cells)
      for (const TableCells& c : NauticalDayRecords(day)) out.cells(c);
  }
  TableResult result;
  // Counts days, not lines of text.
  result.linesWritten = days;
  return result;
}

SettingsDecoded ShowNauticalPages(const SettingsRecord& settings, OutputFile& output,
                                  EphemerisContext& context) {
  // The editions joined (--year): each day from the edition of its date.
  NauticalTable(DecodeStartDate(settings).days, 1,
                IsJoined(*context.edition) ? nullptr : context.edition, TableOutput(output));
  PausePrompt();
  return {.startDate = true};
}
