// The shared initial values, the defaults file CT.DFT and the F1 screen.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "astro/observer.h"
#include "console/console.h"
#include "dates/dates.h"

// Shared initial values of every table.
struct SettingsRecord {
  double startDate = 890101.0;  // as typed: Julian date or yymmdd.hhmmss (an
                                // ISO 8601 date is kept as its Julian date)
  double latitude = 40.0;       // degrees, north positive
  double longitude = -90.0;     // degrees, east positive
  double interval = 1.0;        // as typed: days or ddd.hhmmss
  int16_t lineCount = 5;        // number of lines (steps) of a table
  int16_t timeZone = -6;        // zone time minus UT: its whole hours
  int16_t timeZoneMinutes = 0;  // and the minutes beyond them, with the sign
                                // of the zone (-3:30 is -3 and -30); 0 for a
                                // whole-hour zone
  std::string timeZoneName;     // a zone of the time zone database
                                // (Europe/Berlin) in place of the offset,
                                // with the editions joined; empty: the
                                // offset above
};

// The built-in start date of the edition of `year`: January 1.0 of that
// year as yymmdd (890101.0 for 1989, 260101.0 for 2026), so that the tables
// of an edition start inside its span; for the years that yymmdd cannot
// name the Julian date (2000 is 2451544.5, since 000101 would read as a day
// count; 2050 is 2469807.5, since 500101 is 1950).
double BuiltInStartDate(int year);

// The time zone of the settings as a ZoneOffset and in hours (5:30 is 5.5).
ZoneOffset TimeZoneOf(const SettingsRecord& s);
double TimeZoneHours(const SettingsRecord& s);

// The observer of the settings: their latitude, longitude and time zone.
Observer ObserverOf(const SettingsRecord& s);

// Reads the six values of a defaults file from its lines (line ends already
// removed) with the fixed layout: reals in columns 20-32 of lines 1-4,
// integers in columns 24-26 of lines 5-6.  A blank value field reads as
// zero on a blank line and is malformed on a line holding other text (a
// value in the wrong columns).  A value that runs across an edge of its
// field (a digit, sign or decimal point on both sides of the edge) and a
// value beyond the range of a double are malformed too; a label before the
// field and a text after it are otherwise ignored.  A time zone that is
// not a whole number of hours (5.5, -3:30; ParseTimeZone) is written in
// columns 20-32 as the reals are, blanks ignored: line 6 is read so first
// when columns 20-32 hold a decimal point or a colon, with the edge rule of
// the reals (a colon counts as part of the number there); a whole number in
// columns 24-26 that stands next to a point or a colon there (blanks aside)
// is part of such a zone and is never read as whole hours.  With
// `zoneNames` (the editions joined) line 6 may instead name a zone of the
// time zone database anywhere from column 20 to the line's end (blanks
// around it ignored): a text there that begins with a letter is read as
// such a name, and a name the database does not have is malformed.
// Succeeds or fails as a whole; `out` is written only on success.
bool ParseDefaults(const std::vector<std::string>& lines, SettingsRecord& out,
                   bool zoneNames = false);

// The typed values of the F1 screen that take more than a free-form real,
// for the first item of a typed line (the line rules of ScanFreeFormReal):
// a start date is a free-form real or an ISO 8601 date (ParseIsoDate),
// kept as the Julian date it names; a time zone is whole hours, hours with
// a fraction or hours and minutes (ParseTimeZone).
FreeFormScan ScanStartDate(std::string_view line, double& startDate);
FreeFormScan ScanTimeZone(std::string_view line, ZoneOffset& zone);

// The time zone of F1 with the editions joined: an offset as ScanTimeZone
// reads it (Value, `zone` set, `name` cleared), or the first item of the
// line ended by a blank or a comma (a slash belongs to a name) read as a
// zone of the time zone database (Value, `name` set, `zone` unchanged).
// UnknownZone for an item of the form of a name the database does not have,
// Invalid for anything else; nothing is changed then.
enum class ZoneScan : int16_t { Value, Unchanged, Empty, Invalid, UnknownZone };
ZoneScan ScanNamedTimeZone(std::string_view line, ZoneOffset& zone, std::string& name);

// What reading the defaults file found.
enum class DefaultsFileResult {
  Missing,       // no CT.DFT in the current directory
  SeveralNames,  // no CT.DFT, and several names that differ from it only in case
  Read,          // read as a whole
  Unreadable     // there, but not a readable file or not read as a whole
};

// Reads CT.DFT from the current directory (as written, or as the one name
// there that differs from it only in case) and, when it reads as a whole,
// copies its values into `values`; shows nothing.  The file once opened
// is handed to `keptOpen` (a file held there before is closed), for the
// caller to keep open until the program ends.
// `zoneNames`: line 6 may name a zone (ParseDefaults).
DefaultsFileResult ReadDefaultsFile(SettingsRecord& values, std::FILE*& keptOpen,
                                    bool zoneNames = false);

// At start-up: reports with a box whether CT.DFT exists in the current
// directory (as written, or as the one name there that differs from it only
// in case) and, when it reads as a whole, copies its values into
// `settings`; the file is handed to `keptOpen` as by ReadDefaultsFile.
void LoadDefaultsFile(SettingsRecord& settings, std::FILE*& keptOpen, bool zoneNames = false);

// The F1 screen: shows the values of `settings` and lets the user change
// them; returns on F7.  With `joined` (the editions joined) a latitude or a
// longitude may also be typed in degrees and minutes (ParsePosition:
// "40 30.5N", "40d30.5m N"), a refused one of that form saying why, and the
// time zone may be a zone of the time zone database (ScanNamedTimeZone), a
// name it does not have refused with a message and asked again.
void InitialValuesScreen(SettingsRecord& settings, bool joined = false);

// The ten lines of the value box for the given values (composed lines).  A
// zone name stands in the time zone's cell from column 46; one of more than
// 14 characters there as its first 11 and "...", followed by an eleventh
// line under the box, "Time zone: " and the whole name, at column 20.
std::vector<std::string> InitialValuesBox(const SettingsRecord& s);
