// F4: the Physical Ephemeris tables.
#include "displays/physical_ephemeris.h"

#include <cmath>
#include <optional>

#include "catalog/catalog.h"
#include "console/console.h"
#include "dates/dates.h"
#include "displays/object_prompt.h"
#include "displays/table_columns.h"
#include "displays/table_output.h"
#include "settings/output.h"
#include "settings/settings.h"

namespace {

// Builds a table of a planet's or the Moon's disk at evenly stepped instants, in either an
// illumination or a rotation layout. ShowPhysicalEphemeris asks for the object, start, step and
// layout, then hands them to PhysicalEphemerisTable, which evaluates each instant and sends it out
// as a composed text line, a record of cells, or both. The headings, record names, line builders
// and cells describe the same columns separately, so a change to one layout has to be made in all
// of them.
constexpr int16_t SunBody = 0;
constexpr int16_t EarthBody = 3;

// The marks of the headings, in code page 437: the degree sign (0xF8) and
// the light vertical bar (0xB3).
constexpr std::string_view Degree = "\xF8";
constexpr std::string_view Bar = "\xB3";
constexpr std::string_view Arcsecond = "\"";

// The record of a line: the object, the instant (TDB) and the values of the
// columns, each with the decimals the line shows; the position angles as
// the whole degrees shown.
TableCells PhysicalCells(PhysicalTable table, bool moon, std::string_view name, double jd,
                         const PhysicalData& d) {
  // The order of the cells must follow PhysicalEphemerisColumns: 11 cells for Rotation, 10 for a
  // planet's Illumination and 7 for the Moon's.
  TableCells cells = {NameCell(name), DecimalCell(jd, 5), IsoInstantCell(jd, 0)};
  auto add = [&cells](double value, int decimals) {
    cells.push_back(DecimalCell(value, decimals));
  };
  // The moon flag plays no part here, because the rotation columns are the same for the Moon and
  // the planets.
  if (table == PhysicalTable::Rotation) {
    add(d.subEarthLongitudeDegrees, 2);
    add(d.subEarthLatitudeDegrees, 2);
    add(d.subSolarLongitudeDegrees, 2);
    add(d.subSolarLatitudeDegrees, 2);
    add(d.subSolarDistanceArcsec, 2);
    // std::lround takes halves away from zero, so 123.5 is recorded as 124.
    cells.push_back(IntegerCell(std::lround(d.subSolarPositionAngleDegrees)));
    add(d.northPoleDistanceArcsec, 2);
    cells.push_back(IntegerCell(std::lround(d.northPolePositionAngleDegrees)));
    return cells;
  }
  // The Moon's illumination table has no light time, magnitude or surface brightness. The same
  // three are left out of its headings, its column names and MoonIlluminationLine.
  if (!moon) {
    add(d.lightTimeMinutes, 2);
    add(d.magnitude, 1);
    add(d.surfaceBrightness, 1);
  }
  add(d.equatorialDiameterArcsec, 2);
  add(d.illuminatedFraction, 3);
  add(d.phaseAngleDegrees, 1);
  add(d.defectArcsec, 2);
  return cells;
}

}  // namespace

// Only the first character counts, in either case. An empty answer, or any other letter, selects
// Rotation, so there is no invalid choice to ask about again.
PhysicalTable PhysicalTableChoice(std::string_view answer) {
  return !answer.empty() && (answer[0] == 'I' || answer[0] == 'i') ? PhysicalTable::Illumination
                                                                   : PhysicalTable::Rotation;
}

// The title starts at column 25 however long the name is; it is not centred.
std::string PhysicalEphemerisTitle(std::string_view displayName) {
  std::string text = "Physical Ephemeris of ";
  text += displayName;
  return ComposeLine({{25, text}});
}

// The number in each pair is a screen column and has to agree with the field widths of the
// matching line builder. In RotationLine, for example, the date part fills columns 1 to 30 and two
// 7-wide fields end at 44, so the bars at 31 and 45 stand over the first column of the next field.
// Rotation gives four lines, the first one blank; the other two layouts give two.
std::vector<std::string> PhysicalEphemerisHeadings(PhysicalTable table, bool moon) {
  if (table == PhysicalTable::Rotation)
    return {"",
            ComposeLine({{31, Bar},
                         {35, "Sub-Earth"},
                         {45, Bar},
                         {52, "Sub-Solar"},
                         {70, Bar},
                         {71, "North Pole"}}),
            ComposeLine({{13, "Date"},
                         {25, "Time"},
                         {31, Bar},
                         {33, "Long."},
                         {41, "Lat."},
                         {45, Bar},
                         {47, "Long."},
                         {55, "Lat."},
                         {61, "Dist."},
                         {68, "PA"},
                         {70, Bar},
                         {72, "Dist."},
                         {79, "PA"}}),
            ComposeLine({{3, "Julian Date"},
                         {16, "Mon"},
                         {20, "Da"},
                         {24, "h  m  s"},
                         {31, Bar},
                         {35, Degree},
                         {42, Degree},
                         {45, Bar},
                         {49, Degree},
                         {56, Degree},
                         {63, Arcsecond},
                         {69, Degree},
                         {70, Bar},
                         {74, Arcsecond},
                         {80, Degree}})};
  // The Moon's headings have their own positions because MoonIlluminationLine spaces its fewer
  // fields more widely.
  if (moon)
    return {ComposeLine({{13, "Date"},
                         {32, "Time"},
                         {42, "Diam"},
                         {50, "Phase"},
                         {57, "Angle"},
                         {64, "Defect"}}),
            ComposeLine({{3, "Julian Date"},
                         {17, "Year Mon Da"},
                         {31, "h  m  s"},
                         {45, Arcsecond},
                         {60, Degree},
                         {68, Arcsecond}})};
  return {ComposeLine({{13, "Date"},
                       {31, "Time"},
                       {39, "Light"},
                       {46, "Vis Sq\""},
                       {55, "Diam Phase Angle"},
                       {72, "Dfect"}}),
          ComposeLine({{3, "Julian Date"},
                       {17, "Year Mon Da"},
                       {30, "h  m  s"},
                       {40, "Min"},
                       {46, "Mag Mag"},
                       {56, Arcsecond},
                       {69, Degree},
                       {74, Arcsecond}})};
}

// These names label the cells by position, so a name added, dropped or moved here needs the same
// change in PhysicalCells.
std::vector<std::string> PhysicalEphemerisColumns(PhysicalTable table, bool moon) {
  if (table == PhysicalTable::Rotation)
    return {"object",
            "jd_tdb",
            "iso_tdb",
            "sub_earth_longitude_degrees",
            "sub_earth_latitude_degrees",
            "sub_solar_longitude_degrees",
            "sub_solar_latitude_degrees",
            "sub_solar_distance_arcsec",
            "sub_solar_position_angle_degrees",
            "north_pole_distance_arcsec",
            "north_pole_position_angle_degrees"};
  std::vector<std::string> columns = {"object", "jd_tdb", "iso_tdb"};
  if (!moon)
    columns.insert(columns.end(),
                   {"light_time_minutes", "magnitude", "surface_brightness_mag_per_arcsec2"});
  columns.insert(columns.end(), {"diameter_arcsec", "illuminated_fraction", "phase_angle_degrees",
                                 "defect_arcsec"});
  return columns;
}

// TableDateColumns gives columns 1 to 36: blank, Julian date (2-14), year
// (15-20), blank, month name (22-24), day (25-27), time text (28-36).

std::string IlluminationLine(double jd, const PhysicalData& d) {
  // The field widths continue from column 36: light time ends at 43, magnitude at 48, surface
  // brightness at 52, diameter at 58, phase at 64, angle at 70 and defect at 76.
  std::string line = TableDateColumns(jd);
  line += FixedReal(d.lightTimeMinutes, 7, 2, false);
  line += FixedReal(d.magnitude, 5, 1, false);
  line += FixedReal(d.surfaceBrightness, 4, 1, false);
  line += FixedReal(d.equatorialDiameterArcsec, 6, 2, false);
  line += FixedReal(d.illuminatedFraction, 6, 3, false);
  line += FixedReal(d.phaseAngleDegrees, 6, 1, false);
  line += FixedReal(d.defectArcsec, 6, 2, false);
  return line;
}

std::string MoonIlluminationLine(double jd, const PhysicalData& d) {
  const std::string date = TableDateColumns(jd);
  // The date columns are split after the day (column 27) and one blank is put in, which moves the
  // time text to columns 29-37. The diameter field then ends at column 47.
  std::string line = date.substr(0, 27);
  line += ' ';
  line += date.substr(27, 9);
  line += FixedReal(d.equatorialDiameterArcsec, 10, 2, false);
  line += FixedReal(d.illuminatedFraction, 7, 3, false);
  line += FixedReal(d.phaseAngleDegrees, 7, 1, false);
  line += FixedReal(d.defectArcsec, 9, 2, false);
  return line;
}

std::string RotationLine(double jd, const PhysicalData& d) {
  const std::string date = TableDateColumns(jd);
  std::string line = date.substr(0, 14);  // blank, Julian date
  line += ' ';
  // Offset 21 is column 22, so the year and the blank after it are dropped. The eight rotation
  // fields need that room: they start at column 31 and end at column 80.
  line += date.substr(21, 15);  // month name, day, time text
  line += FixedReal(d.subEarthLongitudeDegrees, 7, 2, false);
  line += FixedReal(d.subEarthLatitudeDegrees, 7, 2, false);
  line += FixedReal(d.subSolarLongitudeDegrees, 7, 2, false);
  line += FixedReal(d.subSolarLatitudeDegrees, 7, 2, false);
  line += FixedReal(d.subSolarDistanceArcsec, 7, 2, false);
  line += WholeNumber(d.subSolarPositionAngleDegrees, 4);
  line += FixedReal(d.northPoleDistanceArcsec, 7, 2, false);
  line += WholeNumber(d.northPolePositionAngleDegrees, 4);
  return line;
}

// The title and headings go out before the first evaluation, so they appear even when the first
// instant is refused or lineCount is zero. With a lineCount of zero or less the result is Complete
// with no lines written.
TableResult PhysicalEphemerisTable(PhysicalTable table, Body body, std::string_view displayName,
                                   double start, double step, int lineCount,
                                   EphemerisContext& context, const TableOutput& out) {
  const bool moon = body == Body::Moon;
  out.line(PhysicalEphemerisTitle(displayName));
  for (const std::string& heading : PhysicalEphemerisHeadings(table, moon)) out.line(heading);
  out.Header(PhysicalEphemerisColumns(table, moon));

  int written = 0;
  for (int n = 0; n < lineCount; ++n) {
    // Each instant is derived from the start and the index n, not by adding the step to the
    // previous instant.
    const double jd = TableInstant(start, step, n);
    const PhysicalData d = PhysicalEphemeris(jd, body, Accuracy::Reduced, context);
    // The message of every evaluation that refused its date, then the span.
    if (d.status != EphemerisOk)
      return EndedEarly(
          written, ShowEphemerisRefusal(d.status, *context.edition, jd, out, d.refusedEvaluations));
    // Text lines and records are switched separately: tableLines controls only the rows, while the
    // title and headings above are sent regardless, and records are made only when a cells
    // receiver is set.
    if (out.tableLines)
      out.line(table == PhysicalTable::Rotation ? RotationLine(jd, d)
               : moon                           ? MoonIlluminationLine(jd, d)
                                                : IlluminationLine(jd, d));
    if (out.cells) out.cells(PhysicalCells(table, moon, displayName, jd, d));
    // Counted only after the row has gone out, so a refusal at n = 3 reports 3 rows written.
    ++written;
  }
  return {TableStatus::Complete, written, TableEnd::None};
}

// Leaves with nothing decoded if the object prompt is answered with a blank. Otherwise the
// returned flags report that the start date and the interval were decoded, even when the table
// ended early.
SettingsDecoded ShowPhysicalEphemeris(const SettingsRecord& settings, Catalog& catalog,
                                      OutputFile& output, EphemerisContext& context) {
  std::optional<Body> body;
  std::string displayName;
  for (;;) {
    // The disks of the planets and the Moon: neither the Sun, the Earth
    // nor the catalog is offered.
    const std::string typed = AskObjectName(
        catalog, ObjectChoice{EveryBody & ~BodyBit(SunBody) & ~BodyBit(EarthBody), false});
    if (IsBlankText(typed)) return {};
    // The lookup is not given the mask used for the prompt, so the Sun, the Earth or a catalog
    // object can still be found by typing its name. The tests below turn those away.
    const ObjectLookup found = FindObject(catalog, typed);
    displayName = found.displayName;
    // b is null both when nothing was found and when the object found is not a Body. The
    // missing-name test must therefore come first, and the null test before b is dereferenced.
    const Body* b = found.object ? std::get_if<Body>(&*found.object) : nullptr;
    const char* message = nullptr;
    if (!found.object)
      message = "Name not found.  Try again.";
    else if (b == nullptr || *b == Body::Sun)
      message = "Object must be a planet.";
    else if (*b == Body::Earth)
      message = "Cannot compute Physical Ephemeris of Earth.";
    if (message == nullptr) {
      body = *b;
      break;
    }
    // A rejected name shows its message, waits at the pause prompt and then asks again.
    WriteLine(FreeFormLine(message));
    PausePrompt();
  }

  const DecodedDate start = DecodeStartDate(settings);
  // The interval is decoded according to the form of the start date, so the start has to be
  // decoded first.
  const double step = DecodeInterval(settings, start.form);

  WritePrompt(" Choose: Illumination or Rotation: ");
  ShowCursor();
  const PhysicalTable table = PhysicalTableChoice(ReadText(1));
  HideCursor();

  // body always holds a value here, since the loop is left only by the blank return or by the
  // break that follows its assignment.
  PhysicalEphemerisTable(table, *body, displayName, start.days, step, settings.lineCount, context,
                         TableOutput(output));
  PausePrompt();
  return {.startDate = true, .interval = true};
}
