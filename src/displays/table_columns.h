// Columns shared by the tables of the displays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "astro/edition.h"
#include "astro/ephemeris.h"
#include "dates/dates.h"
#include "settings/settings.h"

// Columns 1 to 36 of a table line for the Julian date jd: a blank control
// column, the Julian date (width 13, 5 decimals), the year (width 6), a
// blank, the month name, the day (width 3) and the time of day text
// (hh mm ss, width 9), by CalendarDateAndTime: an instant a hair before
// midnight (reached by adding a step line by line, hourly for instance)
// shows as 0 00 00 of the next day rather than as 24 00 00 of the day
// before.  A year that the calendar fields cannot hold (a far date) shows as
// asterisks, as the Julian date field does.
std::string TableDateColumns(double jd);

// The instant of table line i (0 for the first line): start + i * step,
// computed afresh for every line so that no rounding accumulates.
double TableInstant(double start, double step, int i);

// The start date of the settings, decoded (DecodeDate).  Writes nothing
// back: the display says that it decoded it (SettingsDecoded), and its
// caller keeps a start date typed negative as its magnitude.
DecodedDate DecodeStartDate(const SettingsRecord& settings);

// The interval of the settings, decoded as the step after a start read in
// `startForm` (DecodeStep); likewise writes nothing back.
double DecodeInterval(const SettingsRecord& settings, DateForm startForm);

// Which values of the settings a display action decoded, for its caller to
// keep them as the almanac keeps them once decoded: a start date or an
// interval typed negative as its magnitude, and the longitude of the
// Sidereal Time table folded into (-180, 180] (FoldLongitude); the F1
// screen shows them so from then on.
struct SettingsDecoded {
  bool startDate = false;
  bool interval = false;
  bool longitudeFolded = false;
};

// Text of a value on the circle (right ascension, sidereal time, hour
// angle, longitude): FormatSexagesimal with sign mode 0, except that a value
// a hair below the full circle, which the rounding to the last shown digit
// carries up to it (24 00 00.000, 360 00 00.0), is shown as 0 of the next
// turn instead, as the time-of-day column shows midnight.
std::string CircleSexagesimal(double value, int16_t unit, int16_t intDigits, int16_t decimals,
                              int16_t width);

// The same for the navigation form, FormatDegMin mode 1: "360 00.0" is
// shown as "  0 00.0".
std::string CircleDegMin(double degrees, int16_t width);

// A value as a right-aligned whole number of `width` characters, taken to
// the nearest integer with halves away from zero (asterisks when it does
// not fit).
std::string WholeNumber(double value, int width);
