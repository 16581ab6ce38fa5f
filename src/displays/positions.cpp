/*
 * Shows the tables of positions of one object: a key picks one of four tables, a prompt picks the
 * object, and the settings give the instants. ShowPositions runs the dialogue, rejects pairs of
 * table and object that have no meaning, and hands the rest to PositionsTable. That writes title,
 * headings and column names once, then evaluates a place or an ephemeris position for each instant
 * and sends it out as a text line and as a record. The headings, line and record functions each
 * branch on table and star in the same way, so a change to one layout has to be made in all of
 * them.
 */
#include "displays/positions.h"

#include <cmath>

#include "astro/ephemeris.h"
#include "astro/place.h"
#include "astro/precession_nutation.h"
#include "catalog/catalog.h"
#include "console/console.h"
#include "dates/angle_constants.h"
#include "dates/dates.h"
#include "displays/object_prompt.h"
#include "displays/table_columns.h"
#include "displays/table_output.h"
#include "settings/output.h"
#include "settings/settings.h"

namespace {

// These numbers build the masks in PositionsChoice, while ShowPositions compares with Body::Earth
// and Body::Sun; both must mean the same bodies.
constexpr int16_t EarthBody = 3;
constexpr int16_t SunBody = 0;

// Column 1 blank, then the text at `column`.
std::string LineWith(int column, std::string_view text) {
  std::string line = " ";
  PutField(line, column, text);
  return line;
}

// The 7-character unit marks of an angle column: degree (0xF8 in code page
// 437), minute, second.
constexpr std::string_view AngleMarks = "\xF8  '  \"";

// The first cells of a record: the object and the instant, as the line's
// date columns show it (the Julian date to 5 decimals, the time to the
// second).
TableCells InstantCells(std::string_view name, double jd) {
  return {NameCell(name), DecimalCell(jd, 5), IsoInstantCell(jd, 0)};
}

// The records of the four tables.  Right ascension to 1e-7 hours (the line
// shows 0.001 s, 2.8e-7 h); declination to 1e-6 degrees (0.01", 2.8e-6
// degrees); heliocentric longitude and latitude to 1e-5 degrees (0.1",
// 2.8e-5 degrees); distances and coordinates to 1e-7 AU, as shown.
TableCells PlaceCells(std::string_view name, double jd, double ra, double dec, double distance,
                      bool withDistance) {
  TableCells cells = InstantCells(name, jd);
  // Right ascension runs round a circle, so the full turn goes along in the value's own unit, 24
  // for hours here and 360 for degrees of longitude. Declination and latitude do not wrap and take
  // the plain decimal cell.
  cells.push_back(CircleDecimalCell(ra, 24.0, 7));
  cells.push_back(DecimalCell(dec, 6));
  if (withDistance) cells.push_back(DecimalCell(distance, 7));
  return cells;
}

TableCells HeliocentricCells(std::string_view name, double jd, double longitude, double latitude,
                             double distance) {
  TableCells cells = InstantCells(name, jd);
  // Both angles arrive in radians, as HeliocentricLine also takes them, but the record columns are
  // named in degrees, so the conversion belongs here.
  cells.push_back(CircleDecimalCell(longitude * RadiansToDegrees, 360.0, 5));
  cells.push_back(DecimalCell(latitude * RadiansToDegrees, 5));
  cells.push_back(DecimalCell(distance, 7));
  return cells;
}

TableCells BarycentricCells(std::string_view name, double jd, const Vector& p) {
  TableCells cells = InstantCells(name, jd);
  for (int i = 0; i < 3; ++i) cells.push_back(DecimalCell(p[i], 7));
  return cells;
}

}  // namespace

std::vector<std::string> PositionsKeyBox() {
  static const char* const kBox[11] = {"╔════╤═════════════════════════════════════╗",
                                       "║ F1 │ Apparent geocentric coordinates     ║",
                                       "╟────┼─────────────────────────────────────╢",
                                       "║ F2 │ Astrometric geocentric coordinates  ║",
                                       "╟────┼─────────────────────────────────────╢",
                                       "║ F3 │ Heliocentric coordinates            ║",
                                       "╟────┼─────────────────────────────────────╢",
                                       "║ F4 │ Barycentric rectangular coordinates ║",
                                       "╟────┼─────────────────────────────────────╢",
                                       "║ F5 │ Leave Position calculation          ║",
                                       "╚════╧═════════════════════════════════════╝"};
  std::vector<std::string> lines;
  // Cp437 has to come before the placing: it makes each frame character a single byte, so that a
  // row is 44 bytes long and fills columns 19 to 62.
  for (const char* row : kBox) lines.push_back(LineWith(19, Cp437(row)));
  return lines;
}

// Each start column centres its title on an 80-column line for an 8-character name: "Astrometric
// Places of " has 22 characters, 30 with the name, and from column 26 it ends at 55, leaving 25 on
// both sides.
std::string PositionsTitle(PositionsKind table, std::string_view displayName) {
  static const char* const texts[4] = {"Apparent Places of ", "Astrometric Places of ",
                                       "Heliocentric Coordinates of ",
                                       "Barycentric Coordinates of "};
  static const int columns[4] = {28, 26, 23, 23};
  // The enum counts from 1 and the arrays from 0, so Barycentric (4) takes index 3. A new table
  // needs an entry in both arrays.
  const int k = static_cast<int>(table) - 1;
  std::string text = texts[k];
  text += displayName;
  return LineWith(columns[k], text);
}

std::vector<std::string> PositionsHeadings(PositionsKind table, bool star) {
  if (IsGeocentric(table) && star)
    return {ComposeLine({{13, "Date"}, {31, "Time"}, {43, "RA"}, {59, "Dec"}}),
            ComposeLine({{3, "Julian Date   Year Mon Da  h  m  s    h  m  s"}, {56, AngleMarks}})};
  if (IsGeocentric(table))
    return {
        ComposeLine({{13, "Date"}, {31, "Time"}, {43, "RA"}, {59, "Dec"}, {71, "Dist"}}),
        ComposeLine(
            {{3, "Julian Date   Year Mon Da  h  m  s    h  m  s"}, {56, AngleMarks}, {71, "AU"}})};
  if (table == PositionsKind::Heliocentric)
    return {ComposeLine({{13, "Date"}, {31, "Time"}, {43, "Long"}, {59, "Lat"}, {71, "Dist"}}),
            ComposeLine({{3, "Julian Date    Year Mon Da  h  m  s"},
                         {43, AngleMarks},
                         {58, AngleMarks},
                         {72, "AU"}})};
  return {
      ComposeLine({{13, "Date"}, {31, "Time"}, {46, "X"}, {60, "Y"}, {74, "Z"}}),
      ComposeLine({{3, "Julian Date   Year Mon Da  h  m  s"}, {46, "au"}, {60, "au"}, {74, "au"}})};
}

// Names must agree in number and order with the cells: three from InstantCells, then two values
// for a star or three otherwise. `star` has no effect outside the geocentric tables.
std::vector<std::string> PositionsColumns(PositionsKind table, bool star) {
  if (IsGeocentric(table) && star)
    return {"object", "jd_tdt", "iso_tdt", "ra_hours", "dec_degrees"};
  if (IsGeocentric(table))
    return {"object", "jd_tdt", "iso_tdt", "ra_hours", "dec_degrees", "distance_au"};
  if (table == PositionsKind::Heliocentric)
    return {"object", "jd_tdb", "iso_tdb", "longitude_degrees", "latitude_degrees", "distance_au"};
  return {"object", "jd_tdb", "iso_tdb", "x_au", "y_au", "z_au"};
}

std::string PlaceLine(double jd, double ra, double dec, double distance, bool withDistance) {
  std::string line = TableDateColumns(jd);
  line += ' ';
  // The second argument goes with the unit of the value: 3 with hours here, 4 with the degrees of
  // declination below, 2 with the radians in HeliocentricLine.
  line += CircleSexagesimal(ra, 3, 2, 3, 14);
  line += ' ';
  line += FormatSexagesimal(dec, 4, 2, 3, 2, 14);
  if (withDistance) line += FixedReal(distance, 12, 7, false);
  return line;
}

std::string HeliocentricLine(double jd, double longitude, double latitude, double distance) {
  std::string line = TableDateColumns(jd);
  line += ' ';
  line += CircleSexagesimal(longitude, 2, 3, 1, 14);
  line += ' ';
  line += FormatSexagesimal(latitude, 2, 2, 3, 1, 14);
  line += FixedReal(distance, 12, 7, false);
  return line;
}

std::string BarycentricLine(double jd, const Vector& p) {
  std::string line = TableDateColumns(jd);
  // The 14-character fields match the X, Y and Z headings, which stand 14 columns apart at 46, 60
  // and 74.
  for (int i = 0; i < 3; ++i) line += FixedReal(p[i], 14, 7, false);
  return line;
}

// The caller must keep catalog objects out of the heliocentric and barycentric tables, since these
// evaluate target.body and make no check of their own. With lineCount 0 the title, headings and
// column names still go out and the result is Complete with 0 lines.
TableResult PositionsTable(const Catalog& catalog, PositionsKind table, const FoundObject& object,
                           std::string_view displayName, double start, double step, int lineCount,
                           EphemerisContext& context, const TableOutput& out) {
  const bool star = IsCatalogObject(object);
  out.line(PositionsTitle(table, displayName));
  for (const std::string& heading : PositionsHeadings(table, star)) out.line(heading);
  out.Header(PositionsColumns(table, star));

  const PlaceTarget target = ObjectTarget(catalog, object);
  int written = 0;
  for (int n = 0; n < lineCount; ++n) {
    // Each instant comes from start, step and the line index, not from the previous instant, so
    // rounding does not build up down the table.
    const double jd = TableInstant(start, step, n);
    if (IsGeocentric(table)) {
      const PlaceResult place = ComputePlace(
          jd, table == PositionsKind::Apparent ? PlaceKind::Apparent : PlaceKind::Astrometric,
          target, Accuracy::Full, context);
      // The place status is first turned into an ephemeris status, so that both branches report
      // through ShowEphemerisRefusal. A refusal at n = 4 returns 4 lines written, those of n = 0
      // to 3.
      if (place.status != PlaceStatus::Ok)
        return EndedEarly(
            written, ShowEphemerisRefusal(PlaceRefusal(place.status), *context.edition, jd, out));
      // Text lines and records are separate outputs and either may be switched off; each is
      // composed only when wanted.
      if (out.tableLines)
        out.line(PlaceLine(jd, place.raHours, place.decDegrees, place.distanceAu, !star));
      if (out.cells)
        out.cells(
            PlaceCells(displayName, jd, place.raHours, place.decDegrees, place.distanceAu, !star));
    } else {
      const EphemerisResult eph = EvaluateEphemeris(
          jd, target.body,
          table == PositionsKind::Heliocentric ? EphemerisHeliocentric : EphemerisBarycentric,
          Accuracy::Full, context);
      if (eph.status != EphemerisOk)
        return EndedEarly(written, ShowEphemerisRefusal(eph.status, *context.edition, jd, out));
      if (table == PositionsKind::Heliocentric) {
        double longitude, latitude, distance;
        // The position is turned to the ecliptic of the line's own date, hence jd; the barycentric
        // branch shows the vector as evaluated.
        EclipticOfDate(jd, eph.positionAu, longitude, latitude, distance, context);
        if (out.tableLines) out.line(HeliocentricLine(jd, longitude, latitude, distance));
        if (out.cells) out.cells(HeliocentricCells(displayName, jd, longitude, latitude, distance));
      } else {
        if (out.tableLines) out.line(BarycentricLine(jd, eph.positionAu));
        if (out.cells) out.cells(BarycentricCells(displayName, jd, eph.positionAu));
      }
    }
    // Counts instants completed, whichever outputs were on.
    ++written;
  }
  return {TableStatus::Complete, written, TableEnd::None};
}

namespace {

// What the object prompt of a table (1 to 4) lists: geocentric places of
// anything but the Earth; heliocentric coordinates of the bodies but the
// Sun; barycentric coordinates of every body.
ObjectChoice PositionsChoice(PositionsKind table) {
  // Clearing a body's bit takes it out of the choice; the second member admits catalog objects,
  // which only the geocentric tables can show.
  if (IsGeocentric(table)) return ObjectChoice{EveryBody & ~BodyBit(EarthBody), true};
  if (table == PositionsKind::Heliocentric)
    return ObjectChoice{EveryBody & ~BodyBit(SunBody), false};
  return ObjectChoice{EveryBody, false};
}

}  // namespace

SettingsDecoded ShowPositions(const SettingsRecord& settings, Catalog& catalog, OutputFile& output,
                              EphemerisContext& context) {
  // Only a rejected pair of table and object comes round again, back to the key box; every other
  // path returns.
  for (;;) {
    for (const std::string& line : PositionsKeyBox()) WriteLine(line);

    int16_t charCode = 0, scanCode = 0;
    do {
      ReadKey(charCode, scanCode);
    } while (scanCode < ScanF1 || scanCode > ScanF5);
    if (scanCode == ScanF5) return {};
    // The range test and this subtraction rely on consecutive scan codes for F1 to F5: F3 gives 2
    // + 1 = 3, Heliocentric.
    const auto table = static_cast<PositionsKind>(scanCode - ScanF1 + 1);

    std::string displayName;
    const ObjectRef found = AskForObject(catalog, PositionsChoice(table), displayName);
    if (!found) return {};
    const FoundObject& object = *found;

    // The Earth has no direction seen from its own centre, nor the Sun from itself.
    // PositionsChoice already leaves them out, but this test does not depend on how the prompt
    // applies that choice.
    if ((IsBody(object, Body::Earth) && IsGeocentric(table)) ||
        (IsBody(object, Body::Sun) && table == PositionsKind::Heliocentric)) {
      WriteLine(FreeFormLine("Impossible coordinate request!  Try again."));
      PausePrompt();
      continue;
    }
    if (IsCatalogObject(object) && !IsGeocentric(table)) {
      WriteLine(FreeFormLine("Choice is for solar system objects only."));
      PausePrompt();
      continue;
    }

    // The start date is decoded first because its form decides how the interval is read.
    const DecodedDate start = DecodeStartDate(settings);
    const double step = DecodeInterval(settings, start.form);
    PositionsTable(catalog, table, object, displayName, start.days, step, settings.lineCount,
                   context, TableOutput(output));
    PausePrompt();
    // Reported as decoded even if the table ended early, since both settings were read before it
    // began; the returns above report nothing because they come before the decoding.
    return {.startDate = true, .interval = true};
  }
}
