// F8: the Daily Configuration table.
#include "displays/daily_configuration.h"

#include <cmath>
#include <cstdint>

#include "astro/constants.h"
#include "astro/elongation.h"
#include "astro/physical_ephemeris.h"
#include "astro/place.h"
#include "catalog/catalog.h"
#include "console/console.h"
#include "dates/dates.h"
#include "displays/object_prompt.h"
#include "displays/table_columns.h"
#include "displays/table_output.h"
#include "settings/output.h"
#include "settings/settings.h"

// Builds the table for one instant in stages: ConfigurationRows computes the rows,
// ConfigurationOrder sorts their indices by signed elongation, and ConfigurationTable sends each
// row out as a printed line, a record or both, as the output asks. The Sun must stay first in this
// list, because its position is the reference for the rows after it. ConfigurationLine and
// ConfigurationCells read the same ConfigRow but round separately, and both recognise the Sun and
// the Moon by their blank-filled names.
const std::array<std::string_view, 9> ConfigObjects = {"SU", "MO", "ME", "VE", "MA",
                                                       "JU", "SA", "UR", "NE"};

char DirectionLetter(double elongationDegrees, double deltaRa, double deltaDec, double cosDecSun) {
  char letter = deltaRa < 0.0 ? 'E' : 'W';
  // A difference in right ascension shrinks on the sky by the cosine of the declination, so it is
  // scaled before the two separations are compared. With an elongation of 5, deltaDec -0.08,
  // deltaRa 0.03 and cosine 0.92, 0.08 exceeds 0.0276 and the W gives way to N.
  if (elongationDegrees < 10.0 && std::fabs(deltaDec) > std::fabs(deltaRa) * cosDecSun)
    letter = deltaDec < 0.0 ? 'N' : 'S';
  return letter;
}

std::vector<int> ConfigurationOrder(const std::vector<double>& elongations) {
  std::vector<int> order(elongations.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // Passes repeat until one makes no swap. The comparison is strict, so equal elongations are not
  // exchanged, which keeps their order and lets the loop end. For elongations 0, -30 and 45 the
  // order goes 0 1 2, then 0 2 1, then 2 0 1.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t i = 0; i + 1 < order.size(); ++i) {
      if (elongations[order[i]] < elongations[order[i + 1]]) {
        std::swap(order[i], order[i + 1]);
        swapped = true;
      }
    }
  }
  return order;
}

std::string MoonPhaseText(double dl) {
  // Later tests override earlier ones, so their order matters: the broad ranges come first, the 3
  // degree windows round new Moon and the quarters last. For -88 the text becomes GIBBOUS, then
  // CRESCENT, and ends as FIRST QTR. Full is what remains from 177 degrees up.
  std::string text = "   (FULL)  ";
  if (std::fabs(dl) < 177.0) text = " (GIBBOUS) ";
  if (std::fabs(dl) < 90.0) text = " (CRESCENT)";
  if (std::fabs(dl) <= 3.0) text = "   (NEW)   ";
  if (std::fabs(dl - 90.0) <= 3.0) text = " (LAST QTR)";
  if (std::fabs(dl + 90.0) <= 3.0) text = "(FIRST QTR)";
  return text;
}

std::vector<std::string> ConfigurationHeadings(double tdt) {
  int16_t year, month, day;
  std::string monthName, time;
  CalendarDateAndTime(tdt, 0, 8, year, month, day, monthName, time);
  const std::string deg = Cp437("°");
  return {ComposeLine({{12, "Geocentric Configurations for "},
                       {42, FixedInteger(year, 4, false)},
                       {47, monthName},
                       {51, FixedInteger(day, 2, false)},
                       {53, " AT "},
                       {57, time},
                       {65, " TDT"}}),
          ComposeLine({{45, "Position wrt Sun"}, {64, "(Moon Phase)"}}),
          ComposeLine({{1, " Object "},
                       {15, "RA"},
                       {26, "Dec"},
                       {36, "Dist"},
                       {46, "HA Diff"},
                       {56, "Elong"},
                       {66, "Mag"},
                       {71, "Dia"},
                       {77, "%Il"}}),
          ComposeLine({{14, "h  m  s"},
                       {26, deg},
                       {30, "'"},
                       {37, "AU"},
                       {49, "h  m"},
                       {60, deg},
                       {73, "\""}})};
}

std::string ConfigurationLine(const ConfigRow& row) {
  std::string line = " ";
  PutField(line, 2, NameField(row.name));
  PutField(line, 10, "   ");
  PutField(line, 13, CircleSexagesimal(row.raRadians, 1, 2, 0, 8));
  PutField(line, 24, FormatDegMin(row.decDegrees, 3, 8));
  PutField(line, 35, FixedReal(row.distanceAu, 7, 4, false));
  // The Sun's row holds only defaults for the fields below, so its line stops here.
  if (row.name == "SUN     ") return line;

  PutField(line, 45, FormatSexagesimal(row.hourAngleDifference, 3, 2, 2, -1, 8));
  // The letter is judged on the rounded elongation that is printed: 0.4 gives 0 and no letter,
  // -0.6 gives 1 with its letter. The sign itself is not printed.
  const long elongation = std::lround(std::fabs(row.elongation));
  const char letter = elongation < 1 || elongation > 179 ? ' ' : row.direction;
  PutField(line, 56, std::string(1, letter));
  PutField(line, 57, FixedInteger(elongation, 4, false));
  PutField(line, 65, FixedReal(row.magnitude, 4, 1, false));
  PutField(line, 72, WholeNumber(row.diameterArcsec, 2));
  PutField(line, 77, WholeNumber(row.illuminatedFraction * 100.0, 3));
  // Has to come after the other fields, as the text is laid over the magnitude's columns.
  if (row.name == "MOON    ") PutField(line, 63, MoonPhaseText(row.moonLongitudeDifference));
  return line;
}

std::vector<std::string> ConfigurationColumns() {
  return {"object",
          "jd_tdt",
          "iso_tdt",
          "ra_hours",
          "dec_degrees",
          "distance_au",
          "ha_difference_hours",
          "elongation_degrees",
          "elongation_direction",
          "magnitude",
          "diameter_arcsec",
          "illuminated_percent",
          "moon_phase"};
}

TableCells ConfigurationCells(const ConfigRow& row, double tdt) {
  TableCells cells = {NameCell(row.name),
                      DecimalCell(tdt, 5),
                      IsoInstantCell(tdt, 0),
                      CircleDecimalCell(row.raRadians / HoursToRadians, 24.0, 4),
                      DecimalCell(row.decDegrees, 4),
                      DecimalCell(row.distanceAu, 4)};
  // Fills up with empty cells, so the Sun's record has the full number of columns and the indices
  // below, which follow ConfigurationColumns, exist.
  cells.resize(ConfigurationColumns().size());
  if (row.name == "SUN     ") return cells;
  const bool moon = row.name == "MOON    ";
  const long elongation = std::lround(std::fabs(row.elongation));
  cells[6] = DecimalCell(row.hourAngleDifference, 2);
  cells[7] = IntegerCell(elongation);
  if (elongation >= 1 && elongation <= 179) cells[8] = std::string(1, row.direction);
  if (!moon) cells[9] = DecimalCell(row.magnitude, 1);
  cells[10] = IntegerCell(std::lround(row.diameterArcsec));
  cells[11] = IntegerCell(std::lround(row.illuminatedFraction * 100.0));
  if (moon) {
    const std::string phase = MoonPhaseText(row.moonLongitudeDifference);
    // Cuts out what stands between the parentheses: in "   (NEW)   " first is 4 and the closing
    // one is at 7, which leaves the 3 characters NEW.
    const size_t first = phase.find('(') + 1;
    cells[12] = phase.substr(first, phase.find(')') - first);
  }
  return cells;
}

bool ConfigurationRows(double tdt, EphemerisContext& context, std::vector<ConfigRow>& rows,
                       PlaceStatus* refusal) {
  rows.clear();
  double raSun = 0.0, decSun = 0.0;
  for (size_t i = 0; i < ConfigObjects.size(); ++i) {
    // Body names, which the lookup finds before any catalog name.
    const BodyName* found = MatchBodyName(NameField(ConfigObjects[i]));
    if (found == nullptr) continue;  // does not occur with the built-in names
    const Body body = static_cast<Body>(found->bodyNumber);
    const PlaceResult place =
        ComputePlace(tdt, PlaceKind::Apparent, BodyTarget(body), Accuracy::Reduced, context);
    if (place.status != PlaceStatus::Ok) {
      if (refusal != nullptr) *refusal = place.status;
      return false;
    }
    ConfigRow row;
    row.name = std::string(found->name);
    row.raRadians = place.raHours * HoursToRadians;
    row.decRadians = place.decDegrees * DegreesToRadians;
    row.decDegrees = place.decDegrees;
    row.distanceAu = place.distanceAu;
    // The Sun's position is kept for the later passes of the loop, and its row keeps elongation 0,
    // which sorts it between the bodies west and east of it.
    if (i == 0) {
      raSun = row.raRadians;
      decSun = row.decRadians;
      rows.push_back(row);
      continue;
    }
    const SolarElongation e = ElongationFromSun(raSun, decSun, row.raRadians, row.decRadians);
    row.direction = DirectionLetter(e.elongationDegrees, e.deltaRa, e.deltaDec, std::cos(decSun));
    // The sign follows deltaRa even where the letter is N or S, so the sorting still separates
    // west from east: 40 degrees east is stored as -40.
    row.elongation = e.deltaRa < 0.0 ? -e.elongationDegrees : e.elongationDegrees;
    row.hourAngleDifference = e.hourAngleDifference;
    if (body == Body::Moon)
      row.moonLongitudeDifference = MoonLongitudeFromSun(row.raRadians, row.decRadians, e);
    // The status is not looked at: a refused date has ended the table above.
    const PhysicalData physical = PhysicalEphemeris(tdt, body, Accuracy::Reduced, context);
    row.magnitude = physical.magnitude;
    row.diameterArcsec = physical.equatorialDiameterArcsec;
    row.illuminatedFraction = physical.illuminatedFraction;
    rows.push_back(row);
  }
  return true;
}

TableResult ConfigurationTable(double tdt, EphemerisContext& context, const TableOutput& out) {
  // Headings and column names go out before any row is computed, so a refused date still has them
  // above its message.
  for (const std::string& line : ConfigurationHeadings(tdt)) out.line(line);
  out.Header(ConfigurationColumns());
  std::vector<ConfigRow> rows;
  PlaceStatus refusal = PlaceStatus::Ok;
  if (!ConfigurationRows(tdt, context, rows, &refusal))
    return EndedEarly(0, ShowEphemerisRefusal(PlaceRefusal(refusal), *context.edition, tdt, out));
  std::vector<double> elongations;
  for (const ConfigRow& row : rows) elongations.push_back(row.elongation);
  int written = 0;
  for (int index : ConfigurationOrder(elongations)) {
    // A row is formatted only for the forms the output takes, and counts once even when both are
    // written.
    if (out.tableLines) out.line(ConfigurationLine(rows[index]));
    if (out.cells) out.cells(ConfigurationCells(rows[index], tdt));
    ++written;
  }
  return {TableStatus::Complete, written, TableEnd::None};
}

SettingsDecoded ShowDailyConfiguration(const SettingsRecord& settings, OutputFile& output,
                                       EphemerisContext& context) {
  ConfigurationTable(DecodeStartDate(settings).days, context, TableOutput(output));
  PausePrompt();
  return {.startDate = true};
}
