// F8: the Daily Configuration table.
//
// For the start date of the settings taken as TDT: the Sun, the Moon and the
// planets Mercury to Neptune with their apparent places, the difference in
// hour angle from the Sun, the elongation and its direction, and for the
// Moon and the planets magnitude, diameter and illuminated percentage; rows
// ordered from the morning sky (west of the Sun) to the evening sky.  The
// Moon's line names its phase.  Reduced accuracy.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "astro/edition.h"
#include "astro/ephemeris_context.h"
#include "astro/place.h"
#include "displays/table_columns.h"
#include "displays/table_output.h"
#include "settings/output.h"
#include "settings/settings.h"

// The menu action for F8: title, headings and table lines (through
// EchoLine), pause prompt, from the ephemeris of `edition`.  Asks nothing.
// The values of the run come from `settings` (never written) and the echo
// goes to `output`; returns what it decoded of the settings, for the menu
// to keep (KeepDecoded).
SettingsDecoded ShowDailyConfiguration(const SettingsRecord& settings, OutputFile& output,
                                       EphemerisContext& context);

// The nine abbreviations, looked up blank-filled: Sun, Moon, Mercury, Venus,
// Mars, Jupiter, Saturn, Uranus, Neptune.
extern const std::array<std::string_view, 9> ConfigObjects;

// One row of the table, kept until the table is printed.
struct ConfigRow {
  std::string name;  // printed name, 8 characters
  double raRadians = 0.0;
  double decRadians = 0.0;
  double decDegrees = 0.0;  // as the place engine gave it (printed)
  double distanceAu = 0.0;
  double hourAngleDifference = 0.0;      // hours, positive west of the Sun
  double elongation = 0.0;               // signed degrees, negative east of the Sun
  char direction = ' ';                  // E, W, N or S
  double moonLongitudeDifference = 0.0;  // degrees, the Moon's row only
  double magnitude = 0.0;
  double diameterArcsec = 0.0;
  double illuminatedFraction = 0.0;
};

// The direction letter of an object from the Sun: "W", or "E" when
// deltaRa < 0; near the Sun (elongation below 10 degrees) "S" or "N" when
// the separation lies mainly in declination (|deltaDec| > |deltaRa| cos
// decSun), "N" when the object is north of the Sun (deltaDec < 0).
char DirectionLetter(double elongationDegrees, double deltaRa, double deltaDec, double cosDecSun);

// The printing order: indices into the rows, bubble-sorted by signed
// elongation, largest first; equal elongations keep their order.
std::vector<int> ConfigurationOrder(const std::vector<double>& elongations);

// The 11-character phase text of the Moon for its signed difference in
// ecliptic longitude from the Sun (degrees, negative east of the Sun).
std::string MoonPhaseText(double longitudeDifference);

// The four title and heading lines for the TDT Julian date.
std::vector<std::string> ConfigurationHeadings(double tdt);

// The table line of a row: the short line for the Sun, the full line for
// the others, the Moon's with its phase text over columns 63 to 73.
std::string ConfigurationLine(const ConfigRow& row);

// The columns of the record of a line: the object, the instant (Julian date
// and ISO 8601, TDT), right ascension in hours and declination in degrees to
// 1e-4 (the line shows whole seconds of time and 0.1'), the distance, the
// difference in hour angle in hours to 0.01 (the line shows minutes), the
// elongation in whole degrees with its direction letter, magnitude,
// diameter, illuminated percentage and the Moon's phase.
std::vector<std::string> ConfigurationColumns();

// The record of a row at the TDT Julian date: the cells the line shows; the
// Sun's after its distance empty, the Moon's magnitude (which its line does
// not show) empty and its phase without the parentheses ("FIRST QTR").
TableCells ConfigurationCells(const ConfigRow& row, double tdt);

// Computes the rows for the TDT Julian date from the ephemeris of
// `edition`.  False when the ephemeris refused a place (`rows` is then
// incomplete); the refusal is given in `refusal` when it is not null.
// Shows nothing.
bool ConfigurationRows(double tdt, EphemerisContext& context, std::vector<ConfigRow>& rows,
                       PlaceStatus* refusal = nullptr);

// Writes the headings and the ordered table lines, each with its record, to
// `out`, from the ephemeris of `edition`; a refused place gives its message
// and the edition's span instead of the lines.  Returns
// the lines written (none when a place was refused) and why the table ended
// early.
TableResult ConfigurationTable(double tdt, EphemerisContext& context, const TableOutput& out);
