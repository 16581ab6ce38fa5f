#include "displays/rise_set.h"

#include <cmath>

#include "astro/place.h"
#include "catalog/catalog.h"
#include "console/console.h"
#include "dates/dates.h"
#include "displays/object_prompt.h"
#include "displays/table_columns.h"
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

// The messages of the dates the ephemeris refused on a day, in the order
// their places were asked for (the place of the transit search that ended
// the run last), then the span of the edition once for the day being
// searched.  A place refused for another reason (the Earth) shows nothing.
void ShowDayRefusals(const RiseSetDay& day, const Edition& edition, double searched) {
  std::vector<PlaceStatus> refused = day.refusals;
  if (day.status == RiseSetStatus::PlaceRefused) refused.push_back(day.placeStatus);
  bool shown = false;
  for (PlaceStatus refusal : refused) {
    const EphemerisStatus status = PlaceRefusal(refusal);
    if (status == EphemerisOk) continue;
    WriteLine(FreeFormLine(EphemerisRefusalText(status)));
    shown = true;
  }
  if (!shown) return;
  for (const std::string& line : EditionSpanLines(edition, searched)) WriteLine(line);
}

}  // namespace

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

bool RiseSetTable(const FoundObject& object, std::string_view displayName, const Observer& observer,
                  double start, double step, int lineCount, const Edition& edition,
                  void (*sink)(std::string_view line), std::vector<TwilightDay>& store) {
  const RunPlace place = PlaceOfRun(observer.latitudeDegrees, observer.longitudeDegrees);
  Observer folded = observer;
  folded.longitudeDegrees = place.longitude;

  const double zone = observer.zoneHours;
  for (const std::string& line : RiseSetTitle(displayName, place.lonText, place.latText, zone))
    sink(line);
  for (const std::string& line : RiseSetHeadings()) sink(line);

  RiseSetRun run = StartRiseSetRun(ObjectTarget(object), folded, start, step);
  for (int n = 1; n <= lineCount + 2; ++n) {
    // The day being searched, for the span lines after a refusal.
    const double searched = run.tPrev + run.step;
    const RiseSetDay day = ComputeRiseSetDay(run, edition);
    // A refused place of an estimated event is reported as it happens; it
    // ends the table only on a day that would show a result computed from
    // it (the priming days show nothing, and what they hand on to the first
    // shown day is checked by the run).
    ShowDayRefusals(day, edition, searched);
    if (day.status == RiseSetStatus::PlaceRefused) return false;
    if (day.status == RiseSetStatus::DependsOnRefusedPlace) return false;
    if (day.status == RiseSetStatus::SearchNotConverged) {
      WriteLine(FreeFormLine("Transit search does not converge.  Table ended."));
      return false;
    }
    if (n < 3) continue;
    if (ShowsRefusedPlace(day)) return false;
    if (n == 3 && run.westFraction > 0.5) sink(TransitColumns(day.earlierTransit));
    sink(RiseSetLine(day));
    if (IsBody(object, Body::Sun)) store.push_back(StoreTwilightDay(day));
  }
  return true;
}

void ShowRiseSet(const Edition& edition) {
  const Observer observer{Settings.latitude, Settings.longitude, TimeZoneHours(Settings)};

  std::string displayName;
  const ObjectRef found = AskForObject(ObjectChoice{}, displayName);
  if (!found) return;
  const FoundObject& object = *found;

  const DecodedDate start = DecodeStartDate();
  const double step = DecodeStep(1.0, start.form).days;  // one day, read as a step after the start

  std::vector<TwilightDay> store;
  if (!RiseSetTable(object, displayName, observer, start.days, step, Settings.lineCount, edition,
                    EchoLine, store) ||
      !IsBody(object, Body::Sun)) {
    PausePrompt();
    return;
  }

  WriteLine(FreeFormLine("Would you like to see the times of twilight?"));
  WriteLine(FreeFormLine("If so, press F1.  If not, press F2..."));
  int16_t charCode = 0, scanCode = 0;
  do {
    ReadKey(charCode, scanCode);
  } while (scanCode != ScanF1 && scanCode != ScanF2);
  if (scanCode == ScanF2) return;

  const RunPlace place = PlaceOfRun(observer.latitudeDegrees, observer.longitudeDegrees);
  std::vector<std::string> block =
      TwilightHeadings(place.lonText, place.latText, observer.zoneHours);
  for (const TwilightDay& day : store) block.push_back(TwilightLine(day));
  for (const std::string& line : block) WriteLine(line);
  for (const std::string& line : block) WriteOutputFileLine(line);
  PausePrompt();
}
