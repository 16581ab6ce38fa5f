// F7: the Navigation table.
#include "displays/navigation.h"

#include <cstdint>

#include "astro/constants.h"
#include "astro/place.h"
#include "astro/time_scales.h"
#include "catalog/catalog.h"
#include "catalog/navigation_stars.h"
#include "console/console.h"
#include "dates/dates.h"
#include "displays/object_prompt.h"
#include "displays/sight.h"
#include "displays/table_columns.h"
#include "displays/table_output.h"
#include "settings/output.h"
#include "settings/settings.h"

// Produces a table of sight data for one instant and one assumed position: a row per object with
// its place, computed altitude, azimuth and altitude corrections, closed by the line for Aries.
// ShowNavigation gets a name from the prompt and hands it to NavigationTable, which fixes sidereal
// time and TDT once and then takes each object through lookup, place, hour angle and sight
// reduction. NavigationRowKind decides from the altitude how much of the row appears. The text
// line and the record are made from the same values, and the cells must keep the order of
// NavigationColumns.
const std::array<std::string_view, 63> NavObjects = {
    "SUN     ", "MOON    ", "VENUS   ", "MARS    ", "JUPITER ", "SATURN  ", "ACAMAR  ", "ACHERNAR",
    "ACRUX   ", "ADHARA  ", "ALDEBA  ", "ALIOTH  ", "ALKAID  ", "AL NA   ", "ALNILAM ", "ALPHARD ",
    "ALPHECCA", "ALPHER  ", "ALTAIR  ", "ANKAA   ", "ANTARES ", "ARCTURUS", "ATRIA   ", "AVIOR   ",
    "BELLATR ", "BETELG  ", "CANOPUS ", "CAPELLA ", "DENEB_  ", "DENEBOLA", "DIPHDA  ", "DUBHE   ",
    "ELNATH  ", "ELTANI  ", "ENIF    ", "FOMALH  ", "GACRUX  ", "GIENAH  ", "HADAR   ", "HAMAL   ",
    "KAUS A  ", "KOCHAB  ", "MARKAB  ", "MENKAR  ", "MENKENT ", "MIAPLAC ", "MIRFAK  ", "NUNKI   ",
    "PEACOCK ", "POLLUX  ", "PROCYON ", "RASALHA ", "REGULUS ", "RIGEL__ ", "RIGIL K ", "SABIK   ",
    "SCHEDAR ", "SHAULA  ", "SIRIUS  ", "SPICA   ", "SUHAIL  ", "VEGA    ", "ZUBENE  "};

namespace {

// The name of an object in the records: a navigation star of the built-in
// catalog by its full name ("Aldebaran"), anything else as it is printed.
std::string RecordName(const Catalog& catalog, std::string_view name8, const FoundObject& object) {
  // Slots count from 1 within the part of the catalog held in memory, so the record number is
  // firstInMemory + slot - 1: with firstInMemory 101, slot 3 is record 103. Only in catalog 1 does
  // that number lead to a star's full name.
  if (const CatalogSlot* slot = std::get_if<CatalogSlot>(&object)) {
    if (catalog.control.catalogNumber == 1) {
      const std::string_view full =
          NavigationStarName(catalog.control.firstInMemory + slot->slot - 1);
      if (!full.empty()) return std::string(full);
    }
  }
  return NameCell(name8);
}

// The record of an object line: the object, the instant (UT), GHA,
// declination and Hc in degrees to 1e-4 (the line shows 0.1', 1.7e-3
// degrees), Zn and the corrections as shown; without corrections, their
// cells empty and the mark saying why; then a star's SHA (degrees, 1e-4)
// or a body's HP (minutes of arc, 0.01).  The Aries line fills the GHA
// alone.
TableCells NavigationCells(const std::string& name, double ut, double gha, double dec, double hc,
                           double zn, const AltitudeCorrections* corrections,
                           const PlaceTarget& target, const PlaceResult& place) {
  // Cells are matched to columns by position alone: seven here, five for the corrections and their
  // mark, two for SHA and HP, which makes the 14 of NavigationColumns. Both branches of each test
  // below must therefore push the same number of cells, empty ones included.
  TableCells cells = {name,
                      DecimalCell(ut, 5),
                      IsoInstantCell(ut, 0),
                      CircleDecimalCell(gha, 360.0, 4),
                      DecimalCell(dec, 4),
                      DecimalCell(hc, 4),
                      DecimalCell(zn, 1)};
  if (corrections != nullptr) {
    for (double value : {corrections->refraction, corrections->semidiameter, corrections->parallax,
                         corrections->sum})
      cells.push_back(DecimalCell(value, 1));
    cells.push_back("");
  } else {
    cells.insert(cells.end(), {"", "", "", "", "-0.5 degrees or lower"});
  }
  if (target.isStar) {
    // SHA runs westward and right ascension eastward, hence the subtraction: RA 4.6 h is 69
    // degrees and gives SHA 291.0000.
    cells.push_back(CircleDecimalCell(360.0 - 15.0 * place.raHours, 360.0, 4));
    cells.push_back("");
  } else {
    cells.push_back("");
    cells.push_back(DecimalCell(place.horizontalParallaxArcsec / 60.0, 2));
  }
  return cells;
}

TableCells AriesCells(double ut, double ghaAries) {
  TableCells cells = {"ARIES", DecimalCell(ut, 5), IsoInstantCell(ut, 0),
                      CircleDecimalCell(ghaAries, 360.0, 4)};
  // Pads the four filled cells with empty ones to the full width, so that this record has as many
  // cells as an object's.
  cells.resize(NavigationColumns().size());
  return cells;
}

}  // namespace

std::vector<std::string> NavigationColumns() {
  return {"object",
          "jd_ut",
          "iso_ut",
          "gha_degrees",
          "dec_degrees",
          "hc_degrees",
          "zn_degrees",
          "refraction_arcmin",
          "semidiameter_arcmin",
          "parallax_arcmin",
          "sum_arcmin",
          "corrections_mark",
          "sha_degrees",
          "hp_arcmin"};
}

// i counts from 1, as the table's rows do; operator[] does not check the index, so the caller must
// keep i within 1 to 63.
std::string NavObjectName(int i) { return std::string(NavObjects[i - 1]); }

bool IsAllObjectsKeyword(std::string_view typed8) {
  const std::string field = NameField(typed8);
  return field == "ALL     " || field == "all     ";
}

std::vector<std::string> NavigationHeadings(double ut, double longitude, double latitude) {
  int16_t year, month, day;
  std::string monthName, time;
  CalendarDateAndTime(ut, 0, 8, year, month, day, monthName, time);
  std::string lonText, latText;
  FormatLonLat(longitude, latitude, lonText, latText);

  std::string date;
  PutField(date, 10, "Celestial Navigation Data for ");
  PutField(date, 40, FixedInteger(year, 4, false));
  PutField(date, 45, monthName);
  PutField(date, 49, FixedInteger(day, 2, false));
  PutField(date, 51, " at ");
  PutField(date, 55, time);
  PutField(date, 63, " UT (GMT)");

  // In code page 437 each of these signs is a single byte, which keeps one character of the string
  // to one screen column.
  const std::string bar = Cp437("│");
  const std::string deg = Cp437("°");
  std::string units;
  // The marks stand over the fields that NavigationObjectLine places. GHA starts in column 13 as
  // "ddd mm.m", so 15 is its last degree digit and 19 its decimal point. A field moved there needs
  // its marks moved here.
  for (int column : {15, 26, 37, 49}) PutField(units, column, deg);
  for (int column : {19, 30, 41, 57, 64, 71, 78}) PutField(units, column, "'");
  PutField(units, 53, bar);

  return {"",
          date,
          "",
          ComposeLine({{18, "For Assumed Location:  Longitude   "}, {53, lonText}}),
          ComposeLine({{41, "Latitude    "}, {53, latText}}),
          "",
          ComposeLine({{22, "Almanac Data"}, {53, bar}, {58, "Altitude Corrections"}}),
          " Object    "
          "   GHA     "
          "   Dec     "
          "    Hc     "
          "  Zn   " +
              Cp437(" │ Refr") +
              "    SD "
              "    PA "
              "    Sum",
          units};
}

NavRowKind NavigationRowKind(double hcDegrees, bool firstOfSingleObject, bool sun, bool keptStar) {
  // The limit itself is not Full: at exactly -0.5 a star is left out unless it is kept or is row 1
  // of a single-object table. The Sun at -12.0 still gets its line and at -12.1 does not, unless
  // it was the object asked for.
  if (hcDegrees > -0.5) return NavRowKind::Full;
  if (firstOfSingleObject || keptStar || (sun && hcDegrees >= -12.0))
    return NavRowKind::WithoutCorrections;
  return NavRowKind::Left;
}

std::string NavigationObjectLine(std::string_view name8, double gha, double dec, double hc,
                                 double zn, const AltitudeCorrections* corrections) {
  std::string line = " ";
  PutField(line, 2, NameField(name8));
  PutField(line, 10, "   ");
  PutField(line, 13, CircleDegMin(gha, 8));
  PutField(line, 24, FormatDegMin(dec, 2, 8));
  PutField(line, 35, FormatDegMin(hc, 3, 8));
  PutField(line, 46, FixedReal(zn, 5, 1, false));
  // The rules go into all four groups first and the corrections, when there are any, overwrite
  // them. Each group is 7 columns wide, as is each number, so nothing of the rules remains.
  const std::string group = Cp437("    ───");
  for (int column : {52, 59, 66, 73}) PutField(line, column, group);
  if (corrections != nullptr) {
    PutField(line, 52, FixedReal(corrections->refraction, 7, 1, false));
    PutField(line, 59, FixedReal(corrections->semidiameter, 7, 1, false));
    PutField(line, 66, FixedReal(corrections->parallax, 7, 1, false));
    PutField(line, 73, FixedReal(corrections->sum, 7, 1, false));
    // Has to come after the refraction, whose field covers columns 52 to 58 and would blank the
    // bar out again.
    PutField(line, 53, Cp437("│"));
  }
  return line;
}

std::string AriesLine(double ghaAries) {
  return ComposeLine({{2, "ARIES   "}, {13, CircleDegMin(ghaAries, 8)}});
}

TableResult NavigationTable(Catalog& catalog, bool allObjects, std::string_view typed8, double ut,
                            const Observer& observer, EphemerisContext& context,
                            const TableOutput& out, bool allStars) {
  Observer assumed = observer;
  // Headings and sight reduction both use this copy, so the longitude printed is the one the
  // altitudes are computed for.
  assumed.longitudeDegrees = AssumedLongitude(observer.longitudeDegrees);
  for (const std::string& line :
       NavigationHeadings(ut, assumed.longitudeDegrees, assumed.latitudeDegrees))
    out.line(line);
  out.Header(NavigationColumns());

  const double sidereal = SiderealTime(ut, 0.0, SiderealKind::Apparent, Accuracy::Reduced);
  const double ghaAries = DegreesPerHourOfRa * sidereal;
  // Delta T is in seconds and the Julian date in days: 69.12 s adds 0.0008 day. Places are
  // computed at this TDT, while sidereal time, the headings and the records stay on UT.
  const double tdt = ut + DeltaTAt(*context.edition, ut) / SecondsPerDay;

  const int rows = allObjects ? static_cast<int>(NavObjects.size()) : 2;
  bool firstWasSun = false;
  int written = 0;
  for (int i = 1; i <= rows; ++i) {
    std::string name;
    if (allObjects) {
      name = NavObjectName(i);
    } else if (i == 1) {
      name = NameField(typed8);
    } else {
      // The Sun follows a single object as row 2, but not when it was itself the object asked for.
      if (firstWasSun) break;
      name = NameField("SUN");
    }
    const ObjectLookup found = FindObject(catalog, name);
    // Only a catalog 1 read from a file can lack a navigation star: its row
    // is left out rather than computed for no object.
    if (!found.object) continue;
    const std::string& printed = found.displayName;
    const bool sun = printed == "SUN     ";
    const bool moon = printed == "MOON    ";
    // Judged by the name the lookup gave back, not by the typed text, so any spelling that finds
    // the Sun counts.
    if (i == 1) firstWasSun = sun;

    const PlaceTarget target = ObjectTarget(catalog, *found.object);
    const PlaceResult place =
        ComputePlace(tdt, PlaceKind::Apparent, target, Accuracy::Reduced, context);
    // A refusal ends the whole table, not just this row. The rows already written stay and are
    // counted in the result.
    if (place.status != PlaceStatus::Ok)
      return EndedEarly(
          written, ShowEphemerisRefusal(PlaceRefusal(place.status), *context.edition, ut, out));
    const double gha = GreenwichHourAngle(sidereal, place.raHours);
    const SightReduction s = ReduceSight(gha, place.decDegrees, assumed);
    // Row 1 counts as asked for only in a single-object table. In the full table the Sun is also
    // row 1, yet has to pass its own -12 degree limit.
    const NavRowKind kind =
        NavigationRowKind(s.hcDegrees, !allObjects && i == 1, sun, allStars && target.isStar);
    if (kind == NavRowKind::Left) continue;
    AltitudeCorrections c;
    if (kind == NavRowKind::Full)
      c = ComputeAltitudeCorrections(
          s.hcRadians, place.horizontalParallaxArcsec, place.semidiameterArcsec,
          sun ? LimbKind::Sun : (moon ? LimbKind::Moon : LimbKind::Other));
    // One pointer steers both outputs, so the line shows rules exactly when the record carries the
    // mark. It points to c of this pass of the loop and must not be kept beyond it.
    const AltitudeCorrections* shown = kind == NavRowKind::Full ? &c : nullptr;
    if (out.tableLines)
      out.line(
          NavigationObjectLine(printed, gha, place.decDegrees, s.hcDegrees, s.znDegrees, shown));
    if (out.cells)
      out.cells(NavigationCells(RecordName(catalog, printed, *found.object), ut, gha,
                                place.decDegrees, s.hcDegrees, s.znDegrees, shown, target, place));
    ++written;
  }
  if (out.tableLines) out.line(AriesLine(ghaAries));
  if (out.cells) out.cells(AriesCells(ut, ghaAries));
  // The added 1 is the Aries line: 40 object rows give 41. Rows that were left out are not
  // counted.
  return {TableStatus::Complete, written + 1, TableEnd::None};
}

ObjectChoice NavigationChoice(const Catalog& catalog) {
  ObjectChoice choice{EveryBody & ~BodyBit(BodyNumber(Body::Earth)), true};
  // Offered under the same condition that ShowNavigation tests before it accepts ALL; the two have
  // to change together.
  if (catalog.control.catalogNumber == 1)
    choice.others = "ALL: the Sun, the Moon, four planets and 57 navigation stars in one table.";
  return choice;
}

SettingsDecoded ShowNavigation(const SettingsRecord& settings, Catalog& catalog, OutputFile& output,
                               EphemerisContext& context) {
  const Observer observer = ObserverOf(settings);
  bool allObjects = false;
  std::string typed;
  for (;;) {
    typed = AskObjectName(catalog, NavigationChoice(catalog));
    // Nothing has been decoded from the settings yet, so the empty result is the true one. The
    // same holds for the return after a refused ALL, which ends the action instead of asking
    // again.
    if (IsBlankText(typed)) return {};
    if (IsAllObjectsKeyword(typed)) {
      allObjects = true;
      if (catalog.control.catalogNumber != 1) {
        WriteLine(FreeFormLine("'ALL' option requires Catalog 1."));
        PausePrompt();
        return {};
      }
      break;
    }
    // Only checks that the name can be found; NavigationTable gets the typed text and looks it up
    // again.
    if (FindObject(catalog, typed).object) break;
    WriteLine(FreeFormLine("Name not found.  Try again."));
    PausePrompt();
  }

  const double ut = DecodeStartDate(settings).days;
  const TableResult table =
      NavigationTable(catalog, allObjects, typed, ut, observer, context, TableOutput(output));
  // The sight from the sextant, in the editions other than 1989.
  if (table.status == TableStatus::Complete && context.edition->year != DefaultEdition().year)
    AskSight(catalog, output, typed, allObjects, ut, observer, context);
  PausePrompt();
  return {.startDate = true};
}
