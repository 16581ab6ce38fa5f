// Tables from the command line: the options, the table and its writing.
#include "menu/command_line.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "catalog/catalog.h"
#include "catalog/catalog_file.h"
#include "catalog/catalog_search.h"
#include "catalog/navigation_stars.h"
#include "console/console.h"
#include "dates/dates.h"
#include "dates/position_forms.h"
#include "dates/time_zones.h"
#include "displays/daily_configuration.h"
#include "displays/nautical_pages.h"
#include "displays/navigation.h"
#include "displays/phenomena_table.h"
#include "displays/positions.h"
#include "displays/rise_set.h"
#include "displays/rise_set_days.h"
#include "displays/sidereal_times.h"
#include "displays/sight.h"
#include "displays/table_columns.h"
#include "displays/table_output.h"
#include "menu/menu.h"
#include "menu/options.h"
#include "settings/almanac.h"
#include "settings/settings.h"

namespace {

constexpr const char* Program = "celestitablero";

// The tables by their names on the command line, and the names in
// messages.
struct TableNameEntry {
  const char* argument;
  TableName table;
};
constexpr TableNameEntry TableNames[] = {
    {"positions", TableName::Positions},   {"physical", TableName::Physical},
    {"sidereal", TableName::Sidereal},     {"riseset", TableName::RiseSet},
    {"navigation", TableName::Navigation}, {"configuration", TableName::Configuration},
    {"nautical", TableName::Nautical},     {"sight", TableName::Sight},

    {"phenomena", TableName::Phenomena},   {"eclipses", TableName::Eclipses}};

const char* ArgumentOfTable(TableName table) {
  for (const TableNameEntry& entry : TableNames)
    if (entry.table == table) return entry.argument;
  return "";
}

// The index of `value` among `names` (0 for the first), or -1.
int IndexOf(std::string_view value, std::initializer_list<const char*> names) {
  int i = 0;
  for (const char* name : names) {
    if (value == name) return i;
    ++i;
  }
  return -1;
}

// The values of --kind, --table and --format.
bool ParseKindValue(std::string_view text, PositionsKind& kind) {
  const int k = IndexOf(text, {"apparent", "astrometric", "heliocentric", "barycentric"});
  if (k < 0) return false;
  kind = static_cast<PositionsKind>(k + 1);
  return true;
}

bool ParsePhysicalTableValue(std::string_view text, PhysicalTable& table) {
  const int k = IndexOf(text, {"illumination", "rotation"});
  if (k < 0) return false;
  table = k == 0 ? PhysicalTable::Illumination : PhysicalTable::Rotation;
  return true;
}

bool ParseFormatValue(std::string_view text, TableFormat& format) {
  const int k = IndexOf(text, {"text", "csv", "tsv"});
  if (k < 0) return false;
  format = k == 0 ? TableFormat::Text : k == 1 ? TableFormat::Csv : TableFormat::Tsv;
  return true;
}

// The latitude and longitude of the command line: those F1 takes, within
// -90 to 90 degrees and -180 to 360 degrees (a longitude above 180 is
// folded as F1 folds it, 270 to -90).
bool ParseTableLatitude(std::string_view text, double& degrees) {
  double value = 0.0;
  if (!ParseLatitudeValue(text, value) || !(value >= -90.0 && value <= 90.0)) return false;
  degrees = value;
  return true;
}

bool ParseTableLongitude(std::string_view text, double& degrees) {
  double value = 0.0;
  if (!ParseLongitudeValue(text, value) || !(value >= -180.0 && value <= 360.0)) return false;
  degrees = value;
  return true;
}

// A number of lines of a table: 1 or more.
bool ParseTableLines(std::string_view text, int16_t& lines) {
  int16_t value = 0;
  if (!ParseIntegerValue(text, value) || value < 1) return false;
  lines = value;
  return true;
}

// --start: what F1 takes, or an ISO 8601 civil time ending in Z or an
// offset (2026-03-01T12:00Z, 2026-03-01T12:00+01:00), kept as UT and put
// on the table's time scale when the table runs (StartOnTableScale).
bool ReadStartOption(std::string_view text, TableRequest& r) {
  double ut = 0.0;
  if (ParseIsoCivilTime(text, ut)) {
    r.start = ut;
    r.startIsUt = true;
    return true;
  }
  double value = 0.0;
  if (!ParseStartValue(text, value)) return false;
  r.start = value;
  return true;
}

// --zone: hours as F1 takes them, from -14:00 to +14:00 (the offsets that
// civil zones use, Line Islands +14 to Baker Island -12, with room), or the
// name of a zone of the system's time zone database.
bool ReadZoneOption(std::string_view text, TableRequest& r) {
  ZoneOffset zone;
  if (ParseZoneValue(text, zone)) {
    if (std::abs(zone.hours * 60 + zone.minutes) > 14 * 60) return false;
    r.zone = zone;
    return true;
  }
  if (NamedZoneOffsetAt(text, 2451545.0).status != NamedZoneStatus::Found) return false;
  r.zoneName = std::string(text);
  return true;
}

bool ParseLimbValue(std::string_view text, SightLimb& limb) {
  const int k = IndexOf(text, {"lower", "upper"});
  if (k < 0) return false;
  limb = k == 0 ? SightLimb::Lower : SightLimb::Upper;
  return true;
}

bool ParseLimb(std::string_view text, TableRequest& r) {
  if (!ParseLimbValue(text, r.limb)) return false;
  r.limbGiven = true;
  return true;
}

// A sextant altitude: degrees and minutes or decimal degrees, as a latitude
// is written but without a hemisphere letter ("35 12.4", "35d12.4m",
// "-0 05.0", "35.2").
bool ParseAltitudeValue(std::string_view text, double& degrees) {
  for (char c : text)
    if (std::string_view("NnSsEeWw").find(c) != std::string_view::npos) return false;
  const PositionValue v = ParsePosition(text, PositionAxis::Latitude);
  if (v.status != PositionStatus::Ok) return false;
  degrees = v.degrees;
  return true;
}

bool ParseDaysValue(std::string_view text, int16_t& days) {
  int16_t n = 0;
  if (!ParseIntegerValue(text, n) || n < 1 || n > MaxNauticalDays) return false;
  days = n;
  return true;
}

bool ParseHeightValue(std::string_view text, double& metres) {
  double h = 0.0;
  if (!ParseRealValue(text, h) || h < 0.0) return false;
  metres = h;
  return true;
}

// January 1.0 of a Gregorian year, Julian date (Fliegel and Van Flandern
// 1968, Commun. ACM 11, 657).
double JulianDateOfYear(int year) {
  const int y = year + 4799, m = 10;
  return 1 + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045 - 0.5;
}

// The value of --event: event names separated by commas.
bool ParseEventsValue(std::string_view text, std::vector<PhenomenonKind>& kinds) {
  std::vector<PhenomenonKind> read;
  size_t at = 0;
  for (;;) {
    const size_t comma = text.find(',', at);
    const std::string name(text.substr(at, comma == std::string_view::npos ? comma : comma - at));
    PhenomenonKind kind;
    if (!PhenomenonFromName(name.c_str(), kind)) return false;
    read.push_back(kind);
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  kinds = read;
  return true;
}

// The options of the tables: {option, what its value must be, its reader
// into its field of the request}.
std::vector<CommandOption<TableRequest>> RequestOptions() {
  using R = TableRequest;
  return {
      {"--object", "a name", ReadInto<&R::object, ParseNameValue>},
      {"--kind", "apparent, astrometric, heliocentric or barycentric",
       ReadInto<&R::positionsKind, ParseKindValue>},
      {"--table", "illumination or rotation", ReadInto<&R::physicalTable, ParsePhysicalTableValue>},
      {"--twilight", "", SetFlag<&R::twilight>},
      {"--per-day", "", SetFlag<&R::perDay>},
      {"--start", "a Julian date, yymmdd.hhmmss or an ISO 8601 date", ReadStartOption},
      {"--end", "a Julian date, yymmdd.hhmmss or an ISO 8601 date",
       ReadInto<&R::end, ParseStartValue>},
      {"--interval", "a number", ReadInto<&R::interval, ParseRealValue>},
      {"--lines", "a whole number from 1 to 32767", ReadInto<&R::lines, ParseTableLines>},
      {"--lat", "degrees from -90 to 90 (40.5, -33.9, 33.9S, 40 30.5N or 40d30.5m N)",
       ReadInto<&R::latitude, ParseTableLatitude>},
      {"--lon", "degrees from -180 to 360 (-90, 151.2, 90W, 15 30.0W or 15d30m W)",
       ReadInto<&R::longitude, ParseTableLongitude>},
      {"--zone", "hours from -14 to +14 (-6, 5.5 or +5:45) or a time zone name (Europe/Berlin)",
       ReadZoneOption},
      {"--catalog", "a catalog number or file", ReadInto<&R::catalog, ParseNameValue>},
      {"--format", "text, csv or tsv", ReadInto<&R::format, ParseFormatValue>},
      {"--year", YearValues(), ReadInto<&R::edition, ParseYearValue>},
      {"--help", "", SetFlag<&R::help>},
      {"--all-stars", "", SetFlag<&R::allStars>},
      {"--days", "a whole number of days from 1 to " + std::to_string(MaxNauticalDays),
       ReadInto<&R::days, ParseDaysValue>},
      {"--time", "a Julian date, yymmdd.hhmmss or an ISO 8601 date (UT)",
       ReadInto<&R::time, ParseStartValue>},
      {"--hs", "degrees and minutes (35 12.4, 35d12.4m) or degrees (35.2)",
       ReadInto<&R::sextantAltitude, ParseAltitudeValue>},
      {"--limb", "lower or upper", ParseLimb},
      {"--index-error", "minutes of arc, on the arc positive",
       ReadInto<&R::indexError, ParseRealValue>},
      {"--height-of-eye", "metres, 0 or more", ReadInto<&R::heightOfEye, ParseHeightValue>},
      {"--temperature", "degrees Celsius", ReadInto<&R::temperature, ParseRealValue>},
      {"--pressure", "hectopascals", ReadInto<&R::pressure, ParseRealValue>},
      {"--assumed", "", SetFlag<&R::assumedPosition>},
      {"--event", "event names separated by commas (new_moon,full_moon)",
       ReadInto<&R::events, ParseEventsValue>}};
}

// ---- running a table ----------------------------------------------------------

// A message on standard error.
void Warn(const std::string& message) { ReportError(Program, message); }

// Returns exit status 2 so that callers can give the message and leave in one statement.
int UsageError(const std::string& message) {
  Warn(message);
  return 2;
}

// The table as it is written: the text of the lines or the records, kept
// until the table ends and then written whole.  Every record must have
// exactly the cells of the header: one that does not is a fault of the
// table, counted in `mismatches` and never written.
struct TableWriter {
  TableFormat format = TableFormat::Text;
  ScreenCharset charset = ScreenCharset::Utf8;
  size_t columns = 0;    // cells of a record
  int mismatches = 0;    // records whose cells did not match the header
  std::string mismatch;  // the first of them, described
  std::string out;
  std::string lastMessage;

  void Line(std::string_view line) {
    // Without the control column, in the locale's characters.
    out += ScreenEncoding(line.empty() ? line : line.substr(1), charset);
    out += '\n';
  }
  void Record(const TableCells& cells) {
    if (cells.size() != columns) {
      if (mismatches++ == 0)
        mismatch = "a record of " + std::to_string(cells.size()) + " cells under a header of " +
                   std::to_string(columns) + " columns";
      return;
    }
    AppendRecordLine(out, cells, format);
  }
  // A message once, however many times the table gives it in a row (the
  // physical ephemeris gives a refusal once for each evaluation).
  void Message(std::string_view text) {
    if (text == lastMessage) return;
    lastMessage = text;
    Warn(std::string(text));
  }
  // The header once: a table of several instants (navigation,
  // configuration) gives it for each.
  void Header(const TableColumns& names) {
    if (headerWritten) return;
    headerWritten = true;
    columns = names.size();
    AppendRecordLine(out, names, format);
  }
  bool headerWritten = false;
  // Text: every line, no records.  CSV and TSV: the header and the records,
  // no line but the titles and headings, which are dropped.
  TableOutput Output() {
    const bool text = format == TableFormat::Text;
    TableOutput output(
        [this, text](std::string_view line) {
          if (text) Line(line);
        },
        nullptr, nullptr, [this](std::string_view text) { Message(text); });
    if (!text) {
      output.header = [this](const TableColumns& names) { Header(names); };
      output.cells = [this](const TableCells& cells) { Record(cells); };
    }
    output.tableLines = text;
    return output;
  }
};

// Julian date of 0h of today's date, UTC, by the system clock.
double TodayJulianDate() {
  const double days = std::floor(static_cast<double>(std::time(nullptr)) / 86400.0);
  return 2440587.5 + days;  // 1970 January 1.0
}

// The settings of the table: the built-in values (the start date that of
// the edition of --year, else 0 h of today), then CT.DFT (handed to
// `defaultsFile`, kept open until the program ends), then the values of the
// command line.
SettingsRecord SettingsOfRequest(const TableRequest& r, std::FILE*& defaultsFile) {
  SettingsRecord values;
  values.startDate = r.edition != nullptr ? BuiltInStartDate(r.edition->year) : TodayJulianDate();
  switch (ReadDefaultsFile(values, defaultsFile, true)) {
    case DefaultsFileResult::Read:
      break;
    case DefaultsFileResult::Unreadable:  // `values` keeps the built-in values
      Warn("CT.DFT could not be read as a whole; the built-in initial values are used");
      break;
    case DefaultsFileResult::SeveralNames:
      Warn("several files match CT.DFT but for case; the built-in initial values are used");
      break;
    case DefaultsFileResult::Missing:
      break;
  }
  if (r.start) values.startDate = *r.start;
  // A civil start (UT) on the scale of the table: TDT = UT + Delta T for
  // every table but those of UT (sidereal time, navigation).
  if (r.start && r.startIsUt && r.table != TableName::Sidereal && r.table != TableName::Navigation)
    values.startDate = *r.start + DeltaTAt(JoinedEditions(), *r.start) / 86400.0;
  if (r.interval) values.interval = *r.interval;
  if (r.latitude) values.latitude = *r.latitude;
  if (r.longitude) values.longitude = *r.longitude;
  if (r.lines) values.lineCount = *r.lines;
  if (r.zone) {
    values.timeZone = r.zone->hours;
    values.timeZoneMinutes = r.zone->minutes;
    values.timeZoneName.clear();
  }
  if (!r.zoneName.empty()) values.timeZoneName = r.zoneName;
  return values;
}

// The table's step in days: one day for rise and set, else the interval
// decoded after the start.
double TableStep(const TableRequest& r, const SettingsRecord& settings, const DecodedDate& start) {
  if (r.table == TableName::RiseSet) return DecodeStep(1.0, start.form).days;
  return DecodeStep(settings.interval, start.form).days;
}

// --end in place of --lines: every instant from the start to the end, both
// included, into settings.lineCount.  False, with the message, for an end
// before the start, a step that does not advance or more lines than a
// table has.
bool LinesToEnd(const TableRequest& r, SettingsRecord& settings, const DecodedDate& start,
                std::string& error) {
  if (r.lines) {
    error = "--end and --lines are given together: give one of them";
    return false;
  }
  const double end = DecodeDate(*r.end).days;
  const double step = TableStep(r, settings, start);
  if (end < start.days) {
    error = "--end is before the start";
    return false;
  }
  if (!(step > 0.0)) {
    error = "--end needs an interval above 0";
    return false;
  }
  // A millionth of a step of slack: an end that is a whole number of steps
  // away is its last line, whatever the rounding of the Julian dates.
  const double lines = std::floor((end - start.days) / step + 1e-6) + 1.0;
  if (lines > 32767.0) {
    error = "--end gives more than 32767 lines";
    return false;
  }
  settings.lineCount = static_cast<int16_t>(lines);
  return true;
}

// Loads the catalog of --catalog as F9 loads an answer.  False, with the
// message, when it cannot be used.
bool LoadRequestedCatalog(Catalog& catalog, const std::string& answer, std::string& error) {
  std::string fileName = SelectCatalog(catalog, answer);
  std::string path;
  if (FindCatalogFile(fileName, path) == FileNameMatch::Several) {
    error = "several files match " + fileName + " but for case; give the name exactly";
    return false;
  }
  const CatalogLoad load = LoadCatalogFile(catalog, path);
  if (load.status == CatalogStatus::OpenFailed) {
    error = "cannot open catalog file " + fileName;
    return false;
  }
  if (load.status == CatalogStatus::BadHeader) {
    error = "error in the header record of catalog file " + fileName;
    return false;
  }
  if (load.status == CatalogStatus::RecordUnreadable)
    Warn("error at record " + std::to_string(load.unreadRecord) + " in catalog file " + fileName +
         "; " + std::to_string(load.inMemory) + " objects in memory");
  return true;
}

// Looks the object up as an object prompt does (its first 8 characters);
// the records that paging could not read are named on standard error.
ObjectLookup LookUp(Catalog& catalog, const std::string& typed) {
  ObjectLookup found = LookupObject(catalog, NameField(typed));
  for (int record : found.unreadRecords)
    Warn("error at record " + std::to_string(record) + " in catalog file");
  return found;
}

// True when the object given is "?" alone (blanks around it aside): the
// table then lists the names it takes instead.
bool AsksForNames(std::string_view object) {
  const size_t first = object.find_first_not_of(' ');
  const size_t last = object.find_last_not_of(' ');
  return first != std::string_view::npos && first == last && object[first] == '?';
}

// The names the table's object prompt lists ("?" at the prompt), as text
// lines without the control column.
std::string ObjectNamesText(const TableRequest& r, const Catalog& catalog, ScreenCharset charset) {
  ObjectChoice choice;  // F6: every body and the catalog
  if (r.table == TableName::Positions) choice = PositionsChoice(r.positionsKind);
  if (r.table == TableName::Physical) choice = PhysicalEphemerisChoice();
  if (r.table == TableName::Navigation) choice = NavigationChoice(catalog);
  std::string text;
  for (const std::string& line : ObjectNameLines(catalog, choice)) {
    text += ScreenEncoding(std::string_view(line).substr(line.empty() ? 0 : 1), charset);
    text += '\n';
  }
  return text;
}

// The message of an object that the table of the request does not take,
// or "" when it takes it.  The menu's displays accept these at their
// prompts and end after their headings; a table of the command line refuses
// them before it starts, as it refuses an unknown object.
std::string ObjectRefusal(const TableRequest& r, const FoundObject& object) {
  const bool earth = IsBody(object, Body::Earth), sun = IsBody(object, Body::Sun);
  switch (r.table) {
    case TableName::Positions:
      if (IsGeocentric(r.positionsKind) && earth)
        return "--kind apparent and astrometric take any object but the Earth";
      if (r.positionsKind == PositionsKind::Heliocentric && sun)
        return "--kind heliocentric takes the bodies of the solar system but the Sun";
      if (!IsGeocentric(r.positionsKind) && IsCatalogObject(object))
        return "--kind heliocentric and barycentric take the bodies of the solar system";
      return "";
    case TableName::Physical:
      if (IsCatalogObject(object) || sun || earth)
        return "the physical ephemeris is for the planets and the Moon";
      return "";
    case TableName::RiseSet:
      if (earth) return "the riseset table takes any object but the Earth";
      if (r.twilight && !sun) return "--twilight is for the Sun only";
      return "";
    case TableName::Navigation:
      if (earth) return "the navigation table takes any object but the Earth";
      return "";
    case TableName::Sight:
      if (earth) return "a sight takes any object but the Earth";
      return "";
    case TableName::Sidereal:
    case TableName::Configuration:
    case TableName::Nautical:
    case TableName::Phenomena:  // a name of the phenomena, looked up by the table
    case TableName::Eclipses:
      return "";  // they take no object
  }
  return "";
}

// The exit status of a table that ran: 0, or 1 when it ended early.
int TableStatusCode(const TableResult& result) {
  return result.status == TableStatus::Complete ? 0 : 1;
}

// Navigation and configuration, tables of one instant: the start alone, or,
// when --lines or --end is given, one table (a block of text lines, a set of
// records) per instant, the instants `interval` apart.  Stops at the first
// that ends early.
int EveryInstant(const TableRequest& r, const SettingsRecord& settings,
                 const std::function<TableResult(double)>& table) {
  const DecodedDate start = DecodeStartDate(settings);
  const int count = r.lines || r.end ? std::max<int>(settings.lineCount, 1) : 1;
  const double step = count > 1 ? DecodeInterval(settings, start.form) : 0.0;
  for (int i = 0; i < count; ++i) {
    const int status = TableStatusCode(table(TableInstant(start.days, step, i)));
    if (status != 0) return status;
  }
  return 0;
}

// The edition of an instant: --year's, else the one whose span holds it,
// else the first or the last edition (which refuses it with its span).
const Edition& EditionOfInstant(const TableRequest& r, double jd) {
  if (r.edition != nullptr) return *r.edition;
  if (const Edition* e = EditionForDate(jd)) return *e;
  int16_t year, month, day;
  std::string monthName;
  double hourOfDay;
  JulianToCalendar(jd, year, month, day, monthName, hourOfDay);
  return *FindEdition(year < FirstEditionYear ? FirstEditionYear : LastEditionYear);
}

// The full name of an object found by a lookup: a navigation star of the
// built-in catalog by its name on the daily pages, else the name found.
std::string FullName(const Catalog& catalog, const ObjectLookup& found) {
  if (const CatalogSlot* slot = std::get_if<CatalogSlot>(&*found.object)) {
    if (catalog.control.catalogNumber == 1) {
      const int entry = catalog.control.firstInMemory + slot->slot - 1;
      for (const NavigationStar& star : NavigationStars)
        if (star.entry == entry) return std::string(star.name);
    }
  }
  return NameCell(found.displayName);
}

// The sight of the request: the form, or its record.
int WriteSight(const TableRequest& r, const SettingsRecord& settings, Catalog& catalog,
               TableWriter& w) {
  const ObjectLookup found = LookUp(catalog, r.object);
  if (!found.object) return UsageError("unknown object: " + r.object);
  if (const std::string refusal = ObjectRefusal(r, *found.object); !refusal.empty())
    return UsageError(refusal);
  const PlaceTarget target = ObjectTarget(catalog, *found.object);
  const bool sunOrMoon = IsBody(*found.object, Body::Sun) || IsBody(*found.object, Body::Moon);
  if (r.limbGiven && !sunOrMoon) return UsageError("--limb is for the Sun and the Moon only");
  SextantReading reading;
  reading.sextantAltitudeDegrees = *r.sextantAltitude;
  reading.limb = sunOrMoon ? r.limb : SightLimb::Centre;
  reading.indexErrorArcmin = r.indexError.value_or(0.0);
  reading.heightOfEyeMetres = r.heightOfEye.value_or(0.0);
  reading.temperatureCelsius = r.temperature.value_or(reading.temperatureCelsius);
  reading.pressureHectopascals = r.pressure.value_or(reading.pressureHectopascals);
  const Observer position{settings.latitude, FoldLongitude(settings.longitude), 0.0};
  const Edition& edition = EditionOfInstant(r, *r.time);
  EphemerisContext context(edition);
  const SextantSight sight =
      ReduceSextantSight(*r.time, target, reading, position, r.assumedPosition, context);
  const TableOutput out = w.Output();
  out.Header(SightColumns());
  if (sight.status == SightStatus::PlaceRefused) {
    ShowEphemerisRefusal(PlaceRefusal(sight.placeStatus), edition, *r.time, out);
    return 1;
  }
  if (sight.status != SightStatus::Ok) {
    out.message(SightStatusMessage(sight));
    return 1;
  }
  const std::string name = FullName(catalog, found);
  for (const std::string& line : SightLines(name, reading, sight)) out.line(line);
  if (out.cells) out.cells(SightCells(name, reading, sight));
  return 0;
}

// Runs the table of the request into the writer.  Returns 0, 1 when the
// table ended early, or 2 after the message of an object the table does not
// take.
int WriteTable(const TableRequest& r, const SettingsRecord& settings, Catalog& catalog,
               EphemerisContext& context, TableWriter& w) {
  const TableOutput out = w.Output();
  const std::string unknown = "unknown object: " + r.object;
  switch (r.table) {
    case TableName::Positions: {
      const ObjectLookup found = LookUp(catalog, r.object);
      if (!found.object) return UsageError(unknown);
      if (const std::string refusal = ObjectRefusal(r, *found.object); !refusal.empty())
        return UsageError(refusal);
      const FoundObject& object = *found.object;
      const PositionsKind kind = r.positionsKind;
      const DecodedDate start = DecodeStartDate(settings);
      const double step = DecodeInterval(settings, start.form);
      const int lines = std::max<int>(settings.lineCount, 0);
      return TableStatusCode(PositionsTable(catalog, kind, object, found.displayName, start.days,
                                            step, lines, context, out));
    }
    case TableName::Physical: {
      const ObjectLookup found = LookUp(catalog, r.object);
      if (!found.object) return UsageError(unknown);
      if (const std::string refusal = ObjectRefusal(r, *found.object); !refusal.empty())
        return UsageError(refusal);
      const Body* body = std::get_if<Body>(&*found.object);
      const DecodedDate start = DecodeStartDate(settings);
      const double step = DecodeInterval(settings, start.form);
      const int lines = std::max<int>(settings.lineCount, 0);
      return TableStatusCode(PhysicalEphemerisTable(r.physicalTable, *body, found.displayName,
                                                    start.days, step, lines, context, out));
    }
    case TableName::Sidereal: {
      const DecodedDate start = DecodeStartDate(settings);
      const double step = DecodeInterval(settings, start.form);
      return TableStatusCode(
          SiderealTimesTable(start.days, step, settings.lineCount, settings.longitude, out));
    }
    case TableName::RiseSet: {
      const ObjectLookup found = LookUp(catalog, r.object);
      if (!found.object) return UsageError(unknown);
      if (const std::string refusal = ObjectRefusal(r, *found.object); !refusal.empty())
        return UsageError(refusal);
      const DecodedDate start = DecodeStartDate(settings);
      const double step = DecodeStep(1.0, start.form).days;  // one day, as F6 reads it
      std::vector<TwilightDay> store;
      const Observer observer = ObserverOf(settings);
      if (r.perDay) {
        // The local days from the start's date, lineCount of them (--end:
        // to the end's date).
        const double first = std::floor(start.days - 0.5) + 0.5;
        return TableStatusCode(RiseSetDaysTable(catalog, *found.object, found.displayName, observer,
                                                first, first + settings.lineCount - 1, context, out,
                                                r.twilight, settings.timeZoneName));
      }
      const TableResult table = RiseSetTable(catalog, *found.object, found.displayName, observer,
                                             start.days, step, settings.lineCount, context, out,
                                             r.twilight ? &store : nullptr, settings.timeZoneName);
      if (table.status != TableStatus::Complete) return TableStatusCode(table);
      if (!r.twilight) return 0;
      Observer titled = observer;
      titled.zoneHours =
          RiseSetTitleZone(observer, start.days, *context.edition, settings.timeZoneName);
      return TableStatusCode(TwilightTable(titled, store, out));
    }
    case TableName::Navigation: {
      const bool all = IsAllObjectsKeyword(NameField(r.object));
      if (all && catalog.control.catalogNumber != 1)
        return UsageError("'ALL' option requires Catalog 1.");
      if (!all) {
        const ObjectLookup found = LookUp(catalog, r.object);
        if (!found.object) return UsageError(unknown);
        if (const std::string refusal = ObjectRefusal(r, *found.object); !refusal.empty())
          return UsageError(refusal);
      }
      const Observer observer = ObserverOf(settings);
      return EveryInstant(r, settings, [&](double ut) {
        return NavigationTable(catalog, all, NameField(r.object), ut, observer, context, out,
                               r.allStars);
      });
    }
    case TableName::Configuration:
      return EveryInstant(r, settings,
                          [&](double tdt) { return ConfigurationTable(tdt, context, out); });
    case TableName::Nautical:
      return TableStatusCode(
          NauticalTable(DecodeStartDate(settings).days, r.days.value_or(1), r.edition, out));
    case TableName::Sight:
      return WriteSight(r, settings, catalog, w);
    case TableName::Phenomena:
    case TableName::Eclipses: {
      PhenomenaSelection selection;
      if (r.start) {
        selection.startTt = DecodeDate(*r.start).days;
        selection.endTt = DecodeDate(*r.end).days;
      } else {
        // The year of --year, else of the start (today's when no CT.DFT).
        int16_t year, month, day;
        std::string monthName;
        double hours;
        JulianToCalendar(DecodeStartDate(settings).days, year, month, day, monthName, hours);
        selection.year = year;
        selection.startTt = JulianDateOfYear(selection.year);
        selection.endTt = JulianDateOfYear(selection.year + 1);
      }
      selection.kinds = r.events;
      if (!r.object.empty()) {
        selection.object = PhenomenonObjectOfName(r.object);
        if (!selection.object) return UsageError(unknown);
      }
      selection.zone = r.zone;
      selection.latitude = settings.latitude;
      selection.longitude = settings.longitude;
      return TableStatusCode(r.table == TableName::Eclipses ? EclipsesTable(selection, out)
                                                            : PhenomenaTable(selection, out));
    }
  }
  return 0;
}

}  // namespace

std::optional<TableName> TableOfArgument(std::string_view argument) {
  for (const TableNameEntry& entry : TableNames)
    if (argument == entry.argument) return entry.table;
  return std::nullopt;
}

std::vector<std::string> TableCommandArguments(const std::vector<std::string>& arguments) {
  const std::vector<CommandOption<TableRequest>> rules = RequestOptions();
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (TableOfArgument(argument)) {
      std::vector<std::string> reordered = {argument};
      for (size_t j = 0; j < arguments.size(); ++j)
        if (j != i) reordered.push_back(arguments[j]);
      return reordered;
    }
    // The value of an option given as "--name value" is no table's name.
    if (OptionName(argument).size() == argument.size())
      for (const CommandOption<TableRequest>& rule : rules)
        if (argument == rule.name && !rule.takes.empty()) ++i;
  }
  return {};
}

bool ParseTableRequest(TableName table, const std::vector<std::string>& options,
                       TableRequest& request, std::string& error) {
  request = TableRequest{};
  request.table = table;
  const std::vector<CommandOption<TableRequest>> rules = RequestOptions();
  const OptionsRead read =
      ReadOptions<TableRequest>(rules, std::span<const std::string>(options), request);
  if (read.fault == OptionFault::Unknown) {
    const std::string& argument = options[read.at];
    error = argument.starts_with("-") ? "unknown option: " + std::string(OptionName(argument))
                                      : "unexpected argument: " + argument;
    return false;
  }
  if (read.fault != OptionFault::None) {
    error = read.message;
    // A position in degrees and minutes says what is wrong with it.
    const std::string_view name = OptionName(options[read.at]);
    if (read.fault == OptionFault::BadValue && (name == "--lat" || name == "--lon")) {
      const std::string& argument = options[read.at];
      const std::string value =
          argument.size() > name.size() ? argument.substr(name.size() + 1) : options[read.at + 1];
      const PositionAxis axis = name == "--lat" ? PositionAxis::Latitude : PositionAxis::Longitude;
      const PositionStatus status = ParsePosition(value, axis).status;
      // (A longitude beyond 180 keeps the message that gives its range,
      // -180 to 360.)
      const bool longitudeRange =
          status == PositionStatus::OutOfRange && axis == PositionAxis::Longitude;
      if (status != PositionStatus::Malformed && status != PositionStatus::Ok && !longitudeRange)
        error = std::string(name) + " " + value + ": " + PositionMessage(status, axis);
    }
    return false;
  }
  auto given = [&](const char* name) {
    return std::find(read.given.begin(), read.given.end(), name) != read.given.end();
  };
  request.kindGiven = given("--kind");
  request.physicalTableGiven = given("--table");
  if (request.help) return true;

  const std::string tableName = std::string("the ") + ArgumentOfTable(table) + " table";
  const bool phenomena = table == TableName::Phenomena || table == TableName::Eclipses;
  if (phenomena) {
    // The span: --year, or --start with --end; none of the options of a
    // table of lines.
    for (const char* option : {"--interval", "--lines", "--catalog"}) {
      if (given(option)) {
        error = std::string(option) + " is no option of " + tableName;
        return false;
      }
    }
    if (given("--start") != given("--end")) {
      error = tableName + " takes --start and --end together";
      return false;
    }
    if (given("--start") && given("--year")) {
      error = tableName + " takes --year or --start and --end, not both";
      return false;
    }
    if (table == TableName::Eclipses && (given("--object") || given("--event"))) {
      error = tableName + " takes no " + (given("--object") ? "--object" : "--event");
      return false;
    }
    if (request.start && DecodeDate(*request.start).days >= DecodeDate(*request.end).days) {
      error = "--end must come after --start";
      return false;
    }
  } else {
    for (const char* option : {"--event"}) {
      if (given(option)) {
        error = std::string(option) + " is an option of the phenomena and eclipses tables only";
        return false;
      }
    }
  }
  const bool takesObject = table == TableName::Positions || table == TableName::Physical ||
                           table == TableName::RiseSet || table == TableName::Navigation ||
                           table == TableName::Sight;
  if (phenomena) {
    // --object is optional: only that object's events.
  } else if (takesObject && request.object.empty()) {
    error = tableName + " needs --object " + (table == TableName::Navigation ? "NAME|ALL" : "NAME");
    return false;
  }
  if (!takesObject && !phenomena && !request.object.empty()) {
    error = tableName + " takes no --object";
    return false;
  }
  struct Only {
    bool given;
    const char* option;
    TableName table;
  } const only[] = {{request.kindGiven, "--kind", TableName::Positions},
                    {request.physicalTableGiven, "--table", TableName::Physical},
                    {request.twilight, "--twilight", TableName::RiseSet},
                    {request.perDay, "--per-day", TableName::RiseSet},
                    {request.allStars, "--all-stars", TableName::Navigation},
                    {request.days.has_value(), "--days", TableName::Nautical},
                    {request.time.has_value(), "--time", TableName::Sight},
                    {request.sextantAltitude.has_value(), "--hs", TableName::Sight},
                    {request.limbGiven, "--limb", TableName::Sight},
                    {request.indexError.has_value(), "--index-error", TableName::Sight},
                    {request.heightOfEye.has_value(), "--height-of-eye", TableName::Sight},
                    {request.temperature.has_value(), "--temperature", TableName::Sight},
                    {request.pressure.has_value(), "--pressure", TableName::Sight},
                    {request.assumedPosition, "--assumed", TableName::Sight}};
  for (const Only& o : only) {
    if (o.given && table != o.table) {
      error = std::string(o.option) + " is an option of the " + ArgumentOfTable(o.table) +
              " table only";
      return false;
    }
  }
  if (table == TableName::Sight && (!request.time || !request.sextantAltitude)) {
    error = "the sight table needs --time UT and --hs ALTITUDE";
    return false;
  }
  return true;
}

void AppendRecordField(std::string& out, std::string_view cell, TableFormat format) {
  if (format == TableFormat::Tsv) {
    for (char c : cell) out += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
    return;
  }
  if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += cell;
    return;
  }
  out += '"';
  for (char c : cell) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
}

std::string RecordField(std::string_view cell, TableFormat format) {
  std::string field;
  AppendRecordField(field, cell, format);
  return field;
}

void AppendRecordLine(std::string& out, const std::vector<std::string>& cells, TableFormat format) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += format == TableFormat::Tsv ? '\t' : ',';
    AppendRecordField(out, cells[i], format);
  }
  out += format == TableFormat::Csv ? "\r\n" : "\n";
}

std::string RecordLine(const std::vector<std::string>& cells, TableFormat format) {
  std::string line;
  AppendRecordLine(line, cells, format);
  return line;
}

int RunTableCommand(const std::vector<std::string>& arguments) {
  const std::optional<TableName> table =
      arguments.empty() ? std::nullopt : TableOfArgument(arguments[0]);
  TableRequest request;
  std::string error;
  if (!table ||
      !ParseTableRequest(*table, std::vector<std::string>(arguments.begin() + 1, arguments.end()),
                         request, error))
    return UsageError(table ? error : "unknown table: " + (arguments.empty() ? "" : arguments[0]));
  if (request.help) return PrintOnStandardOutput(UsageText());

  // The tables of the command line compute every instant from the edition
  // of its own year, the editions joined; --year gives the start only.
  const Edition& edition = JoinedEditions();
  // The values of the run, kept until the table is written.
  Almanac almanac;
  almanac.settings = SettingsOfRequest(request, almanac.defaultsFile);
  const bool phenomena =
      request.table == TableName::Phenomena || request.table == TableName::Eclipses;
  if (request.end && !phenomena &&
      !LinesToEnd(request, almanac.settings, DecodeDate(almanac.settings.startDate), error))
    return UsageError(error);
  if (!request.catalog.empty() && !LoadRequestedCatalog(almanac.catalog, request.catalog, error))
    return UsageError(error);
  if (AsksForNames(request.object))
    return PrintOnStandardOutput(ObjectNamesText(request, almanac.catalog, LocaleScreenCharset()));

  TableWriter writer;
  writer.format = request.format;
  if (request.format == TableFormat::Text) writer.charset = LocaleScreenCharset();
  // The table's own context: the edition and the caches of this run.
  EphemerisContext context(edition);
  const int status = WriteTable(request, almanac.settings, almanac.catalog, context, writer);
  if (status == 2) return 2;
  if (writer.mismatches > 0) {
    Warn("internal error: " + writer.mismatch);
    return 3;
  }
  const int written = PrintOnStandardOutput(writer.out);
  return written != 0 ? written : status;
}
