// F6: the Rise & Set table ("Topocentric Ephemeris") and, for the Sun, the
// table of the times of twilight.
//
// One line per day from the start date for lineCount days (one day apart
// whatever the interval holds), at the latitude, longitude and time zone of
// the settings: the Greenwich ephemeris transit (date, Julian date, time of
// day) and, in zone time, rise (azimuth), local transit (altitude) and set
// (azimuth).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "astro/observer.h"
#include "astro/rise_set.h"
#include "catalog/catalog.h"
#include "displays/table_columns.h"
#include "displays/table_output.h"
#include "settings/output.h"
#include "settings/settings.h"

// The menu action for F6: object prompt, title block, headings, table lines
// (through EchoLine), the twilight question and table for the Sun, pause;
// places from the ephemeris of `edition`.
// The values of the run come from `settings` (never written), the objects
// from `catalog` and the echo goes to `output`; returns what it decoded of
// the settings, for the menu to keep (KeepDecoded).
SettingsDecoded ShowRiseSet(const SettingsRecord& settings, Catalog& catalog, OutputFile& output,
                            EphemerisContext& context);

// The day mark of an instant against the zone midnight of its line: "p"
// the day before, blank the day itself, "f" the day after, "<" earlier and
// ">" later than these.
char DayMark(double instant, double zoneMidnight);

// Zone time of day of an instant as "hh mm", to the nearest minute (an
// instant at 23 h 59.6 min shows as 24 00).
std::string ZoneTimeText(double instant, double zoneMidnight);

// The five title lines for the 8-character name, the 10-character
// longitude and latitude texts and the time zone (hours; one that is not a
// whole number of hours shows as +h:mm).
std::vector<std::string> RiseSetTitle(std::string_view displayName, const std::string& lonText,
                                      const std::string& latText, double zone);

// The three heading lines.
std::vector<std::string> RiseSetHeadings();

// Columns 1 to 40 of a table line: the calendar date, the Julian date and
// the time of day of a Greenwich transit (the whole extra line of the first
// day for an east longitude).
std::string TransitColumns(double transit);

// The table line of a day.
std::string RiseSetLine(const RiseSetDay& day);

// The columns of the record of a line: the object; the Greenwich transit
// (Julian date and ISO 8601, TDT); the rise, the local transit and the set
// in zone time (TDT plus the time zone) as ISO 8601 to the minute with the
// zone's offset, with the azimuths and the transit's side and altitude in
// whole degrees; a mark column for each, which says what stands in place of
// a value that the line shows as a mark.  `twilight` adds, for each
// twilight (civil, nautical, astronomical) and each of morning and evening,
// the zone time and the mark.
std::vector<std::string> RiseSetColumns(bool twilight);

// The record of a day's line for the 8-character name and the time zone
// (hours), the cells of RiseSetColumns(twilight).
TableCells RiseSetCells(std::string_view name, const RiseSetDay& day, double zoneHours,
                        bool twilight);

// A day of the store of the twilight table.
struct TwilightDay {
  int16_t year = 0;
  std::string monthName;
  int16_t day = 0;
  std::string cells[2 * TwilightKinds];  // civil, nautical, astronomical; morning then evening
};

// The 6-character text of a twilight cell ("hh mm" or a mark, then a blank).
std::string TwilightCellText(const TwilightCell& cell, double zoneMidnight);

// The stored day of a day result.
TwilightDay StoreTwilightDay(const RiseSetDay& day);

// The seven lines that head the twilight table ("+" overprint line first).
std::vector<std::string> TwilightHeadings(const std::string& lonText, const std::string& latText,
                                          double zone);

// A line of the twilight table.
std::string TwilightLine(const TwilightDay& day);

// The twilight block for `observer` (its longitude folded as the table
// folds it): its headings, then a line per stored day.
std::vector<std::string> TwilightBlock(const Observer& observer,
                                       const std::vector<TwilightDay>& store);

// Writes the twilight block to `out` (its lines: the block has no records
// of its own, the twilight cells are in the records of the rise and set
// table).  Returns the lines of the stored days written.
TableResult TwilightTable(const Observer& observer, const std::vector<TwilightDay>& store,
                          const TableOutput& out);

// Writes the title, the headings and the lines of lineCount days, each
// with its record, to `out` for `object` (a body or a catalog slot) from the
// TDT Julian date `start`, `step` days apart (1.0), seen by `observer` (its
// longitude is folded into [-180, 180] here; its zone in hours, zone time =
// TDT + zone), from the places of `edition`.  The message of a refused place
// is given when the place is refused, and the edition's span after the
// refusals of the day; the table ends at the first day that would show a
// result computed from a refused place, or at a failed transit search.  The
// twilight cells of the shown days are appended to `twilight` when it is
// not null (the Sun only), and the records then have the twilight columns.
// Returns the table lines written and why the table ended early.
//
// With the editions joined (JoinedEditions) the zone times are civil: UT +
// zone, UT = TDT - the Delta T of the edition of each instant, and a note
// under the title says so ("Times are UT + zone, Delta T 68.8 s", the Delta
// T of the start).  A `zoneName` of the time zone database (Europe/Berlin)
// then replaces the observer's zone: each time takes the offset in force at
// its instant, the records show it (+01:00, +02:00) and the note names the
// zone with each abbreviation and offset met in the table.  The 1989
// almanac keeps TDT + zone.
// The zone of the title of a rise and set table from the TDT Julian date
// `start`, hours: with the editions joined and a `zoneName`, the offset in
// force at the start's UT; otherwise the observer's zone.  The twilight
// block after the table shows the same.
double RiseSetTitleZone(const Observer& observer, double start, const Edition& edition,
                        std::string_view zoneName);

TableResult RiseSetTable(const Catalog& catalog, const FoundObject& object,
                         std::string_view displayName, const Observer& observer, double start,
                         double step, int lineCount, EphemerisContext& context,
                         const TableOutput& out, std::vector<TwilightDay>* twilight,
                         std::string_view zoneName = {});
