// F3: the Positions tables.
//
// Four tables of one object at the instants of the settings (startDate,
// interval, lineCount):
//   1 apparent geocentric RA, Dec (and distance), dates TDT
//   2 astrometric geocentric RA, Dec (and distance), dates TDT
//   3 heliocentric ecliptic longitude, latitude, distance of date, dates TDB
//   4 barycentric rectangular X, Y, Z (J2000.0), dates TDB
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "astro/edition.h"
#include "astro/ephemeris_context.h"
#include "catalog/catalog.h"
#include "displays/table_columns.h"
#include "displays/table_output.h"
#include "settings/output.h"
#include "settings/settings.h"

// The four tables, numbered as their keys F1 to F4.
enum class PositionsKind : int16_t {
  Apparent = 1,      // apparent geocentric places, dates TDT
  Astrometric = 2,   // astrometric geocentric places, dates TDT
  Heliocentric = 3,  // heliocentric ecliptic coordinates of date, dates TDB
  Barycentric = 4,   // barycentric rectangular coordinates (J2000.0), dates TDB
};

// True for the two tables of geocentric places.
constexpr bool IsGeocentric(PositionsKind kind) {
  return kind == PositionsKind::Apparent || kind == PositionsKind::Astrometric;
}

// The menu action for F3: key box, object prompt and checks, title,
// headings and table lines (through EchoLine), pause prompt.  Sets
// computes in full accuracy, from the ephemeris of `edition`.
// The values of the run come from `settings` (never written), the objects
// from `catalog` and the echo goes to `output`; returns what it decoded of
// the settings, for the menu to keep (KeepDecoded).
SettingsDecoded ShowPositions(const SettingsRecord& settings, Catalog& catalog, OutputFile& output,
                              EphemerisContext& context);

// The eleven composed lines of the key box (frame in code page 437).
std::vector<std::string> PositionsKeyBox();

// The title line of table `table` for the 8-character name.
std::string PositionsTitle(PositionsKind table, std::string_view displayName);

// The two heading lines; `star` for a catalog object (no distance column).
std::vector<std::string> PositionsHeadings(PositionsKind table, bool star);

// The columns of the record of a line of table `table`: the
// object, the instant (Julian date and ISO 8601, TDT for the geocentric
// tables, TDB for the others), then the values with their units; `star` for a catalog
// object (no distance).
std::vector<std::string> PositionsColumns(PositionsKind table, bool star);

// A table line of the geocentric tables: right ascension (hours), declination
// (degrees) and, when withDistance, the distance (AU).
std::string PlaceLine(double jd, double ra, double dec, double distance, bool withDistance);

// A table line of the heliocentric table: longitude, latitude (radians), distance (AU).
std::string HeliocentricLine(double jd, double longitude, double latitude, double distance);

// A table line of the barycentric table: X, Y, Z (AU).
std::string BarycentricLine(double jd, const Vector& p);

// Writes the title, the headings and up to lineCount table lines of table
// `table` for `object`, starting at the Julian date `start` and
// stepping by `step` days, from the ephemeris of `edition`, each with its
// record, to `out`.  Stops early (without a line for that date) when a place
// or an ephemeris evaluation fails, after the refusal message and the
// edition's span (ShowEphemerisRefusal).  Returns the lines written and why the
// table ended early.
TableResult PositionsTable(const Catalog& catalog, PositionsKind table, const FoundObject& object,
                           std::string_view displayName, double start, double step, int lineCount,
                           EphemerisContext& context, const TableOutput& out);
