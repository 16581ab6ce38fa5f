// Columns shared by the tables of the displays.
#pragma once

#include <string>

#include "astro/ephemeris.h"

// Columns 1 to 36 of a table line for the Julian date jd: a blank control
// column, the Julian date (width 13, 5 decimals), the year (width 6), a
// blank, the month name, the day (width 3) and the time of day text
// (hh mm ss, width 9).  The date and time of day are those of jd rounded to
// the whole second, so an instant a hair before midnight (reached by adding
// a step line by line, hourly for instance) shows as 0 00 00 of the next day
// rather than as 24 00 00 of the day before.
std::string TableDateColumns(double jd);

// The instant of table line i (0 for the first line): start + i * step,
// computed afresh for every line so that no rounding accumulates.
double TableInstant(double start, double step, int i);

// Shows the one-line message of a date the ephemeris refused (nothing for
// EphemerisOk).
void ShowEphemerisRefusal(EphemerisStatus status);
