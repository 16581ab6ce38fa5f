// F4: the Physical Ephemeris tables.
//
// Two tables of a planet or the Moon at the instants of the settings
// (startDate, interval, lineCount), dates taken as the ephemeris argument
// (TDB), all in reduced accuracy:
//   Illumination  light time, magnitude, surface brightness, diameter,
//                 illuminated fraction, phase angle, defect (the Moon: no
//                 light time and magnitudes)
//   Rotation      sub-Earth and sub-solar points, distance and position
//                 angle of the sub-solar point and of the north pole
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "astro/physical_ephemeris.h"
#include "catalog/catalog.h"
#include "displays/table_columns.h"
#include "displays/table_output.h"
#include "settings/output.h"
#include "settings/settings.h"

// The menu action for F4: name prompt and checks, table choice, title,
// headings and table lines (through EchoLine), pause prompt; from the
// ephemeris of `edition`.
// The values of the run come from `settings` (never written), the objects
// from `catalog` and the echo goes to `output`; returns what it decoded of
// the settings, for the menu to keep (KeepDecoded).
SettingsDecoded ShowPhysicalEphemeris(const SettingsRecord& settings, Catalog& catalog,
                                      OutputFile& output, EphemerisContext& context);

// The choice of table.
enum class PhysicalTable { Illumination, Rotation };

// The table an answer to the table prompt selects: "I" or "i" gives
// Illumination, anything else (an empty answer too) Rotation.
PhysicalTable PhysicalTableChoice(std::string_view answer);

// The title line for the 8-character name.
std::string PhysicalEphemerisTitle(std::string_view displayName);

// The heading lines of a table (the Rotation table's begin with an empty
// line); `moon` selects the Moon's Illumination headings.
std::vector<std::string> PhysicalEphemerisHeadings(PhysicalTable table, bool moon);

// The columns of the record of a line: the object, the instant (Julian
// date and ISO 8601, TDB), then the values of the table with their units
// (the Moon's Illumination table without light time and magnitudes).
std::vector<std::string> PhysicalEphemerisColumns(PhysicalTable table, bool moon);

// A table line at the Julian date jd.
std::string IlluminationLine(double jd, const PhysicalData& d);
std::string MoonIlluminationLine(double jd, const PhysicalData& d);
std::string RotationLine(double jd, const PhysicalData& d);

// Writes the title, the headings and up to lineCount table lines of `table`
// for `body` (Mercury, Venus, Mars to Pluto, or the Moon), starting at the
// Julian date `start` and stepping by `step` days, from the ephemeris of
// `edition`, each with its record, to `out`.  A refused date gives the
// refusal message once for every evaluation that refused it, then the
// edition's span, and ends the table without a line for that date.  Returns
// the lines written and why the table ended early.
TableResult PhysicalEphemerisTable(PhysicalTable table, Body body, std::string_view displayName,
                                   double start, double step, int lineCount,
                                   EphemerisContext& context, const TableOutput& out);
