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
#include "catalog/catalog.h"
#include "displays/table_columns.h"
#include "displays/table_output.h"
#include "settings/output.h"
#include "settings/settings.h"

// The menu action for F3: key box, object prompt and checks, title,
// headings and table lines (through EchoLine), pause prompt.  Sets
// computes in full accuracy, from the ephemeris of `edition`.
// The values of the run come from `settings` (never written), the objects
// from `catalog` and the echo goes to `output`; returns what it decoded of
// the settings, for the menu to keep (KeepDecoded).
SettingsDecoded ShowPositions(const SettingsRecord& settings, Catalog& catalog, OutputFile& output,
                              const Edition& edition);

// The eleven composed lines of the key box (frame in code page 437).
std::vector<std::string> PositionsKeyBox();

// The title line of table `table` (1 to 4) for the 8-character name.
std::string PositionsTitle(int table, std::string_view displayName);

// The two heading lines; `star` for a catalog object (no distance column).
std::vector<std::string> PositionsHeadings(int table, bool star);

// The columns of the record of a line of table `table` (1 to 4): the
// object, the instant (Julian date and ISO 8601, TDT for tables 1 and 2, TDB
// for 3 and 4), then the values with their units; `star` for a catalog
// object (no distance).
std::vector<std::string> PositionsColumns(int table, bool star);

// A table line of tables 1 and 2: right ascension (hours), declination
// (degrees) and, when withDistance, the distance (AU).
std::string PlaceLine(double jd, double ra, double dec, double distance, bool withDistance);

// A table line of table 3: longitude, latitude (radians), distance (AU).
std::string HeliocentricLine(double jd, double longitude, double latitude, double distance);

// A table line of table 4: X, Y, Z (AU).
std::string BarycentricLine(double jd, const double p[3]);

// Writes the title, the headings and up to lineCount table lines of table
// `table` (1 to 4) for `object`, starting at the Julian date `start` and
// stepping by `step` days, from the ephemeris of `edition`, each with its
// record, to `out`.  Stops early (without a line for that date) when a place
// or an ephemeris evaluation fails, after the refusal message and the
// edition's span (ShowEphemerisRefusal).  Returns the number of table lines
// written.
int PositionsTable(const Catalog& catalog, int table, const FoundObject& object,
                   std::string_view displayName, double start, double step, int lineCount,
                   const Edition& edition, const TableOutput& out);
