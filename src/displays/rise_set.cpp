#include "displays/rise_set.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "astro/constants.h"
#include "astro/place.h"
#include "catalog/catalog.h"
#include "console/console.h"
#include "dates/dates.h"
#include "dates/time_zones.h"
#include "displays/object_prompt.h"
#include "displays/table_columns.h"
#include "displays/table_output.h"
#include "settings/output.h"
#include "settings/settings.h"

namespace {

// Azimuth text, 3 characters: degrees or the mark of the class.
std::string AzimuthText(const RiseSetEvent& event) {
  switch (event.azimuthKind) {
    case RiseSetClass::EventTime:
      return WholeNumber(event.azimuthDegrees, 3);
    case RiseSetClass::MarkStars:
      return "***";
    default:
      return "---";
  }
}

// Day mark and time of a rise or set, 6 characters.
std::string EventText(const RiseSetEvent& event, double zoneMidnight) {
  switch (event.kind) {
    case RiseSetClass::EventTime:
      return DayMark(event.instant, zoneMidnight) + ZoneTimeText(event.instant, zoneMidnight);
    case RiseSetClass::MarkStars:
      return " ** **";
    default:
      return " -- --";
  }
}

// Transit altitude, 2 characters: the nearest whole degree (a negative
// value that rounds to 0 keeps its sign), "--" at -2 degrees and lower.
std::string AltitudeText(double altitude) {
  if (altitude <= -2.0) return "--";
  const double whole = std::round(altitude);
  if (whole == 0.0 && altitude < 0.0) return "-0";
  return WholeNumber(whole, 2);
}

// The place of a run: the longitude folded (FoldLongitude) and the
// longitude and latitude texts that the title and the twilight table show.
struct RunPlace {
  double longitude = 0.0;
  std::string lonText, latText;
};

RunPlace PlaceOfRun(double latitude, double longitude) {
  RunPlace place;
  place.longitude = FoldLongitude(longitude);
  FormatLonLat(place.longitude, latitude, place.lonText, place.latText);
  return place;
}

// ---- records ------------------------------------------------------------------

// An instant in zone time as the lines show it, to the nearest minute with
// its day, in ISO 8601 with the offset of the zone: "1989-01-01T07:22-06:00".
// The day is the one the day mark names, so an instant the line shows as
// "p24 00" is 00:00 of the line's date.
//   dateShiftHours  zone midnight + this is 0 h of the line's date as a
//                   Julian date: the zone for zone midnights in TDT, 0 for
//                   those already on the zone clock
std::string ZoneIsoCell(double instant, double zoneMidnight, double zoneHours,
                        double dateShiftHours) {
  // The rounding of ZoneTimeText: hours to seconds, to the nearest minute.
  const double seconds = (instant - zoneMidnight) * 24.0 * 3600.0;
  const double minutes = std::round(seconds * (1.0 / 60.0));
  const double days = std::floor(minutes / 1440.0);
  const long minuteOfDay = std::lround(minutes - 1440.0 * days);
  // Zone midnight is 0 h of the line's date on the zone clock; its calendar
  // date is that of the Julian date zone hours later.
  int16_t year, month, day;
  std::string monthName;
  double hours;
  JulianToCalendar(zoneMidnight + dateShiftHours / 24.0 + days + 0.5, year, month, day, monthName,
                   hours);
  if (year == YearOutOfRange || day < 1) return {};
  const long offset = std::lround(std::fabs(zoneHours) * 60.0);
  char buf[128];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02ld:%02ld%c%02ld:%02ld", year, month, day,
                minuteOfDay / 60, minuteOfDay % 60, zoneHours < 0.0 ? '-' : '+', offset / 60,
                offset % 60);
  return buf;
}

// Civil zone times, with the editions joined: an instant's zone time is UT +
// the offset in force then, UT = TDT - the Delta T of the instant's
// edition.  The day of a line begins at 0 h of the line's date on that
// clock.  A day is carried over to the texts of the fixed-zone table by
// putting every instant on the zone clock (OnCivilClock) and the midnight at
// 0 h of the line's date on it: the texts, which count from the midnight,
// are then the civil ones.  (The zone midnight of the run itself stays on
// the run's clock; it only places the marks.)
struct CivilClock {
  const Edition* edition = nullptr;
  std::string zoneName;  // empty: the fixed offset
  double fixedOffsetSeconds = 0.0;

  double OffsetSeconds(double ut) const {
    if (zoneName.empty()) return fixedOffsetSeconds;
    return NamedZoneOffsetAt(zoneName, ut).offsetSeconds;
  }
  double Ut(double tdt) const { return tdt - DeltaTAt(*edition, tdt) / SecondsPerDay; }
};

// The offsets of the instants of a day carried to the zone clock, seconds,
// by the field they belong to.
struct CivilOffsets {
  double rise = 0.0, set = 0.0, transit = 0.0;
  double morning[TwilightKinds] = {}, evening[TwilightKinds] = {};
};

RiseSetDay OnCivilClock(const RiseSetDay& day, const CivilClock& clock, CivilOffsets& offsets) {
  RiseSetDay civil = day;
  auto move = [&](double& instant, double& offset) {
    const double ut = clock.Ut(instant);
    offset = clock.OffsetSeconds(ut);
    instant = ut + offset / SecondsPerDay;
  };
  civil.zoneMidnight = std::floor(day.referenceTransit - 0.5) + 0.5;
  move(civil.rise.instant, offsets.rise);
  move(civil.set.instant, offsets.set);
  move(civil.localTransit, offsets.transit);
  for (int i = 0; i < TwilightKinds; ++i) {
    move(civil.morning[i].instant, offsets.morning[i]);
    move(civil.evening[i].instant, offsets.evening[i]);
  }
  return civil;
}

// The cells of a rise or a set: the zone time, the azimuth and the mark
// that stands in their place.
void AddEventCells(TableCells& cells, const RiseSetEvent& event, double zoneMidnight, double zone,
                   double dateShift, bool rise) {
  if (event.kind != RiseSetClass::EventTime) {
    const bool stars = event.kind == RiseSetClass::MarkStars;
    cells.insert(cells.end(), {"", "",
                               rise ? (stars ? "up as the day begins" : "does not rise")
                                    : (stars ? "does not set" : "did not rise")});
    return;
  }
  cells.push_back(ZoneIsoCell(event.instant, zoneMidnight, zone, dateShift));
  if (event.azimuthKind == RiseSetClass::EventTime) {
    cells.push_back(IntegerCell(std::lround(event.azimuthDegrees)));
    cells.push_back("");
  } else {
    cells.insert(cells.end(), {"", "no azimuth"});
  }
}

// The meaning of a twilight cell's mark.
const char* TwilightMark(RiseSetClass kind) {
  switch (kind) {
    case RiseSetClass::MarkStars:
      return "sun above the horizon";
    case RiseSetClass::MarkDashes:
      return "neither crosses the horizon nor reaches the twilight altitude";
    case RiseSetClass::MarkHashes:
      return "stays below the twilight altitude";
    default:
      return "does not reach the twilight altitude";
  }
}

// The first cells of a record: the object and the Greenwich transit (TDT),
// as the line shows it (Julian date to 6 decimals, time to 0.1 s).
TableCells TransitCells(std::string_view name, double transit) {
  return {NameCell(name), DecimalCell(transit, 6), IsoInstantCell(transit, 1)};
}

// The record of the extra line of the first day: the earlier transit, and
// every other cell empty, its marks saying so.
TableCells TransitOnlyCells(std::string_view name, double transit, bool twilight) {
  TableCells cells = TransitCells(name, transit);
  const std::vector<std::string> columns = RiseSetColumns(twilight);
  for (size_t i = cells.size(); i < columns.size(); ++i)
    cells.push_back(columns[i].ends_with("_mark") ? "transit only" : "");
  return cells;
}

// The messages of the dates the ephemeris refused on a day, in the order
// their places were asked for (the place of the transit search that ended
// the run last), then the span of the edition once for the day being
// searched.  A place refused for another reason (the Earth) gives nothing.
TableEnd ShowDayRefusals(const RiseSetDay& day, const Edition& edition, double searched,
                         const TableOutput& out) {
  std::vector<PlaceStatus> refused = day.refusals;
  if (day.status == RiseSetStatus::PlaceRefused) refused.push_back(day.placeStatus);
  TableEnd end = TableEnd::None;
  for (PlaceStatus refusal : refused) {
    const EphemerisStatus status = PlaceRefusal(refusal);
    if (status == EphemerisOk) continue;
    out.message(EphemerisRefusalText(status));
    end = RefusalEnd(status);
  }
  if (end != TableEnd::None) ShowSpanLines(edition, searched, out);
  return end;
}

}  // namespace

std::vector<std::string> RiseSetColumns(bool twilight) {
  std::vector<std::string> columns = {"object",
                                      "jd_tdt",
                                      "iso_tdt",
                                      "rise_iso_zone",
                                      "rise_azimuth_degrees",
                                      "rise_mark",
                                      "local_transit_iso_zone",
                                      "transit_side",
                                      "transit_altitude_degrees",
                                      "transit_mark",
                                      "set_iso_zone",
                                      "set_azimuth_degrees",
                                      "set_mark"};
  if (twilight)
    for (const char* kind : {"civil", "nautical", "astronomical"})
      for (const char* part : {"_morning", "_evening"})
        for (const char* column : {"_iso_zone", "_mark"})
          columns.push_back(std::string(kind) + part + column);
  return columns;
}

namespace {

// The record of a day; `civil` (a day on the civil clock, OnCivilClock)
// gives the offset of each instant, else every instant has `zoneHours`.
TableCells DayCells(std::string_view name, const RiseSetDay& day, double zoneHours, bool twilight,
                    const CivilOffsets* civil) {
  const double midnight = day.zoneMidnight;
  const double shift = civil != nullptr ? 0.0 : zoneHours;
  auto zone = [&](double offsetSeconds) {
    return civil != nullptr ? offsetSeconds / 3600.0 : zoneHours;
  };
  const CivilOffsets none;
  const CivilOffsets& o = civil != nullptr ? *civil : none;
  TableCells cells = TransitCells(name, day.referenceTransit);
  AddEventCells(cells, day.rise, midnight, zone(o.rise), shift, true);
  cells.push_back(ZoneIsoCell(day.localTransit, midnight, zone(o.transit), shift));
  cells.push_back(day.transitSide == 'n' ? "north" : "south");
  if (day.transitAltitude <= -2.0) {
    cells.insert(cells.end(), {"", "-2 degrees or lower"});
  } else {
    std::string altitude = AltitudeText(day.transitAltitude);
    cells.push_back(altitude.substr(altitude.find_first_not_of(' ')));
    cells.push_back("");
  }
  AddEventCells(cells, day.set, midnight, zone(o.set), shift, false);
  if (!twilight) return cells;
  for (int i = 0; i < TwilightKinds; ++i) {
    const TwilightCell* both[2] = {&day.morning[i], &day.evening[i]};
    const double offsets[2] = {o.morning[i], o.evening[i]};
    for (int k = 0; k < 2; ++k) {
      const TwilightCell& cell = *both[k];
      if (cell.kind == RiseSetClass::EventTime)
        cells.insert(cells.end(),
                     {ZoneIsoCell(cell.instant, midnight, zone(offsets[k]), shift), ""});
      else
        cells.insert(cells.end(), {"", TwilightMark(cell.kind)});
    }
  }
  return cells;
}

}  // namespace

TableCells RiseSetCells(std::string_view name, const RiseSetDay& day, double zoneHours,
                        bool twilight) {
  return DayCells(name, day, zoneHours, twilight, nullptr);
}

char DayMark(double instant, double zoneMidnight) {
  // Position (from 1) in "<", "p", " ", "f", ">" of hours / 24 + 3; an
  // instant outside the five days takes the end mark on its side.
  const double hours = (instant - zoneMidnight) * 24.0;
  const double k = hours / 24.0 + 3.0;
  if (k < 2.0) return '<';
  if (k < 3.0) return 'p';
  if (k < 4.0) return ' ';
  if (k < 5.0) return 'f';
  return '>';
}

std::string ZoneTimeText(double instant, double zoneMidnight) {
  return FormatSexagesimal((instant - zoneMidnight) * 24.0, 3, 0, 2, -1, 5);
}

std::vector<std::string> RiseSetTitle(std::string_view displayName, const std::string& lonText,
                                      const std::string& latText, double zone) {
  const std::string bar = Cp437("│");
  std::string zoneLine = ComposeLine({{13, bar}, {41, bar}, {60, "Time Zone   UT"}});
  if (zone != 0.0) zoneLine += FormatTimeZone(zone, 3, true);
  std::string title = "Topocentric Ephemeris of ";
  title += displayName;
  return {ComposeLine({{27, title}}), "",
          ComposeLine({{13, Cp437("│   for Greenwich Meridian  │")},
                       {42, "   for location:  Longitude "},
                       {70, lonText}}),
          ComposeLine({{13, bar}, {41, bar}, {60, "Latitude  "}, {70, latText}}), zoneLine};
}

std::vector<std::string> RiseSetHeadings() {
  const std::string minutesAndDegrees = Cp437("h  m    °");
  return {ComposeLine({{13, Cp437("│      Ephemeris Transit    │")}}),
          ComposeLine({{1, Cp437("    Date    │    TDT JD       TDT Time  │")},
                       {42, "  Rise (Azm)  Trans (Alt)   Set  (Azm)"}}),
          ComposeLine({{32, "h  m  s"},
                       {45, minutesAndDegrees},
                       {58, minutesAndDegrees},
                       {71, minutesAndDegrees}})};
}

std::string TransitColumns(double transit) {
  int16_t year, month, day;
  std::string monthName, time;
  CalendarDateAndTime(transit, 1, 10, year, month, day, monthName, time);
  std::string line = " ";
  line += FixedInteger(year, 4, false);
  line += ' ';
  line += monthName;
  line += ' ';
  line += FixedInteger(day, 2, false);
  line += "  ";
  line += FixedReal(transit, 14, 6, false);
  line += "  ";
  line += time;
  return line;
}

std::string RiseSetLine(const RiseSetDay& day) {
  const double midnight = day.zoneMidnight;
  std::string line = TransitColumns(day.referenceTransit);
  line += "  ";
  line += EventText(day.rise, midnight);
  line += " (" + AzimuthText(day.rise) + ") ";
  line += DayMark(day.localTransit, midnight) + ZoneTimeText(day.localTransit, midnight);
  line += " (";
  line += day.transitSide;
  line += AltitudeText(day.transitAltitude) + ") ";
  line += EventText(day.set, midnight);
  line += " (" + AzimuthText(day.set) + ")";
  return line;
}

std::string TwilightCellText(const TwilightCell& cell, double zoneMidnight) {
  switch (cell.kind) {
    case RiseSetClass::EventTime:
      return ZoneTimeText(cell.instant, zoneMidnight) + " ";
    case RiseSetClass::MarkStars:
      return "** ** ";
    case RiseSetClass::MarkDashes:
      return "-- -- ";
    case RiseSetClass::MarkHashes:
      return "## ## ";
    default:
      return "// // ";
  }
}

TwilightDay StoreTwilightDay(const RiseSetDay& day) {
  TwilightDay stored;
  // The date of the transit as its table line shows it.
  int16_t month;
  std::string time;
  CalendarDateAndTime(day.referenceTransit, 1, 10, stored.year, month, stored.day, stored.monthName,
                      time);
  for (int i = 0; i < TwilightKinds; ++i) {
    stored.cells[2 * i] = TwilightCellText(day.morning[i], day.zoneMidnight);
    stored.cells[2 * i + 1] = TwilightCellText(day.evening[i], day.zoneMidnight);
  }
  return stored;
}

std::vector<std::string> TwilightHeadings(const std::string& lonText, const std::string& latText,
                                          double zone) {
  std::string first = ComposeLine({{33, "Times of Twilight"}});
  first[0] = '+';
  return {first,
          ComposeLine({{40, "for"}}),
          ComposeLine({{2, "Longitude:"},
                       {12, lonText},
                       {31, "Latitude:"},
                       {40, latText},
                       {58, "Time Zone: UT"},
                       {71, FormatTimeZone(zone, 3, false)}}),
          "",
          ComposeLine({{24, "Civil"}, {43, "Nautical"}, {61, "Astronomical"}}),
          ComposeLine({{5, "Date"},
                       {18, "Morning"},
                       {28, "Evening"},
                       {38, "Morning"},
                       {48, "Evening"},
                       {58, "Morning"},
                       {68, "Evening"}}),
          ComposeLine({{20, "h"},
                       {23, "m"},
                       {30, "h"},
                       {33, "m"},
                       {40, "h"},
                       {43, "m"},
                       {50, "h"},
                       {53, "m"},
                       {60, "h"},
                       {63, "m"},
                       {70, "h"},
                       {73, "m"}})};
}

std::string TwilightLine(const TwilightDay& day) {
  std::string line = " ";
  line += FixedInteger(day.year, 4, false);
  line += ' ';
  line += day.monthName;
  line += ' ';
  line += FixedInteger(day.day, 2, false);
  line += "  ";
  // Civil, nautical, astronomical; morning before evening.
  for (const std::string& cell : day.cells) line += "    " + cell;
  return line;
}

std::vector<std::string> TwilightBlock(const Observer& observer,
                                       const std::vector<TwilightDay>& store) {
  const RunPlace place = PlaceOfRun(observer.latitudeDegrees, observer.longitudeDegrees);
  std::vector<std::string> block =
      TwilightHeadings(place.lonText, place.latText, observer.zoneHours);
  for (const TwilightDay& day : store) block.push_back(TwilightLine(day));
  return block;
}

TableResult TwilightTable(const Observer& observer, const std::vector<TwilightDay>& store,
                          const TableOutput& out) {
  for (const std::string& line : TwilightBlock(observer, store)) out.line(line);
  return {TableStatus::Complete, static_cast<int>(store.size()), TableEnd::None};
}

namespace {

// The note under the title of a table in civil time: "Times are UT + zone,
// Delta T 68.8 s", and for a zone of the database "Zone Europe/Berlin: CET
// +01:00, CEST +02:00", the abbreviations and offsets in force over the
// days of the table (sampled every six hours) in the order met.
std::vector<std::string> CivilNote(const CivilClock& clock, double start, int days) {
  std::vector<std::string> note = {
      FreeFormLine("Times are UT + zone, Delta T " +
                   EditionDeltaTText(EditionAt(*clock.edition, start)) + " s")};
  if (clock.zoneName.empty()) return note;
  std::vector<std::string> seen;
  for (int k = -8; k <= 4 * (days + 2); ++k) {
    const NamedZoneOffset z = NamedZoneOffsetAt(clock.zoneName, clock.Ut(start) + k * 0.25);
    if (z.status != NamedZoneStatus::Found) continue;
    const std::string item = z.abbreviation + " " + IsoZoneOffsetText(z.offsetSeconds);
    bool known = false;
    for (const std::string& s : seen) known = known || s == item;
    if (!known) seen.push_back(item);
  }
  std::string text = "Zone " + clock.zoneName + ":";
  for (size_t i = 0; i < seen.size(); ++i) text += (i == 0 ? " " : ", ") + seen[i];
  note.push_back(FreeFormLine(text));
  return note;
}

}  // namespace

double RiseSetTitleZone(const Observer& observer, double start, const Edition& edition,
                        std::string_view zoneName) {
  if (!IsJoined(edition) || zoneName.empty()) return observer.zoneHours;
  CivilClock clock;
  clock.edition = &edition;
  clock.zoneName = std::string(zoneName);
  return clock.OffsetSeconds(clock.Ut(start)) / 3600.0;
}

TableResult RiseSetTable(const Catalog& catalog, const FoundObject& object,
                         std::string_view displayName, const Observer& observer, double start,
                         double step, int lineCount, EphemerisContext& context,
                         const TableOutput& out, std::vector<TwilightDay>* store,
                         std::string_view zoneName) {
  const RunPlace place = PlaceOfRun(observer.latitudeDegrees, observer.longitudeDegrees);
  Observer folded = observer;
  folded.longitudeDegrees = place.longitude;
  const bool twilight = store != nullptr && IsBody(object, Body::Sun);

  // With the editions joined, civil time (UT + zone).
  const bool civil = IsJoined(*context.edition);
  CivilClock clock;
  clock.edition = context.edition;
  clock.zoneName = civil ? std::string(zoneName) : std::string();
  clock.fixedOffsetSeconds = observer.zoneHours * 3600.0;
  const double zone = RiseSetTitleZone(observer, start, *context.edition, zoneName);
  folded.zoneHours = zone;
  for (const std::string& line : RiseSetTitle(displayName, place.lonText, place.latText, zone))
    out.line(line);
  if (civil)
    for (const std::string& line : CivilNote(clock, start, lineCount)) out.line(line);
  for (const std::string& line : RiseSetHeadings()) out.line(line);
  out.Header(RiseSetColumns(twilight));

  RiseSetRun run = StartRiseSetRun(ObjectTarget(catalog, object), folded, start, step);
  int written = 0;
  for (int n = 1; n <= lineCount + 2; ++n) {
    // The day being searched, for the span lines after a refusal.
    const double searched = run.tPrev + run.step;
    const RiseSetDay day = ComputeRiseSetDay(run, context);
    // A refused place of an estimated event is reported as it happens; it
    // ends the table only on a day that would show a result computed from
    // it (the priming days show nothing, and what they hand on to the first
    // shown day is checked by the run).
    const TableEnd refused = ShowDayRefusals(day, *context.edition, searched, out);
    if (day.status == RiseSetStatus::SearchNotConverged) {
      out.message("Transit search does not converge.  Table ended.");
      return EndedEarly(written, TableEnd::SearchNotConverged);
    }
    if (day.status != RiseSetStatus::Ok) return EndedEarly(written, refused);
    if (n < 3) continue;
    if (ShowsRefusedPlace(day)) return EndedEarly(written, refused);
    if (n == 3 && run.westFraction > 0.5) {
      if (out.tableLines) out.line(TransitColumns(day.earlierTransit));
      if (out.cells) out.cells(TransitOnlyCells(displayName, day.earlierTransit, twilight));
      ++written;
    }
    CivilOffsets offsets;
    const RiseSetDay shown = civil ? OnCivilClock(day, clock, offsets) : day;
    if (out.tableLines) out.line(RiseSetLine(shown));
    if (out.cells)
      out.cells(
          DayCells(displayName, shown, observer.zoneHours, twilight, civil ? &offsets : nullptr));
    ++written;
    if (twilight) store->push_back(StoreTwilightDay(shown));
  }
  return {TableStatus::Complete, written, TableEnd::None};
}

SettingsDecoded ShowRiseSet(const SettingsRecord& settings, Catalog& catalog, OutputFile& output,
                            EphemerisContext& context) {
  const Observer observer = ObserverOf(settings);

  std::string displayName;
  const ObjectRef found = AskForObject(catalog, ObjectChoice{}, displayName);
  if (!found) return {};
  const FoundObject& object = *found;

  const DecodedDate start = DecodeStartDate(settings);
  const SettingsDecoded decoded{.startDate = true};
  const double step = DecodeStep(1.0, start.form).days;  // one day, read as a step after the start

  std::vector<TwilightDay> store;
  const TableResult table =
      RiseSetTable(catalog, object, displayName, observer, start.days, step, settings.lineCount,
                   context, TableOutput(output), &store, settings.timeZoneName);
  if (table.status != TableStatus::Complete || !IsBody(object, Body::Sun)) {
    PausePrompt();
    return decoded;
  }

  WriteLine(FreeFormLine("Would you like to see the times of twilight?"));
  WriteLine(FreeFormLine("If so, press F1.  If not, press F2..."));
  int16_t charCode = 0, scanCode = 0;
  do {
    ReadKey(charCode, scanCode);
  } while (scanCode != ScanF1 && scanCode != ScanF2);
  if (scanCode == ScanF2) return decoded;

  Observer titled = observer;
  titled.zoneHours =
      RiseSetTitleZone(observer, start.days, *context.edition, settings.timeZoneName);
  const std::vector<std::string> block = TwilightBlock(titled, store);
  for (const std::string& line : block) WriteLine(line);
  for (const std::string& line : block) WriteOutputFileLine(output, line);
  PausePrompt();
  return decoded;
}
