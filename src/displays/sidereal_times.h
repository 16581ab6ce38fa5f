// F5: the Sidereal Time table.
#pragma once

#include <string>
#include <vector>

#include "displays/table_columns.h"
#include "displays/table_output.h"
#include "settings/output.h"
#include "settings/settings.h"

// The menu action for F5: tabulates, for the instants of the settings
// (startDate, interval, lineCount; dates read as UT), Greenwich apparent and
// mean sidereal time and the local apparent sidereal time at the settings'
// longitude (which the menu keeps folded into [-180, 180]), on the screen
// and in the output file; ends with the pause prompt.  Computes in full
// accuracy.  The values of the run come from `settings` (never written) and
// the echo goes to `output`; returns what it decoded of the settings, for
// the menu to keep (KeepDecoded).
SettingsDecoded ShowSiderealTimes(const SettingsRecord& settings, OutputFile& output);

// One composed table line for the UT Julian date jd at east longitude
// `longitude` (degrees): Julian date, calendar date, time of day, Greenwich
// apparent, Greenwich mean and local apparent sidereal times.
std::string SiderealTimeLine(double jd, double longitude);

// The record of that line: the longitude (degrees, to 1e-4 as the title's
// 0.1'), the Julian date, the instant in ISO 8601 (UT), the mark of an
// instant whose date columns the line shows as asterisks ("shown as
// asterisks", its Julian date or ISO cell then empty) and the three
// sidereal times in hours to 1e-8 (the line shows 0.0001 s, 2.8e-8 h).
TableCells SiderealTimeCells(double jd, double longitude);

// The columns of that record.
std::vector<std::string> SiderealTimeColumns();

// The title, the empty line and the three heading lines for the longitude
// text (FormatLonLat).
std::vector<std::string> SiderealTimesHeadings(const std::string& lonText);

// Writes the headings and lineCount lines from the UT Julian date `start`,
// `step` days apart, at the east longitude `longitude` (degrees, folded by
// FoldLongitude), each with its record, to `out`.  The sidereal times need
// no ephemeris: the table is always complete.
TableResult SiderealTimesTable(double start, double step, int lineCount, double longitude,
                               const TableOutput& out);
